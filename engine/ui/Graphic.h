#pragma once
// Something a canvas draws: an image or a text. Its colour is multiplied by the tint of the control that
// owns it (pressed, disabled) and by the alpha of its cross-fade.
//
// CrossFadeAlpha runs on game time by default: it stands still while the time scale is 0 and reaches the
// target alpha once `duration` seconds of game time have passed since the call.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiTypes.h"

namespace tc {

class RectTransform;
class UiDrawContext;

class Graphic : public Behaviour {
 public:
  Vector4 color = UiColor::White();
  // Takes pointer presses (and so keeps them from the game). Images do by default, texts do not.
  bool raycastTarget = true;

  // Fades the alpha multiplier from its current value to alpha (0..1) over durationSeconds (s).
  void CrossFadeAlpha(float alpha, float durationSeconds, bool ignoreTimeScale = false);
  // The fade's alpha multiplier now.
  float fadeAlpha() const;
  bool isFading() const;

  void SetTint(const Vector4& tint) { tint_ = tint; }
  const Vector4& tint() const { return tint_; }
  // color x tint x fade alpha.
  Vector4 drawColor() const;

  RectTransform* rectTransform() const;
  // Writes this graphic's quads for the rectangle's last layout.
  virtual void Populate(UiDrawContext& context, const RectTransform& rect) = 0;

  void Awake() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  double FadeClock() const;

  Vector4 tint_ = UiColor::White();
  float fadeFrom_ = 1;
  float fadeTo_ = 1;
  double fadeStart_ = 0;    // s on the fade's clock
  float fadeDuration_ = 0;  // s
  bool fadeUnscaled_ = false;
};

}  // namespace tc
