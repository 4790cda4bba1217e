/*
 * A fade is stored as two alphas, a start time and a duration, and worked out from the clock at
 * each read, so it needs no per-frame update.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace tc {

double Graphic::FadeClock() const {
  return fadeUnscaled_ ? Time::State().unscaledTime : Time::timeAsDouble();
}

void Graphic::CrossFadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale) {
  // Read before any field changes: a fade from 1 to 0 interrupted halfway starts the new one at
  // 0.5, without a jump.
  const float now = fadeAlpha();
  fadeUnscaled_ = ignoreTimeScale;
  fadeFrom_ = now;
  fadeTo_ = std::clamp(alpha, 0.0f, 1.0f);
  // Must follow the fadeUnscaled_ assignment, which picks the clock this start time belongs to.
  fadeStart_ = FadeClock();
  fadeDuration_ = std::max(0.0f, durationSeconds);
}

float Graphic::fadeAlpha() const {
  // A zero duration takes effect at once and never reaches the division.
  if (fadeDuration_ <= 0) return fadeTo_;
  const double t = (FadeClock() - fadeStart_) / fadeDuration_;
  if (t >= 1.0) return fadeTo_;
  if (t <= 0.0) return fadeFrom_;
  return fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(t);
}

bool Graphic::isFading() const { return fadeDuration_ > 0 && FadeClock() - fadeStart_ < fadeDuration_; }

Vector4 Graphic::drawColor() const {
  Vector4 c = color * tint_;
  c.a *= fadeAlpha();
  return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace tc
