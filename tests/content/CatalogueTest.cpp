/*
 * Checks the game's catalogue from two sides: the real file against the counts and order the code
 * indexes by, and broken JSON against the exact error line it must give. Both go through
 * Catalogue::Parse, whose result holds either a catalogue or one error text. The first test also
 * compares the parsed file with the shared copy from Catalogue::Get. The error strings are matched
 * whole, so rewording a message in the parser means changing it here as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Catalogue.h"
#include "content/ContentData.h"
#include "content/modes/GameControllerBuilder.h"
#include "content/prefabs/HeroPrefab.h"

namespace tc::test {
namespace {

// The file against the numbers the code builds by: one gun model per gun number (0 the pistol, held
// one-handed, 3 the shotgun) and the player's cars by vehicle number.
TEST(CatalogueTest, TheFileFitsTheModelsTheCodeBuildsByNumber) {
  std::optional<std::string> text = ContentData::Read(Catalogue::kFile);
  ASSERT_TRUE(text);
  // Parsed directly rather than taken from Get, so that a broken file fails with its own error
  // text.
  LoadResult<Catalogue> read = Catalogue::Parse(*text, Catalogue::kFile);
  ASSERT_TRUE(read) << read.error();
  const Catalogue& c = read.value();
  ASSERT_EQ(c.guns.size(), static_cast<size_t>(HeroPrefab::kGunCount));
  // Read by the same index as c.guns, so the order is part of the check. A new gun needs its name
  // added here as well as a higher kGunCount.
  const char* models[] = {"Pistol", "Rifle", "SMG", "Shotgun"};
  for (size_t i = 0; i < c.guns.size(); ++i) {
    EXPECT_EQ(c.guns[i].name, models[i]) << i;
    EXPECT_EQ(c.guns[i].pistol, i == 0) << i;
    EXPECT_GT(c.guns[i].fireRate, 0) << i;
  }
  EXPECT_EQ(c.playerCars.size(), static_cast<size_t>(kPlayerCarCount));
  EXPECT_FALSE(c.monsterTrucks.empty());
  EXPECT_FALSE(c.funnyVehicles.empty());
  EXPECT_GT(c.monsterTrucks[0].shape.wheelRadius, c.playerCars[0].shape.wheelRadius);
  EXPECT_EQ(c.playerCars[0].shape.mass, PlayerCarShape{}.mass) << "unset fields keep the template's";
  // The store sells at least four characters, and the first of each list is the free one.
  EXPECT_GE(c.characters.size(), 4u);
  EXPECT_EQ(c.playerCars[0].store.price, 0);
  EXPECT_EQ(c.guns[0].store.price, 0);
  EXPECT_EQ(c.characters[0].store.price, 0);
  EXPECT_GT(c.playerCars[1].store.price, 0);
  // Compares addresses: two calls must hand out the same object.
  EXPECT_EQ(&Catalogue::Get().guns, &Catalogue::Get().guns) << "read once";
  EXPECT_EQ(Catalogue::Get().guns.size(), c.guns.size());
}

struct BadCatalogue {
  // Only the beginning of a document in the first table below, a whole one in the second.
  const char* json;
  const char* error;
};

TEST(CatalogueTest, ABadEntryIsOneLineNamingTheListEntryAndField) {
  // Closes the object that each row of the first table leaves open after its guns list. It has no
  // characters list, yet the rows expect the gun's error, so the guns have to be checked before
  // that list is missed.
  const char* tail = R"(, "playerCars": [], "monsterTrucks": [], "funnyVehicles": []})";
  // Where a row has two faults, the first in order is reported: in the third, guns[0] lacks its
  // name and the entry after it is not an object, and the error names guns[0].
  const BadCatalogue cases[] = {
      {R"({"guns": [{"name": "Pistol"}])", "catalogue.json: guns[0].fireRate: missing"},
      {R"({"guns": [{"name": "Pistol", "fireRate": 0}])", "catalogue.json: guns[0].fireRate: out of range"},
      {R"({"guns": [{"fireRate": 1}, 4])", "catalogue.json: guns[0].name: missing"},
      {R"({"guns": [{"name": "A", "fireRate": 1, "cost": 100}])",
       "catalogue.json: guns[0].cost: unknown field"},
      {R"({"guns": {})", "catalogue.json: guns: expected a list"},
      {R"({"guns": [{"name": "A", "fireRate": 1, "price": 100}])",
       "catalogue.json: guns[0].price: the first item is the free one: 0"},
      {R"({"guns": [{"name": "A", "fireRate": 1}, {"name": "B", "fireRate": 1, "price": -5}])",
       "catalogue.json: guns[1].price: expected a whole number in 0..1000000000"},
      {R"({"guns": [{"name": "A", "fireRate": 1}, {"name": "B", "fireRate": 1, "videos": 2.5}])",
       "catalogue.json: guns[1].videos: expected a whole number in 0..1000"},
  };
  for (const BadCatalogue& c : cases) {
    SCOPED_TRACE(c.json);
    LoadResult<Catalogue> read = Catalogue::Parse(std::string(c.json) + tail, "catalogue.json");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error(), c.error);
  }
  // Whole documents, used without the tail. The row without funnyVehicles lacks characters too,
  // and the earlier list is the one named. The last row is 10 characters long, so byte 11 is the
  // place just past its end, counted from 1.
  const BadCatalogue vehicles[] = {
      {R"({"guns": [], "playerCars": [{"name": "Car", "color": [1, 0, 2]}], "monsterTrucks": [],
           "funnyVehicles": []})",
       "catalogue.json: playerCars[0].color: expected 3 or 4 numbers in 0..1"},
      {R"({"guns": [], "playerCars": [], "monsterTrucks": [{"name": "T", "bodySize": [2, 0, 4]}],
           "funnyVehicles": []})",
       "catalogue.json: monsterTrucks[0].bodySize: expected 3 positive numbers"},
      {R"({"guns": [], "playerCars": [], "monsterTrucks": []})", "catalogue.json: funnyVehicles: missing"},
      {R"({"guns": [], "playerCars": [], "monsterTrucks": [], "funnyVehicles": []})",
       "catalogue.json: characters: missing"},
      {R"({"guns": [], "playerCars": [], "monsterTrucks": [], "funnyVehicles": [],
           "characters": [{"name": "A", "shirt": [1, 1]}]})",
       "catalogue.json: characters[0].shirt: expected 3 or 4 numbers in 0..1"},
      {R"({"guns": [)", "catalogue.json: not valid JSON (at byte 11)"},
  };
  for (const BadCatalogue& c : vehicles) {
    SCOPED_TRACE(c.json);
    LoadResult<Catalogue> read = Catalogue::Parse(c.json, "catalogue.json");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error(), c.error);
  }
}

}  // namespace
}  // namespace tc::test
