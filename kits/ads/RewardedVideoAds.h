#pragma once
// The rewarded-video network, offline: a stand-in that behaves like the real service. A placement becomes
// ready loadSeconds after the service starts (and again after each show); Show covers the screen with a
// video of our own (a short animated clip with a countdown and a close button), and reports once, when it
// ends: Finished when the clip ran to its end, Skipped when the player closed it early, Failed when the
// network went away while it played. Without a network nothing loads and no placement is ready.
//
// It runs on unscaled time, so a video plays over a paused game. One service per scene, reachable through
// Instance(); its overlay is a canvas of its own drawn over every other.
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kits/ads/AdShowResult.h"

namespace tc {

class Button;
class GameObject;
class RectTransform;
class Text;
class UiImage;

class RewardedVideoAds : public Behaviour {
  TC_COMPONENT(RewardedVideoAds)

 public:
  static constexpr std::string_view kPlacement = "rewardedVideo";
  static constexpr const char* kCloseButton = "BtnVideoClose";
  static constexpr int kSortOrder = 100;  // over every screen of the game

  float loadSeconds = 1.5f;  // s of real time until a placement is ready
  float videoSeconds = 5;    // s the clip runs

  static RewardedVideoAds* Instance() { return instance_.Get(); }

  bool IsReady(std::string_view placement) const;
  // Starts the video; false (and no report) when the placement is not ready.
  bool Show(std::string_view placement, std::function<void(AdShowResult)> onResult);
  // The close button: ends a playing video as skipped.
  void Close();
  bool isShowing() const { return showing_; }
  // s of the clip still to run; 0 when nothing plays.
  float remaining() const;
  GameObject* overlay() const { return overlay_.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void BuildOverlay();
  void End(AdShowResult result);
  void Animate(float t);
  static bool Online();

  static inline Ref<RewardedVideoAds> instance_;
  float loaded_ = 0;  // s of real time spent loading the next video
  bool showing_ = false;
  float played_ = 0;  // s of the clip shown
  std::function<void(AdShowResult)> onResult_;
  Ref<GameObject> overlay_;
  Ref<Text> countdown_;
  Ref<Text> caption_;
  Ref<RectTransform> hero_;
  Ref<UiImage> sky_;
  Ref<UiImage> bar_;
};

}  // namespace tc
