/*
 * Runs a two-state service from Update: idle frames load the next video, playing frames advance
 * the clip. Show enters the playing state when IsReady allows and keeps the caller's callback; the
 * clip running out, the close button or a lost network leads to End, which hides the overlay and
 * hands over the result. Awake builds the overlay once, hidden, and Animate sets its moving parts
 * from the clip time alone.
 */
#include "kits/ads/RewardedVideoAds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

namespace tc {
namespace {

constexpr float kHeroSize = 90;     // canvas units
constexpr float kCloseSize = 72;    // canvas units: a thumb's target with room to spare
constexpr float kClipWidth = 1280;  // canvas units the hero crosses
constexpr float kHeroBob = 60;      // canvas units up and down
constexpr float kHeroBobRate = 3;   // rad/s
constexpr float kSkyCycle = 0.25f;  // colour cycles per second

RectTransform* RectOf(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

}  // namespace

bool RewardedVideoAds::Online() {
  return Application::internetReachability() != NetworkReachability::NotReachable;
}

void RewardedVideoAds::Awake() {
  instance_ = this;
  BuildOverlay();
}

void RewardedVideoAds::OnDestroy() {
  // A newer service may have registered itself before this one is destroyed; its registration must
  // stay.
  if (instance_.Get() == this) instance_ = nullptr;
}

bool RewardedVideoAds::IsReady(std::string_view placement) const {
  return placement == kPlacement && !showing_ && loaded_ >= loadSeconds && Online();
}

bool RewardedVideoAds::Show(std::string_view placement, std::function<void(AdShowResult)> onResult) {
  if (!IsReady(placement)) return false;
  showing_ = true;
  played_ = 0;
  loaded_ = 0;  // the next video starts loading once this one ends
  onResult_ = std::move(onResult);
  // Poses the first frame before the overlay appears, so the last frame of an earlier video does
  // not flash up.
  Animate(0);
  if (overlay_) overlay_->SetActive(true);
  return true;
}

void RewardedVideoAds::Close() {
  // A press that comes after the video has ended does nothing, which keeps the report to one per
  // show.
  if (showing_) End(AdShowResult::Skipped);
}

float RewardedVideoAds::remaining() const { return showing_ ? std::max(0.0f, videoSeconds - played_) : 0; }

void RewardedVideoAds::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (!showing_) {
    // Going offline pauses loading without losing what is loaded. The cap is loadSeconds itself,
    // so the comparison in IsReady is met exactly when loading completes.
    if (Online()) loaded_ = std::min(loaded_ + dt, loadSeconds);
    return;
  }
  // Checked before the clip advances, so a network lost on what would be the final frame gives
  // Failed and not Finished.
  if (!Online()) return End(AdShowResult::Failed);
  played_ += dt;
  if (played_ >= videoSeconds) return End(AdShowResult::Finished);
  Animate(played_);
}

void RewardedVideoAds::End(AdShowResult result) {
  // The state is back to idle before the callback runs, so isShowing() and remaining() already
  // read as ended from inside it.
  showing_ = false;
  played_ = 0;
  if (overlay_) overlay_->SetActive(false);
  // The report may start another video or load a scene: take it out first.
  std::function<void(AdShowResult)> report = std::move(onResult_);
  onResult_ = nullptr;
  if (report) report(result);
}

void RewardedVideoAds::Animate(float t) {
  const float left = std::max(0.0f, videoSeconds - t);
  // Rounding up keeps the count above 0 until the clip is over: 1.2 s into a 5 s clip, 3.8 s are
  // left and it shows 4.
  if (countdown_) countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
  if (bar_) bar_->fillAmount = videoSeconds > 0 ? std::clamp(t / videoSeconds, 0.0f, 1.0f) : 1;
  if (hero_) {
    const float across = videoSeconds > 0 ? t / videoSeconds : 1;
    // Measured from the centre anchor: x runs from -640 to 640, so at 2.5 s of a 5 s clip the
    // flyer is at x = 0.
    hero_->anchoredPosition =
        Vector2(-kClipWidth * 0.5f + across * kClipWidth, kHeroBob * std::sin(t * kHeroBobRate));
  }
  if (sky_) {
    // Maps the sine onto 0..1. At 1 s a quarter cycle has passed, so phase is 1 and the sky is
    // (0.33, 0.2, 0.25).
    const float phase = 0.5f + 0.5f * std::sin(t * kSkyCycle * 6.2831853f);
    sky_->color = Vector4(0.08f + 0.25f * phase, 0.1f + 0.1f * phase, 0.25f + 0.2f * (1 - phase), 1);
  }
  if (caption_) caption_->text = t < videoSeconds * 0.5f ? "TITAN CITY NEEDS A HERO" : "FLY. FIGHT. DRIVE.";
}

void RewardedVideoAds::BuildOverlay() {
  Canvas* canvas = UiFactory::CreateCanvas("RewardedVideo", transform());
  canvas->sortOrder = kSortOrder;
  Transform* root = canvas->transform();
  // The backing catches every press, so nothing under the video can be used while it plays.
  sky_ = UiFactory::CreateImage("Clip", root, Vector4(0.1f, 0.1f, 0.3f, 1));
  RectOf(sky_.Get())->Stretch();
  // A skyline the flyer crosses: blocks of different heights along the bottom of the clip.
  constexpr float kBlockHeights[] = {220, 340, 180, 420, 260, 380, 200, 300, 460, 240, 330, 190};
  // Twelve blocks share the clip's width, about 106.7 units each; a change in the number of
  // heights needs this divisor changed too.
  constexpr float kBlockWidth = 1280.0f / 12;
  for (size_t i = 0; i < std::size(kBlockHeights); ++i) {
    UiImage* block =
        UiFactory::CreateImage("Block" + std::to_string(i), root, Vector4(0.04f, 0.05f, 0.1f, 1));
    // Decoration takes no presses; they fall through to the backing, which absorbs them.
    block->raycastTarget = false;
    RectTransform* r = RectOf(block);
    // With the pivot in the lower left corner, a block's offset is its left edge and its height
    // grows upward; block 3 starts at x = 320.
    r->pivot = Vector2(0, 0);
    r->Place(Vector2(0, 0), Vector2(static_cast<float>(i) * kBlockWidth, 0),
             Vector2(kBlockWidth - 6, kBlockHeights[i]));
  }
  UiImage* hero = UiFactory::CreateImage("Flyer", root, Vector4(1, 0.78f, 0.2f, 1));
  hero->raycastTarget = false;
  hero_ = RectOf(hero);
  hero_->Place(Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(kHeroSize, kHeroSize * 0.5f));
  Text* caption = UiFactory::CreateText("Caption", root, "", 48);
  caption->alignment = TextAnchor::MiddleCenter;
  caption->raycastTarget = false;
  RectOf(caption)->Place(Vector2(0.5f, 0.75f), Vector2(0, 0), Vector2(1000, 80));
  caption_ = caption;
  Text* countdown = UiFactory::CreateText("Countdown", root, "", 32);
  countdown->alignment = TextAnchor::MiddleLeft;
  countdown->raycastTarget = false;
  RectOf(countdown)->Place(Vector2(0, 1), Vector2(140, -50), Vector2(240, 48));
  countdown_ = countdown;
  UiImage* barBack = UiFactory::CreateImage("BarBack", root, Vector4(0, 0, 0, 0.55f));
  barBack->raycastTarget = false;
  RectOf(barBack)->Place(Vector2(0.5f, 0), Vector2(0, 40), Vector2(1000, 12));
  UiImage* bar = UiFactory::CreateImage("Bar", root, Vector4(1, 0.78f, 0.2f, 1));
  bar->raycastTarget = false;
  // Animate drives this through fillAmount, which has an effect on a Filled image and none on a
  // plain one.
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  RectOf(bar)->Place(Vector2(0.5f, 0), Vector2(0, 40), Vector2(1000, 12));
  bar_ = bar;
  // Created last, so it draws above its siblings and gets the press before the full-screen backing
  // does.
  Button* close = UiFactory::CreateButton(kCloseButton, root, "X");
  RectOf(close)->Place(Vector2(1, 1), Vector2(-60, -60), Vector2(kCloseSize, kCloseSize));
  close->onClick.AddListener(this, &RewardedVideoAds::Close);
  overlay_ = canvas->gameObject();
  overlay_->SetActive(false);
}

}  // namespace tc
