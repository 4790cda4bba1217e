/*
 * Builds a small test town in code: streets, a rope, a lapping car, people, a walker on a floating
 * cube and a HUD. BuildWorkshopScene sets fog, sun and camera, then runs the builders in turn.
 * They return handles to what must be controlled later (lamps, car, boxer, faller, surface
 * walker), and these are stored on one WorkshopPanel. BuildHud comes last, because it connects the
 * buttons and the slider to that panel and hands it the widgets for lap and status.
 */
#include "content/workshop/WorkshopScene.h"

#include <string>
#include <vector>

#include "content/ContentData.h"
#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidRagdoll.h"
#include "content/characters/HumanoidRig.h"
#include "content/sounds/GameSounds.h"
#include "content/textures/RopeTexture.h"
#include "content/workshop/WorkshopCamera.h"
#include "content/workshop/WorkshopCar.h"
#include "content/workshop/WorkshopFaller.h"
#include "content/workshop/WorkshopPanel.h"
#include "content/workshop/WorkshopSurfacePilot.h"
#include "content/workshop/WorkshopWalkerAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameTags.h"
#include "game/npc/CircleWalker.h"
#include "game/player/QM_CharController.h"
#include "game/vehicles/Skidmarks.h"
#include "kits/motor/ThirdPersonCharacter.h"
#include "kits/touch/TouchControls.h"

namespace tc {
namespace {

constexpr float kBlock = 40;  // m, a block's side
constexpr float kRoad = 12;   // m, road width between blocks
// Distance between the centres of neighbouring blocks: 40 + 12 = 52 m, so blocks are centred on
// -52, 0 and 52 along both axes.
constexpr float kPitch = kBlock + kRoad;
constexpr float kKerb = 0.15f;  // m, sidewalk height
// The surface walker's cube floats over the left of the square in the opening view, its bottom high enough
// for the walker to hang upside down over the people and the lapping car.
constexpr float kWalkCube = 10;  // m, its edge
// With a 10 m edge the cube spans y 4.5 to 14.5. The walker's start is derived from this point, so
// the two move together.
const Vector3 kWalkCubeCenter(-8, 9.5f, 18);

// Scales a unit box to size, and the collider of 1 with it, so that the two agree. center is in
// world space. A child of the result inherits the scale and must divide it out again, as the lamp
// heads do.
GameObject* Solid(const char* name, const Vector3& center, const Vector3& size, const MaterialPtr& material,
                  Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetPosition(center);
  o->transform()->SetLocalScale(size);
  o->AddComponent<MeshRenderer>(MeshFactory::Box(), material);
  o->AddComponent<BoxCollider>(Vector3(1));
  return o;
}

// Three by three blocks round a central square: sidewalks, buildings of a few heights and colours, and a
// lamp post with a point light at every corner of the square.
std::vector<Ref<Light>> BuildStreets(Transform* root) {
  const MaterialPtr asphalt = Material::Create({0.16f, 0.16f, 0.18f});
  const MaterialPtr pavement = Material::Create({0.55f, 0.54f, 0.52f});
  const MaterialPtr grass = Material::Create({0.30f, 0.45f, 0.25f});
  const MaterialPtr pole = Material::Create({0.2f, 0.2f, 0.22f});
  const MaterialPtr lampGlass = Material::Create({1.0f, 0.9f, 0.7f});
  lampGlass->emission = Color(1.0f, 0.85f, 0.6f);
  std::vector<MaterialPtr> walls;
  for (const Color& c : {Color(0.78f, 0.74f, 0.68f), Color(0.55f, 0.6f, 0.66f), Color(0.72f, 0.55f, 0.45f),
                         Color(0.45f, 0.48f, 0.52f), Color(0.82f, 0.8f, 0.74f)}) {
    walls.push_back(Material::Create(c));
  }
  // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0. Its side is 3 * 52 +
  // 40 = 196 m, 26 m past the outer blocks on either side.
  Solid("Road", {0, -0.5f, 0}, {3 * kPitch + 40, 1, 3 * kPitch + 40}, asphalt, root);

  // Its own sequence, so building the workshop leaves the game's random source alone.
  uint32_t seed = 7;
  // A linear congruential step that relies on uint32_t wrapping at 2^32. The top 24 bits fit a
  // float exactly, so the result is at least 0 and below 1: from 7 the seed becomes 1025555898,
  // and 4006077 / 16777216 gives about 0.239. An extra call anywhere changes the buildings that
  // come after it.
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int bx = -1; bx <= 1; ++bx) {
    for (int bz = -1; bz <= 1; ++bz) {
      const Vector3 c(bx * kPitch, 0, bz * kPitch);
      const bool square = bx == 0 && bz == 0;
      Solid("Sidewalk", c + Vector3(0, kKerb / 2, 0), {kBlock, kKerb, kBlock}, square ? grass : pavement,
            root);
      if (square) continue;
      // A ring of buildings round the block's edge, leaving a 3 m sidewalk in front of them.
      for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
          // Skips the inner four cells of the four by four grid, which leaves 12 buildings to a
          // block.
          if (i > 0 && i < 3 && j > 0 && j < 3) continue;
          const float w = 7.5f + next(), d = 7.5f + next();
          // Multiplying two draws favours low buildings: heights range from 8 to 53 m, but two
          // draws of 0.5 give 8 + 0.25 * 45 = 19.25 m.
          const float h = 8 + next() * next() * 45;
          // Cell centres lie 4.25 and 12.75 m either side of the block's centre. Buildings are at
          // most 8.5 m wide, so neighbours do not overlap and the outer walls stay within 17 m of
          // the centre, 3 m short of the edge. Half the height is added because Solid places by
          // the centre.
          const Vector3 at = c + Vector3((i - 1.5f) * 8.5f, kKerb + h / 2, (j - 1.5f) * 8.5f);
          // The factor 4.99 keeps the truncated index in 0 to 4 for the five wall colours; it has
          // to change with their number.
          Solid("Building", at, {w, h, d}, walls[static_cast<size_t>(next() * 4.99f)], root);
        }
      }
    }
  }
  std::vector<Ref<Light>> lamps;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      const Vector3 base(sx * (kBlock / 2 - 1), kKerb, sz * (kBlock / 2 - 1));
      GameObject* post = Solid("LampPost", base + Vector3(0, 2.5f, 0), {0.18f, 5, 0.18f}, pole, root);
      GameObject* head = GameObject::Create("Lamp", post->transform());
      head->transform()->SetPosition(base + Vector3(0, 5.1f, 0));
      // The head is a child of the stretched post, so its intended size is divided by the post's
      // scale: 0.25 / 5 = 0.05 in height. The position needs no such correction, being set in
      // world space.
      head->transform()->SetLocalScale(Vector3(0.5f, 0.25f, 0.5f) / Vector3(0.18f, 5, 0.18f));
      head->AddComponent<MeshRenderer>(MeshFactory::Box(), lampGlass);
      auto* light = head->AddComponent<Light>();
      light->type = LightType::Point;
      light->color = Color(1.0f, 0.85f, 0.6f);
      light->intensity = 2.5f;
      light->range = 14;
      lamps.emplace_back(light);
    }
  }
  // Hangs over the road, 2 m outside the square's edge, on the side where the boxer and the faller
  // stand. It is added after the four lamps, so the returned list ends with it.
  GameObject* spot = GameObject::Create("SpotLight", root);
  spot->transform()->SetPosition({0, 14, -kBlock / 2 - 2});
  spot->transform()->SetRotation(Quat::Euler(60, 0, 0));
  auto* spotLight = spot->AddComponent<Light>();
  spotLight->type = LightType::Spot;
  spotLight->color = Color(0.6f, 0.8f, 1.0f);
  spotLight->intensity = 4;
  spotLight->range = 30;
  spotLight->spotAngle = 40;
  lamps.emplace_back(spotLight);
  return lamps;
}

// The rig is handed back for the ragdoll's bodies; walkers need only the object.
GameObject* Humanoid(const char* name, const Vector3& at, float yaw, const HumanoidRigOptions& looks,
                     HumanoidRig* rig = nullptr) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
  const HumanoidRig built = HumanoidRig::Build(o->transform(), looks);
  if (rig) *rig = built;
  // The animator binds its bones starting from its own object, so it belongs on the object the rig
  // was built under.
  o->AddComponent<Animator>(AnimatorControllers::Load("hero"));
  return o;
}

HumanoidRigOptions Looks(Vector4 shirt, Vector4 trousers) {
  HumanoidRigOptions looks;
  looks.shirts = {shirt};
  looks.trousers = {trousers};
  return looks;
}

// Returns the component at its defaults; the caller sets radius, pace and the rest right after.
CircleWalker* Walker(const char* name, const Vector3& at, const HumanoidRigOptions& looks) {
  GameObject* o = Humanoid(name, at, 0, looks);
  o->AddComponent<ThirdPersonCharacter>();
  return o->AddComponent<CircleWalker>();
}

// Light and dark squares of 2 m on every face of the walker's cube, so that its faces and edges read: two
// squares of 16 px a side, enough texels that filtering keeps their edges sharp.
std::shared_ptr<Texture2D> CheckerTexture() {
  constexpr int kSquare = 16;  // px
  auto texture = std::make_shared<Texture2D>();
  texture->image = Image(2 * kSquare, 2 * kSquare);
  for (int y = 0; y < 2 * kSquare; ++y) {
    for (int x = 0; x < 2 * kSquare; ++x) {
      // Integer division turns pixels into square numbers, and an even sum is light: pixel (20, 5)
      // gives 1 + 0, dark, and (20, 20) gives 1 + 1, light.
      const bool light = (x / kSquare + y / kSquare) % 2 == 0;
      texture->image.Set(x, y, light ? Color32{225, 222, 210, 255} : Color32{70, 110, 150, 255});
    }
  }
  return texture;
}

// The floating cube and a character that walks round it on its own (WorkshopSurfacePilot says how to take
// it over), on values that read well at this size: a walk rather than the default run, a quarter turn in
// a second, and a jump of about two metres.
Ref<QM_CharController> BuildSurfaceWalker(Transform* root) {
  auto checker = Material::Create(Color::White());
  checker->mainTexture = CheckerTexture();
  // 10 / 4 = 2.5 repeats across a face, which makes five squares along its edge.
  checker->mainTextureScale = Vector2(kWalkCube / 4);  // a 2 x 2 texture: squares of 2 m
  GameObject* cube = Solid("WalkCube", kWalkCubeCenter, Vector3(kWalkCube), checker, root);

  constexpr float kHalfHeight = 0.9f;  // m, half the character's box, whose centre is its origin
  // The origin starts at y = 9.5 + 5 + 0.9 = 15.4, so that the character's box rests on the cube's
  // top face at 14.5.
  GameObject* o = GameObject::Create("SurfaceWalker");
  // Heading for the side the opening view looks at.
  o->transform()->SetPositionAndRotation(kWalkCubeCenter + Vector3(0, kWalkCube / 2 + kHalfHeight, 0),
                                         Quat::Euler(0, 180, 0));
  auto* body = o->AddComponent<Rigidbody>();
  body->SetMass(70);
  auto* box = o->AddComponent<BoxCollider>(Vector3(0.5f, 2 * kHalfHeight, 0.4f));
  auto* pilot = o->AddComponent<WorkshopSurfacePilot>();
  pilot->stage = cube->GetComponent<BoxCollider>();
  // Read back after the object has been placed: this is the pose the pilot restores when the
  // walker has strayed.
  pilot->homePosition = o->transform()->position();
  pilot->homeRotation = o->transform()->rotation();
  auto* walker = o->AddComponent<QM_CharController>();
  walker->boxCollider = box;
  // The pilot writes these axes and the controller reads them. If the names differed, the pilot's
  // input would not reach the walker.
  walker->turnAxis = pilot->turnAxis;
  walker->walkAxis = pilot->walkAxis;
  walker->moveSpeed = 3;
  walker->turnSpeed = 90;
  walker->jumpSpeed = 6;
  // The rig stands on its soles, half the box below the origin.
  GameObject* figure = GameObject::Create("Figure", o->transform());
  figure->transform()->SetLocalPosition({0, -kHalfHeight, 0});
  HumanoidRig::Build(figure->transform(), Looks({0.95f, 0.45f, 0.1f, 1}, {0.15f, 0.2f, 0.3f, 1}));
  auto* animation = o->AddComponent<WorkshopWalkerAnimation>();
  animation->walker = walker;
  animation->figure = figure->AddComponent<Animator>(AnimatorControllers::Load("hero"));
  return walker;
}

// Holds just the two people the panel has to reach later.
struct People {
  Ref<CircleWalker> boxer;
  Ref<WorkshopFaller> faller;
};

// Walker, runner and jumper start at a distance from the square's centre equal to their radius (5,
// 9 and 3 m); keep the two in step when changing either. The boxer and the faller stand further
// out, but inside the car's 16 m lap.
People BuildPeople() {
  CircleWalker* walker =
      Walker("Walker", {5, kKerb, 0}, Looks({0.2f, 0.4f, 0.8f, 1}, {0.2f, 0.2f, 0.25f, 1}));
  walker->radius = 5;
  walker->pace = 0.5f;
  CircleWalker* runner =
      Walker("Runner", {-9, kKerb, 0}, Looks({0.85f, 0.3f, 0.2f, 1}, {0.3f, 0.3f, 0.35f, 1}));
  runner->radius = 9;
  runner->pace = 1;
  CircleWalker* jumper = Walker("Jumper", {0, kKerb, 3}, Looks({0.9f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.5f, 1}));
  jumper->radius = 3;
  jumper->pace = 0.6f;
  jumper->jumpEvery = 1.8f;
  CircleWalker* boxer =
      Walker("Boxer", {-4, kKerb, -12}, Looks({0.15f, 0.15f, 0.15f, 1}, {0.6f, 0.1f, 0.1f, 1}));
  boxer->boxer = true;

  HumanoidRig rig;
  GameObject* fallerObject =
      Humanoid("Faller", {4, kKerb, -12}, 180, Looks({0.3f, 0.7f, 0.4f, 1}, {0.25f, 0.22f, 0.2f, 1}), &rig);
  // Needs the rig that Humanoid has just filled in through its last argument.
  HumanoidRagdoll::Add(rig);
  People people;
  people.boxer = boxer;
  people.faller = fallerObject->AddComponent<WorkshopFaller>();
  return people;
}

// The Car object carries the behaviour and the engine sound; body, cabin, wheels and smoke are
// children, so they follow when it moves. The lap radius of 16 m keeps it on the square, whose
// edge is 20 m out, and around the people, who start within 13 m of the centre.
Ref<WorkshopCar> BuildCar() {
  GameObject* car = GameObject::Create("Car");
  auto* drive = car->AddComponent<WorkshopCar>();
  drive->center = Vector3(0, kKerb, 0);
  drive->radius = 16;
  GameObject* body = GameObject::Create("Body", car->transform());
  body->transform()->SetLocalPosition({0, 0.75f, 0});
  body->transform()->SetLocalScale({1.8f, 0.9f, 4.2f});
  body->AddComponent<MeshRenderer>(MeshFactory::RoundedBox({1, 1, 1}, 0.15f),
                                   Material::Create({0.8f, 0.1f, 0.1f}));
  GameObject* cabin = GameObject::Create("Cabin", car->transform());
  // The underside lies at 1.45 - 0.3 = 1.15 m, 5 cm below the body's top at 1.2, so no gap shows
  // between them.
  cabin->transform()->SetLocalPosition({0, 1.45f, -0.3f});
  cabin->transform()->SetLocalScale({1.6f, 0.6f, 2.0f});
  cabin->AddComponent<MeshRenderer>(MeshFactory::Box(), Material::Create({0.15f, 0.2f, 0.3f}));
  const MaterialPtr tyre = Material::Create({0.05f, 0.05f, 0.05f});
  for (float sx : {-0.85f, 0.85f}) {
    for (float sz : {-1.35f, 1.35f}) {
      GameObject* wheel = GameObject::Create("Wheel", car->transform());
      // The centre's height equals the wheel's radius, so the tyre just touches the ground at the
      // car's origin.
      wheel->transform()->SetLocalPosition({sx, 0.38f, sz});
      wheel->transform()->SetLocalRotation(Quat::Euler(0, 0, 90));
      wheel->AddComponent<MeshRenderer>(MeshFactory::Cylinder(0.38f, 0.3f), tyre);
    }
  }
  GameObject* smoke = GameObject::Create("Smoke", car->transform());
  smoke->transform()->SetLocalPosition({0, 0.3f, -1.6f});
  smoke->transform()->SetLocalRotation(Quat::Euler(-60, 0, 0));
  auto* particles = smoke->AddComponent<ParticleSystem>();
  particles->startColor = Color(0.75f, 0.75f, 0.75f, 0.55f);
  particles->startLifetime = 1.6f;
  particles->startSpeed = 1.2f;
  particles->startSize = 0.6f;
  particles->endSizeFactor = 3.5f;
  particles->endAlpha = 0;
  particles->gravityModifier = -0.03f;
  // No smoke at first; the car gets the system through drive->smoke and can raise the rate from
  // there.
  particles->emissionRate = 0;
  drive->smoke = particles;
  auto* engineNote = car->AddComponent<AudioSource>();
  engineNote->SetClip(GameSounds::Shared().Find("engine"));
  engineNote->SetLoop(true);
  engineNote->SetSpatialBlend(1);
  engineNote->SetMaxDistance(60);
  engineNote->SetDopplerLevel(1);
  drive->engineSound = engineNote;

  drive->skid = Skidmarks::Create(nullptr);
  return drive;
}

void BuildRope(Transform* root) {
  GameObject* rope = GameObject::Create("Rope", root);
  // The far end at z = 35.4 is tied to the street plan: the fronts there lie at 52 - 12.75 minus
  // half a depth of 7.5 to 8.5 m, which is 35.0 to 35.5. Changing block, road or building size
  // means moving it.
  auto* line = rope->AddComponent<LineRenderer>();
  // From a hand at the square's edge up to a wall across the street, as a thrown rope hangs.
  line->SetPositions(std::vector<Vector3>{{6, 1.6f, 14}, {7, 8, 24}, {8, 16, 35.4f}});
  line->startWidth = line->endWidth = 0.08f;
  // Tiling repeats the texture by length instead of stretching it once over the rope, which gives
  // the scale below its per-metre meaning.
  line->textureMode = LineTextureMode::Tile;
  auto material = Material::Create(Color::White());
  material->mainTexture = RopeTexture::Make();
  material->mainTextureScale = Vector2(3, 1);  // three twists per metre
  material->lit = false;
  line->sharedMaterial = material;
}

// The object's name doubles as the command: a click passes it to BtnClick, so it has to match what
// the panel expects, while the label is free text. Positions count from the bottom right corner,
// hence the negative x. The listener keeps a bare pointer, so the panel must live as long as the
// button can be clicked.
Button* HudButton(const char* name, const char* label, Transform* parent, Vector2 position,
                  WorkshopPanel* panel) {
  Button* button = UiFactory::CreateButton(name, parent, label);
  button->GetComponent<RectTransform>()->Place({1, 0}, position, {150, 64});
  button->GetComponent<UiImage>()->color = Vector4(0.1f, 0.12f, 0.16f, 0.75f);
  for (Text* text : button->GetComponentsInChildren<Text>()) text->color = UiColor::White();
  button->onClickName.AddListener([panel](const std::string& n) { panel->BtnClick(n); });
  return button;
}

// The panel must exist already, since the callbacks capture it and the slider, lap bar and status
// text are stored on it. The buttons sit 80 units apart and are 64 high, leaving gaps of 16.
void BuildHud(WorkshopPanel* panel) {
  Canvas* canvas = UiFactory::CreateCanvas("WorkshopHud");
  Transform* root = canvas->transform();
  HudButton("BtnLights", "LIGHTS", root, {-100, 330}, panel);
  HudButton("BtnRagdoll", "RAGDOLL", root, {-100, 250}, panel);
  HudButton("BtnPunch", "PUNCH", root, {-100, 170}, panel);
  HudButton("BtnHorn", "HORN", root, {-100, 90}, panel);
  HudButton("BtnWalker", "WALKER", root, {-100, 410}, panel);

  Slider* slider = UiFactory::CreateSlider("SmokeSlider", root);
  slider->GetComponent<RectTransform>()->Place({1, 1}, {-190, -60}, {300, 40});
  slider->GetComponent<UiImage>()->color = Vector4(0.1f, 0.12f, 0.16f, 0.75f);
  for (UiImage* image : slider->GetComponentsInChildren<UiImage>()) {
    if (image->gameObject()->name() == "Fill") image->color = Vector4(0.95f, 0.55f, 0.15f, 0.9f);
  }
  // Set silently, and before the listener is added, so the starting value does not reach
  // SmokeChanged.
  slider->SetValueWithoutNotify(0.7f);
  slider->onValueChanged.AddListener([panel](float v) { panel->SmokeChanged(v); });
  panel->smokeSlider = slider;
  Text* label = UiFactory::CreateText("SmokeLabel", root, "SMOKE", 20);
  label->GetComponent<RectTransform>()->Place({1, 1}, {-190, -28}, {300, 28});

  // Back plate and bar share a centre, and 96 against 84 units leaves a dark rim of 6 all round.
  UiImage* ring = UiFactory::CreateImage("LapBack", root, {0, 0, 0, 0.4f});
  ring->GetComponent<RectTransform>()->Place({0, 1}, {70, -100}, {96, 96});
  UiImage* lap = UiFactory::CreateImage("LapBar", root, {1.0f, 0.75f, 0.2f, 0.9f});
  lap->GetComponent<RectTransform>()->Place({0, 1}, {70, -100}, {84, 84});
  lap->type = ImageType::Filled;
  lap->fillMethod = FillMethod::Radial360;
  lap->fillOrigin = FillOrigin::Top;
  panel->lapBar = lap;
  Text* status = UiFactory::CreateText("Status", root, "", 20);
  status->GetComponent<RectTransform>()->Place({0, 1}, {330, -100}, {420, 30});
  panel->status = status;

  GameObject* touch = GameObject::Create("TouchControls");
  auto* controls = touch->AddComponent<TouchControls>();
  std::string error;
  const auto layout = ContentData::Read("workshop/touch.json");
  // The test for a missing file comes first, as the layout is dereferenced right after it; the
  // message then tells a missing file from one that fails to load. Either way the error is logged
  // and the scene carries on.
  if (!layout || !controls->LoadLayoutText(*layout, error)) {
    Log::Error("workshop touch layout: ", layout ? error : "content/data/workshop/touch.json is missing");
  }
}

}  // namespace

// The scene argument is not used; objects are made through GameObject::Create.
void BuildWorkshopScene(Scene&) {
  RenderSettings& look = RenderSettings::Current();
  look.fog = true;
  look.fogStartDistance = 60;
  look.fogEndDistance = 260;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(48, -30, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->shadows = LightShadows::Soft;
  light->intensity = 1.1f;

  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag(kTagMainCamera);
  // Lies beyond the end of the fog at 260 m, so things vanish in fog before they reach the
  // clipping plane.
  camera->AddComponent<Camera>()->farClipPlane = 400;
  camera->AddComponent<AudioListener>();
  // Opening on the square's people with the walker's cube over their left.
  auto* view = camera->AddComponent<WorkshopCamera>();
  view->focus = Vector3(-3, 3, 6);
  view->distance = 30;

  Transform* streets = GameObject::Create("Streets")->transform();
  std::vector<Ref<Light>> lamps = BuildStreets(streets);
  BuildRope(streets);
  Ref<WorkshopCar> car = BuildCar();
  People people = BuildPeople();
  Ref<QM_CharController> surfaceWalker = BuildSurfaceWalker(streets);

  GameObject* hud = GameObject::Create("WorkshopPanel");
  auto* panel = hud->AddComponent<WorkshopPanel>();
  // The list moves to the panel; lamps must not be read after this.
  panel->streetLights = std::move(lamps);
  panel->car = car;
  panel->boxer = people.boxer;
  panel->faller = people.faller;
  panel->surfaceWalker = surfaceWalker;
  panel->camera = camera->GetComponent<WorkshopCamera>();
  auto* clicks = hud->AddComponent<AudioSource>();
  clicks->SetPlayOnAwake(false);
  panel->clicks = clicks;
  panel->clickClip = GameSounds::Shared().Find("click");
  panel->hornClip = GameSounds::Shared().Find("horn");
  BuildHud(panel);
}

// Only registers the builder; nothing is built until the engine runs it.
void RegisterWorkshopScene(Engine& engine) { engine.RegisterScene("Workshop", BuildWorkshopScene); }

}  // namespace tc
