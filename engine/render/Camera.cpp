/*
 * Turns a camera's settings and its object's placement into view and projection matrices, a pixel
 * viewport and conversions between world and screen points. Both conversions go through the same
 * matrices and viewport, taking the screen size from the active Input. Enabling and disabling a
 * camera adds it to and removes it from the render registry, from which allCameras builds the
 * sorted list that main searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace tc {
namespace {

int ScreenWidth() { return Input::Active().ScreenWidth(); }
int ScreenHeight() { return Input::Active().ScreenHeight(); }

}  // namespace

Matrix4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  // The camera's own frame looks down +Z; GL's eye space looks down -Z, hence the mirror of Z.
  const Matrix4 world = TRS(t->position(), t->rotation(), Vector3(1.0f));
  // The inverse brings world points into the camera's frame first, then the mirror flips Z: a
  // point 5 m ahead ends at eye z -5.
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix(float aspectRatio, float farLimit) const {
  aspectRatio = aspectRatio > 0 ? aspectRatio : 1.0f;
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farWanted = farLimit > 0 ? std::min(farClipPlane, farLimit) : farClipPlane;
  // Keeps the far plane beyond the near one, without which the depth range would collapse: near
  // 0.3 with a far limit of 0.1 gives 0.3003.
  const float farPlane = std::max(farWanted, nearPlane * 1.001f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad;
  return glm::perspective(fov, aspectRatio, nearPlane, farPlane);
}

void Camera::PixelRect(int screenWidth, int screenHeight, int out[4]) const {
  const auto edge = [](float f, int size) {
    return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * static_cast<float>(size)));
  };
  // Edges are rounded rather than sizes, so viewports that share an edge leave no gap or overlap.
  // Two halves of a 1281 px screen meet at 641 and are 641 and 640 px wide. Parts outside the
  // screen are cut off.
  const int x0 = edge(rect.x, screenWidth), y0 = edge(rect.y, screenHeight);
  const int x1 = edge(rect.x + rect.width, screenWidth), y1 = edge(rect.y + rect.height, screenHeight);
  out[0] = x0;
  out[1] = y0;
  out[2] = std::max(x1 - x0, 0);
  out[3] = std::max(y1 - y0, 0);
}

float Camera::aspect() const {
  int r[4];
  PixelRect(ScreenWidth(), ScreenHeight(), r);
  return r[3] > 0 ? static_cast<float>(r[2]) / static_cast<float>(r[3]) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  int r[4];
  PixelRect(ScreenWidth(), ScreenHeight(), r);
  const Vector4 eye = ViewMatrix() * Vector4(world, 1);
  const Vector4 clip = ProjectionMatrix(aspect()) * eye;
  // Avoids a division by zero for a point in the camera's plane. Behind a perspective camera w is
  // negative, which mirrors x and y, so callers should check the sign of the returned z.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const float ndcX = clip.x / w, ndcY = clip.y / w;
  return {static_cast<float>(r[0]) + (ndcX * 0.5f + 0.5f) * static_cast<float>(r[2]),
          static_cast<float>(r[1]) + (ndcY * 0.5f + 0.5f) * static_cast<float>(r[3]), -eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  int r[4];
  PixelRect(ScreenWidth(), ScreenHeight(), r);
  const float ndcX = r[2] > 0 ? (screen.x - static_cast<float>(r[0])) / static_cast<float>(r[2]) * 2 - 1 : 0;
  const float ndcY = r[3] > 0 ? (screen.y - static_cast<float>(r[1])) / static_cast<float>(r[3]) * 2 - 1 : 0;
  const Matrix4 eyeFromClip = glm::inverse(ProjectionMatrix(aspect()));
  Vector3 eye;
  if (orthographic) {
    const Vector4 p = eyeFromClip * Vector4(ndcX, ndcY, 0, 1);
    // Without perspective x and y do not depend on depth, so the distance is simply put in.
    eye = Vector3(p.x / p.w, p.y / p.w, -screen.z);
  } else {
    // A ray through the pixel, scaled to reach screen.z in front.
    const Vector4 p = eyeFromClip * Vector4(ndcX, ndcY, 1, 1);
    const Vector3 dir = Vector3(p) / p.w;
    // dir.z is negative in front of the camera: with dir.z -1000 and screen.z 10 the scale is
    // 0.01, which puts the point at eye z -10.
    eye = dir * (screen.z / -dir.z);
  }
  const Transform* t = transform();
  // Back from GL eye space (Z mirrored) into the camera's frame, then into the world (the camera's scale
  // plays no part in what it sees).
  return t->position() + t->rotation() * Vector3(eye.x, eye.y, -eye.z);
}

Camera* Camera::main() {
  for (Camera* c : allCameras()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  const auto items = RenderRegistry::Get().cameras.items();
  std::vector<Camera*> out(items.begin(), items.end());
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // Equal depths fall back to the enable order, because std::sort alone does not keep ties in a
    // fixed order.
    return a->depth != b->depth ? a->depth < b->depth : a->enableOrder() < b->enableOrder();
  });
  return out;
}

void Camera::OnEnable() { RenderRegistry::Get().cameras.Add(this, slot_); }
void Camera::OnDisable() { RenderRegistry::Get().cameras.Remove(slot_); }

}  // namespace tc
