/*
 * Turns a role and a number into one person's clothes and build, drawn from lists in people.json.
 * The file is read and parsed at the first request and kept for the rest of the run. A look starts
 * from the struct's defaults, takes the citywide lists over them and the role's own entries last,
 * so a missing or malformed colour leaves the layer below it showing.
 */
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/ContentData.h"
#include "content/prefabs/PedestrianPrefab.h"
#include "engine/core/Log.h"

namespace tc {
namespace {

using Json = nlohmann::json;

const char* RoleName(CharacterAction role) {
  // The role's value is the index, so the names must stand in the enum's order; they are also the
  // keys under "roles" in the data.
  static constexpr std::array<const char*, kCharacterActionCount> kNames{
      "Fighter", "Runner", "Shooter", "PoliceManStatic", "PoliceMan", "Other"};
  return kNames[static_cast<size_t>(role)];
}

std::optional<Vector4> Colour(const Json& value) {
  if (!value.is_array() || value.size() != 3) return std::nullopt;
  for (const Json& c : value) {
    if (!c.is_number()) return std::nullopt;
  }
  return Vector4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1);
}

// Entry index of list (wrapped), when the list holds a colour there.
bool Pick(const Json& owner, const char* key, int index, Vector4& out) {
  if (!owner.is_object() || !owner.contains(key)) return false;
  const Json& list = owner[key];
  if (!list.is_array() || list.empty()) return false;
  // Wraps any index into the list: 10 in a list of 4 picks entry 2. On failure out keeps what it
  // held.
  const auto at = static_cast<size_t>(index) % list.size();
  if (const std::optional<Vector4> c = Colour(list[at])) {
    out = *c;
    return true;
  }
  return false;
}

const Json& Data() {
  static const Json data = [] {
    const std::optional<std::string> text = ContentData::Read("people.json");
    if (!text) return Json::object();  // ContentData has said why; everyone wears the defaults
    try {
      Json parsed = Json::parse(*text);
      if (parsed.is_object()) return parsed;
      Log::Error("people.json: not an object; everyone wears the default look");
    } catch (const Json::parse_error& bad) {
      Log::Error("people.json: not valid JSON (", bad.what(), "); everyone wears the default look");
    }
    return Json::object();
  }();
  return data;
}

}  // namespace

PedestrianLook PedestrianPrefab::Look(CharacterAction role, int look) {
  const Json& data = Data();
  // Different strides through the lists, so that the numbers in a row differ in every part.
  const int n = look < 0 ? -look : look;
  PedestrianLook out;
  Pick(data, "skins", n, out.skin);
  // Look 2 takes hair 7, shirt 16 and trousers 13, each then wrapped to its list.
  Pick(data, "hair", n * 3 + 1, out.hair);
  Pick(data, "shirts", n * 7 + 2, out.shirt);
  Pick(data, "trousers", n * 5 + 3, out.trousers);
  if (data.contains("builds") && data["builds"].is_array() && !data["builds"].empty()) {
    const Json& builds = data["builds"];
    const Json& build = builds[static_cast<size_t>(n * 2 + 1) % builds.size()];
    if (build.is_object()) {
      if (build.contains("width") && build["width"].is_number()) out.width = build["width"].get<float>();
      if (build.contains("height") && build["height"].is_number()) out.height = build["height"].get<float>();
    }
  }
  // Must follow the citywide picks, since it overwrites them.
  if (data.contains("roles") && data["roles"].is_object() && data["roles"].contains(RoleName(role))) {
    const Json& roleLook = data["roles"][RoleName(role)];
    Pick(roleLook, "shirts", n, out.shirt);
    Pick(roleLook, "trousers", n, out.trousers);
    if (roleLook.is_object() && roleLook.contains("cap")) {
      if (const std::optional<Vector4> c = Colour(roleLook["cap"])) {
        out.cap = true;
        out.capColor = *c;
      }
    }
    out.holster = roleLook.is_object() && roleLook.value("holster", false);
  }
  return out;
}

}  // namespace tc
