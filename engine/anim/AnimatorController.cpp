/*
 * Stores a controller's parameters and layers and looks up states and parameters by name,
 * answering an index or -1.
 */
#include "engine/anim/AnimatorController.h"

namespace tc {

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

AnimatorController::AnimatorController(std::string name, std::shared_ptr<const ClipLibrary> clips,
                                       std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorLayer> layers)
    : name_(std::move(name)),
      clips_(std::move(clips)),
      parameters_(std::move(parameters)),
      layers_(std::move(layers)) {
  // The index is the position in parameters_, so that list must keep its order; emplace ignores a
  // repeated name, leaving the first one found.
  for (size_t i = 0; i < parameters_.size(); ++i)
    parameterIndex_.emplace(parameters_[i].name, static_cast<int>(i));
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  const auto it = parameterIndex_.find(parameterName);
  return it == parameterIndex_.end() ? -1 : it->second;
}

}  // namespace tc
