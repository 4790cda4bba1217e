#pragma once
// The game's scenes: the build list (positions) and a builder for each scene.
namespace tc {

class Engine;

void RegisterGameScenes(Engine& engine);

}  // namespace tc
