#pragma once
// Immediate-mode drawing for OnGUI code: pictures at pixel rectangles and text labels, in screen px with
// the origin at the top-left and y down (the crosshair, diagnostic read-outs, help lines). Each frame's
// calls go to the UiSystem's overlay list, drawn over every canvas; the list is emptied before OnGUI runs.
#include <memory>
#include <string_view>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

namespace tc {

struct GuiStyle {
  float fontSize = 16;  // px per em
  Vector4 color = UiColor::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  FontStyle fontStyle = FontStyle::Normal;
};

class Gui {
 public:
  static int screenWidth();   // px
  static int screenHeight();  // px
  // The picture at rectPx (x, y its top-left); nothing for a null texture.
  static void DrawTexture(const UiRect& rectPx, const std::shared_ptr<Texture2D>& texture,
                          const Vector4& color = UiColor::White());
  static void Box(const UiRect& rectPx, const Vector4& color);
  static void Label(const UiRect& rectPx, std::string_view text, const GuiStyle& style = {});
  // Width and height (px) the text takes on one line per line break.
  static Vector2 CalcSize(std::string_view text, const GuiStyle& style = {});
};

}  // namespace tc
