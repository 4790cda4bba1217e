#pragma once
// The designers' animator controllers, content/data/animators/<name>.json. A controller names its rig
// ("humanoid" or "jetpack") and takes its clips from that rig's clip table. Loaded controllers are kept, so
// every character of a kind shares one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

class AnimatorController;
class ClipLibrary;

class AnimatorControllers {
 public:
  // The controller, or null after one error line (missing or unreadable file, bad JSON, bad description);
  // a character given null keeps its rest pose.
  static std::shared_ptr<const AnimatorController> Load(std::string_view name);
  // The clip library of a rig by name; null for an unknown rig.
  static std::shared_ptr<const ClipLibrary> ClipsOf(std::string_view rig);
  // Names of the controller files under content/data/animators, without ".json", sorted.
  static std::vector<std::string> Available();
};

}  // namespace tc
