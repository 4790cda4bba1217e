#pragma once
// The renderer's question for the shadows of moving things: how high is the solid world under this point?
// Answered with a ray straight down through the physics world's ground, buildings, roofs and water, so a
// pedestrian's shadow lies on the pavement, a car's on the road and the hero's on the roof he runs over.
#include "engine/render/RenderSystem.h"

namespace tc {

RenderSystem::GroundProbe MakeGroundProbe();

}  // namespace tc
