#pragma once
// The sun's shadows of moving things (people, cars), laid on the ground in the camera's own pass. The
// static world keeps its shadow map, drawn once and kept; moving things would need a map drawn again every
// frame, and on a software rasterizer that second picture and the second look-up on every pixel cost more
// than the rest of the shadows together. Instead each caster's mesh is flattened along the sun's rays onto
// the level ground under it and marks the stencil where it lands on what was drawn; then the ground that
// may lie under such a shadow is drawn again without the sun over the marked pixels only. The shaded
// ground is exactly as the static world's shadows leave it, and a pixel under several shadows (or under a
// static one too) is no darker. A flattened shadow falls on the ground under its caster, not up walls or
// onto other moving things.
//
// Only faces turned away from the sun mark, as in the shadow map: they outline a closed mesh's shadow, and
// a surface open to the sun (a ground plane that moves) shades nothing. The camera's pass must have
// cleared the stencil.
#include "engine/math/MathTypes.h"
#include "engine/render/GlShader.h"
#include "engine/render/Matrix4.h"

namespace tc {

class GroundShadows {
 public:
  // Sets up the marking draws of the casters, whose instances' tint slot holds their ground's height (m);
  // false when the sun is at the horizon or the shader does not build here (nothing is set up).
  bool BeginMarks(const Matrix4& viewProj, const Vector3& sunTravel);
  // Sets up the draws of the ground again, without the sun, over the marked pixels.
  void BeginShading() const;
  // After the shading draws: puts back the state the camera's other draws expect.
  void End() const;

 private:
  GlShader shader_;
  bool built_ = false, ok_ = false;
  GLint viewProj_ = -1, sunTravel_ = -1;
};

}  // namespace tc
