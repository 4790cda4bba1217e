#pragma once
// A rectangle of colour, or of a picture tinted by the colour. Filled images show only part of it: a bar
// growing from one edge (horizontal, vertical) or a clock sweep round the centre (radial 360), by
// fillAmount. Named UiImage so as not to be confused with the CPU picture type Image.
#include <memory>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"

namespace tc {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal fills start Right or else Left; vertical ones Top or else Bottom; radial
// fills at any of the four edge midpoints.
enum class FillOrigin { Bottom, Right, Top, Left };

class UiImage : public Graphic {
  TC_COMPONENT(UiImage)

 public:
  std::shared_ptr<Texture2D> sprite;  // null: plain colour
  UiRect uvRect{0, 0, 1, 1};          // the sprite's part: x, y its top-left, in 0..1 of the picture (v down)
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;       // 0..1
  bool fillClockwise = true;  // radial fills

  void Populate(UiDrawContext& context, const RectTransform& rect) override;

 private:
  void PopulateRadial(UiDrawContext& context, const UiRect& r, const Vector4& c, float amount);
};

}  // namespace tc
