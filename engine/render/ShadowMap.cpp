#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace tc {

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Ensure(int sizePx) {
  if (sizePx == size_ && texture_) return true;
  if (!texture_) glGenTextures(1, &texture_);
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits part the depths a few millimetres apart over the map's reach, which the polygon offset covers,
  // and the software rasterizer reads and compares them faster than 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, sizePx, sizePx, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering on a compared depth texture gives four-sample filtered edges for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("renderer: the GPU refuses a ", sizePx, " px shadow map; shadows are off");
    size_ = 0;
    return false;
  }
  size_ = sizePx;
  return true;
}

void ShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

Matrix4 ShadowMap::Fit(const Vector3& centre, float radius, const Vector3& lightDirection, int mapSizePx,
                       float casterReach) {
  Vector3 dir = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : Vector3(0, -1, 0);
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const float back = radius + casterReach;
  const Matrix4 view = glm::lookAt(centre - dir * back, centre, up);
  Matrix4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  // Snap the world origin to a texel corner: every point then keeps its texel as the square moves.
  const Vector4 origin = proj * view * Vector4(0, 0, 0, 1);
  const float half = static_cast<float>(mapSizePx) * 0.5f;
  const Vector2 texel(origin.x * half, origin.y * half);
  const Vector2 snapped(std::round(texel.x), std::round(texel.y));
  proj[3][0] += (snapped.x - texel.x) / half;
  proj[3][1] += (snapped.y - texel.y) / half;
  return proj * view;
}

void ShadowMap::ViewSphere(const Vector3& eye, const Vector3& forward, float fovY, float aspect,
                           float distance, Vector3& centre, float& radius) {
  const float tanY = std::tan(fovY * 0.5f * kDeg2Rad);
  const float halfHeight = distance * tanY, halfWidth = halfHeight * std::max(aspect, 1e-3f);
  // The eye and the far corners decide. The centre sits where both are equally far, or on the far plane when
  // that point lies beyond it (wide angles of view).
  const float corner2 = halfWidth * halfWidth + halfHeight * halfHeight;
  const float along = std::min(distance, (distance * distance + corner2) / (2 * distance));
  centre = eye + glm::normalize(forward) * along;
  radius = std::max(along, std::sqrt((distance - along) * (distance - along) + corner2));
}

}  // namespace tc
