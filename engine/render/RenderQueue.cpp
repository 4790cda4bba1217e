#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PoseSource.h"

namespace tc {

const Material& RenderQueue::DefaultMaterial() {
  static const Material material;
  return material;
}

bool RenderQueue::SameLook(const Material& a, const Material& b) {
  return a.mainTexture == b.mainTexture && a.mainTextureScale == b.mainTextureScale &&
         a.mainTextureOffset == b.mainTextureOffset && a.blend == b.blend && a.lit == b.lit &&
         a.cullBackFaces == b.cullBackFaces && a.emission == b.emission;
}

const Material* RenderQueue::Representative(const Material* m, uint32_t& lookId) {
  auto [it, added] = representatives_.try_emplace(m, 0u);
  if (added) {
    uint32_t id = 0;
    while (id < looks_.size() && !SameLook(*looks_[id], *m)) ++id;
    if (id == looks_.size()) looks_.push_back(m);
    it->second = id;
  }
  lookId = it->second;
  return looks_[lookId];
}

uint32_t RenderQueue::BatchId(uint32_t lookId, uint32_t meshId) {
  const uint64_t pair = static_cast<uint64_t>(lookId) << 32 | meshId;
  return batchIds_.try_emplace(pair, static_cast<uint32_t>(batchIds_.size())).first->second;
}

void RenderQueue::Add(const MeshPtr* mesh, const Material* material, const Matrix4& world,
                      const Bounds& bounds, const Color& tint, int layer, bool castShadows,
                      bool receiveShadows, uint32_t renderers, const Transform* root) {
  Object o;
  o.cell = nullptr;
  o.root = root;
  o.mesh = mesh;
  uint32_t lookId = 0;
  o.material = Representative(material, lookId);
  o.meshId = meshIds_.try_emplace(mesh->get(), static_cast<uint32_t>(meshIds_.size())).first->second;
  o.batchId = BatchId(lookId, o.meshId);
  o.renderers = renderers;
  o.bounds = bounds;
  o.reach = glm::length(o.bounds.extents);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) o.instance.rows[row * 4 + col] = world[col][row];
  }
  o.instance.tint[0] = tint.r;
  o.instance.tint[1] = tint.g;
  o.instance.tint[2] = tint.b;
  o.instance.tint[3] = material->blend == BlendMode::Opaque ? 1.0f : tint.a;
  o.layerBit = 1u << (layer & 31);
  o.castShadows = castShadows;
  o.receiveShadows = receiveShadows;
  o.blended = material->blend != BlendMode::Opaque;
  objects_.push_back(o);
}

void RenderQueue::Collect(std::span<MeshRenderer* const> renderers, const PoseSource* poses) {
  objects_.clear();
  // Materials may have changed since the last frame: their looks are sorted out afresh.
  representatives_.clear();
  looks_.clear();
  meshIds_.clear();
  batchIds_.clear();
  statics_.Update(renderers);
  objects_.reserve(renderers.size() - statics_.memberCount() + statics_.cells().size());
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->triangles().empty() || StaticBatches::Takes(*r)) continue;
    const Transform& t = *r->transform();
    Vector3 position;
    Quaternion rotation;
    if (!poses || !poses->PoseToDraw(t, position, rotation)) {
      position = t.position();
      rotation = t.rotation();
    }
    const Matrix4 world = TRS(position, rotation, t.lossyScale());
    const Material* material = r->sharedMaterial ? r->sharedMaterial.get() : &DefaultMaterial();
    Add(&r->mesh, material, world, TransformBounds(r->mesh->bounds(), world), material->color,
        r->gameObject()->layer(), r->castShadows, r->receiveShadows, 1, t.root());
  }
  // A cell's vertices are in world space and carry their colours.
  for (const StaticBatches::Cell* cell : statics_.cells()) {
    Add(&cell->mesh, cell->material, Matrix4(1.0f), cell->bounds, Color::White(), cell->layer,
        cell->castShadows, cell->receiveShadows, static_cast<uint32_t>(cell->members), nullptr);
    objects_.back().cell = cell;
  }
}

namespace {

// Non-negative floats order like their bit patterns.
uint32_t DistanceBits(float distance) {
  uint32_t bits;
  std::memcpy(&bits, &distance, sizeof bits);
  return bits;
}

}  // namespace

void RenderQueue::Build(const RenderView& view, RenderPass& out) {
  out.Clear();
  visible_.clear();
  blended_.clear();
  int renderers = 0;
  for (uint32_t i = 0; i < objects_.size(); ++i) {
    const Object& o = objects_[i];
    if (!(o.layerBit & view.layerMask)) continue;
    if (view.shadowCasters && (!o.castShadows || o.blended)) continue;
    if (view.movers != Movers::All && (o.cell != nullptr) != (view.movers == Movers::StaticOnly)) continue;
    const float distance = glm::distance(view.eye, o.bounds.center);
    if (view.maxDistance > 0 && distance - o.reach > view.maxDistance) continue;
    const float nearest2 = o.bounds.SqrDistance(view.eye);  // m^2, to the box's nearest point
    if (!view.layerCullDistances.empty()) {
      const float cull = view.layerCullDistances[static_cast<size_t>(std::countr_zero(o.layerBit))];
      if (cull > 0 && nearest2 > cull * cull) continue;
    }
    if (!view.frustum.Intersects(o.bounds)) continue;
    // The batch: mesh and look (the mesh alone for the shadow map), whether a point light reaches it,
    // whether it reaches into the shadows and whether near enough for their soft edges to show.
    uint64_t batch = static_cast<uint64_t>(o.meshId) << 4;
    uint32_t lightMask = 0;
    if (!view.shadowCasters) {
      // The box against the sphere: a wide, flat box (the ground, a static cell) reaches far less far than
      // its corners.
      const bool inShadow = o.receiveShadows && view.shadowRadius > 0 &&
                            o.bounds.SqrDistance(view.shadowCentre) < view.shadowRadius * view.shadowRadius;
      // The light's sphere against the box: a wide cell is reached only where a light's range touches it.
      for (size_t l = 0; l < view.pointLights.size() && l < 32; ++l) {
        const Vector4& light = view.pointLights[l];
        if (o.bounds.SqrDistance(Vector3(light)) < light.w * light.w) lightMask |= 1u << l;
      }
      const bool pointLit = lightMask != 0;
      const bool softShadows = inShadow && nearest2 < view.softShadowDistance * view.softShadowDistance;
      bool groundShadowed = false;
      for (size_t g = 0; o.receiveShadows && !groundShadowed && g < view.groundShadows.size(); ++g) {
        groundShadowed = view.groundShadows[g].Intersects(o.bounds);
      }
      batch = static_cast<uint64_t>(o.batchId) << 4 | (groundShadowed ? 8u : 0u) | (softShadows ? 4u : 0u) |
              (pointLit ? 2u : 0u) | (inShadow ? 1u : 0u);
    }
    renderers += static_cast<int>(o.renderers);
    // Opaque: by batch, near to far within it. Blended: far to near, whatever the batch.
    if (o.blended) {
      blended_.push_back(
          {static_cast<uint64_t>(~DistanceBits(distance)) << 32 | i, batch, distance, lightMask});
    } else {
      visible_.push_back({batch << 32 | DistanceBits(distance), i, distance, lightMask});
    }
  }
  out.visibleCount = renderers;
  const auto order = [](const Visible& a, const Visible& b) { return a.key < b.key; };
  std::sort(visible_.begin(), visible_.end(), order);
  std::sort(blended_.begin(), blended_.end(), order);

  // Neighbours of one batch share a draw; blended ones only while the far-to-near order allows.
  const auto emit = [&](const std::vector<Visible>& list, bool blended, std::vector<RenderBatch>& batches) {
    uint64_t last = ~0ull;
    for (const Visible& v : list) {
      const auto index = static_cast<uint32_t>(blended ? v.key & 0xffffffffu : v.object);
      const uint64_t batch = blended ? v.object : v.key >> 32;
      const Object& o = objects_[index];
      if (batches.empty() || batch != last) {
        batches.push_back({o.mesh, view.shadowCasters ? nullptr : o.material, (batch & 1u) != 0,
                           (batch & 2u) != 0, static_cast<uint32_t>(out.instances.size()), 0, v.distance,
                           o.cell, (batch & 4u) != 0, (batch & 8u) != 0});
        last = batch;
      }
      out.instances.push_back(o.instance);
      if (view.shadowCasters) {
        out.casterRoots.push_back(o.root);
        out.casterBounds.push_back(o.bounds);
      }
      ++batches.back().instanceCount;
      batches.back().lightMask |= v.lightMask;
    }
  };
  emit(visible_, false, out.opaque);
  emit(blended_, true, out.blended);
  // Opaque batches go nearest first, so that what they hide is turned away by the depth test. A batch is
  // as near as its nearest instance: the ground, wide and far from the eye at its middle, goes last.
  std::stable_sort(out.opaque.begin(), out.opaque.end(),
                   [](const RenderBatch& a, const RenderBatch& b) { return a.nearest < b.nearest; });
}

}  // namespace tc
