#pragma once
// A view into the world from its object's placement, looking along +Z with +Y up. Several cameras may draw
// in one frame (the game view, a mini map, the big map): each fills its viewport rectangle, in ascending
// depth; switching a camera's component off takes it out of the frame.
//
// Screen points are in px with the origin at the bottom-left; viewport rectangles in 0..1 of the screen.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/Matrix4.h"
#include "engine/render/RenderRegistry.h"

namespace tc {

enum class CameraClear {
  Skybox,      // the sky gradient
  SolidColor,  // backgroundColor
  Depth,       // keep the colours below (a map drawn over the game view), clear depth only
  Nothing,
};

struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;  // 0..1 of the screen, origin bottom-left
};

class Camera : public Behaviour {
  TC_COMPONENT(Camera)

 public:
  float fieldOfView = 60;      // degrees, vertical
  float nearClipPlane = 0.3f;  // m
  float farClipPlane = 1000;   // m
  bool orthographic = false;
  // Half the view's height (m). A negative size turns the picture half a turn, as the big map expects.
  float orthographicSize = 5;
  ViewportRect rect;
  float depth = 0;  // cameras with greater depth draw later, over the others
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask = 0xffffffffu;  // one bit per layer: objects on layers without a bit are not drawn
  // m by layer: what lies wholly farther than this from the camera is not drawn; 0 draws the layer as far
  // as the view reaches. Small things far off are a pixel or two, and each still costs its vertices.
  std::array<float, 32> layerCullDistances{};

  // GL convention: looks down -Z of the returned space.
  Matrix4 ViewMatrix() const;
  // aspect: width over height of the viewport. farLimit (m) pulls the far plane in when positive and
  // nearer than farClipPlane (the quality level's draw distance).
  Matrix4 ProjectionMatrix(float aspect, float farLimit = 0) const;
  // Width over height of this camera's part of the current screen.
  float aspect() const;
  // Pixel rectangle on a screen of the given size: x, y, width, height in px (origin bottom-left).
  void PixelRect(int screenWidth, int screenHeight, int out[4]) const;

  // px (origin bottom-left); z is the distance in front of the camera (m), negative behind it.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point at screen position x, y (px) and z metres in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras in drawing order (ascending depth, then the order they were enabled).
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;
  uint64_t enableOrder() const { return slot_.order; }

 private:
  RegistrySlot slot_;
};

}  // namespace tc
