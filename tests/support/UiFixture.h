#pragma once
// A fresh engine with input and UI, a screen size, and fingers and the mouse fed the way the window feeds
// them (px, origin bottom-left, y up).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

class UiFixture : public EngineTest {
 protected:
  UiFixture() : ui(UiSystem::Get()) {}

  Input& input() { return InputSystem::Get().input(); }
  void Screen(int w, int h, UiInsets insets = {}) {
    input().SetScreenSize(w, h);
    ui.SetSafeAreaInsets(insets);
  }
  void Finger(int id, TouchPhase phase, Vector2 px) { input().OnTouch(id, phase, px); }
  void MouseDown(Vector2 px) {
    input().OnMouseMove(px);
    input().OnKey(KeyCode::Mouse0, true);
  }
  void MouseMove(Vector2 px) { input().OnMouseMove(px); }
  void MouseUp(Vector2 px) {
    input().OnMouseMove(px);
    input().OnKey(KeyCode::Mouse0, false);
  }
  // A finger that goes down, and up again a frame later.
  void Tap(Vector2 px, int id = 1) {
    Finger(id, TouchPhase::Began, px);
    Frames(1);
    Finger(id, TouchPhase::Ended, px);
    Frames(1);
  }

  UiSystem& ui;
};

// Bounding box of a draw list's vertices (px, top-left origin).
inline UiRect VertexBounds(const DrawList2D& list, size_t first = 0, size_t count = SIZE_MAX) {
  if (list.vertices.empty()) return {};
  const size_t end = std::min(list.vertices.size(), count == SIZE_MAX ? list.vertices.size() : first + count);
  Vector2 lo{list.vertices[first].x, list.vertices[first].y}, hi = lo;
  for (size_t i = first; i < end; ++i) {
    lo = glm::min(lo, Vector2(list.vertices[i].x, list.vertices[i].y));
    hi = glm::max(hi, Vector2(list.vertices[i].x, list.vertices[i].y));
  }
  return UiRect::MinMax(lo, hi);
}

}  // namespace tc::test
