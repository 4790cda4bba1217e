#pragma once
// Builds the usual UI objects in one call each, with a RectTransform set up before any component wakes,
// so builders can place them straight away. Every function takes the parent's transform (null: a root).
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/ui/UiTypes.h"

namespace tc {

class Button;
class Canvas;
class PressControl;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Transform;
class UiImage;

class UiFactory {
 public:
  static Canvas* CreateCanvas(const std::string& name, Transform* parent = nullptr);
  static RectTransform* CreateRect(const std::string& name, Transform* parent);
  static UiImage* CreateImage(const std::string& name, Transform* parent,
                              const Vector4& color = UiColor::White());
  static Text* CreateText(const std::string& name, Transform* parent, const std::string& text,
                          float fontSize = 24);
  // An image with a button and a centred label child named "Label" (no label for empty text).
  static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label = "");
  static PressControl* CreatePressControl(const std::string& name, Transform* parent);
  // A background, a "Fill Area" child holding the "Fill" image the value stretches.
  static Slider* CreateSlider(const std::string& name, Transform* parent);
  // A clipping viewport with a "Content" child anchored to its top edge, stretched across its width.
  static ScrollRect* CreateScrollView(const std::string& name, Transform* parent, float contentHeight);
};

}  // namespace tc
