#pragma once
// The CPU half of drawing meshes: once per frame it reads every enabled MeshRenderer's placement (asking
// the pose source first), then for each view (a camera, the shadow map) it culls against the view volume,
// the layer mask and the draw distance, and sorts what is left into instanced batches: opaque ones near to
// far (so hidden pixels are rejected early), blended ones far to near. A batch shares its mesh and the way
// its material draws; materials that differ only in colour share a batch, the colour travelling with each
// instance. No GPU is involved; the renderer uploads the instances and draws the batches.
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/BoundsTransform.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticBatches.h"

namespace tc {

class MeshRenderer;
class PoseSource;
class Transform;

// What the shaders read per instance: the rows of the 3x4 placement matrix and the material's colour.
struct InstanceData {
  float rows[12];
  float tint[4];
};

// Which objects a view takes by how they move: the shadow map keeps the static world's shadows between
// frames; the moving casters' shadows are laid on the ground in the camera's own pass.
enum class Movers { All, StaticOnly, MovingOnly };

struct RenderView {
  Frustum frustum;
  Vector3 eye{0.0f};      // m, world
  float maxDistance = 0;  // m; 0 for no limit (orthographic maps, the shadow map)
  uint32_t layerMask = ~0u;
  bool shadowCasters = false;  // the shadow map's view: opaque casters only, batched by mesh alone
  // The sphere the shadow map covers (radius 0: no shadows). Objects wholly outside it cannot be shadowed,
  // so their batches skip the shadow look-up.
  Vector3 shadowCentre{0.0f};  // m, world
  float shadowRadius = 0;      // m
  // The point and spot lights this view draws with: centre (m) and range (m). Only objects they reach are
  // lit per pixel; the rest take the cheaper per-vertex light.
  std::span<const Vector4> pointLights;
  Movers movers = Movers::All;
  // m, world: where moving things' shadows may lie on the ground (GroundShadows); batches that reach one
  // are drawn again there without the sun.
  std::span<const Bounds> groundShadows;
  // m from the eye within which shadowed batches filter their shadows' edges; beyond it a shadow texel is
  // too small on the screen for the filter to show, and one tap does.
  float softShadowDistance = 0;
  // m by layer from the eye, as a camera's layerCullDistances (empty: no layer is cut short).
  std::span<const float> layerCullDistances;
};

struct RenderBatch {
  const MeshPtr* mesh;       // the renderer's own pointer, alive for the frame
  const Material* material;  // how the batch draws (its colour is per instance); null in the shadow map
  bool receiveShadows;       // and some of it lies where the shadow map reaches
  bool pointLit;             // some point or spot light of the view reaches it
  uint32_t firstInstance;
  uint32_t instanceCount;
  float nearest;                              // m from the eye to its nearest instance's centre
  const StaticBatches::Cell* cell = nullptr;  // when the batch is one static cell
  bool softShadows = false;     // receives shadows near enough to the eye for their filtered edges to show
  bool groundShadowed = false;  // and reaches where a moving thing's shadow may lie on the ground
  // Which of the view's point lights (bit i: pointLights[i], the first 32) reach some instance; only
  // those are worked out for its pixels.
  uint32_t lightMask = 0;
};

struct RenderPass {
  std::vector<RenderBatch> opaque;
  std::vector<RenderBatch> blended;
  std::vector<InstanceData> instances;
  // A shadow view's, by instance: the root of its object (null for a static cell) and its box (m, world).
  std::vector<const Transform*> casterRoots;
  std::vector<Bounds> casterBounds;
  int visibleCount = 0;  // renderers: a static cell counts its members
  void Clear() {
    opaque.clear();
    blended.clear();
    instances.clear();
    casterRoots.clear();
    casterBounds.clear();
    visibleCount = 0;
  }
};

class RenderQueue {
 public:
  // Reads the placements of the renderers that have a mesh with triangles; static ones join their merged
  // cells, each of which is then culled and drawn as one object.
  void Collect(std::span<MeshRenderer* const> renderers, const PoseSource* poses);
  void Build(const RenderView& view, RenderPass& out);
  size_t collectedCount() const { return objects_.size(); }
  const StaticBatches& staticBatches() const { return statics_; }

  // The material drawn for a renderer without one.
  static const Material& DefaultMaterial();
  // True when the two draw alike but for their colour.
  static bool SameLook(const Material& a, const Material& b);

 private:
  const Material* Representative(const Material* m, uint32_t& lookId);
  uint32_t BatchId(uint32_t lookId, uint32_t meshId);

  struct Object {
    const MeshPtr* mesh;
    const Material* material;  // the representative of its look
    Bounds bounds;             // m, world
    float reach;               // m from the box's centre to its corners
    InstanceData instance;
    uint32_t layerBit;
    uint32_t meshId;     // this frame's number for the mesh
    uint32_t batchId;    // this frame's number for the pair of mesh and look
    uint32_t renderers;  // how many it stands for (a static cell's members)
    bool castShadows;
    bool receiveShadows;
    bool blended;
    const StaticBatches::Cell* cell;  // null unless a static cell
    const Transform* root;            // of the renderer's object; null for a static cell
  };
  // Sorted by key alone. Opaque: batch << 32 | distance bits, object = the object's index. Blended:
  // inverted distance bits << 32 | the object's index, object = the batch.
  struct Visible {
    uint64_t key;
    uint64_t object;
    float distance;      // m from the eye to the box's centre
    uint32_t lightMask;  // the view's point lights that reach it
  };

  void Add(const MeshPtr* mesh, const Material* material, const Matrix4& world, const Bounds& bounds,
           const Color& tint, int layer, bool castShadows, bool receiveShadows, uint32_t renderers,
           const Transform* root);

  StaticBatches statics_;
  std::vector<Object> objects_;
  std::unordered_map<const Material*, uint32_t> representatives_;  // this frame's: material -> look
  std::vector<const Material*> looks_;
  std::unordered_map<const Mesh*, uint32_t> meshIds_;
  std::unordered_map<uint64_t, uint32_t> batchIds_;  // look << 32 | mesh -> id
  std::vector<Visible> visible_;
  std::vector<Visible> blended_;
};

}  // namespace tc
