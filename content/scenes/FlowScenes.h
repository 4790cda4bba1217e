#pragma once
// The scenes around game play: start, menu, intro and loading.
#include <optional>

#include "engine/ui/PanelLayout.h"

namespace tc {

class Scene;
class Transform;

// Waits kStartSeconds, then loads the menu at build position 1.
void BuildStartScene(Scene& scene);
// The main menu over its 3D backdrop (MenuScene.cpp).
void BuildMenuScene(Scene& scene);
// A camera flight over the city with captions, a skip button from the second visit on, then the loading
// bar and "GamePlay" (IntroScene.cpp).
void BuildIntroScene(Scene& scene);
// The title and a progress bar while the mode's scene loads in the background.
void BuildLoadingScene(Scene& scene);
// A front-end panel file of content/data/ui in the shared look, built under parent; nullopt and one error
// line when it cannot be read or is bad.
std::optional<PanelLayout> LoadFlowPanel(const char* file, Transform* parent);

inline constexpr int kStartSeconds = 1;

}  // namespace tc
