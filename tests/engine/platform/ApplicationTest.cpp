/*
 * Checks the platform layer without depending on the machine's network, browser or clock: route
 * tables are passed in as text, opened addresses go to a recording handler and frame times come
 * from a variable. The reachability override and the address handler are set through static calls,
 * so the tests that install them also clear them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"

namespace tc::test {
namespace {

TEST(NetworkProbeTest, ADefaultRouteOffLoopbackMeansReachable) {
  const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
  struct Case {
    std::string v4, v6;
    bool reachable;
  };
  const std::string v6Default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n";
  const std::string v6LoopOnly =
      "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 00000000 00000002 00000000 80200001 lo\n";
  // A default route in either table is enough, which the third case shows with an IPv4 table that
  // holds only its header. A subnet route, a loopback entry or two empty tables do not count.
  const Case cases[] = {
      {header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n", "", true},
      {header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n", "", false},  // local subnet only
      {header, v6Default, true},
      {header, v6LoopOnly, false},
      {"", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NetworkProbe::HasDefaultRoute(c.v4, c.v6), c.reachable) << c.v4 << c.v6;
}

TEST(ApplicationTest, TheNetworkSettingOverridesTheMachine) {
  std::optional<NetworkReachability> setting;
  ASSERT_TRUE(Application::ParseNetworkSetting("offline", setting));
  Application::SetReachabilityOverride(setting);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  ASSERT_TRUE(Application::ParseNetworkSetting("online", setting));
  Application::SetReachabilityOverride(setting);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // An unknown word is reported through the return value, so the caller can tell it from a valid
  // setting.
  EXPECT_FALSE(Application::ParseNetworkSetting("sometimes", setting));
  // Clears the override so that later tests in the same process do not inherit it.
  Application::SetReachabilityOverride(std::nullopt);
}

// Lives outside the test so the handler can reach it without a capture; the test clears it before
// use.
std::vector<std::string> gOpened;

TEST(ApplicationTest, OpensOnlyWebAndStoreAddresses) {
  gOpened.clear();
  // The address arrives as a view, so it is copied into a string that outlives the call.
  Application::SetOpenUrlHandler([](std::string_view url) { gOpened.emplace_back(url); });
  LogCapture log;
  EXPECT_TRUE(Application::OpenURL("https://example.invalid/privacy"));
  EXPECT_TRUE(Application::OpenURL("market://details?id=x"));
  // Three different reasons to refuse: a scheme that is neither web nor store, a line break and
  // spaces inside the address, and a web address with nothing after the scheme.
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::OpenURL("https://x\n; rm -rf ~"));
  EXPECT_FALSE(Application::OpenURL("https://"));
  Application::SetOpenUrlHandler(nullptr);
  EXPECT_EQ(gOpened, (std::vector<std::string>{"https://example.invalid/privacy", "market://details?id=x"}));
  // Each refusal must leave one log line.
  EXPECT_EQ(log.Count("not opening"), 3);
}

TEST(ApplicationTest, SystemMemoryIsReported) { EXPECT_GT(SystemInfo::systemMemorySize(), 64); }

TEST(FramePacerTest, CapsTheRateWithoutPunishingALongFrame) {
  double now = 0;
  // The pacer reads this variable as its clock, so the test moves time by hand and never really
  // sleeps.
  FramePacer pacer(60, [&] { return now; });
  const double period = 1.0 / 60;
  EXPECT_NEAR(pacer.BeginFrame(), period, 1e-9);  // the first frame reads one period
  now += 0.004;                                   // a quick frame must wait out the rest
  EXPECT_NEAR(pacer.SleepNeeded(), period - 0.004, 1e-9);
  now += pacer.SleepNeeded() + 0.0005;  // woke a little late: the cadence holds
  EXPECT_NEAR(pacer.BeginFrame(), period + 0.0005, 1e-9);
  now += 0.004;
  // The next frame is due at two periods from the start, not one period after the late wake-up, so
  // the 0.5 ms of lateness comes off this wait: 16.67 − 4 − 0.5 = 12.17 ms.
  EXPECT_NEAR(pacer.SleepNeeded(), period - 0.0045, 1e-9);
  now += 0.1;  // a long frame: no sleep, and no burst of short frames after it
  EXPECT_EQ(pacer.SleepNeeded(), 0);
  // After a frame about six periods long the schedule restarts from now. Keeping the old one would
  // leave several overdue frames with no wait at all.
  pacer.BeginFrame();
  now += 0.001;
  EXPECT_NEAR(pacer.SleepNeeded(), period - 0.001, 1e-9);
}

}  // namespace
}  // namespace tc::test
