#pragma once
// The renderer's question for the shadows of moving things: how high is the solid world under this point?
// Answered with a ray straight down through the physics world's ground, buildings, roofs and water, so a
// pedestrian's shadow lies on the pavement, a car's on the road and the hero's on the roof he runs over.
#include "engine/render/RenderSystem.h"

namespace tc {

RenderSystem::GroundProbe MakeGroundProbe();

// The renderer set up as the game draws: shadows of moving things on the ground under them (the probe above)
// and the UI's draw lists over the frame.
void ConnectGameRendering(RenderSystem& renderer);

}  // namespace tc
