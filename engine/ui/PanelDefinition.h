#pragma once
// A UI panel as data: a tree of widgets read from JSON and checked before anything is built, so that a bad
// file builds nothing. PanelLayout builds it; the engine knows no game names, the game binds widgets by
// name afterwards.
//
//   {
//     "colors":   {"accent": [1, 0.78, 0.2, 0.95]},     names any "color" field may use instead of numbers
//     "defaults": {"button": {"pivot": "anchor"}},       fields every widget of a type starts from (its
//                                                        own fields win, its own anchoring replaces theirs)
//     "widgets":  [{"type": "group", "name": "Main", "stretch": true, "children": [...]}, ...]
//   }
// Every widget has a "type" and a "name" (unique among its siblings: paths like "Main/Coins" find it).
//   all:    "anchor" [x, y] pins one point, or "anchorMin" and "anchorMax" span a box, or "stretch": true
//           fills the parent ([left, bottom, right, top] insets it, canvas units); "pivot" [x, y] (default
//           the centre; "anchor" puts it on the pinned anchor point); "position" and "size" (canvas units,
//           RectTransform's anchoredPosition and sizeDelta; unset size keeps the widget's own default);
//           "shown" (default true: false builds it switched off); "children"
//   group:  a rectangle only
//   image:  "color", "raycast" (default true), "fill" 0..1 (a bar filled from its left edge)
//   text:   "text", "fontSize" (canvas units per em, default 24), "align" (UpperLeft ... LowerRight),
//           "bold", "wrap" (default true), "color", "raycast" (default false)
//   button: an image that clicks, with "label" (none when empty), "labelSize", "labelBold", "labelColor"
//   press:  an image held down, "pressedValue" (default 1)
//   slider: "min", "max" (default 0..1), "value", "interactable", "disabledTint", "color" (the
//           background), "fillColor"
// Colours are [r, g, b, a] in 0..1, or a name from "colors". A "text" or "label" may be a list of lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/ui/LoadResult.h"
#include "engine/ui/UiTypes.h"

namespace tc {

enum class PanelWidgetType { Group, Image, Text, Button, Press, Slider };

struct PanelWidgetDefinition {
  PanelWidgetType type = PanelWidgetType::Group;
  std::string name;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};         // canvas units
  std::optional<Vector2> size;    // canvas units; unset keeps the factory's size
  std::optional<Vector4> insets;  // stretch: left, bottom, right, top (canvas units)
  bool shown = true;              // false: built switched off

  std::optional<Vector4> color;  // unset keeps the widget's own colour
  std::optional<bool> raycast;   // unset keeps the graphic's own default
  std::optional<float> fill;     // 0..1

  std::string text;     // a text's string, a button's label
  float fontSize = 24;  // canvas units per em, a text's or a button label's
  TextAnchor align = TextAnchor::UpperLeft;
  bool bold = false;  // a text's, or a button label's
  bool wrap = true;
  std::optional<Vector4> labelColor;

  float pressedValue = 1;

  float minValue = 0;
  float maxValue = 1;
  std::optional<float> value;
  bool interactable = true;
  std::optional<Vector4> disabledTint;
  std::optional<Vector4> fillColor;

  std::vector<PanelWidgetDefinition> children;
};

struct PanelDefinition {
  std::string source;  // where the data came from, for error lines
  std::vector<PanelWidgetDefinition> widgets;

  // On the first problem: a failure whose error reads "<source>: widget <path>: <field>: <what>".
  static LoadResult<PanelDefinition> Parse(std::string_view text, const std::string& source);
};

}  // namespace tc
