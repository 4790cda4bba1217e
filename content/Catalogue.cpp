/*
 * Turns the JSON text of the game's catalogue into lists of guns, vehicles and characters, and
 * keeps one parsed copy for the whole process. Parse walks the lists in a fixed order, and an
 * Entry per element copies its fields into a struct that already holds defaults. A single error
 * string is shared by all these steps: once it is set, the loops stop, later reads do nothing, and
 * Parse returns a failure instead of a partly filled catalogue. Get runs this once on the content
 * file and falls back to an empty catalogue.
 */
#include "content/Catalogue.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "content/ContentData.h"
#include "engine/core/Log.h"

namespace tc {
namespace {

using json = nlohmann::json;

// Reads one list entry's fields; the first problem is kept and every later read is skipped.
constexpr int kMaxPrice = 1000000000;  // coins
constexpr int kMaxVideos = 1000;

// Holds references to the JSON element and to the caller's error string, so both must outlive it.
// Call the field readers first and NoOthers last.
class Entry {
 public:
  // Lists the object's keys up front so that NoOthers can tell which were never asked for. An
  // error left by an earlier step makes the entry inert.
  Entry(const json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {
    if (error_.empty() && !object_.is_object()) Fail("", "expected an object");
    if (!error_.empty()) return;
    for (const auto& [key, value] : object_.items()) known_.push_back(key);
  }

  void Name(std::string& out) {
    if (!Take("name", true)) return;
    if (!object_["name"].is_string() || object_["name"].get<std::string>().empty())
      return Fail("name", "expected a non-empty string");
    out = object_["name"].get<std::string>();
  }
  // The range leaves out lo and includes hi: with 0 and kMaxMass, a mass of 0 is refused and
  // 100000 is accepted. An absent optional field leaves out at its default.
  void Number(const char* key, float& out, float lo, float hi, bool required = false) {
    if (!Take(key, required)) return;
    const json& v = object_[key];
    if (!v.is_number() || !(v.get<float>() > lo && v.get<float>() <= hi)) return Fail(key, "out of range");
    out = v.get<float>();
  }
  // Both bounds are included. A number written with a fraction, such as 5.0, is refused because
  // JSON parsing stores it as floating point.
  void Int(const char* key, int& out, int lo, int hi) {
    if (!Take(key, false)) return;
    const json& v = object_[key];
    if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
      return Fail(key, "expected a whole number in " + std::to_string(lo) + ".." + std::to_string(hi));
    out = v.get<int>();
  }
  void Store(CatalogueStoreItem& out, bool first) {
    Int("price", out.price, 0, kMaxPrice);
    Int("videos", out.videos, 0, kMaxVideos);
    // Tests the value now in out, so a first item without a price is judged by the struct's
    // default.
    if (first && out.price != 0 && error_.empty()) Fail("price", "the first item is the free one: 0");
  }
  void Bool(const char* key, bool& out) {
    if (!Take(key, false)) return;
    if (!object_[key].is_boolean()) return Fail(key, "expected true or false");
    out = object_[key].get<bool>();
  }
  void Size(const char* key, Vector3& out) {
    if (!Take(key, false)) return;
    const json& v = object_[key];
    if (!v.is_array() || v.size() != 3) return Fail(key, "expected 3 positive numbers");
    for (size_t i = 0; i < 3; ++i) {
      if (!v[i].is_number() || v[i].get<float>() <= 0) return Fail(key, "expected 3 positive numbers");
      // Written as it goes, so a bad later number leaves out half changed; that does no harm, as
      // Parse then drops the whole catalogue.
      out[static_cast<int>(i)] = v[i].get<float>();
    }
  }
  void Colour(const char* key, Color& out) {
    if (!Take(key, false)) return;
    const json& v = object_[key];
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
      return Fail(key, "expected 3 or 4 numbers in 0..1");
    // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0,
    // 1).
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number() || v[i].get<float>() < 0 || v[i].get<float>() > 1)
        return Fail(key, "expected 3 or 4 numbers in 0..1");
      c[i] = v[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
  }
  // A field nothing read is a misspelling.
  void NoOthers() {
    if (error_.empty() && !known_.empty()) Fail(known_.front(), "unknown field");
  }

 private:
  // True only when the field is present and no error is set, which the readers need before
  // indexing: operator[] on a const json must not be given a missing key.
  bool Take(const char* key, bool required) {
    if (!error_.empty()) return false;
    // Crossed off before the type is checked, since a known field with a bad value is not an
    // unknown one.
    std::erase(known_, std::string(key));
    if (object_.contains(key)) return true;
    if (required) Fail(key, "missing");
    return false;
  }
  // Builds a path to the fault, such as "playerCars[2].mass: out of range"; Parse puts the source
  // name in front.
  void Fail(const std::string& key, const std::string& what) {
    if (error_.empty()) error_ = where_ + (key.empty() ? "" : "." + key) + ": " + what;
  }

  const json& object_;
  std::string where_;
  std::string& error_;
  std::vector<std::string> known_;
};

constexpr float kMaxFireInterval = 60;  // s
constexpr float kMaxMass = 100000;      // kg
constexpr float kMaxWheelRadius = 5;    // m

// The list must be present, but it may be empty.
bool List(const json& root, const char* key, std::string& error) {
  if (!error.empty()) return false;
  if (!root.contains(key)) {
    error = std::string(key) + ": missing";
    return false;
  }
  if (!root[key].is_array()) {
    error = std::string(key) + ": expected a list";
    return false;
  }
  return true;
}

// Unless sold is set, the store fields and "bike" are not read, so NoOthers reports them as
// unknown.
void ReadVehicles(const json& root, const char* key, std::vector<CatalogueVehicle>& out, std::string& error,
                  bool sold = false) {
  if (!List(root, key, error)) return;
  for (size_t i = 0; i < root[key].size() && error.empty(); ++i) {
    CatalogueVehicle vehicle;
    Entry e(root[key][i], std::string(key) + "[" + std::to_string(i) + "]", error);
    e.Name(vehicle.name);
    e.Size("bodySize", vehicle.shape.bodySize);
    e.Number("wheelRadius", vehicle.shape.wheelRadius, 0, kMaxWheelRadius);
    e.Number("mass", vehicle.shape.mass, 0, kMaxMass);
    e.Colour("color", vehicle.shape.color);
    if (sold) {
      e.Store(vehicle.store, i == 0);
      e.Bool("bike", vehicle.bike);
    }
    e.NoOthers();
    out.push_back(std::move(vehicle));
  }
}

}  // namespace

LoadResult<Catalogue> Catalogue::Parse(std::string_view text, const std::string& source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // The parser's exception ends here; the readers check a value's type before converting it, and
    // report through error instead.
    return LoadResult<Catalogue>::Failure(source + ": not valid JSON (at byte " + std::to_string(e.byte) +
                                          ")");
  }
  if (!root.is_object()) return LoadResult<Catalogue>::Failure(source + ": expected an object");
  Catalogue catalogue;
  std::string error;
  if (List(root, "guns", error)) {
    for (size_t i = 0; i < root["guns"].size() && error.empty(); ++i) {
      CatalogueGun gun;
      Entry e(root["guns"][i], "guns[" + std::to_string(i) + "]", error);
      e.Name(gun.name);
      e.Number("fireRate", gun.fireRate, 0, kMaxFireInterval, true);
      e.Bool("pistol", gun.pistol);
      e.Store(gun.store, i == 0);
      e.NoOthers();
      catalogue.guns.push_back(std::move(gun));
    }
  }
  ReadVehicles(root, "playerCars", catalogue.playerCars, error, true);
  ReadVehicles(root, "monsterTrucks", catalogue.monsterTrucks, error);
  ReadVehicles(root, "funnyVehicles", catalogue.funnyVehicles, error);
  if (List(root, "characters", error)) {
    for (size_t i = 0; i < root["characters"].size() && error.empty(); ++i) {
      CatalogueCharacter character;
      Entry e(root["characters"][i], "characters[" + std::to_string(i) + "]", error);
      e.Name(character.name);
      e.Store(character.store, i == 0);
      // Colour fills a Color while the character stores Vector4, so the defaults are copied in
      // first and the results copied back; a colour left out keeps its default.
      Color skin(character.skin.r, character.skin.g, character.skin.b, character.skin.a);
      Color shirt(character.shirt.r, character.shirt.g, character.shirt.b, character.shirt.a);
      Color trousers(character.trousers.r, character.trousers.g, character.trousers.b, character.trousers.a);
      e.Colour("skin", skin);
      e.Colour("shirt", shirt);
      e.Colour("trousers", trousers);
      e.NoOthers();
      character.skin = Vector4(skin.r, skin.g, skin.b, skin.a);
      character.shirt = Vector4(shirt.r, shirt.g, shirt.b, shirt.a);
      character.trousers = Vector4(trousers.r, trousers.g, trousers.b, trousers.a);
      catalogue.characters.push_back(std::move(character));
    }
  }
  if (!error.empty()) return LoadResult<Catalogue>::Failure(source + ": " + error);
  return catalogue;
}

// Loaded on the first call and never again, so a failed load leaves the lists empty until the
// process ends, and callers must cope with that.
const Catalogue& Catalogue::Get() {
  static const Catalogue catalogue = [] {
    const std::optional<std::string> text = ContentData::Read(kFile);
    if (!text) return Catalogue{};  // ContentData has said why
    LoadResult<Catalogue> read = Parse(*text, kFile);
    if (!read) {
      Log::Error(read.error());
      return Catalogue{};
    }
    return std::move(read.value());
  }();
  return catalogue;
}

}  // namespace tc
