/*
 * Checks which path the save file gets for different values of XDG_DATA_HOME and HOME, setting
 * both through a scoped guard that restores them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/save/SavePaths.h"

namespace tc::test {
namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copies the old value at once, because setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct PathCase {
  const char* dataHome;
  const char* home;
  const char* expected;
};

TEST(SavePathsTest, FollowsTheDataHomeAndFallsBackToHome) {
  const PathCase cases[] = {
      {"/data", "/home/p", "/data/titancity/save.db"},
      {nullptr, "/home/p", "/home/p/.local/share/titancity/save.db"},
      {"", "/home/p", "/home/p/.local/share/titancity/save.db"},
      {"relative/dir", "/home/p", "/home/p/.local/share/titancity/save.db"},
      {nullptr, nullptr, "titancity/save.db"},
  };
  for (const auto& c : cases) {
    // Both guards end with each pass of the loop, so no case sees the variables of the one before
    // it.
    const EnvVar dataHome("XDG_DATA_HOME", c.dataHome);
    const EnvVar home("HOME", c.home);
    EXPECT_EQ(DefaultSavePath(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
  }
}

}  // namespace
}  // namespace tc::test
