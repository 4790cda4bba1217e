/*
 * Plays a controller's states on a rig. Evaluate, which Update calls with the frame time, advances
 * the layers, tries transitions, samples and blends the poses, writes the result to the skeleton,
 * applies root motion and last sends the animation events it collected. Parameters set from
 * outside steer blend trees and transitions; values_ is indexed like the controller's parameters
 * and layers_ like its layers, so a new controller has to go through SetController, which rebuilds
 * both. weights_, the pose buffers and the root motion sums are scratch space refilled during
 * evaluation, so the order of calls inside it matters.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace tc {
namespace {

// Children of a blend tree weighing less than this are not sampled: they could not move a bone visibly.
constexpr float kNegligibleWeight = 1e-4f;
// A state passes the same event at most this often in one update (a long frame over a very short loop).
constexpr int kMaxPassesPerUpdate = 64;

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// True when value + k passes within (before, after] for some whole k >= 0.
bool PassesRepeating(float value, float before, float after) {
  // k is the smallest whole number, not below 0, that puts value + k after before. With value 0.9,
  // before 1.85 and after 1.95 it is floor(0.95) + 1 = 1, and 1.9 lies inside.
  const float k = std::max(0.0f, std::floor(before - value) + 1);
  return value + k <= after;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

// The copy shares the controller but starts over: Reset gives it default parameters and default
// states, and the root motion handler is not carried across.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      applyRootMotion(other.applyRootMotion),
      speed(other.speed),
      controller_(other.controller_),
      skeleton_(other.skeleton_) {
  Reset();
}

// The skeleton is cleared because it was bound by the old controller's bone names; Evaluate binds
// it again.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  skeleton_.Clear();
  Reset();
}

// Binds at once if a controller and an object are there, otherwise leaves it to a later Evaluate.
void Animator::Rebind() {
  skeleton_.Clear();
  if (controller_ && gameObject()) skeleton_.Bind(transform(), controller_->clips().boneNames());
}

void Animator::Reset() {
  values_.clear();
  layers_.clear();
  events_.clear();
  deltaPosition_ = Vec3::Zero();
  deltaRotation_ = Quat::Identity();
  velocity_ = Vec3::Zero();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    Value v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    values_.push_back(v);
  }
  for (const AnimatorLayer& layer : controller_->layers()) {
    LayerState state;
    // Marked fresh, so that an event at time 0 fires on the first step.
    state.current = {layer.defaultState, 0, true};
    layers_.push_back(state);
  }
}

// --- parameters ---

void Animator::Warn(std::string_view key, const std::string& message) const {
  // One warning for a key, so a misspelt name set every frame does not flood the log.
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.emplace_back(key);
  Log::Warning("animator on '", gameObject() ? gameObject()->name() : std::string("?"), "': ", message);
}

// Returns -1 for a missing controller, an unknown name or the wrong type, and the callers then
// drop the write or return a default. These cases share the name as warning key, so just the first
// problem with a name is logged.
int Animator::Lookup(std::string_view name, AnimatorParameterType type, const char* use) const {
  if (!controller_) {
    Warn(name, std::string(use) + " '" + std::string(name) + "': no controller is set");
    return -1;
  }
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    Warn(name, std::string(use) + ": controller '" + controller_->name() + "' has no parameter '" +
                   std::string(name) + "'");
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    Warn(name, std::string(use) + ": parameter '" + std::string(name) + "' is of type " +
                   ParameterTypeName(actual) + ", not " + ParameterTypeName(type));
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = Lookup(name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
    values_[static_cast<size_t>(i)].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = Lookup(name, AnimatorParameterType::Float, "SetFloat"); i >= 0) {
    values_[static_cast<size_t>(i)].f = value;
    // An undamped write is a jump; speed left from earlier damping would distort the next damped
    // call.
    values_[static_cast<size_t>(i)].dampVelocity = 0;
  }
}

// Eases toward value over repeated calls, keeping the speed in dampVelocity between them, so one
// call alone does not reach the target. A dampTime of 0 or less sets the value at once.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int i = Lookup(name, AnimatorParameterType::Float, "SetFloat");
  if (i < 0) return;
  Value& v = values_[static_cast<size_t>(i)];
  v.f = dampTime > 0 ? Mathf::SmoothDamp(v.f, value, v.dampVelocity, dampTime, deltaTime) : value;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const int i = Lookup(name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
    values_[static_cast<size_t>(i)].i = value;
}

// Stays set until a transition conditioned on it fires or it is reset.
void Animator::SetTrigger(std::string_view name) {
  if (const int i = Lookup(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
    values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int i = Lookup(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    values_[static_cast<size_t>(i)].b = false;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Lookup(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// --- states ---

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!controller_) {
    Warn("state " + std::string(stateName), "Play '" + std::string(stateName) + "': no controller is set");
    return;
  }
  int state = -1;
  // -1 searches the layers in order and takes the first that has the state; layer then becomes
  // that index for the code below.
  if (layer == -1) {
    for (int l = 0; l < layerCount() && state < 0; ++l) {
      state = LayerDef(l).FindState(stateName);
      if (state >= 0) layer = l;
    }
  } else if (layer >= 0 && layer < layerCount()) {
    state = LayerDef(layer).FindState(stateName);
  }
  if (state < 0) {
    Warn("state " + std::string(stateName), "Play: controller '" + controller_->name() + "' has no state '" +
                                                std::string(stateName) + "' in layer " +
                                                std::to_string(layer));
    return;
  }
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  // Minus infinity is the marker for keeping the time: asking for the state already current leaves
  // its playback alone, though a running transition is still cancelled. Otherwise the state starts
  // afresh, with negative and non-finite times taken as 0.
  const bool keepTime = normalizedTime == -kInfinity && ls.current.state == state;
  ls.inTransition = false;
  ls.next = {};
  if (keepTime) return;
  const float start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  ls.current = {state, start, true};
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount()) return info;
  const Playback& p = layers_[static_cast<size_t>(layer)].current;
  const AnimatorState& s = StateDef(layer, p.state);
  info.name = s.name;
  info.normalizedTime = p.time;
  info.length = StateLength(s);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!IsInTransition(layer)) return info;
  const Playback& p = layers_[static_cast<size_t>(layer)].next;
  const AnimatorState& s = StateDef(layer, p.state);
  info.name = s.name;
  info.normalizedTime = p.time;
  info.length = StateLength(s);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

// --- evaluation ---

float Animator::StateLength(const AnimatorState& state) const {
  // For a blend tree the length is the average of its clips by their current weights: 0.25 and
  // 0.75 on clips of 1 and 2 s give 1.75 s. It therefore changes with the parameters.
  if (!state.hasTree) return state.length;
  const BlendTree& tree = state.tree;
  const float x = values_[static_cast<size_t>(tree.parameterX)].f;
  const float y = tree.twoDimensional() ? values_[static_cast<size_t>(tree.parameterY)].f : 0.0f;
  tree.ComputeWeights(x, y, weights_);
  float length = 0;
  for (size_t i = 0; i < weights_.size(); ++i) length += weights_[i] * tree.children[i].clip->length;
  // The fallback of 1 keeps callers from dividing by zero.
  return length > 0 ? length : 1.0f;
}

void Animator::Advance(int layer, Playback& playback, float step, float& before) {
  const AnimatorState& s = StateDef(layer, playback.state);
  before = playback.time;
  // Time counts in passes: 0.1 s over a 2 s state at speed 1 adds 0.05. It is not wrapped here, as
  // exit times and events need the whole passes; wrapping happens on sampling.
  playback.time += step * s.speed / StateLength(s);
  CollectEvents(s, before, playback.time, playback.fresh);
  playback.fresh = false;
}

void Animator::CollectEvents(const AnimatorState& state, float before, float after, bool fresh) {
  // An event counts when it lies in (before, after], so one on the border of two updates fires
  // once. On a fresh state the start itself belongs to the range.
  for (const AnimationEvent& e : state.events) {
    if (!state.loop) {
      const bool started = fresh ? before <= e.time : before < e.time;
      if (started && e.time <= after) events_.push_back({&e.function});
      continue;
    }
    // First pass whose event is still ahead. For an event at 0 with before = 0, a fresh state gets
    // ceil(0) = 0 and fires now; a running one gets floor(0) + 1 = 1 and fires when the next pass
    // begins.
    float k = fresh ? std::ceil(before - e.time) : std::floor(before - e.time) + 1;
    k = std::max(0.0f, k);
    for (int n = 0; e.time + k <= after && n < kMaxPassesPerUpdate; ++n, k += 1)
      events_.push_back({&e.function});
  }
}

bool Animator::Holds(const AnimatorTransition& t, const AnimatorState& source, float before,
                     float after) const {
  if (t.hasExitTime) {
    // A looping state holds just in an update that crosses the exit time on some lap; one that
    // does not loop goes on holding once the time is reached.
    const bool reached = source.loop ? PassesRepeating(t.exitTime, before, after) : after >= t.exitTime;
    if (!reached) return false;
  }
  // Conditions are joined by "and", so a transition without any is decided by its exit time alone,
  // or holds at once if it has none.
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const bool isInt =
        controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::True:
        ok = v.b;
        break;
      case AnimatorConditionMode::False:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v.i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Consumes the triggers named in the conditions, so they do not start the transition twice. Layers
// share the parameters, so a later layer does not see a trigger an earlier one has used.
void Animator::Fire(int layer, const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
      values_[static_cast<size_t>(c.parameter)].b = false;
    }
  }
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  const Playback destination{t.destination, t.offset, true};
  // A cut instead of a fade; the early return also keeps a zero duration out of the division in
  // Evaluate.
  if (t.duration <= 0) {
    ls.current = destination;
    ls.inTransition = false;
    return;
  }
  ls.next = destination;
  ls.inTransition = true;
  ls.elapsed = 0;
  ls.duration = t.duration;
}

bool Animator::TryTransitions(int layer, float before) {
  const AnimatorLayer& def = LayerDef(layer);
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  const AnimatorState& source = StateDef(layer, ls.current.state);
  const float after = ls.current.time;
  // Any-state transitions come before the state's own, both in list order, and the first that
  // holds wins.
  for (const AnimatorTransition& t : def.anyState) {
    if (t.destination == ls.current.state && !t.canTransitionToSelf) continue;
    if (Holds(t, source, before, after)) {
      Fire(layer, t);
      return true;
    }
  }
  for (const AnimatorTransition& t : source.transitions) {
    if (Holds(t, source, before, after)) {
      Fire(layer, t);
      return true;
    }
  }
  return false;
}

void Animator::SampleClip(const AnimationClip& clip, float time, bool wrap, Pose& pose) const {
  // A clip writes just the bones it moves, so the buffer must be back at rest or the last pose
  // would show through.
  pose.Reset(controller_->clips().boneNames().size());
  const float u = wrap ? time - std::floor(time) : Mathf::Clamp01(time);
  clip.sample(u, pose);
}

// Returns false for an empty state and leaves pose untouched, so the caller must not use it then.
// weight scales the root motion alone; blending the pose is up to the caller.
bool Animator::SampleState(int layer, const Playback& playback, Pose& pose, float weight, bool rootMotion) {
  const AnimatorState& s = StateDef(layer, playback.state);
  if (s.empty()) return false;
  if (s.clip) {
    SampleClip(*s.clip, playback.time, s.loop, pose);
    if (rootMotion) {
      // Root motion is given for the clip's own length, so it is scaled by how fast the clip
      // really runs: a 1 s clip stretched over a 2 s state moves at half its speed.
      const float rate = weight * s.speed * s.clip->length / s.length;
      rootVelocityLocal_ += s.clip->rootVelocity * rate;
      rootTurn_ += s.clip->rootTurnSpeed * rate;
    }
    return true;
  }
  const float length = StateLength(s);  // also leaves the children's weights in weights_
  const std::vector<BlendTreeChild>& children = s.tree.children;
  mixer_.Begin(controller_->clips().boneNames().size());
  for (size_t i = 0; i < children.size(); ++i) {
    const float w = weights_[i];
    if (w < kNegligibleWeight) continue;
    const AnimationClip& clip = *children[i].clip;
    SampleClip(clip, playback.time, s.loop || clip.loop, clipPose_);
    mixer_.Add(clipPose_, w);
    if (rootMotion) {
      // Each child plays at the tree's length, so its movement per second scales by its length over it.
      const float rate = weight * w * s.speed * clip.length / length;
      rootVelocityLocal_ += clip.rootVelocity * rate;
      rootTurn_ += clip.rootTurnSpeed * rate;
    }
  }
  mixer_.Finish(pose);
  return true;
}

void Animator::Evaluate(float deltaSeconds) {
  if (!controller_ || !gameObject()) return;
  if (!skeleton_.bound()) skeleton_.Bind(transform(), controller_->clips().boneNames());
  // Negative time or speed counts as standing still. With step 0 the pose is still sampled and
  // applied, but playback and transitions wait.
  const float step = std::max(0.0f, deltaSeconds) * std::max(0.0f, speed);
  events_.clear();

  if (step > 0) {
    for (int l = 0; l < layerCount(); ++l) {
      LayerState& ls = layers_[static_cast<size_t>(l)];
      float before = 0;
      // Transitions are not looked for during a fade, so a fade runs to its end and a trigger set
      // meanwhile waits. Both states keep playing and both collect events.
      if (ls.inTransition) {
        Advance(l, ls.current, step, before);
        Advance(l, ls.next, step, before);
        ls.elapsed += step;
        if (ls.elapsed >= ls.duration) {
          ls.current = ls.next;
          ls.next = {};
          ls.inTransition = false;
        }
      } else {
        Advance(l, ls.current, step, before);
        TryTransitions(l, before);
      }
    }
  }

  const size_t bones = controller_->clips().boneNames().size();
  rootVelocityLocal_ = Vec3::Zero();
  rootTurn_ = 0;
  pose_.Reset(bones);
  for (int l = 0; l < layerCount(); ++l) {
    const LayerState& ls = layers_[static_cast<size_t>(l)];
    const bool rootMotion = l == 0;
    float coverage = 0;
    if (!ls.inTransition) {
      coverage = SampleState(l, ls.current, layerPose_, 1, rootMotion) ? 1.0f : 0.0f;
    } else {
      // Elapsed 0.1 of 0.25 s gives w = 0.4: the old state counts 0.6, the new one 0.4. If one of
      // them is empty, the other's share becomes the layer's coverage, so the layer fades in or
      // out.
      const float w = Mathf::Clamp01(ls.elapsed / ls.duration);
      const bool from = SampleState(l, ls.current, statePose_, 1 - w, rootMotion);
      const bool to = SampleState(l, ls.next, nextPose_, w, rootMotion);
      if (from && to) {
        BlendPoses(statePose_, nextPose_, w, layerPose_);
        coverage = 1;
      } else if (from) {
        layerPose_ = statePose_;
        coverage = 1 - w;
      } else if (to) {
        layerPose_ = nextPose_;
        coverage = w;
      }
    }
    if (coverage <= 0) continue;
    // The base layer blends over the rest pose; the others are laid on top by weight and mask, so
    // layer order matters.
    if (l == 0) {
      BlendPoses(pose_, layerPose_, coverage, pose_);
    } else {
      OverlayPose(layerPose_, coverage * LayerDef(l).weight, LayerDef(l).mask, pose_);
    }
  }
  // Pose and movement come before the events, so receivers see the object as this update leaves
  // it.
  skeleton_.Apply(pose_);
  ApplyRootMotion(step);
  SendEvents();
}

void Animator::ApplyRootMotion(float step) {
  Transform* t = transform();
  const Quaternion rotation = t->rotation();
  velocity_ = rotation * rootVelocityLocal_ * std::max(0.0f, speed);
  deltaPosition_ = rotation * rootVelocityLocal_ * step;
  // Turns the local turn about the up axis into a world rotation, so that deltaRotation_ *
  // rotation below equals rotation times the local turn.
  deltaRotation_ = rotation * Quat::AngleAxis(rootTurn_ * step, Vec3::Up()) * Quat::Inverse(rotation);
  if (!applyRootMotion || step <= 0) return;
  // A handler replaces the default movement, so the object stays put unless the handler moves it.
  if (rootMotionHandler_) {
    rootMotionHandler_(*this);
    return;
  }
  t->SetPosition(t->position() + deltaPosition_);
  t->SetRotation(deltaRotation_ * rotation);
}

void Animator::SendEvents() {
  if (events_.empty()) return;
  // A receiver may change the controller or set off more events; work from a private list and keep the
  // controller (which owns the method names) alive meanwhile.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  std::vector<PendingEvent> pending;
  pending.swap(events_);
  for (const PendingEvent& e : pending) {
    const std::string& name = *e.function;
    bool answered = false;
    // Looks for a behaviour with the method before sending, so a missing receiver is reported by
    // name.
    for (const auto& c : gameObject()->components()) {
      if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && b->FindMethod(name) >= 0)
        answered = true;
    }
    if (!answered) {
      Warn("event " + name, "event '" + name + "' of controller '" + keep->name() +
                                "': no behaviour on the object has a method of that name");
      continue;
    }
    gameObject()->SendMessage(name);
  }
  // Hands the buffer back for reuse, unless a receiver has put events in events_ meanwhile.
  if (events_.empty()) {
    pending.clear();
    events_.swap(pending);
  }
}

void Animator::Update() { Evaluate(Time::deltaTime()); }

}  // namespace tc
