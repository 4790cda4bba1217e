#pragma once
// The root of a UI tree: maps a reference resolution onto the screen. Everything below the canvas object
// is laid out in canvas units; the canvas scale turns them into pixels.
//
// The scale is taken from the safe area when the canvas respects it (the default), so a layout made for
// the reference resolution always fits inside the usable part of the screen; the root rectangle is then the
// safe area, and children anchored to its edges stay clear of notches and rounded corners. A canvas that
// ignores the safe area (a full-screen fade, say) covers the whole screen.
//
// Canvases draw in sortOrder (higher on top; equal orders in the order they were enabled); inside a canvas
// later siblings draw over earlier ones. A canvas nested under another one starts a tree of its own.
#include "engine/core/Behaviour.h"
#include "engine/ui/UiTypes.h"

namespace tc {

enum class CanvasScaleMode {
  ConstantPixelSize,  // one canvas unit is one pixel
  MatchWidth,         // the reference width fills the screen's width
  MatchHeight,        // the reference height fills the screen's height
  MatchSmaller,       // the smaller of the two factors: the whole reference resolution fits
};

class Canvas : public Behaviour {
  TC_COMPONENT(Canvas)

 public:
  Vector2 referenceResolution{1280, 720};  // canvas units
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchSmaller;
  int sortOrder = 0;
  bool respectSafeArea = true;

  // px per canvas unit on a screen of screenPx (px) with the given safe-area insets (px).
  float ScaleFor(Vector2 screenPx, const UiInsets& insets) const;
  // The root rectangle in canvas units for that screen.
  UiRect RootRectFor(Vector2 screenPx, const UiInsets& insets) const;

  // As of the last layout.
  float scaleFactor() const { return scaleFactor_; }
  const UiRect& rootRect() const { return rootRect_; }
  void StoreLayout(float scale, const UiRect& root) {
    scaleFactor_ = scale;
    rootRect_ = root;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1;
  UiRect rootRect_;
};

}  // namespace tc
