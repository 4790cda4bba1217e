/*
 * Builds animator controllers from JSON descriptions and shares one instance per name. Load takes
 * the text from ContentData, parses it, picks the clip library by rig and passes both to
 * AnimatorControllerReader; a failure at any step is logged and gives null. Available lists the
 * names Load can be asked for, without checking that they parse.
 */
#include "content/characters/AnimatorControllers.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/ContentData.h"
#include "content/characters/HumanoidClips.h"
#include "content/characters/JetPack.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Log.h"

namespace tc {

std::shared_ptr<const ClipLibrary> AnimatorControllers::ClipsOf(std::string_view rig) {
  if (rig == "humanoid") return HumanoidClips::Library();
  if (rig == "jetpack") return JetPack::Clips();
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Load(std::string_view name) {
  // The transparent comparator lets find take a string_view without building a string. Only
  // successes are stored, so a failed name is read again, and logged again, on the next call.
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;

  const std::string path = "animators/" + std::string(name) + ".json";
  const std::optional<std::string> text = ContentData::Read(path);
  if (!text) return nullptr;  // ContentData has said why
  nlohmann::json description;
  try {
    description = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& bad) {
    Log::Error("animator controller ", path, ": not valid JSON (", bad.what(), ")");
    return nullptr;
  }
  // A missing or non-string rig means humanoid, while a string that ClipsOf doesn't know is an
  // error.
  const std::string rig =
      description.is_object() && description.contains("rig") && description["rig"].is_string()
          ? description["rig"].get<std::string>()
          : std::string("humanoid");
  const std::shared_ptr<const ClipLibrary> clips = ClipsOf(rig);
  if (!clips) {
    Log::Error("animator controller ", path, ": unknown rig '", rig, "' (humanoid or jetpack)");
    return nullptr;
  }
  std::string error;
  auto controller = AnimatorControllerReader::Read(description, clips, error);
  if (!controller) {
    Log::Error("animator controller ", path, ": ", error);
    return nullptr;
  }
  loaded.emplace(std::string(name), controller);
  return controller;
}

std::vector<std::string> AnimatorControllers::Available() {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that can't be opened gives an empty list, not an exception.
  // Directory order is unspecified, hence the sort afterwards.
  for (const auto& entry : std::filesystem::directory_iterator(ContentData::Directory() + "/animators", ec)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tc
