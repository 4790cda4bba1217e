/*
 * Assembles UI objects from a few layers: CreateRect makes an object with a RectTransform,
 * CreateImage and CreateText add a graphic to one, and the controls are then put on an image's
 * object and wired to it. The component returned is the one callers go on to configure; its object
 * is reached through gameObject().
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PressControl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace tc {

Canvas* UiFactory::CreateCanvas(const std::string& name, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>();
  return o->AddComponent<Canvas>();
}

RectTransform* UiFactory::CreateRect(const std::string& name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

UiImage* UiFactory::CreateImage(const std::string& name, Transform* parent, const Vector4& color) {
  RectTransform* rect = CreateRect(name, parent);
  auto* image = rect->gameObject()->AddComponent<UiImage>();
  image->color = color;
  return image;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text,
                            float fontSize) {
  RectTransform* rect = CreateRect(name, parent);
  auto* t = rect->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& label) {
  UiImage* image = CreateImage(name, parent);
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  if (!label.empty()) {
    Text* text = CreateText("Label", image->transform(), label);
    text->alignment = TextAnchor::MiddleCenter;
    text->color = UiColor::Black();
    // MiddleCenter centres the text within the label's own rectangle, so that rectangle has to
    // cover the button for the text to sit in its middle.
    text->GetComponent<RectTransform>()->Stretch();
  }
  return button;
}

PressControl* UiFactory::CreatePressControl(const std::string& name, Transform* parent) {
  UiImage* image = CreateImage(name, parent);
  auto* control = image->gameObject()->AddComponent<PressControl>();
  control->targetGraphic = image;
  return control;
}

Slider* UiFactory::CreateSlider(const std::string& name, Transform* parent) {
  UiImage* background = CreateImage(name, parent, {0.2f, 0.2f, 0.2f, 1});
  background->GetComponent<RectTransform>()->sizeDelta = {200, 20};
  auto* slider = background->gameObject()->AddComponent<Slider>();
  RectTransform* area = CreateRect("Fill Area", background->transform());
  area->Stretch();
  UiImage* fill = CreateImage("Fill", area->transform());
  auto* fillRect = fill->GetComponent<RectTransform>();
  fillRect->Stretch();
  slider->fillRect = fillRect;
  slider->targetGraphic = fill;
  // Comes last because the fill did not exist yet when the Slider was added; the visuals need
  // fillRect to be set.
  slider->UpdateVisuals();
  return slider;
}

ScrollRect* UiFactory::CreateScrollView(const std::string& name, Transform* parent, float contentHeight) {
  UiImage* view = CreateImage(name, parent, {0, 0, 0, 0.3f});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = CreateRect("Content", view->transform());
  // Both anchors lie on the viewport's top edge, so the width follows the viewport and the height
  // is sizeDelta.y alone. In a 300 x 200 viewport with contentHeight 500, the content is 300 wide,
  // its pivot sits at the top middle (150, 200), and it spans y from -300 to 200, hanging down
  // from the top.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->anchoredPosition = {0, 0};
  content->sizeDelta = {0, contentHeight};
  scroll->content = content;
  return scroll;
}

}  // namespace tc
