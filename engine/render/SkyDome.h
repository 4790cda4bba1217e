#pragma once
// The sky: a sphere around the camera whose vertices carry the gradient (zenith, horizon, below the
// horizon, and the fog's haze along the horizon while fog is on). Drawn after the opaque pass where nothing
// else was, with the plainest shader: the colours are worked out here per vertex rather than per pixel.
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace tc {

class SkyDome {
 public:
  SkyDome();

  // Recolours the dome for the settings (and haze on or off); does nothing when they have not changed.
  void Update(const RenderSettings& settings, bool haze);
  const MeshPtr& mesh() const { return mesh_; }

  // The sky's colour in a direction whose height is y (-1 straight down .. 1 straight up).
  static Color ColourAt(float y, const RenderSettings& settings, bool haze);

 private:
  MeshPtr mesh_;
  Color top_, horizon_, ground_, fog_;
  bool haze_ = false;
  bool coloured_ = false;
};

}  // namespace tc
