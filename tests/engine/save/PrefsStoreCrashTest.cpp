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

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    WriteUntilKilled(path, pipeFds[1]);
  }
  close(pipeFds[1]);

  constexpr int kReportsBeforeKill = 300;
  int reported = -1;
  int value = 0;
  while (reported + 1 < kReportsBeforeKill && read(pipeFds[0], &value, sizeof value) == sizeof value) {
    ASSERT_EQ(value, reported + 1);
    reported = value;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
  // Reports written before the kill are still in the pipe.
  while (read(pipeFds[0], &value, sizeof value) == sizeof value) reported = value;
  close(pipeFds[0]);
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

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    auto store = PrefsStore::Open(path);
    PrefsStore::Batch gift(*store);
    store->SetInt("OneTimeMoney", 1);
    const char done = 1;
    if (write(pipeFds[1], &done, 1) != 1) _exit(3);
    // Killed here, before the coins the flag stands for.
    pause();
    _exit(4);
  }
  close(pipeFds[1]);
  char done = 0;
  ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
  close(pipeFds[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;

  LogCapture log;
  const auto store = PrefsStore::Open(path);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(store->HasKey("OneTimeMoney"));
  EXPECT_EQ(store->GetInt("coins"), 10);
}

}  // namespace
}  // namespace tc::test
