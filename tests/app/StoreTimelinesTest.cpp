// The store's example timeline, run through the binary from the start scene on a save holding coins, and
// read back with the save tool as a tester would.
#include <gtest/gtest.h>

#include <string>

#include "content/Catalogue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitancityRun.h"

namespace tc::test {
namespace {

std::string Get(const std::string& save, const std::string& key, const char* as) {
  const RunResult run = Titancity({"save", "get", key, "--as", as, "--save", save});
  EXPECT_EQ(run.exitCode, 0) << key << ": " << run.output;
  std::string value = run.output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

TEST(StoreTimelinesTest, BuyVehicle1BuysAndEquipsItForItsPrice) {
  TempFolder folder;
  const std::string save = folder.File("fresh.db");
  const RunResult seed = Titancity({"save", "set", "coins", "5000", "--as", "int", "--save", save});
  ASSERT_EQ(seed.exitCode, 0) << seed.output;
  const RunResult run = Titancity({"--headless", "--frames", "360", "--save", save, "--input",
                                   std::string(TC_SOURCE_ROOT) + "/examples/timelines/buy-vehicle-1.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int price = Catalogue::Get().playerCars.at(1).store.price;
  ASSERT_GT(price, 0);
  EXPECT_EQ(Get(save, "PurchasedVehicle", "intlist"), "0,1");
  EXPECT_EQ(Get(save, "selectedVehicle", "int"), "1");
  EXPECT_EQ(Get(save, "coins", "int"), std::to_string(5000 - price));
}

}  // namespace
}  // namespace tc::test
