#pragma once
// The intro's loading rule, shared by its two loaders (LevelLoader and SkipButtonControl): while loading,
// the bar fills by 0.01 a frame (per frame, not per second, so about 80 frames whatever the frame rate);
// at 0.8 the loading ends, "GamePlay" is loaded and the intro counts as seen.
namespace tc {

class UiImage;

// One frame of the rule; clears isLoading when it loads the scene.
void StepIntroLoading(bool& isLoading, UiImage* bar);

}  // namespace tc
