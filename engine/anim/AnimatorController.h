#pragma once
// An animator controller: the parameters and layered state machines an Animator plays. It is data (read by
// AnimatorControllerReader from a designer's JSON description) and is shared by every animator that plays
// it; Animator holds the per-character state.
//
// Semantics the animators rely on:
// - A state plays a clip or a blend tree (or nothing: an empty state leaves the pose to the layers below).
//   Its length is the clip's, or the state's own when the description gives one; a blend tree's length
//   is its children's lengths weighted by their blend weights.
// - Transitions leave the current state when all their conditions hold and, with an exit time, once the
//   state's normalised time has reached it: at any time after it for a state that does not loop, at each
//   pass of exit time + k (k = 0, 1, 2...) for one that loops. A transition fires at most once per update
//   and per layer; the any-state transitions of a layer are tried first, then the state's own, in order.
//   Any-state transitions do not restart the state they lead to unless canTransitionToSelf is set.
// - Firing consumes the triggers named in the transition's conditions.
// - A transition with a duration cross-fades over that many seconds of animator time; nothing interrupts it
//   except Animator::Play.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/BlendTree.h"
#include "engine/anim/ClipLibrary.h"

namespace tc {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  // bools only; triggers start unset
};

// True / False test bools and triggers (a trigger counts as true while set); Greater / Less compare floats
// and ints strictly; Equals / NotEqual compare ints.
enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::True;
  float threshold = 0;  // ints compare against its whole value
};

struct AnimatorTransition {
  int destination = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;                // normalised time of the source state
  float duration = 0;                // s of cross-fade; 0 switches at once
  float offset = 0;                  // normalised time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimationEvent {
  float time = 0;        // normalised time of the state
  std::string function;  // method called by name on the animated object's behaviours
};

struct AnimatorState {
  std::string name;
  const AnimationClip* clip = nullptr;  // a clip state
  BlendTree tree;                       // a blend tree state when it has children
  bool hasTree = false;
  float length = 1;  // s; for blend trees the computed length replaces it
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEvent> events;
  std::vector<AnimatorTransition> transitions;

  bool empty() const { return !clip && !hasTree; }
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> anyState;
  float weight = 1;           // 0..1; layer 0 always counts in full
  std::vector<uint8_t> mask;  // per bone of the rig; empty: every bone

  int FindState(std::string_view stateName) const;  // -1 when absent
};

class AnimatorController {
 public:
  AnimatorController(std::string name, std::shared_ptr<const ClipLibrary> clips,
                     std::vector<AnimatorParameter> parameters, std::vector<AnimatorLayer> layers);

  const std::string& name() const { return name_; }
  const ClipLibrary& clips() const { return *clips_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  int FindParameter(std::string_view parameterName) const;  // -1 when absent

 private:
  std::string name_;
  std::shared_ptr<const ClipLibrary> clips_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;

  // Game code sets parameters by name every step; a hashed look-up keeps that flat in the parameter count.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex_;
};

}  // namespace tc
