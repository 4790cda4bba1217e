#pragma once
// Reads an animator controller from its JSON description. The format (every "note" key is free text for
// the designers and is ignored; any other unknown key is an error, so that a misspelt field cannot be
// dropped silently):
//
// { "name": "hero", "rig": "humanoid",                      rig: must match the clip library's, if given
//   "parameters": [ { "name": "Forward", "type": "float" },  float | int | bool | trigger
//                   { "name": "OnGround", "type": "bool", "default": true } ],
//   "layers": [ {
//     "name": "Base", "default": "Grounded",                 default: first state when absent
//     "weight": 1, "mask": ["Spine", "Chest"],               later layers: bones they override, 0..1 weight
//     "states": [
//       { "name": "Punch", "clip": "punch 1",               clip from the library...
//         "length": 1.4, "loop": false, "speed": 1,          ...length (s) and loop default to the clip's
//         "events": [ { "time": 0.43, "call": "PunchSoundPlay1" } ],
//         "transitions": [ { "to": "Grounded", "when": ["!isPunch"], "exitTime": 0.9, "duration": 0.2 } ] },
//       { "name": "Grounded",
//         "blendTree": { "x": "Turn", "y": "Forward",       two floats; or "parameter": "Blend" for 1D
//                        "children": [ { "clip": "idle", "x": 0, "y": 0 } ] } }   1D: "threshold": 0
//     ],
//     "anyState": [ { "to": "Death", "when": ["isDead"], "duration": 0.2, "canTransitionToSelf": false } ]
//   } ] }
//
// Conditions: "Name" (bool true, or trigger set), "!Name" (bool false), "Name > 0.5", "Name < 0.5" (float
// or int), "Name == 2", "Name != 2" (int). A transition needs a condition or an exit time; durations are
// seconds, exit times and offsets normalised time.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace tc {

class AnimatorControllerReader {
 public:
  // The controller, or null with one line in `error` naming the controller, the place and the problem.
  static std::shared_ptr<const AnimatorController> Read(const nlohmann::json& description,
                                                        std::shared_ptr<const ClipLibrary> clips,
                                                        std::string& error);
};

}  // namespace tc
