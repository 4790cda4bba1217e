#include "engine/render/RenderQueue.h"

#include <algorithm>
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

void RenderQueue::Collect(std::span<MeshRenderer* const> renderers, const PoseSource* poses) {
  objects_.clear();
  // Materials may have changed since the last frame: their looks are sorted out afresh.
  representatives_.clear();
  looks_.clear();
  meshIds_.clear();
  batchIds_.clear();
  objects_.reserve(renderers.size());
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh || r->mesh->triangles().empty()) continue;
    const Transform& t = *r->transform();
    Vector3 position;
    Quaternion rotation;
    if (!poses || !poses->PoseToDraw(t, position, rotation)) {
      position = t.position();
      rotation = t.rotation();
    }
    const Matrix4 world = TRS(position, rotation, t.lossyScale());
    Object o;
    o.mesh = &r->mesh;
    const Material* material = r->sharedMaterial ? r->sharedMaterial.get() : &DefaultMaterial();
    uint32_t lookId = 0;
    o.material = Representative(material, lookId);
    o.meshId = meshIds_.try_emplace(r->mesh.get(), static_cast<uint32_t>(meshIds_.size())).first->second;
    o.batchId = BatchId(lookId, o.meshId);
    o.bounds = TransformBounds(r->mesh->bounds(), world);
    o.reach = glm::length(o.bounds.extents);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 4; ++col) o.instance.rows[row * 4 + col] = world[col][row];
    }
    const Color& c = material->color;
    o.instance.tint[0] = c.r;
    o.instance.tint[1] = c.g;
    o.instance.tint[2] = c.b;
    o.instance.tint[3] = material->blend == BlendMode::Opaque ? 1.0f : c.a;
    o.layerBit = 1u << (r->gameObject()->layer() & 31);
    o.castShadows = r->castShadows;
    o.receiveShadows = r->receiveShadows;
    o.blended = material->blend != BlendMode::Opaque;
    objects_.push_back(o);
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
  for (uint32_t i = 0; i < objects_.size(); ++i) {
    const Object& o = objects_[i];
    if (!(o.layerBit & view.layerMask)) continue;
    if (view.shadowCasters && (!o.castShadows || o.blended)) continue;
    const float distance = glm::distance(view.eye, o.bounds.center);
    if (view.maxDistance > 0 && distance - o.reach > view.maxDistance) continue;
    if (!view.frustum.Intersects(o.bounds)) continue;
    // The batch: mesh and look (the mesh alone for the shadow map), whether a point light reaches it and
    // whether it reaches into the shadows.
    uint64_t batch = static_cast<uint64_t>(o.meshId) << 2;
    if (!view.shadowCasters) {
      const bool inShadow = o.receiveShadows && view.shadowRadius > 0 &&
                            glm::distance(o.bounds.center, view.shadowCentre) < view.shadowRadius + o.reach;
      bool pointLit = false;
      for (const Vector4& light : view.pointLights) {
        pointLit = pointLit || glm::distance(o.bounds.center, Vector3(light)) < light.w + o.reach;
      }
      batch = static_cast<uint64_t>(o.batchId) << 2 | (pointLit ? 2u : 0u) | (inShadow ? 1u : 0u);
    }
    // Opaque: by batch, near to far within it. Blended: far to near, whatever the batch.
    if (o.blended) {
      blended_.push_back({static_cast<uint64_t>(~DistanceBits(distance)) << 32 | i, batch, distance});
    } else {
      visible_.push_back({batch << 32 | DistanceBits(distance), i, distance});
    }
  }
  out.visibleCount = static_cast<int>(visible_.size() + blended_.size());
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
                           (batch & 2u) != 0, static_cast<uint32_t>(out.instances.size()), 0, v.distance});
        last = batch;
      }
      out.instances.push_back(o.instance);
      ++batches.back().instanceCount;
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
