/*
 * Assembles the hero's camera as one object on which the orbit camera and the vehicle camera sit
 * side by side, only the first switched on. Activation is deferred while Build runs, so the
 * components wake with their distances, masks and images already set. The two crosshair textures
 * are drawn here pixel by pixel and handed to the orbit camera together with the underwater
 * overlay.
 */
#include "content/prefabs/PlayerCameraRig.h"

#include <cmath>

#include "content/prefabs/GunPrefabs.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/vehicles/VehicleCamera.h"
#include "kits/weapons/CameraShake.h"

namespace tc {

namespace {

constexpr int kArm = 5;                 // px from the centre where each arm starts
constexpr int kThickness = 2;           // px
constexpr float kRingRadius = 9;        // px
constexpr int kOverlaySortOrder = -10;  // under the HUD
const Vector4 kUnderwater{0.05f, 0.25f, 0.55f, 0.45f};

}  // namespace

std::shared_ptr<Texture2D> PlayerCameraRig::MakeCrosshair(bool humanInFront) {
  const int n = kCrosshairSize;
  const Color32 ink = humanInFront ? Color32{230, 30, 30, 255} : Color32{255, 255, 255, 255};
  auto texture = std::make_shared<Texture2D>();
  texture->image = Image(n, n);
  texture->filterLinear = false;
  const int c = n / 2;
  for (int i = 0; i < n; ++i) {
    // With 32 px the centre is 16, so pixels 12 to 20 stay empty and the arms cover 0 to 11 and 21
    // to 31.
    if (std::abs(i - c) < kArm) continue;
    // Runs t over -1 and 0 for a thickness of 2, which puts the arms on rows and columns 15 and
    // 16, astride the middle.
    for (int t = -kThickness / 2; t < kThickness - kThickness / 2; ++t) {
      texture->image.Set(i, c + t, ink);
      texture->image.Set(c + t, i, ink);
    }
  }
  if (humanInFront) {
    for (int py = 0; py < n; ++py) {
      for (int px = 0; px < n; ++px) {
        // Measured from the pixel's centre, hence the half; the ring takes the pixels between 8.2
        // and 9.8 px out.
        const float r = std::hypot(static_cast<float>(px - c) + 0.5f, static_cast<float>(py - c) + 0.5f);
        if (std::abs(r - kRingRadius) < 0.8f) texture->image.Set(px, py, ink);
      }
    }
  }
  return texture;
}

GameObject* PlayerCameraRig::Build(Transform* parent) {
  Engine& engine = Engine::Current();
  const DeferredActivationScope deferred(engine);

  GameObject* rig = GameObject::Create("Main Camera", parent);
  rig->SetTag(kTagMainCamera);
  rig->SetLayer(kLayerIgnoreRaycast);
  // Benches, bins, lamp posts and road paint beyond this are a pixel or two, deep enough in the fog.
  rig->AddComponent<Camera>()->layerCullDistances[kLayerDetail] = kDetailDistance;
  rig->AddComponent<AudioListener>();

  auto* camera = rig->AddComponent<PlayerCamera>();
  camera->lineOfSightMask = kLineOfSightMask;
  camera->cameraDistance = kNormalDistance;
  camera->targetOffset = Vector3(0.5f, 1.6f, 0);
  camera->ShotingCameraDistanc = kShootingDistance;
  camera->ShootingtargetOffset = Vector3(0.7f, 1.55f, 0);
  camera->flyingCameraDistance = kFlyingDistance;
  camera->FlyingCameraOffset = Vector3(0, 1.2f, 0);
  camera->crosshairImage = MakeCrosshair(false);
  camera->crosshairImage2 = MakeCrosshair(true);
  camera->hiteEffect.emplace_back(WeaponTemplate("Blood"));
  // After the orbit camera, so each shot's kick lies over the placement the orbit made this frame.
  rig->AddComponent<CameraShake>();

  // Water volumes are static triggers: they only meet a trigger that moves with a body.
  auto* body = rig->AddComponent<Rigidbody>();
  // Kinematic and weightless, so that the camera scripts alone place the object and physics never
  // pulls it away.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  rig->AddComponent<SphereCollider>(kTriggerRadius)->SetTrigger(true);

  Canvas* overlay = UiFactory::CreateCanvas("UnderwaterOverlay", rig->transform());
  overlay->respectSafeArea = false;
  overlay->sortOrder = kOverlaySortOrder;
  UiImage* tint = UiFactory::CreateImage("Tint", overlay->transform(), kUnderwater);
  tint->rectTransform()->Stretch();
  // Starts hidden; the orbit camera is given the whole canvas object, so switching that one object
  // shows or hides the tint.
  overlay->gameObject()->SetActive(false);
  camera->waterImage = overlay->gameObject();

  auto* driving = rig->AddComponent<VehicleCamera>();
  driving->lineOfSightMask = kLineOfSightMask;
  // Both cameras steer the same transform, so the two must not be enabled together.
  driving->SetEnabled(false);

  return rig;
}

}  // namespace tc
