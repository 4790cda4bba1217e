#pragma once
// The placement of a UI element inside its parent's rectangle: anchors, pivot and offsets.
//
//   anchorMin / anchorMax  corners of the anchor box, as fractions of the parent's rectangle (0,0 = its
//                          bottom-left, 1,1 = its top-right); equal anchors pin a point, different ones
//                          stretch
//   pivot                  the point of this rectangle (fractions of its size) that anchoredPosition places,
//                          and the centre of rotation and scale
//   anchoredPosition       canvas units from the anchor box's pivot point to this rectangle's pivot
//   sizeDelta              canvas units the rectangle is larger than its anchor box
// Rotation (about the screen normal) and scale come from the object's Transform: localRotation and the x, y
// of localScale. Its localPosition is not used by the UI.
//
// The layout (rect, the map to canvas space) is computed by the UiSystem each frame before input is
// handled and again before drawing; read it after that, or call UiSystem::UpdateLayout first.
#include "engine/core/Behaviour.h"
#include "engine/ui/UiTypes.h"

namespace tc {

class RectTransform : public Behaviour {
  TC_COMPONENT(RectTransform)

 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};  // canvas units
  Vector2 sizeDelta{100, 100};     // canvas units

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Pins the pivot to one anchor point with a fixed size (canvas units).
  void Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }
  // Fills the parent's rectangle, inset by the offsets (canvas units, positive inward).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Edges relative to the anchor box corners (canvas units): offsetMin is the bottom-left corner's,
  // offsetMax the top-right corner's.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

  // --- the last layout ---
  // This rectangle in its own frame (canvas units); width and height are its size.
  const UiRect& rect() const { return rect_; }
  // Canvas units per unit of this frame and its placement: maps rect() into canvas space.
  const Affine2D& localToCanvas() const { return toCanvas_; }
  float canvasScale() const { return canvasScale_; }  // px per canvas unit
  // The four corners (bottom-left, top-left, top-right, bottom-right) in canvas units / screen px (y up).
  void GetCanvasCorners(Vector2 out[4]) const;
  void GetScreenCorners(Vector2 out[4]) const;
  // Bounding box of the corners, in canvas units.
  UiRect canvasBounds() const;
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;
  bool ContainsScreenPoint(Vector2 screenPx) const { return ContainsCanvasPoint(ScreenToCanvas(screenPx)); }
  Vector2 ScreenToCanvas(Vector2 screenPx) const;
  // A screen point (px, y up) as fractions of this rectangle: (0,0) bottom-left, (1,1) top-right; values
  // outside 0..1 lie outside. Rotation and scale are undone.
  Vector2 ScreenToNormalized(Vector2 screenPx) const;
  // A screen point in this rectangle's frame, relative to its pivot (canvas units before scale).
  Vector2 ScreenToLocal(Vector2 screenPx) const;
  // The anchoredPosition the last layout used, so code that moves content between layouts can tell how far
  // the rectangle has moved since.
  Vector2 layoutAnchoredPosition() const { return layoutAnchoredPosition_; }
  bool hasLayout() const { return hasLayout_; }

  // Called by the layout pass.
  void StoreLayout(const UiRect& rect, const Affine2D& toCanvas, float canvasScale);

 private:
  UiRect rect_;
  Affine2D toCanvas_;
  Affine2D fromCanvas_;
  Vector2 layoutAnchoredPosition_{0, 0};
  float canvasScale_ = 1;
  bool hasLayout_ = false;
};

}  // namespace tc
