/*
 * Turns a JSON description into a finished AnimatorController, or into an error text that says
 * what is wrong with it. A Reader walks the description once, from parameters to layers, states,
 * blend trees and transitions, and replaces names by indices or clip pointers on the way, so
 * whatever a name refers to has to be known first. place_ follows the walk and goes in front of
 * the messages Fail throws. The first problem ends the walk and drops the half-built lists with
 * the Reader; AnimatorControllerReader::Read catches it and answers null.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace tc {
namespace {

using nlohmann::json;

// A problem in the description; the message already names the place.
struct BadDescription : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Serves one Read: the gathered lists are moved into the controller at the end. The description is
// held by reference and has to outlive the Reader.
class Reader {
 public:
  Reader(const json& description, std::shared_ptr<const ClipLibrary> clips)
      : description_(description), clips_(std::move(clips)) {}

  std::shared_ptr<const AnimatorController> Read() {
    Expect(description_.is_object(), "the description is not a JSON object");
    // A missing name, or one that is not text, is replaced rather than refused.
    name_ = description_.contains("name") && description_["name"].is_string()
                ? description_["name"].get<std::string>()
                : std::string("unnamed");
    place_ = "controller '" + name_ + "'";
    CheckKeys(description_, {"name", "rig", "parameters", "layers", "note"});
    // The rig is optional, but when given it must equal the library's, because clips and mask
    // bones are looked up in that library alone.
    if (description_.contains("rig")) {
      const std::string rig = String(description_["rig"], "rig");
      Expect(rig == clips_->rigName(),
             "rig '" + rig + "' does not match the clip library's rig '" + clips_->rigName() + "'");
    }
    // Parameters come before layers: conditions and blend trees store an index into parameters_,
    // which can only be found once the list is filled.
    if (description_.contains("parameters")) ReadParameters(Array(description_["parameters"], "parameters"));
    Expect(description_.contains("layers"), "has no layers");
    const json& layers = Array(description_["layers"], "layers");
    Expect(!layers.empty(), "has no layers");
    for (size_t i = 0; i < layers.size(); ++i) layers_.push_back(ReadLayer(layers[i], i));
    return std::make_shared<const AnimatorController>(name_, clips_, std::move(parameters_),
                                                      std::move(layers_));
  }

 private:
  // Being noreturn is what lets Parameter end in a call to Fail without returning a value.
  [[noreturn]] void Fail(const std::string& problem) const { throw BadDescription(place_ + ": " + problem); }
  void Expect(bool ok, const std::string& problem) const {
    if (!ok) Fail(problem);
  }

  // Refuses any field the caller does not list, so a misspelt optional field such as 'exittime'
  // stops the read instead of being passed over. 'note' is in every caller's list and is never
  // read, which leaves room for remarks.
  void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed) const {
    Expect(object.is_object(), "expected a JSON object");
    for (const auto& item : object.items()) {
      if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
        Fail("unknown field '" + item.key() + "'");
      }
    }
  }

  const json& Array(const json& value, const std::string& what) const {
    Expect(value.is_array(), what + " must be a list");
    return value;
  }
  std::string String(const json& value, const std::string& what) const {
    Expect(value.is_string(), what + " must be text");
    return value.get<std::string>();
  }
  float Number(const json& value, const std::string& what) const {
    Expect(value.is_number(), what + " must be a number");
    // Finiteness is tested after narrowing to float: 1e39 is a finite double but too large for a
    // float.
    const float f = value.get<float>();
    Expect(std::isfinite(f), what + " must be a finite number");
    return f;
  }
  bool Bool(const json& value, const std::string& what) const {
    Expect(value.is_boolean(), what + " must be true or false");
    return value.get<bool>();
  }

  void ReadParameters(const json& list) {
    for (const json& entry : list) {
      CheckKeys(entry, {"name", "type", "default", "note"});
      // Indexing a const json by key requires the key to exist, so throughout the reader a
      // contains test comes before the access, whether the field is optional or required.
      Expect(entry.contains("name"), "a parameter has no name");
      AnimatorParameter p;
      p.name = String(entry["name"], "a parameter name");
      // These characters have a meaning in conditions: Condition splits its text at white space
      // and takes a leading '!' as negation, so a parameter named '!Run' could not be told from
      // Run negated.
      Expect(!p.name.empty() && p.name.find_first_of(" \t!<>=") == std::string::npos,
             "parameter name '" + p.name + "' must be one word without operators");
      for (const AnimatorParameter& other : parameters_) {
        Expect(other.name != p.name, "parameter '" + p.name + "' is declared twice");
      }
      Expect(entry.contains("type"), "parameter '" + p.name + "' has no type");
      const std::string type = String(entry["type"], "the type of parameter '" + p.name + "'");
      const std::string what = "the default of parameter '" + p.name + "'";
      if (type == "float") {
        p.type = AnimatorParameterType::Float;
        if (entry.contains("default")) p.defaultFloat = Number(entry["default"], what);
      } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        if (entry.contains("default")) {
          // A default of 2.0 is refused like 2.5, since JSON numbers with a decimal point are
          // stored as floating point.
          Expect(entry["default"].is_number_integer(), what + " must be a whole number");
          p.defaultInt = entry["default"].get<int>();
        }
      } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        if (entry.contains("default")) p.defaultBool = Bool(entry["default"], what);
      } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        Expect(!entry.contains("default"), "trigger '" + p.name + "' cannot have a default: it starts unset");
      } else {
        Fail("parameter '" + p.name + "' has type '" + type + "'; use float, int, bool or trigger");
      }
      parameters_.push_back(std::move(p));
    }
  }

  // The index stays valid in the finished controller, as parameters_ is moved there in the same
  // order. An unknown name throws, so callers use the result without checking it.
  int Parameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
      if (parameters_[i].name == name) return static_cast<int>(i);
    }
    Fail("no parameter named '" + name + "'");
  }

  // Leaves place_ as it was and stateNames_ empty for the next layer. Only success needs this; a
  // failure abandons the whole read.
  AnimatorLayer ReadLayer(const json& entry, size_t index) {
    const std::string controllerPlace = place_;
    AnimatorLayer layer;
    // The name is taken before the fields are checked, so that even an unknown-field message can
    // tell which layer it means. A nameless layer is called by its index from 0, as in 'layer 0'.
    layer.name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                     ? entry["name"].get<std::string>()
                     : "layer " + std::to_string(index);
    place_ = controllerPlace + ", layer '" + layer.name + "'";
    CheckKeys(entry, {"name", "default", "weight", "mask", "states", "anyState", "note"});
    // layers_ holds only the layers before this one, since Read appends the result after ReadLayer
    // returns.
    for (const AnimatorLayer& other : layers_)
      Expect(other.name != layer.name, "a second layer of this name");
    Expect(entry.contains("states"), "has no states");
    const json& states = Array(entry["states"], "states");
    Expect(!states.empty(), "has no states");
    // Names first, so transitions may lead to states described further down.
    for (const json& s : states) {
      Expect(s.is_object() && s.contains("name") && s["name"].is_string(), "a state has no name");
      const std::string name = s["name"].get<std::string>();
      Expect(!name.empty(), "a state has an empty name");
      // Names are unique within a layer, not across layers: stateNames_ starts empty for each.
      Expect(std::find(stateNames_.begin(), stateNames_.end(), name) == stateNames_.end(),
             "state '" + name + "' is described twice");
      stateNames_.push_back(name);
    }
    if (entry.contains("weight")) {
      layer.weight = Number(entry["weight"], "weight");
      Expect(layer.weight >= 0 && layer.weight <= 1, "weight must lie in 0..1");
    }
    if (entry.contains("mask")) {
      // Starts with every bone off and switches on the listed ones. An empty list therefore covers
      // no bone, while a missing 'mask' leaves the vector empty, which means every bone.
      layer.mask.assign(clips_->boneNames().size(), 0);
      for (const json& bone : Array(entry["mask"], "mask")) {
        const std::string name = String(bone, "a mask entry");
        const int b = clips_->FindBone(name);
        Expect(b >= 0, "mask names bone '" + name + "', which rig '" + clips_->rigName() + "' does not have");
        layer.mask[static_cast<size_t>(b)] = 1;
      }
    }
    const std::string layerPlace = place_;
    for (const json& s : states) {
      place_ = layerPlace + ", state '" + s["name"].get<std::string>() + "'";
      layer.states.push_back(ReadState(s));
    }
    place_ = layerPlace;
    // Without this field defaultState stays 0, the first state described.
    if (entry.contains("default")) {
      const std::string name = String(entry["default"], "default");
      layer.defaultState = StateIndex(name);
    }
    if (entry.contains("anyState")) {
      const json& list = Array(entry["anyState"], "anyState");
      for (size_t i = 0; i < list.size(); ++i) {
        place_ = layerPlace + ", any-state transition " + std::to_string(i + 1);
        layer.anyState.push_back(ReadTransition(list[i], true));
      }
    }
    // Without this the next layer could resolve a destination to a state of this one, with an
    // index that means something else there.
    stateNames_.clear();
    place_ = controllerPlace;
    return layer;
  }

  // The position in stateNames_ is also the index in layer.states, because ReadLayer fills both in
  // the order of the description. It works for states whose own description has not been read yet.
  int StateIndex(const std::string& name) const {
    const auto it = std::find(stateNames_.begin(), stateNames_.end(), name);
    Expect(it != stateNames_.end(), "no state named '" + name + "' in this layer");
    return static_cast<int>(it - stateNames_.begin());
  }

  // The state keeps a bare pointer and does not own the clip. Read hands the controller the same
  // shared library, which keeps it alive along with the states.
  const AnimationClip* Clip(const json& value) const {
    const std::string name = String(value, "clip");
    const AnimationClip* clip = clips_->Find(name);
    Expect(clip != nullptr,
           "clip '" + name + "' is not in the clip library of rig '" + clips_->rigName() + "'");
    return clip;
  }

  // The order of steps matters: the clip or tree sets the loop flag, and a clip also the length,
  // before the state's own fields replace them. A 2 s clip with 'length' 3 gives a state of 3 s.
  // With neither clip nor tree the state is empty and keeps the defaults of 1 s and no loop unless
  // its fields say otherwise.
  AnimatorState ReadState(const json& entry) {
    CheckKeys(entry,
              {"name", "clip", "blendTree", "length", "loop", "speed", "events", "transitions", "note"});
    AnimatorState state;
    state.name = entry["name"].get<std::string>();
    Expect(!(entry.contains("clip") && entry.contains("blendTree")), "has both a clip and a blend tree");
    if (entry.contains("clip")) {
      state.clip = Clip(entry["clip"]);
      state.length = state.clip->length;
      state.loop = state.clip->loop;
    } else if (entry.contains("blendTree")) {
      state.tree = ReadTree(entry["blendTree"]);
      state.hasTree = true;
      // One child that does not loop makes the whole tree non-looping, unless 'loop' overrides it
      // below. ReadTree refuses a tree without children, for which all_of would answer true.
      state.loop = std::all_of(state.tree.children.begin(), state.tree.children.end(),
                               [](const BlendTreeChild& c) { return c.clip->loop; });
    }
    if (entry.contains("length")) {
      Expect(!state.hasTree, "a blend tree's length comes from its clips; remove 'length'");
      state.length = Number(entry["length"], "length");
      Expect(state.length > 0, "length must be above 0 s");
    }
    if (entry.contains("loop")) state.loop = Bool(entry["loop"], "loop");
    if (entry.contains("speed")) {
      state.speed = Number(entry["speed"], "speed");
      // 0 is allowed here, unlike for the length.
      Expect(state.speed >= 0, "speed must not be negative");
    }
    if (entry.contains("events")) {
      for (const json& e : Array(entry["events"], "events")) {
        CheckKeys(e, {"time", "call", "note"});
        Expect(e.contains("time") && e.contains("call"), "an event needs a time and a method to call");
        AnimationEvent event;
        event.time = Number(e["time"], "event time");
        Expect(event.time >= 0, "event time must not be negative");
        event.function = String(e["call"], "event call");
        Expect(!event.function.empty(), "an event names no method");
        state.events.push_back(std::move(event));
      }
    }
    if (entry.contains("transitions")) {
      const json& list = Array(entry["transitions"], "transitions");
      // Each transition's place is built from this copy; appending to place_ itself would pile up
      // the earlier transitions in the message.
      const std::string statePlace = place_;
      for (size_t i = 0; i < list.size(); ++i) {
        place_ = statePlace + ", transition " + std::to_string(i + 1);
        state.transitions.push_back(ReadTransition(list[i], false));
      }
      place_ = statePlace;
    }
    return state;
  }

  // Children are clips only: CheckKeys refuses a nested 'blendTree' in a child.
  BlendTree ReadTree(const json& entry) {
    CheckKeys(entry, {"parameter", "x", "y", "children", "note"});
    BlendTree tree;
    const bool oneD = entry.contains("parameter");
    // The two sides must differ, so a tree with both kinds of field, or with neither, is refused.
    // One with only 'x' passes here and is stopped by the check for both axes below.
    Expect(oneD != (entry.contains("x") || entry.contains("y")),
           "a blend tree has either 'parameter' (1D) or 'x' and 'y' (2D)");
    auto floatParameter = [&](const json& value, const std::string& what) {
      const int p = Parameter(String(value, what));
      Expect(parameters_[static_cast<size_t>(p)].type == AnimatorParameterType::Float,
             "blend parameter '" + parameters_[static_cast<size_t>(p)].name + "' must be a float");
      return p;
    };
    if (oneD) {
      tree.parameterX = floatParameter(entry["parameter"], "parameter");
    } else {
      Expect(entry.contains("x") && entry.contains("y"), "a 2D blend tree needs both 'x' and 'y'");
      tree.parameterX = floatParameter(entry["x"], "x");
      tree.parameterY = floatParameter(entry["y"], "y");
    }
    Expect(entry.contains("children"), "a blend tree has no children");
    const json& children = Array(entry["children"], "children");
    Expect(!children.empty(), "a blend tree has no children");
    for (const json& c : children) {
      BlendTreeChild child;
      if (oneD) {
        CheckKeys(c, {"clip", "threshold", "note"});
        Expect(c.contains("clip") && c.contains("threshold"), "a 1D child needs a clip and a threshold");
        // With y fixed at 0, the comparison of positions below comes down to the thresholds for a
        // 1D tree.
        child.position = {Number(c["threshold"], "threshold"), 0};
      } else {
        CheckKeys(c, {"clip", "x", "y", "note"});
        Expect(c.contains("clip") && c.contains("x") && c.contains("y"), "a 2D child needs a clip, x and y");
        child.position = {Number(c["x"], "x"), Number(c["y"], "y")};
      }
      child.clip = Clip(c["clip"]);
      for (const BlendTreeChild& other : tree.children) {
        Expect(other.position != child.position, "two children of the blend tree share one place");
      }
      tree.children.push_back(child);
    }
    if (oneD) {
      // 1D children may be described in any order: thresholds 4, 0, 2 end up as 0, 2, 4. No two
      // share a threshold by now, so the result does not depend on how the sort treats ties. 2D
      // children keep the described order.
      std::sort(tree.children.begin(), tree.children.end(),
                [](const BlendTreeChild& a, const BlendTreeChild& b) { return a.position.x < b.position.x; });
    }
    return tree;
  }

  // anyState tells which list the transition belongs to and so which fields it may have: an exit
  // time only on a state's own transitions, canTransitionToSelf only on any-state ones, where even
  // a false value is refused elsewhere.
  AnimatorTransition ReadTransition(const json& entry, bool anyState) {
    CheckKeys(entry, {"to", "when", "exitTime", "duration", "offset", "canTransitionToSelf", "note"});
    AnimatorTransition t;
    Expect(entry.contains("to"), "has no destination ('to')");
    t.destination = StateIndex(String(entry["to"], "to"));
    if (entry.contains("when")) {
      for (const json& c : Array(entry["when"], "when"))
        t.conditions.push_back(Condition(String(c, "a condition")));
    }
    if (entry.contains("exitTime")) {
      Expect(!anyState, "an any-state transition has no source state to take an exit time from");
      t.hasExitTime = true;
      t.exitTime = Number(entry["exitTime"], "exitTime");
      Expect(t.exitTime >= 0, "exitTime must not be negative");
    }
    // An empty 'when' list counts as no condition. An exit time alone is enough, which is how a
    // state can lead on by itself when it has played.
    Expect(t.hasExitTime || !t.conditions.empty(),
           "needs a condition or an exit time, or it would always fire");
    if (entry.contains("duration")) {
      t.duration = Number(entry["duration"], "duration");
      Expect(t.duration >= 0, "duration must not be negative");
    }
    if (entry.contains("offset")) {
      t.offset = Number(entry["offset"], "offset");
      Expect(t.offset >= 0, "offset must not be negative");
    }
    if (entry.contains("canTransitionToSelf")) {
      Expect(anyState, "canTransitionToSelf belongs to any-state transitions");
      t.canTransitionToSelf = Bool(entry["canTransitionToSelf"], "canTransitionToSelf");
    }
    return t;
  }

  // Tokens are split at white space only. 'Speed > 0.1' gives three, but 'Speed>0.1' gives one,
  // which then fails as an unknown parameter name; '! Grounded' gives two and is refused at once.
  AnimatorCondition Condition(const std::string& text) const {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    const std::string quoted = "condition '" + text + "'";
    Expect(tokens.size() == 1 || tokens.size() == 3,
           quoted + " must read 'Name', '!Name' or 'Name > value' (also <, ==, !=)");
    AnimatorCondition c;
    if (tokens.size() == 1) {
      // A token read from a stream is never empty, so front() is valid. '!Grounded' looks up
      // 'Grounded' and gets mode False; a lone '!' looks up the empty name, which no parameter can
      // have.
      const bool negated = tokens[0].front() == '!';
      c.parameter = Parameter(negated ? tokens[0].substr(1) : tokens[0]);
      const AnimatorParameter& p = parameters_[static_cast<size_t>(c.parameter)];
      if (p.type == AnimatorParameterType::Trigger) {
        Expect(!negated, quoted + ": a trigger can only be tested for being set");
      } else {
        Expect(p.type == AnimatorParameterType::Bool,
               quoted + ": '" + p.name + "' is a number; compare it with > or <");
      }
      c.mode = negated ? AnimatorConditionMode::False : AnimatorConditionMode::True;
      return c;
    }
    c.parameter = Parameter(tokens[0]);
    const AnimatorParameter& p = parameters_[static_cast<size_t>(c.parameter)];
    Expect(p.type == AnimatorParameterType::Float || p.type == AnimatorParameterType::Int,
           quoted + ": '" + p.name + "' is not a number; test it as 'Name' or '!Name'");
    const std::string& op = tokens[1];
    if (op == ">") {
      c.mode = AnimatorConditionMode::Greater;
    } else if (op == "<") {
      c.mode = AnimatorConditionMode::Less;
    } else if (op == "==" || op == "!=") {
      // Ints may use all four comparisons, floats only > and <.
      Expect(p.type == AnimatorParameterType::Int,
             quoted + ": a float is never reliably equal to a value; use > or <");
      c.mode = op == "==" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
    } else {
      Fail(quoted + ": unknown comparison '" + op + "'");
    }
    // Receives the number of characters stof consumed. stof stops without complaint at the first
    // one it cannot use: '0.5s' yields 0.5 with used at 3 of 4, which the check below turns into
    // an error.
    size_t used = 0;
    try {
      c.threshold = std::stof(tokens[2], &used);
    } catch (const std::exception&) {
      // stof throws when there is no number or it is out of range. A token has at least one
      // character, so 0 never equals its size and the check below fails with the proper message.
      used = 0;
    }
    // The finite test is needed as well, because stof reads 'inf' and 'nan' to the last character.
    Expect(used == tokens[2].size() && std::isfinite(c.threshold),
           quoted + ": '" + tokens[2] + "' is not a number");
    if (p.type == AnimatorParameterType::Int) {
      // 'Ammo > 2' and 'Ammo > 2.0' pass, 'Ammo > 2.5' does not.
      Expect(c.threshold == std::floor(c.threshold), quoted + ": an int compares with a whole number");
    }
    return c;
  }

  const json& description_;
  std::shared_ptr<const ClipLibrary> clips_;
  std::string name_;
  // Where the walk stands, for example "controller 'Hero', layer 'Base', state 'Run', transition
  // 2". Code that extends it for a nested item sets it back afterwards, or later messages would
  // name the wrong place.
  std::string place_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<std::string> stateNames_;  // of the layer being read
};

}  // namespace

// On success error is empty; on failure the result is null and error holds the reason.
std::shared_ptr<const AnimatorController> AnimatorControllerReader::Read(
    const nlohmann::json& description, std::shared_ptr<const ClipLibrary> clips, std::string& error) {
  error.clear();
  // Tested up front because Reader uses the library without checking it for null.
  if (!clips) {
    error = "animator controller: no clip library to take the clips from";
    return nullptr;
  }
  try {
    return Reader(description, std::move(clips)).Read();
  } catch (const BadDescription& bad) {
    error = bad.what();
  } catch (const nlohmann::json::exception& bad) {
    // Exceptions from the JSON library know nothing of place_, so they get only a general prefix.
    error = std::string("animator controller: ") + bad.what();
  }
  return nullptr;
}

}  // namespace tc
