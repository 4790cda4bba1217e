// A game killed at any moment keeps every write a setter had returned from.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

// A forked child running work(writeEnd) that never returns; the parent reads what it reports.
struct Child {
  pid_t pid = -1;
  int reports = -1;  // the pipe's read end
};

template <class Work>
Child Fork(Work work) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    work(pipeFds[1]);
    _exit(4);
  }
  close(pipeFds[1]);
  return {pid, pipeFds[0]};
}

// SIGKILL, then true when that is what ended it.
bool Kill(const Child& child) {
  kill(child.pid, SIGKILL);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return WIFSIGNALED(status);
}

// Runs in the forked child: writes keys until killed, reporting each write once SetInt has returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
  auto store = PrefsStore::Open(path);
  for (int i = 0;; ++i) {
    store->SetInt("key" + std::to_string(i), i);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

TEST(PrefsStoreCrashTest, EveryReportedWriteSurvivesSigkill) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  // Some writes in the file already, so the child appends to a log it did not create.
  PrefsStore::Open(path)->SetInt("before", 1);

  const Child child = Fork([&](int reportFd) { WriteUntilKilled(path, reportFd); });
  ASSERT_GE(child.pid, 0);

  constexpr int kReportsBeforeKill = 300;
  int reported = -1;
  int value = 0;
  while (reported + 1 < kReportsBeforeKill && read(child.reports, &value, sizeof value) == sizeof value) {
    ASSERT_EQ(value, reported + 1);
    reported = value;
  }
  ASSERT_TRUE(Kill(child)) << "the writer stopped on its own";
  // Reports written before the kill are still in the pipe.
  while (read(child.reports, &value, sizeof value) == sizeof value) reported = value;
  close(child.reports);
  ASSERT_GE(reported, kReportsBeforeKill - 1);

  LogCapture log;
  const auto store = PrefsStore::Open(path);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store->GetInt("before"), 1);
  int missing = 0;
  for (int i = 0; i <= reported; ++i) {
    if (store->GetInt("key" + std::to_string(i), -1) != i) ++missing;
  }
  EXPECT_EQ(missing, 0) << "of " << reported + 1 << " reported writes";
}

TEST(PrefsStoreCrashTest, AGroupKilledHalfWayLeavesNoneOfItsWrites) {
  TempFolder folder;
  const std::string path = folder.File("save.db");
  PrefsStore::Open(path)->SetInt("coins", 10);

  const Child child = Fork([&](int reportFd) {
    auto store = PrefsStore::Open(path);
    PrefsStore::Batch gift(*store);
    store->SetInt("OneTimeMoney", 1);
    const char done = 1;
    if (write(reportFd, &done, 1) != 1) _exit(3);
    // Killed here, before the coins the flag stands for.
    pause();
  });
  ASSERT_GE(child.pid, 0);
  char done = 0;
  ASSERT_EQ(read(child.reports, &done, 1), 1);
  close(child.reports);
  ASSERT_TRUE(Kill(child));

  LogCapture log;
  const auto store = PrefsStore::Open(path);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(store->HasKey("OneTimeMoney"));
  EXPECT_EQ(store->GetInt("coins"), 10);
}

}  // namespace
}  // namespace tc::test
