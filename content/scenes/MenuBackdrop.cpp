/*
 * Builds the menu's 3D street at dusk out of primitive shapes: road, pavement, buildings, lamps, a
 * car on a turning stand, a hero and a security camera. Small helpers make the solid parts, and
 * Build places them under one root object and sets the sky and fog. It returns the transforms a
 * caller needs to animate or look from: the stand, the hero and his head, the watching camera and
 * four viewpoints. Only the stand is given a motion component here; the viewpoints are empty
 * transforms, not cameras.
 */
#include "content/scenes/MenuBackdrop.h"

#include <string>

#include "content/characters/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/ui/RotateObject.h"

namespace tc {
namespace {

// A full turn takes 360 / 18 = 20 seconds.
constexpr int kTurntableSpeed = 18;  // degrees per second

// The position is local to parent and marks the middle of a box, not its foot, so callers add half
// the height to stand a box on something.
GameObject* Solid(const std::string& name, Transform* parent, MeshPtr mesh, Color color, const Vector3& at,
                  Color glow = Color::Black()) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(at);
  auto material = Material::Create(color);
  material->emission = glow;
  o->AddComponent<MeshRenderer>(std::move(mesh), material);
  return o;
}

GameObject* Block(const std::string& name, Transform* parent, const Vector3& size, Color color,
                  const Vector3& at, Color glow = Color::Black()) {
  return Solid(name, parent, MeshFactory::Box(size), color, at, glow);
}

// A tower with rows of windows, a few of them lit.
void Building(Transform* parent, int index, const Vector3& base, const Vector3& size, Color wall) {
  const std::string name = "Building" + std::to_string(index);
  GameObject* b = Block(name, parent, size, wall, base + Vector3(0, size.y * 0.5f, 0));
  const Color lit(1.0f, 0.78f, 0.45f);
  const Color dark(0.08f, 0.1f, 0.16f);
  int n = 0;
  // Rows start 3 m up and stop 1.5 m below the top. A building 12 m wide and 26 m high gets 7 rows
  // of 4 windows, at x = -4.5, -1.9, 0.7 and 3.3.
  for (float y = 3; y < size.y - 1.5f; y += 3.2f) {
    for (float x = -size.x * 0.5f + 1.5f; x < size.x * 0.5f - 1; x += 2.6f) {
      // A fixed pattern instead of random numbers: two windows in every five in a row are lit.
      // Building 0 runs on, off, on, off, off, and the index shifts where the next building
      // starts.
      const bool on = ((index * 7 + n * 3) % 5) < 2;
      ++n;
      // Window heights are counted from the ground but the parent's origin is at mid-height, hence
      // the subtraction. The 0.06 leaves a 0.01 m gap between the 0.1 m thick pane and the +z
      // wall, so their surfaces do not flicker against each other.
      Block(name + "Window" + std::to_string(n), b->transform(), {1.4f, 1.6f, 0.1f}, on ? lit : dark,
            {x, y - size.y * 0.5f, size.z * 0.5f + 0.06f}, on ? Color(0.9f, 0.62f, 0.3f) : Color::Black());
    }
  }
}

void Lamp(Transform* parent, int index, const Vector3& at) {
  const std::string name = "Lamp" + std::to_string(index);
  const Color metal(0.12f, 0.13f, 0.15f);
  // The lamp's position is its foot. The post's origin is 3.1 m higher, so the glass at local 3.1
  // sits on the post's top and the light at 2.9 hangs just under the glass.
  GameObject* post = Block(name, parent, {0.16f, 6.2f, 0.16f}, metal, at + Vector3(0, 3.1f, 0));
  Block(name + "Glass", post->transform(), {0.5f, 0.18f, 0.5f}, Color(1, 0.9f, 0.7f), {0, 3.1f, 0},
        Color(1.2f, 0.95f, 0.6f));
  GameObject* glow = GameObject::Create(name + "Light", post->transform());
  glow->transform()->SetLocalPosition({0, 2.9f, 0});
  auto* light = glow->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = Color(1.0f, 0.8f, 0.55f);
  light->intensity = 2.2f;
  light->range = 14;
}

// The car's origin is at ground level between the wheels, and its front faces +z, where the
// headlights are.
GameObject* Car(Transform* parent) {
  GameObject* car = GameObject::Create("MenuCar", parent);
  const Color paint(0.85f, 0.16f, 0.12f);
  Solid("Body", car->transform(), MeshFactory::RoundedBox({1.9f, 0.7f, 4.3f}, 0.2f), paint, {0, 0.65f, 0});
  Solid("Cabin", car->transform(), MeshFactory::RoundedBox({1.6f, 0.6f, 2.2f}, 0.2f),
        Color(0.1f, 0.12f, 0.18f), {0, 1.25f, -0.2f});
  for (int i = 0; i < 4; ++i) {
    // Even indices are on the -x side and the first two are at the front: 0 and 1 are the front
    // pair, 2 and 3 the rear.
    const float x = i % 2 == 0 ? -0.95f : 0.95f;
    const float z = i < 2 ? 1.35f : -1.35f;
    GameObject* wheel = Solid("Wheel" + std::to_string(i), car->transform(),
                              MeshFactory::Cylinder(0.36f, 0.3f), Color(0.05f, 0.05f, 0.06f), {x, 0.36f, z});
    // The cylinder's axis starts upright; a quarter turn about z lays it along x, as an axle.
    wheel->transform()->SetLocalRotation(Quat::Euler(0, 0, 90));
  }
  for (float x : {-0.6f, 0.6f}) {
    Block(x < 0 ? "HeadlightL" : "HeadlightR", car->transform(), {0.4f, 0.16f, 0.05f}, Color(1, 1, 0.9f),
          {x, 0.7f, 2.16f}, Color(1.4f, 1.3f, 1.1f));
  }
  return car;
}

// Places the viewpoint in world space, while Solid places its parts locally. The two agree only
// while the backdrop's root sits unrotated at the origin; the hero is placed in world space too.
Transform* View(const std::string& name, Transform* parent, const Vector3& at, const Vector3& lookAt) {
  GameObject* v = GameObject::Create(name, parent);
  v->transform()->SetPosition(at);
  v->transform()->LookAt(lookAt);
  return v->transform();
}

}  // namespace

MenuBackdrop MenuBackdrop::Build(Transform* parent) {
  MenuBackdrop b;
  RenderSettings& sky = RenderSettings::Current();
  sky.skyTopColor = Color(0.1f, 0.12f, 0.3f);
  sky.skyHorizonColor = Color(0.95f, 0.52f, 0.32f);
  sky.skyGroundColor = Color(0.12f, 0.1f, 0.12f);
  sky.ambientSkyColor = Color(0.32f, 0.3f, 0.42f);
  sky.ambientGroundColor = Color(0.16f, 0.12f, 0.12f);
  sky.fog = true;
  sky.fogColor = Color(0.55f, 0.36f, 0.34f);
  sky.fogStartDistance = 25;
  sky.fogEndDistance = 140;

  b.envo = GameObject::Create("Envo", parent);
  Transform* root = b.envo->transform();

  GameObject* sun = GameObject::Create("Sunset", root);
  sun->transform()->SetRotation(Quat::Euler(12, -60, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = Color(1.0f, 0.62f, 0.42f);
  light->intensity = 0.8f;

  Block("Road", root, {80, 0.1f, 14}, Color(0.14f, 0.14f, 0.16f), {0, -0.05f, 6});
  for (int i = 0; i < 8; ++i) {
    // Centres run from x = -28 to 28 in steps of 8, leaving 5.6 m between stripes. At y = 0.01
    // each 0.02 m thick stripe rests on the road's surface at 0.
    Block("Stripe" + std::to_string(i), root, {2.4f, 0.02f, 0.2f}, Color(0.9f, 0.85f, 0.6f),
          {-28.0f + static_cast<float>(i) * 8, 0.01f, 6});
  }
  // Its top is at 0.245, which is why the lamps and the hero stand at y = 0.25.
  Block("Pavement", root, {80, 0.25f, 12}, Color(0.36f, 0.34f, 0.34f), {0, 0.12f, -7});
  Block("Far side", root, {80, 0.25f, 10}, Color(0.3f, 0.29f, 0.3f), {0, 0.12f, 18});

  Building(root, 0, {-14, 0, -18}, {12, 26, 10}, Color(0.32f, 0.3f, 0.36f));
  Building(root, 1, {0, 0, -20}, {14, 38, 10}, Color(0.26f, 0.28f, 0.34f));
  Building(root, 2, {15, 0, -17}, {12, 20, 10}, Color(0.38f, 0.3f, 0.3f));
  Building(root, 3, {-26, 0, 28}, {16, 30, 12}, Color(0.25f, 0.25f, 0.3f));
  Building(root, 4, {24, 0, 30}, {18, 44, 12}, Color(0.22f, 0.24f, 0.3f));

  Lamp(root, 0, {-6, 0.25f, -2.5f});
  Lamp(root, 1, {9, 0.25f, -2.5f});

  // The stand: a low disc that carries the car round.
  GameObject* stand = Solid("Turntable", root, MeshFactory::Cylinder(3.2f, 0.2f, 40),
                            Color(0.2f, 0.22f, 0.28f), {3.5f, 0.35f, -6}, Color(0.05f, 0.08f, 0.16f));
  stand->AddComponent<RotateObject>()->speed = kTurntableSpeed;
  GameObject* car = Car(stand->transform());
  // The disc is 0.2 m thick, so half of that puts the wheels on its top face.
  car->transform()->SetLocalPosition({0, 0.1f, 0});
  b.turntable = stand->transform();

  GameObject* hero = GameObject::Create("MenuHero", root);
  hero->transform()->SetPosition({-1.2f, 0.25f, -5.5f});
  hero->transform()->SetRotation(Quat::Euler(0, -25, 0));
  HumanoidRig rig = HumanoidRig::Build(hero->transform());
  b.hero = hero->transform();
  b.heroHead = rig.bone(HumanoidBone::Head);

  GameObject* pole =
      Block("CameraPole", root, {0.14f, 5, 0.14f}, Color(0.15f, 0.15f, 0.17f), {-9, 2.75f, -4});
  GameObject* watcher =
      Block("SecurityCamera", pole->transform(), {0.3f, 0.3f, 0.7f}, Color(0.8f, 0.8f, 0.82f), {0, 2.6f, 0});
  // The lens is on the +z end, so turning the watcher's forward axis towards something points the
  // lens at it.
  Block("Lens", watcher->transform(), {0.16f, 0.16f, 0.05f}, Color(0.2f, 0.05f, 0.05f), {0, 0, 0.36f},
        Color(1.2f, 0.1f, 0.1f));
  b.watcher = watcher->transform();

  b.mainView = View("MainView", root, {-2.5f, 2.2f, 4.5f}, {2.5f, 1.4f, -6});
  b.modeView = View("ModeView", root, {0, 6, 10}, {0, 3, -10});
  b.settingsView = View("SettingsView", root, {-6, 1.6f, 2}, {-2, 1.8f, -8});
  // Shares the stand's x of 3.5 and aims at its z of -6; moving the stand means moving this view
  // with it.
  b.storeView = View("StoreView", root, {3.5f, 2.0f, 1}, {3.5f, 0.8f, -6});
  return b;
}

}  // namespace tc
