/*
 * Draws the layout's props and trees into the mesh chunk at each one's position and adds a Light
 * object for lamps marked as lit. Variety among the trees comes from their index, not from random
 * numbers, so a layout looks the same each time it is built.
 */
#include "content/city/CityFurnitureBuilder.h"

#include <cmath>
#include <string>

#include "content/city/CityMarker.h"
#include "content/city/CityPalette.h"
#include "engine/render/Light.h"

namespace tc {

using namespace city_palette;

void CityFurnitureBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                                 CityObjects& out) {
  CityFurnitureBuilder(city, root, chunks, out).Furniture();
}

void CityFurnitureBuilder::Furniture() {
  Transform* lights = Group("StreetLights", root_);
  int lit = 0;
  for (const CityProp& p : city_.props) {
    CityMeshBuilder& m = Mesh(kProps, p.position);
    const float r = p.yaw * kDeg2Rad;
    // Yaw 0 faces +z and 90 faces +x; offsets along forward turn with the prop.
    const Vector3 forward(std::sin(r), 0, std::cos(r));
    switch (p.kind) {
      case CityPropKind::Lamp: {
        m.TurnedBox(p.position, {0.16f, 6.2f, 0.16f}, p.yaw, kDarkMetal);
        // The arm runs from 0.05 m behind the pole's centre to 1.45 m in front, so it joins both
        // the pole and the lamp head.
        m.TurnedBox(p.position + forward * 0.7f + Vector3(0, 6.0f, 0), {0.1f, 0.1f, 1.5f}, p.yaw, kDarkMetal);
        m.TurnedBox(p.position + forward * 1.35f + Vector3(0, 5.85f, 0), {0.36f, 0.16f, 0.6f}, p.yaw,
                    kLampGlass);
        if (p.lit) {
          // Counts only lit lamps, so the names run on without gaps.
          GameObject* o = MakeCityMarker("StreetLight_" + std::to_string(lit++), lights,
                                         p.position + forward * 1.35f + Vector3(0, 5.6f, 0));
          auto* light = o->AddComponent<Light>();
          light->type = LightType::Point;
          light->color = Color(1.0f, 0.86f, 0.62f);
          light->intensity = 1.4f;
          light->range = 16.0f;
          // The city is seen by day, when a lamp's pool of light is lost in the sun and only costs every
          // pixel near it: the lights stand ready, switched off, for an evening to switch on.
          light->SetEnabled(false);
        }
        break;
      }
      case CityPropKind::Bench:
        m.TurnedBox(p.position + Vector3(0, 0.0f, 0), {1.8f, 0.45f, 0.5f}, p.yaw, kWood);
        // The back rest stands at the rear of the seat, so whoever sits there looks along forward.
        m.TurnedBox(p.position - forward * 0.22f + Vector3(0, 0.45f, 0), {1.8f, 0.45f, 0.08f}, p.yaw, kWood);
        break;
      case CityPropKind::Bin:
        m.TurnedBox(p.position, {0.5f, 0.9f, 0.5f}, p.yaw, kBinGreen);
        break;
      case CityPropKind::Hydrant:
        m.Cylinder(p.position, 0.16f, 0.7f, 6, kHydrantRed);
        break;
    }
  }
  for (size_t i = 0; i < city_.trees.size(); ++i) {
    const CityTree& t = city_.trees[i];
    CityMeshBuilder& m = Mesh(kSolid, t.position);
    m.TurnedBox(t.position, {0.3f, t.height * 0.6f, 0.3f}, static_cast<float>(i * 37 % 90), kTrunk);
    // The remainders keep red within 48 to 77, green within 96 to 135 and blue within 40 to 59, so
    // no cast overflows.
    const Color32 leaves{static_cast<uint8_t>(48 + i * 13 % 30), static_cast<uint8_t>(96 + i * 7 % 40),
                         static_cast<uint8_t>(40 + i * 11 % 20), 255};
    // For a height of 7 m and a crown of 2.5 m the ball's centre is 4.75 m up, and the trunk of
    // 4.2 m ends inside it.
    m.Ball(t.position + Vector3(0, t.height - t.crown * 0.9f, 0), t.crown, 1.1f, leaves);
  }
}

}  // namespace tc
