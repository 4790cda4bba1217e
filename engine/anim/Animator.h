#pragma once
// Animator: plays an AnimatorController on the object it sits on. Each Update it advances by the frame's
// game time (times speed), takes the transitions whose conditions hold, samples the clips of its states,
// blends blend trees, cross-fades and layers, and writes the pose into the bones found below its object by
// the rig's bone names. It stands still at time scale 0 and while disabled (the pose is left alone and the
// time does not run on). Several animators on one object are independent; each poses its own rig's bones.
//
// Parameters: bool, float, int and trigger. A trigger stays set until a transition that tests it fires.
// A name the controller does not have, or a setter of the wrong type, gets one warning per name and is
// otherwise ignored; getters then answer the type's zero.
//
// Play(state, layer, normalizedTime) jumps at once, without a cross-fade, and cancels a transition under
// way. With a normalised time it starts the state there (Play(name, 0, 0) restarts the state that is
// playing). Without one it starts the state from 0, unless the state is already the layer's current state,
// which then keeps playing where it is. layer -1 finds the state in the first layer that has it.
//
// State info: normalizedTime is 0 at the start of a state and keeps rising past 1 (for a looping state its
// whole part counts the loops played). During a cross-fade the current state is the one being left and the
// next state the one being entered.
//
// Events: a state's events call a method by name (Behaviour::RegisterMethod) on every behaviour of the
// animated object that has it, once each time the state's normalised time passes the event's time: once for
// a state that does not loop, once per loop for one that loops, again after a restart. Events are sent after
// the pose is written; an event no behaviour answers gets one warning.
//
// Root motion: each update measures the movement of the clips on layer 0 (deltaPosition, deltaRotation,
// velocity). With applyRootMotion set, the movement is handed to the root-motion handler when one is set (a
// character motor scales it and moves a physics body), or else applied to the object's transform.
//
// Copies (Instantiate) share the controller and keep applyRootMotion, speed and the bone binding (which
// follows the copied bones); they drop the root-motion handler, which belongs to the original's motor, and
// their state machines start afresh in the default states with default parameters.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;  // s, the state's current length
  float speed = 1;   // the state's own speed
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Behaviour {
  TC_COMPONENT(Animator)

 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator& other);

  bool applyRootMotion = false;
  float speed = 1;  // playback multiplier; negative counts as 0

  // Starts every layer in its default state with default parameters, and binds the bones at the next update.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // Finds the bones again: after the rig below the object was rebuilt.
  void Rebind();
  const Skeleton& skeleton() const { return skeleton_; }

  // --- parameters ---
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  // Moves the float toward value like a critically damped spring taking about dampTime (s) to get there,
  // over deltaTime (s): parameters fed from noisy input change smoothly.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // --- states ---
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = -kInfinity);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being entered during a cross-fade; empty name otherwise.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const;

  // --- root motion of the last update ---
  Vector3 deltaPosition() const { return deltaPosition_; }     // m, world
  Quaternion deltaRotation() const { return deltaRotation_; }  // world, about the object's up axis
  Vector3 velocity() const { return velocity_; }               // m/s, world
  void SetRootMotionHandler(std::function<void(Animator&)> handler) {
    rootMotionHandler_ = std::move(handler);
  }

  // Advances by deltaSeconds (s of game time, before speed) and writes the pose; Update calls it with the
  // frame time. At 0 nothing advances and no transition starts, but the pose is written.
  void Evaluate(float deltaSeconds);

  void Update() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
    float dampVelocity = 0;  // units/s, state of the damped SetFloat
  };
  struct Playback {
    int state = -1;
    float time = 0;     // normalised
    bool fresh = true;  // no update has advanced it yet: events at its start time still fire
  };
  struct LayerState {
    Playback current;
    Playback next;
    bool inTransition = false;
    float elapsed = 0;   // s into the cross-fade
    float duration = 0;  // s
  };
  struct PendingEvent {
    const std::string* function;
  };

  void Reset();
  int Lookup(std::string_view name, AnimatorParameterType type, const char* use) const;
  void Warn(std::string_view key, const std::string& message) const;
  const AnimatorLayer& LayerDef(int layer) const { return controller_->layers()[static_cast<size_t>(layer)]; }
  const AnimatorState& StateDef(int layer, int state) const {
    return LayerDef(layer).states[static_cast<size_t>(state)];
  }
  float StateLength(const AnimatorState& state) const;  // leaves a blend tree's weights in weights_
  void Advance(int layer, Playback& playback, float step, float& before);
  void CollectEvents(const AnimatorState& state, float before, float after, bool fresh);
  bool TryTransitions(int layer, float before);
  bool Holds(const AnimatorTransition& t, const AnimatorState& source, float before, float after) const;
  void Fire(int layer, const AnimatorTransition& t);
  // Samples a state into pose; adds its root motion times weight when asked. False for an empty state.
  bool SampleState(int layer, const Playback& playback, Pose& pose, float weight, bool rootMotion);
  void SampleClip(const AnimationClip& clip, float time, bool wrap, Pose& pose) const;
  void ApplyRootMotion(float step);
  void SendEvents();

  std::shared_ptr<const AnimatorController> controller_;
  Skeleton skeleton_;
  std::function<void(Animator&)> rootMotionHandler_;

  std::vector<Value> values_;
  std::vector<LayerState> layers_;
  std::vector<PendingEvent> events_;
  mutable std::vector<std::string> warned_;  // keys already warned about

  // Scratch space reused every update.
  Pose pose_;
  Pose layerPose_;
  Pose statePose_;
  Pose nextPose_;
  Pose clipPose_;
  PoseMixer mixer_;
  mutable std::vector<float> weights_;

  Vector3 rootVelocityLocal_{0, 0, 0};  // m/s of the last sampling, object frame
  float rootTurn_ = 0;                  // degrees/s
  Vector3 deltaPosition_{0, 0, 0};
  Quaternion deltaRotation_{1, 0, 0, 0};
  Vector3 velocity_{0, 0, 0};
};

}  // namespace tc
