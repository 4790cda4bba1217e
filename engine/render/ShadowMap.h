#pragma once
// The directional light's shadow map: a depth texture seen from the light, covering a sphere around the
// part of the main camera's view within the shadow distance. The covered square moves in whole texels so
// that shadow edges do not crawl while the camera moves.
#include <epoxy/gl.h>

#include "engine/math/MathTypes.h"
#include "engine/render/Matrix4.h"

namespace tc {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // (Re)creates the depth texture when the size changes; false when the GPU refuses the framebuffer.
  bool Ensure(int sizePx);
  // Binds the map's framebuffer and clears it.
  void Begin() const;
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

  // Clip matrix of the light's view over a sphere (centre, radius in m) for light travelling along
  // lightDirection. casterReach (m) extends the view toward the light, so that tall things outside the
  // sphere still cast into it.
  static Matrix4 Fit(const Vector3& centre, float radius, const Vector3& lightDirection, int mapSizePx,
                     float casterReach);
  // The sphere around the view of a perspective camera at eye looking along forward, from its near plane
  // to distance (m); fovY in degrees.
  static void ViewSphere(const Vector3& eye, const Vector3& forward, float fovY, float aspect, float distance,
                         Vector3& centre, float& radius);

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int size_ = 0;
};

}  // namespace tc
