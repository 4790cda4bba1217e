#pragma once
// The development scene "Workshop" (`--scene Workshop`): a few streets of boxes under a sun with shadows,
// lamp posts with point lights and a spot light, a rope line, a lapping car with smoke, a skid strip and an
// engine note, humanoids walking, running, jumping, boxing and falling as a ragdoll, a surface walker going
// round a floating cube, and a HUD with buttons, a slider, a fill bar, a move stick, a look area and an
// overlay label. It is not in the build list.
namespace tc {

class Engine;
class Scene;

void BuildWorkshopScene(Scene& scene);
void RegisterWorkshopScene(Engine& engine);

}  // namespace tc
