#pragma once
// The loading scene: 1 s after it starts it loads the scene of the chosen mode in the background, and the
// loading scene keeps running (its progress bar reads operation()) until the new scene swaps in. The fight
// mode has no scene of its own and loads the open world, so its player is never left on this screen; an
// unknown mode has none either: then nothing is loaded and the screen stays as it is.
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace tc {

class LoadingScene : public Behaviour {
  TC_COMPONENT(LoadingScene)

 public:
  LoadingScene();

  // The scene name of a GlobalConstant::Mode value; empty when the mode has none.
  static std::string_view SceneNameForMode(int mode);

  void Start() override;
  void LoadScene();

  // The background load once it has begun, else null.
  const std::shared_ptr<AsyncOperation>& operation() const { return operation_; }

 private:
  std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace tc
