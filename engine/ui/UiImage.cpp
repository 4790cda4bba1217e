#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace tc {
namespace {

constexpr float kTwoPi = 2.0f * kPi;

// The picture coordinate of a point of the rectangle: the rectangle's top edge shows the uv top row.
Vector2 UvAt(const UiRect& r, const UiRect& uv, Vector2 p) {
  const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
  const float fy = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
  return {uv.x + uv.width * fx, uv.y + uv.height * (1.0f - fy)};
}

float StartAngle(FillOrigin origin) {  // radians, counter-clockwise from +x with y up
  switch (origin) {
    case FillOrigin::Bottom:
      return -0.5f * kPi;
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return 0.5f * kPi;
    case FillOrigin::Left:
      return kPi;
  }
  return 0.0f;
}

float Wrap2Pi(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

void UiImage::Populate(UiDrawContext& context, const RectTransform& rect) {
  const UiRect& r = rect.rect();
  if (r.empty()) return;
  const Vector4 c = drawColor();
  if (c.a <= 0) return;
  if (type == ImageType::Simple || fillAmount >= 1.0f) {
    context.AddRect(r, uvRect, c, sprite);
    return;
  }
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  UiRect part = r;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      part.width = r.width * f;
      if (fillOrigin == FillOrigin::Right) part.x = r.xMax() - part.width;
      break;
    case FillMethod::Vertical:
      part.height = r.height * f;
      if (fillOrigin == FillOrigin::Top) part.y = r.yMax() - part.height;
      break;
    case FillMethod::Radial360:
      PopulateRadial(context, r, c, f);
      return;
  }
  const Vector2 uvTopLeft = UvAt(r, uvRect, {part.xMin(), part.yMax()});
  const Vector2 uvBottomRight = UvAt(r, uvRect, {part.xMax(), part.yMin()});
  context.AddRect(part, UiRect::MinMax(uvTopLeft, uvBottomRight), c, sprite);
}

// The swept wedge clipped to the rectangle is a fan from the centre through the point where the start ray
// leaves the rectangle, every corner the sweep passes, and the point where the end ray leaves it.
void UiImage::PopulateRadial(UiDrawContext& context, const UiRect& r, const Vector4& c, float amount) {
  const Vector2 centre = r.center();
  const Vector2 half = r.size() * 0.5f;
  const float start = StartAngle(fillOrigin);
  const float sweep = amount * kTwoPi;
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const auto edgePoint = [&](float angle) {
    const Vector2 d{std::cos(angle), std::sin(angle)};
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : kInfinity;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : kInfinity;
    return centre + d * std::min(tx, ty);
  };

  struct Stop {
    float along;  // radians swept from the start
    Vector2 point;
  };
  std::array<Stop, 6> stops{};
  int count = 0;
  stops[count++] = {0.0f, edgePoint(start)};
  const Vector2 corners[4] = {
      {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}};
  for (const Vector2& corner : corners) {
    const float angle = std::atan2(corner.y - centre.y, corner.x - centre.x);
    const float along = Wrap2Pi(dir * (angle - start));
    if (along > 0 && along < sweep) stops[count++] = {along, corner};
  }
  for (int i = 2; i < count; ++i) {  // at most four corners: insertion sort by sweep
    for (int j = i; j > 1 && stops[j].along < stops[j - 1].along; --j) std::swap(stops[j], stops[j - 1]);
  }
  stops[count++] = {sweep, edgePoint(start + dir * sweep)};

  const Vector2 uvCentre = UvAt(r, uvRect, centre);
  for (int i = 0; i + 1 < count; ++i) {
    const Vector2 tri[3] = {centre, stops[i].point, stops[i + 1].point};
    const Vector2 uv[3] = {uvCentre, UvAt(r, uvRect, tri[1]), UvAt(r, uvRect, tri[2])};
    context.AddTriangle(tri, uv, c, sprite);
  }
}

}  // namespace tc
