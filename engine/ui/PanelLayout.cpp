/*
 * Builds live UI objects from a checked definition and indexes them for lookup. Add is the core:
 * it makes one widget through UiFactory, places its rectangle, records it under its path, name and
 * kind, then does the same for its children. Find and the Bind template in the header read those
 * indexes afterwards, and Miss keeps the first failed binding.
 */
#include "engine/ui/PanelLayout.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PressControl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace tc {
namespace {

// The insets, or the position and size, are measured from the anchors, so the anchors are set
// first.
void Place(RectTransform* r, const PanelWidgetDefinition& w) {
  r->pivot = w.pivot;
  r->SetAnchors(w.anchorMin, w.anchorMax);
  if (w.insets) {
    const Vector4& in = *w.insets;
    // Insets point inward while offsets run right and up, so right and top change sign: [10, 20,
    // 30, 40] gives (10, 20) and (-30, -40). The offsets fix the whole box, so position and size
    // are not applied after them.
    r->SetOffsets({in.x, in.y}, {-in.z, -in.w});
    return;
  }
  r->anchoredPosition = w.position;
  if (w.size) r->sizeDelta = *w.size;
}

// Shared by text widgets and button labels. Colour is left to the callers because it comes from
// "color" in one case and "labelColor" in the other.
void Style(Text* t, const PanelWidgetDefinition& w) {
  t->fontSize = w.fontSize;
  t->fontStyle = w.bold ? FontStyle::Bold : FontStyle::Normal;
  t->wrap = w.wrap;
}

// Unset options leave what the factory chose. Only a given fill switches the image to the Filled
// type.
void Style(UiImage* image, const PanelWidgetDefinition& w) {
  if (w.color) image->color = *w.color;
  if (w.raycast) image->raycastTarget = *w.raycast;
  if (w.fill) {
    image->type = ImageType::Filled;
    image->fillAmount = *w.fill;
  }
}

// The widget's object, made by the factory so that its parts (a button's label, a slider's fill) are the
// usual ones.
GameObject* Make(const PanelWidgetDefinition& w, Transform* parent, Button** button) {
  // The button pointer is written only in the Button case, so the caller must set it to null
  // beforehand.
  switch (w.type) {
    case PanelWidgetType::Group:
      return UiFactory::CreateRect(w.name, parent)->gameObject();
    case PanelWidgetType::Image: {
      UiImage* image = UiFactory::CreateImage(w.name, parent);
      Style(image, w);
      return image->gameObject();
    }
    case PanelWidgetType::Text: {
      Text* t = UiFactory::CreateText(w.name, parent, w.text, w.fontSize);
      Style(t, w);
      t->alignment = w.align;
      if (w.color) t->color = *w.color;
      if (w.raycast) t->raycastTarget = *w.raycast;
      return t->gameObject();
    }
    case PanelWidgetType::Button: {
      Button* b = UiFactory::CreateButton(w.name, parent, w.text);
      Style(b->GetComponent<UiImage>(), w);
      if (Transform* label = b->transform()->Find("Label")) {
        Text* t = label->gameObject()->GetComponent<Text>();
        Style(t, w);
        if (w.labelColor) t->color = *w.labelColor;
      }
      *button = b;
      return b->gameObject();
    }
    case PanelWidgetType::Press: {
      PressControl* p = UiFactory::CreatePressControl(w.name, parent);
      Style(p->GetComponent<UiImage>(), w);
      p->pressedValue = w.pressedValue;
      return p->gameObject();
    }
    case PanelWidgetType::Slider: {
      Slider* s = UiFactory::CreateSlider(w.name, parent);
      // The range goes in before the value, which was checked against this same range.
      // SetValueWithoutNotify keeps building from looking like a user's change.
      s->minValue = w.minValue;
      s->maxValue = w.maxValue;
      s->interactable = w.interactable;
      if (w.disabledTint) s->disabledTint = *w.disabledTint;
      if (w.value) s->SetValueWithoutNotify(*w.value);
      // Only the colour is set, since sliders accept neither "raycast" nor "fill".
      if (w.color) s->GetComponent<UiImage>()->color = *w.color;
      if (Transform* fill = s->transform()->Find("Fill Area/Fill"); fill && w.fillColor) {
        fill->gameObject()->GetComponent<UiImage>()->color = *w.fillColor;
      }
      return s->gameObject();
    }
  }
  return nullptr;
}

// The same words as the JSON "type" values, so a binding error speaks the file's language.
const char* KindName(PanelWidgetType type) {
  switch (type) {
    case PanelWidgetType::Group:
      return "group";
    case PanelWidgetType::Image:
      return "image";
    case PanelWidgetType::Text:
      return "text";
    case PanelWidgetType::Button:
      return "button";
    case PanelWidgetType::Press:
      return "press";
    case PanelWidgetType::Slider:
      return "slider";
  }
  return "widget";
}

}  // namespace

PanelLayout PanelLayout::Build(const PanelDefinition& definition, Transform* parent) {
  PanelLayout layout;
  layout.source_ = definition.source;
  for (const PanelWidgetDefinition& w : definition.widgets) layout.Add(w, parent, "");
  return layout;
}

// Parsing finishes before the first object is made, which is why a failure leaves parent
// untouched.
LoadResult<PanelLayout> PanelLayout::Load(std::string_view text, const std::string& source,
                                          Transform* parent) {
  LoadResult<PanelDefinition> definition = PanelDefinition::Parse(text, source);
  if (!definition) return LoadResult<PanelLayout>::Failure(definition.error());
  return Build(definition.value(), parent);
}

// Goes depth first, recording a parent before its children, so paths and buttons come out in the
// order of the data. An empty parentPath marks a top-level widget.
void PanelLayout::Add(const PanelWidgetDefinition& w, Transform* parent, const std::string& parentPath) {
  Button* button = nullptr;
  GameObject* object = Make(w, parent, &button);
  Place(object->GetComponent<RectTransform>(), w);
  const std::string path = parentPath.empty() ? w.name : parentPath + "/" + w.name;
  if (parentPath.empty()) roots_.push_back(object);
  if (button) buttons_.push_back(button);
  order_.push_back(path);
  byPath_[path] = object;
  // emplace keeps the first object of a given name, while names_ counts them all. Find uses this
  // entry only when the count is 1.
  byName_.emplace(w.name, object);
  ++names_[w.name];
  kinds_[object] = w.type;
  for (const PanelWidgetDefinition& child : w.children) Add(child, object->transform(), path);
  // Switched off last, so that the children are made under an object that has not gone inactive yet.
  if (!w.shown) object->SetActive(false);
}

// The exact path is tried first, so a top-level "Coins" is found even when "Main/Coins" exists.
// With only "A/btn" and "B/btn", asking for "btn" gives null.
GameObject* PanelLayout::Find(std::string_view path) const {
  if (auto p = byPath_.find(path); p != byPath_.end()) return p->second;
  // Something with a slash is meant as a path, so it does not fall back to the bare names.
  if (path.find('/') != std::string_view::npos) return nullptr;
  auto count = names_.find(path);
  if (count == names_.end() || count->second != 1) return nullptr;
  return byName_.find(path)->second;
}

// Later misses are dropped, so code can bind all its widgets and check bindError() once at the
// end.
void PanelLayout::Miss(std::string_view path, const std::string& why) {
  if (bindError_.empty()) bindError_ = source_ + ": widget " + std::string(path) + ": " + why;
}

std::string PanelLayout::KindOf(const GameObject* object) const {
  auto k = kinds_.find(object);
  return k == kinds_.end() ? "widget" : KindName(k->second);
}

}  // namespace tc
