#pragma once
// Every game-play scene ("GamePlay" and the scenes of the modes) is built by this one function: the
// scene's controller then sets up the mode held in the shared game state.
namespace tc {

class Scene;

void BuildGamePlayScene(Scene& scene);

}  // namespace tc
