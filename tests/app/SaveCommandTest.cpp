/*
 * Drives RunSaveCommand in process, with string streams in place of the console, and checks its
 * exit code, both outputs and what is left on disk. The fixture gives each test a temporary folder
 * and a save path where no file exists until the test makes one. In these cases 0 is success, 1 is
 * a save that cannot give what was asked (absent key, other type, damaged file) and 2 is a bad
 * call or a reading command without a file. Tests that need a special file prepare it through
 * PrefsStore, RawSqlite or WriteBytes, then run the command on the same path.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <sstream>

#include "app/SaveCommand.h"
#include "engine/core/Log.h"
#include "engine/save/PlayerPrefs.h"
#include "game/core/Data.h"
#include "tests/engine/save/RawSqlite.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

// The two streams are kept apart so that a test can demand text on one and nothing on the other.
struct Result {
  int code;
  std::string out;
  std::string err;
};

// Counts newline characters, not pieces of text: a message without its final newline gives 0 and
// fails the one-line checks.
int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class SaveCommandTest : public ::testing::Test {
 protected:
  Result Run(std::vector<std::string> args) {
    // The flag goes in front, so a row may end in a bare "--as" or contain "--" without the path
    // being taken for its value or for a plain word.
    args.insert(args.begin(), {"--save", path});
    return RunRaw(args);
  }
  // Passes the arguments on untouched, which is what lets a test leave out --save and reach the
  // default path.
  static Result RunRaw(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunSaveCommand(args, out, err);
    return {code, out.str(), err.str()};
  }

  TempFolder folder;
  // Must stay below folder: members are initialised in the order they are declared, and this one
  // calls folder.File.
  std::string path = folder.File("save.db");
};

struct BadCall {
  // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string> args;  // --save PATH is added
};

// Each row breaks one rule. 2147483648 is one more than a 32-bit int holds, and 1e40 is beyond the
// largest float, about 3.4e38. SaveTwice needs just one --save here because Run adds the other.
// The last three rows hold a byte that UTF-8 does not use, a lead byte without its continuation,
// and an encoded surrogate.
const BadCall kBadCalls[] = {
    {"NoSubcommand", {}},
    {"UnknownSubcommand", {"show"}},
    {"UnknownFlag", {"list", "--verbose"}},
    {"ListWithKey", {"list", "coins"}},
    {"GetWithoutKey", {"get"}},
    {"GetTwoKeys", {"get", "a", "b"}},
    {"AsWithoutType", {"get", "coins", "--as"}},
    {"UnknownType", {"get", "coins", "--as", "double"}},
    {"AsTwice", {"get", "coins", "--as", "int", "--as", "int"}},
    {"SetWithoutAs", {"set", "coins", "5"}},
    {"SetWithoutValue", {"set", "coins", "--as", "int"}},
    {"NotAnInt", {"set", "coins", "12abc", "--as", "int"}},
    {"IntTooLarge", {"set", "coins", "2147483648", "--as", "int"}},
    {"NotAFloat", {"set", "f", "fast", "--as", "float"}},
    {"FloatOutOfRange", {"set", "f", "1e40", "--as", "float"}},
    {"FloatNan", {"set", "f", "nan", "--as", "float"}},
    {"NotABool", {"set", "b", "yes", "--as", "bool"}},
    {"ListWithEmptyItem", {"set", "PurchasedGuns", "1,,2", "--as", "intlist"}},
    {"ListWithWord", {"set", "PurchasedGuns", "1,two", "--as", "intlist"}},
    {"DeleteWithAs", {"delete", "coins", "--as", "int"}},
    {"SaveTwice", {"list", "--save", "other.db"}},
    // Other tools could not read the file after text like this.
    {"ValueNotUtf8", {"set", "name", "H\xFFro", "--as", "string"}},
    {"KeyNotUtf8", {"set", "k\xC3", "1", "--as", "int"}},
    {"ListValueKeyNotUtf8", {"set", "\xED\xA0\x80", "1,2", "--as", "intlist"}},
};

// Both tests below run once for each row of kBadCalls, each time with a fresh folder.
class SaveCommandBadCallTest : public SaveCommandTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(SaveCommandBadCallTest, OneErrorLineExitTwoAndTheFileUntouched) {
  {
    // The inner scope ends the store's life before the snapshot is taken, so the bytes compared
    // later are those of a closed file.
    auto store = PrefsStore::Open(path);
    store->SetInt("coins", 5);
  }
  const std::string before = ReadBytes(path);
  // The names are compared as well as the bytes, since a side file next to the save would leave
  // the save's own bytes unchanged.
  const auto names = folder.Names();

  const Result result = Run(GetParam().args);
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(LineCount(result.err), 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(folder.Names(), names);
}

TEST_P(SaveCommandBadCallTest, WithoutAFileCreatesNone) {
  // Matters most for the set rows: a valid set creates the file, so the arguments have to be
  // refused before the path is opened for writing.
  const Result result = Run(GetParam().args);
  EXPECT_EQ(result.code, 2);
  EXPECT_EQ(LineCount(result.err), 1) << result.err;
  EXPECT_TRUE(folder.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, SaveCommandBadCallTest, ::testing::ValuesIn(kBadCalls),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SaveCommandTest, ReadingCommandsNeedAnExistingFileAndNeverCreateIt) {
  // delete belongs here although it writes: without a file there is nothing to delete, so it must
  // not create one as set does.
  const std::vector<std::vector<std::string>> calls = {{"list"}, {"get", "coins"}, {"delete", "coins"}};
  for (const auto& args : calls) {
    const Result result = Run(args);
    EXPECT_EQ(result.code, 2) << args[0];
    EXPECT_EQ(LineCount(result.err), 1) << result.err;
    // The message has to name the path that was looked for.
    EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
  }
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(SaveCommandTest, SetGetListDeleteRoundTripInTheGamesEncodings) {
  // Also covers the argument forms: flags before or after the subcommand, "-" as a key, "-3" as a
  // value, and "--" ending the flags so that "--x" is stored as text. The blank in "0, 3,5" is
  // accepted and does not come back when the list is read.
  const std::vector<std::vector<std::string>> sets = {
      {"set", "coins", "500", "--as", "int"},
      {"set", "ratio", "0.1", "--as", "float"},
      {"set", "OneTimeMoney", "true", "--as", "bool"},
      {"--as", "string", "set", "odd\tkey\\", "line1\nline2"},
      {"set", "PurchasedGuns", "0, 3,5", "--as", "intlist"},
      {"set", "PurchasedCar", "", "--as", "intlist"},
      {"set", "PurchasedVehicle", "-4,2147483647", "--as", "intlist"},
      {"set", "-", "-3", "--as", "int"},
      {"set", "--as", "string", "--", "dash", "--x"},
  };
  for (const auto& args : sets) {
    const Result result = Run(args);
    ASSERT_EQ(result.code, 0) << args[1] << ": " << result.err;
    // A successful set is silent on both streams.
    EXPECT_EQ(result.out + result.err, "");
  }

  struct Read {
    std::vector<std::string> args;
    std::string printed;
  };
  // Without --as the stored form is printed: the bool as 1 and the int list as its encoded text.
  // With --as the same value is decoded, giving true and 0,3,5. A newline inside a value is
  // printed as a backslash and an n, so one value stays on one line.
  const Read reads[] = {
      {{"get", "coins"}, "500\n"},
      {{"get", "coins", "--as", "int"}, "500\n"},
      {{"get", "ratio", "--as", "float"}, "0.1\n"},
      {{"get", "ratio"}, "0.1\n"},
      {{"get", "OneTimeMoney", "--as", "bool"}, "true\n"},
      {{"get", "OneTimeMoney"}, "1\n"},
      {{"get", "odd\tkey\\"}, "line1\\nline2\n"},
      {{"get", "PurchasedGuns"}, "AQAAAAADAAAABQAAAA==\n"},
      {{"get", "PurchasedGuns", "--as", "intlist"}, "0,3,5\n"},
      {{"get", "PurchasedCar", "--as", "intlist"}, "\n"},
      {{"get", "-", "--as", "int"}, "-3\n"},
      {{"get", "dash"}, "--x\n"},
  };
  for (const auto& read : reads) {
    const Result result = Run(read.args);
    EXPECT_EQ(result.code, 0) << read.args[1] << ": " << result.err;
    EXPECT_EQ(result.out, read.printed) << read.args[1];
  }

  const Result listed = Run({"list"});
  EXPECT_EQ(listed.code, 0);
  // Rows come in byte order of the key: "-" first, then capitals, then small letters. Tabs
  // separate the three columns, which is why a tab, newline or backslash inside a key or value is
  // escaped. The bool is listed as an integer because that is how it is stored.
  EXPECT_EQ(listed.out,
            "-\tinteger\t-3\n"
            "OneTimeMoney\tinteger\t1\n"
            "PurchasedCar\tintlist\t\n"
            "PurchasedGuns\tintlist\t0,3,5\n"
            "PurchasedVehicle\tintlist\t-4,2147483647\n"
            "coins\tinteger\t500\n"
            "dash\ttext\t--x\n"
            "odd\\tkey\\\\\ttext\tline1\\nline2\n"
            "ratio\treal\t0.1\n");

  ASSERT_EQ(Run({"delete", "coins"}).code, 0);
  const Result gone = Run({"get", "coins"});
  EXPECT_EQ(gone.code, 1);
  EXPECT_EQ(LineCount(gone.err), 1);

  // The game reads what the tool wrote.
  auto store = PrefsStore::Open(path);
  PlayerPrefs::Use(store.get());
  EXPECT_EQ(Data::Instance().GetPurchaseGunsList(), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(Data::Instance().GetPurchaseCarList(), std::vector<int>{});
  EXPECT_TRUE(Data::Instance().GetMoneyReceivedOneTime());
  // The delete above took the 500 away, so the game falls back to 0.
  EXPECT_EQ(Data::Instance().GetCoins(), 0);
  // Compared exactly: the text "0.1" must come back as the very same float.
  EXPECT_EQ(store->GetFloat("ratio"), 0.1f);
  EXPECT_EQ(store->GetString("odd\tkey\\"), "line1\nline2");
  // PlayerPrefs was handed a bare pointer, so it is detached before the store is destroyed at the
  // end of the test.
  PlayerPrefs::Use(nullptr);
}

TEST_F(SaveCommandTest, AbsentKeyOrAnotherTypeIsExitOne) {
  // Only name exists, and as text: the first two calls below miss on the key, the last two on the
  // type.
  ASSERT_EQ(Run({"set", "name", "Hero", "--as", "string"}).code, 0);
  const std::vector<std::vector<std::string>> calls = {
      {"get", "coins"}, {"delete", "coins"}, {"get", "name", "--as", "int"}, {"get", "name", "--as", "bool"}};
  for (const auto& args : calls) {
    const Result result = Run(args);
    EXPECT_EQ(result.code, 1) << args[1];
    EXPECT_EQ(LineCount(result.err), 1) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(SaveCommandTest, TextThatIsNoListIsAMismatchForIntlist) {
  for (const char* text : {"AQAAAAAA", "hello", "AgEAAAA="}) {
    SCOPED_TRACE(text);
    // Storing with --as string accepts text that the later read as an int list refuses.
    ASSERT_EQ(Run({"set", "PurchasedGuns", text, "--as", "string"}).code, 0);
    // Started after the set, so it holds only what the get logs.
    LogCapture log;
    const Result result = Run({"get", "PurchasedGuns", "--as", "intlist"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(LineCount(result.err), 1) << result.err;
    EXPECT_NE(result.err.find("not an int list"), std::string::npos) << result.err;
    EXPECT_TRUE(log.Lines().empty()) << "the tool's own line is the only one";
    // The listing shows what is there rather than an empty list, and says so.
    const Result listed = Run({"list"});
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, std::string("PurchasedGuns\ttext\t") + text + "\n");
    EXPECT_EQ(LineCount(listed.err), 1) << listed.err;
  }
}

// Looking into a save, however it fares, leaves the file and its folder exactly as they were.
TEST_F(SaveCommandTest, ReadingCommandsChangeNothingOnDisk) {
  {
    RawSqlite db(path);
    // Made by another tool: no version stamp, no WAL. A writable open would add both.
    db.Exec(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;"
        "INSERT INTO prefs VALUES ('coins', 700), ('name', 'Hero')");
  }
  const std::string before = ReadBytes(path);
  const std::vector<std::vector<std::string>> calls = {
      {"list"}, {"get", "coins"}, {"get", "name", "--as", "int"}, {"get", "absent"}, {"delete", "absent"}};
  for (const auto& args : calls) {
    const Result result = Run(args);
    // The condition covers list and get coins, which give 0. The type mismatch and the two calls
    // on an absent key give 1, and those must leave the file alone too.
    EXPECT_EQ(result.code, args.size() == 1 || args[1] == "coins" ? 0 : 1) << args[0] << " " << args[1];
    EXPECT_EQ(ReadBytes(path), before) << args[0];
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.db"}) << args[0];
  }
  EXPECT_EQ(Run({"list"}).out, "coins\tinteger\t700\nname\ttext\tHero\n");
}

TEST_F(SaveCommandTest, ListReadsASaveThatCannotBeWritten) {
  ASSERT_EQ(Run({"set", "coins", "700", "--as", "int"}).code, 0);
  // No file may grow, as on a full disk (and unlike a read-only folder, this holds for root).
  EXPECT_EXIT(
      {
        ActAsAFullDisk();
        const Result result = Run({"list"});
        std::_Exit(result.code == 0 && result.out == "coins\tinteger\t700\n" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SaveCommandTest, ReadingDoesNotWaitForAGameThatHoldsTheLock) {
  ASSERT_EQ(Run({"set", "coins", "10", "--as", "int"}).code, 0);
  RawSqlite game(path);
  // BEGIN IMMEDIATE takes the write lock and the 11 is never committed, so the reader must print
  // the last committed value, 10, rather than 11 or a busy error.
  game.Exec("BEGIN IMMEDIATE; UPDATE prefs SET value = 11 WHERE key = 'coins'");
  LogCapture log;
  const Result result = Run({"get", "coins"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "10\n");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
  game.Exec("ROLLBACK");
}

TEST_F(SaveCommandTest, ADamagedSaveIsReportedAndLeftAsItIsUntilSetReplacesIt) {
  // These bytes lack the header an SQLite file starts with, so they cannot be opened as a
  // database.
  WriteBytes(path, "not a save file at all");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"list"}, {"get", "coins"}, {"delete", "coins"}}) {
    LogCapture log;
    const Result result = Run(args);
    EXPECT_EQ(result.code, 1) << args[0];
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(log.Lines().size(), 1u) << args[0];
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_TRUE(log.Contains("left as it is"));
    EXPECT_EQ(ReadBytes(path), "not a save file at all");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.db"});
  }
  // Writing does what the game does: the damaged file is kept aside and a fresh one takes its place.
  EXPECT_EQ(Run({"set", "coins", "1", "--as", "int"}).code, 0);
  EXPECT_EQ(Run({"get", "coins"}).out, "1\n");
  // The fresh save.db and the damaged file under its new name, which the test leaves open.
  EXPECT_EQ(folder.Names().size(), 2u);
}

TEST_F(SaveCommandTest, WithoutSaveUsesTheDefaultPath) {
  const char* old = getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  const std::string defaultPath = folder.File("titancity/save.db");

  const Result missing = RunRaw({"list"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find(defaultPath), std::string::npos) << missing.err;
  EXPECT_EQ(RunRaw({"set", "coins", "8", "--as", "int"}).code, 0);
  EXPECT_EQ(PrefsStore::Open(defaultPath)->GetInt("coins"), 8);

  // Unset and empty are told apart here, so a variable that was not set does not come back as an
  // empty one.
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace tc::test
