#pragma once
// The scenes around game play: start, menu, intro and loading.
namespace tc {

class Scene;

// Waits kStartSeconds, then loads the menu at build position 1.
void BuildStartScene(Scene& scene);
// A camera, the title and one play button "BtOpenWorldMode".
void BuildMenuScene(Scene& scene);
// A caption, then "GamePlay".
void BuildIntroScene(Scene& scene);
// A caption and a progress bar while the mode's scene loads in the background.
void BuildLoadingScene(Scene& scene);

inline constexpr int kStartSeconds = 1;

}  // namespace tc
