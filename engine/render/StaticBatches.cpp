#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Matrix4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

namespace tc {
namespace {

// How far from its axis a run's faces may lean (as a fraction of the normal's length along the axis); the
// skip test allows for it.
constexpr float kRunSlant = 1e-3f;
// Cosine of the angle within which a triangle's vertex normals count as one: lit once per face, the light
// differs by less than a colour step.
constexpr float kFlatNormal = 0.9999f;

const Material& MaterialOf(const MeshRenderer& r) {
  return r.sharedMaterial ? *r.sharedMaterial : RenderQueue::DefaultMaterial();
}

// Cell coordinates, look, layer and shadow flags in one number: 16 bits per coordinate (some 2600 km of
// ground either way), 20 for the look.
uint64_t CellKey(const Vector3& centre, uint32_t look, int layer, bool cast, bool receive) {
  const auto coordinate = [](float v) {
    const float c = std::clamp(std::floor(v / StaticBatches::kCellSize), -32768.0f, 32767.0f);
    return static_cast<uint64_t>(static_cast<int64_t>(c) + 32768) & 0xffffu;
  };
  return coordinate(centre.x) << 48 | coordinate(centre.z) << 32 |
         static_cast<uint64_t>(look & 0xfffffu) << 12 | static_cast<uint64_t>(layer & 31) << 2 |
         (cast ? 2u : 0u) | (receive ? 1u : 0u);
}

// The arrays of a cell's mesh while it is put together.
struct CellArrays {
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<Color32> colors;
  std::vector<uint32_t> triangles;
};

// Reorders the triangles into runs by the way they face (see FacingRun) and each run into pieces by the
// square of ground its triangles start in (see Piece), each piece with vertices of its own in one stretch of
// the arrays: the rasterizer's vertex stage works through the stretch a draw's indices span, so a piece left
// out costs nothing. A vertex shared by pieces is copied into each.
void SortByFacing(CellArrays& in, StaticBatches::Cell& cell) {
  constexpr size_t kRuns = StaticBatches::kRuns;
  struct Entry {
    size_t run;
    int first, second;  // the piece's square, in the order its run draws its pieces
    int squareX, squareZ;
    float depth;  // along the run's axis: farther out comes first
    size_t triangle;
  };
  const std::vector<uint32_t>& tris = in.triangles;
  std::vector<Entry> entries;
  entries.reserve(tris.size() / 3);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vector3 &a = in.vertices[tris[t]], &b = in.vertices[tris[t + 1]], &c = in.vertices[tris[t + 2]];
    const Vector3 n = glm::cross(b - a, c - a);  // the way the face looks (clockwise front faces)
    const Vector3 m = glm::abs(n);
    const int axis = m.x >= m.y && m.x >= m.z ? 0 : (m.y >= m.z ? 1 : 2);
    const float along = m[axis];
    size_t run = kRuns - 1;
    if (along > 0 && m[(axis + 1) % 3] <= along * kRunSlant && m[(axis + 2) % 3] <= along * kRunSlant) {
      run = static_cast<size_t>(axis * 2 + (n[axis] > 0 ? 0 : 1));
    }
    // The square of its first vertex, so the two halves of a quad stay together.
    const int sx = static_cast<int>(std::floor(a.x / StaticBatches::kPieceSize));
    const int sz = static_cast<int>(std::floor(a.z / StaticBatches::kPieceSize));
    Entry e{run, sx, sz, sx, sz, 0.0f, t};
    if (run + 1 < kRuns) {
      // Any eye that sees a run's faces is on their front side, where faces farther out along the axis
      // come first: drawn in that order, they hide what is behind them before it is shaded. The pieces
      // keep that order as far as their squares allow.
      const int sign = run % 2 == 0 ? -1 : 1;
      e.depth = static_cast<float>(sign) * a[axis];
      if (axis == 0) e.first = sign * sx;
      if (axis == 2) std::tie(e.first, e.second) = std::pair(sign * sz, sx);
    }
    entries.push_back(e);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return std::tie(x.run, x.first, x.second, x.depth) < std::tie(y.run, y.first, y.second, y.depth);
  });

  CellArrays out;
  const bool uvs = !in.uv.empty();
  std::vector<uint32_t> newIndex(in.vertices.size());
  std::vector<uint32_t> copiedFor(in.vertices.size(), ~0u);  // which piece the vertex was last copied for
  cell.pieces.clear();
  size_t e = 0;
  for (size_t i = 0; i < kRuns; ++i) {
    StaticBatches::FacingRun& run = cell.runs[i];
    run = {};
    run.firstIndex = static_cast<uint32_t>(out.triangles.size());
    run.firstPiece = static_cast<uint32_t>(cell.pieces.size());
    const bool facing = i + 1 < kRuns;
    const int axis = static_cast<int>(i / 2);
    const bool plus = i % 2 == 0;
    const float none = plus ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    run.plane = facing ? none : 0.0f;
    for (; e < entries.size() && entries[e].run == i; ++e) {
      const Entry& entry = entries[e];
      if (run.pieceCount == 0 || entry.squareX != entries[e - 1].squareX ||
          entry.squareZ != entries[e - 1].squareZ) {
        StaticBatches::Piece piece;
        piece.firstIndex = static_cast<uint32_t>(out.triangles.size());
        piece.bounds = Bounds(in.vertices[tris[entry.triangle]], Vector3(0.0f));
        piece.plane = run.plane;
        cell.pieces.push_back(piece);
        ++run.pieceCount;
      }
      StaticBatches::Piece& piece = cell.pieces.back();
      const auto pieceIndex = static_cast<uint32_t>(cell.pieces.size() - 1);
      for (size_t k = 0; k < 3; ++k) {
        const uint32_t old = tris[entry.triangle + k];
        if (copiedFor[old] != pieceIndex) {
          copiedFor[old] = pieceIndex;
          newIndex[old] = static_cast<uint32_t>(out.vertices.size());
          out.vertices.push_back(in.vertices[old]);
          out.normals.push_back(in.normals[old]);
          if (uvs) out.uv.push_back(in.uv[old]);
          out.colors.push_back(in.colors[old]);
        }
        out.triangles.push_back(newIndex[old]);
        const Vector3& v = in.vertices[old];
        piece.bounds.Encapsulate(v);
        if (facing) piece.plane = plus ? std::min(piece.plane, v[axis]) : std::max(piece.plane, v[axis]);
      }
      piece.indexCount += 3;
      if (facing) run.plane = plus ? std::min(run.plane, piece.plane) : std::max(run.plane, piece.plane);
    }
    run.indexCount = static_cast<uint32_t>(out.triangles.size()) - run.firstIndex;
    if (run.indexCount == 0) run.plane = 0;
  }
  in = std::move(out);
}

// Whether every face of a run lies wholly turned away from the eye: the eye is behind the plane of faces
// within bounds.
bool BehindRun(size_t run, float plane, const Bounds& bounds, const Vector3& eye) {
  // A face leaning by kRunSlant turns toward an eye up to that much (times the sum of the two sideways
  // distances, at most 1.5 times the whole distance) beyond its plane.
  const float slack =
      1.5f * kRunSlant * (glm::distance(eye, bounds.center) + glm::length(bounds.extents)) + 1e-3f;
  const float e = eye[static_cast<int>(run / 2)];
  return run % 2 == 0 ? e < plane - slack : e > plane + slack;
}

bool SameColour(const Material& a, const Material& b) { return a.color == b.color; }

}  // namespace

std::array<bool, StaticBatches::kRuns> StaticBatches::Cell::FacingRuns(const Vector3& eye) const {
  std::array<bool, kRuns> shown;
  shown[kRuns - 1] = runs[kRuns - 1].indexCount > 0;
  for (size_t i = 0; i + 1 < kRuns; ++i) {
    shown[i] = runs[i].indexCount > 0 && !BehindRun(i, runs[i].plane, bounds, eye);
  }
  return shown;
}

bool StaticBatches::Cell::ShowsPiece(size_t run, const Piece& piece, const Frustum& frustum,
                                     const Vector3* eye) const {
  if (piece.indexCount == 0 || !frustum.Intersects(piece.bounds)) return false;
  return !eye || run + 1 >= kRuns || !BehindRun(run, piece.plane, piece.bounds, *eye);
}

std::array<bool, StaticBatches::kRuns> StaticBatches::Cell::RunsFacingView(const Vector3& viewForward) const {
  std::array<bool, kRuns> shown;
  shown[kRuns - 1] = runs[kRuns - 1].indexCount > 0;
  for (int i = 0; i + 1 < kRuns; ++i) {
    // Toward the eye by more than a leaning face can turn: anything less is at most that slant of the
    // face's size wide on the view.
    const float toward = i % 2 == 0 ? -viewForward[i / 2] : viewForward[i / 2];
    shown[static_cast<size_t>(i)] = runs[static_cast<size_t>(i)].indexCount > 0 && toward > 2 * kRunSlant;
  }
  return shown;
}

std::array<bool, StaticBatches::kRuns> StaticBatches::Cell::RunsFacingAway(const Vector3& toLight) const {
  std::array<bool, kRuns> away{};
  for (int i = 0; i + 1 < kRuns; ++i) {
    // A face leaning by the allowed slant turns by up to twice that much toward the light.
    const float along = i % 2 == 0 ? toLight[i / 2] : -toLight[i / 2];
    away[static_cast<size_t>(i)] = along < -2 * kRunSlant;
  }
  return away;
}

bool StaticBatches::Takes(const MeshRenderer& r) {
  return r.isStatic && r.mesh && !r.mesh->triangles().empty() && MaterialOf(r).blend == BlendMode::Opaque;
}

uint32_t StaticBatches::LookOf(const Material* material, const MaterialPtr& owner) {
  auto [it, added] = materials_.try_emplace(material);
  KnownMaterial& known = it->second;
  if (added) {
    known.keep = owner;
    known.snapshot = *material;
    uint32_t look = 0;
    while (look < looks_.size() && !RenderQueue::SameLook(looks_[look], *material)) ++look;
    if (look == looks_.size()) looks_.push_back(*material);
    known.look = look;
    known.users = 0;
  }
  ++known.users;
  return known.look;
}

void StaticBatches::Release(const Material* material) {
  auto it = materials_.find(material);
  if (it != materials_.end() && --it->second.users <= 0) materials_.erase(it);
}

bool StaticBatches::MaterialsChanged() const {
  for (const auto& [material, known] : materials_) {
    if (!RenderQueue::SameLook(known.snapshot, *material) || !SameColour(known.snapshot, *material))
      return true;
  }
  return false;
}

void StaticBatches::Update(std::span<MeshRenderer* const> renderers) {
  ++update_;
  dirty_.clear();
  if (MaterialsChanged()) {
    // Rare (a shared material edited while static things use it): everything is sorted out afresh.
    for (auto& [key, cell] : cells_) dirty_.push_back(key);
    members_.clear();
    materials_.clear();
    looks_.clear();
  }
  for (const MeshRenderer* r : renderers) {
    if (!Takes(*r)) continue;
    const Transform& t = *r->transform();
    const Material* material = &MaterialOf(*r);
    Member now{r->mesh.get(),  r->mesh->version(),       material,       t.position(),      t.rotation(),
               t.lossyScale(), r->gameObject()->layer(), r->castShadows, r->receiveShadows, 0,
               update_};
    auto [it, added] = members_.try_emplace(r, now);
    Member& m = it->second;
    if (!added) {
      m.seen = update_;
      if (m.mesh == now.mesh && m.meshVersion == now.meshVersion && m.material == now.material &&
          m.position == now.position && m.rotation == now.rotation && m.scale == now.scale &&
          m.layer == now.layer && m.castShadows == now.castShadows &&
          m.receiveShadows == now.receiveShadows) {
        continue;
      }
      dirty_.push_back(m.cell);
      Release(m.material);
      m = now;
    }
    const uint32_t look = LookOf(material, r->sharedMaterial);
    const Bounds box = TransformBounds(r->mesh->bounds(), TRS(now.position, now.rotation, now.scale));
    m.cell = CellKey(box.center, look, now.layer, now.castShadows, now.receiveShadows);
    dirty_.push_back(m.cell);
  }
  // Members not seen were switched off, destroyed or made dynamic.
  for (auto it = members_.begin(); it != members_.end();) {
    if (it->second.seen == update_) {
      ++it;
      continue;
    }
    dirty_.push_back(it->second.cell);
    Release(it->second.material);
    it = members_.erase(it);
  }
  if (!dirty_.empty()) Rebuild(renderers);
}

void StaticBatches::Rebuild(std::span<MeshRenderer* const> renderers) {
  ++version_;
  std::sort(dirty_.begin(), dirty_.end());
  dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
  const auto isDirty = [&](uint64_t key) { return std::binary_search(dirty_.begin(), dirty_.end(), key); };

  struct Builder : CellArrays {
    bool anyUv = false;
    Cell cell;
  };
  std::unordered_map<uint64_t, Builder> builders;
  for (const MeshRenderer* r : renderers) {
    auto found = members_.find(r);
    if (found == members_.end() || !isDirty(found->second.cell)) continue;
    const Member& m = found->second;
    Builder& b = builders[m.cell];
    if (b.cell.members == 0) {
      b.cell.material = m.material;
      b.cell.layer = m.layer;
      b.cell.castShadows = m.castShadows;
      b.cell.receiveShadows = m.receiveShadows;
    }
    ++b.cell.members;
    const Mesh& mesh = *r->mesh;
    const Matrix4 world = TRS(m.position, m.rotation, m.scale);
    // Normals go through the inverse transpose, for rotation times scale the matrix with each axis divided by
    // its squared scale, as the lit shader does for instances.
    const Vector3 axes[3] = {Vector3(world[0]), Vector3(world[1]), Vector3(world[2])};
    const Vector3 inverseSquares(1 / std::max(glm::dot(axes[0], axes[0]), 1e-12f),
                                 1 / std::max(glm::dot(axes[1], axes[1]), 1e-12f),
                                 1 / std::max(glm::dot(axes[2], axes[2]), 1e-12f));
    const size_t n = mesh.vertices().size();
    // Arrays that do not match the vertex count are left out, as a mesh drawn on its own leaves them out.
    const bool normals = mesh.normals().size() == n, uvs = mesh.uv().size() == n,
               colors = mesh.colors().size() == n;
    const auto first = static_cast<uint32_t>(b.vertices.size());
    const Color tint = MaterialOf(*r).color;
    for (size_t i = 0; i < n; ++i) {
      b.vertices.push_back(Vector3(world * Vector4(mesh.vertices()[i], 1)));
      const Vector3 local = (normals ? mesh.normals()[i] : Vector3(0, 1, 0)) * inverseSquares;
      const Vector3 turned = axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
      const float length = glm::length(turned);
      b.normals.push_back(length > 0 ? turned / length : Vector3(0, 1, 0));
      b.uv.push_back(uvs ? mesh.uv()[i] : Vector2(0.0f));
      Color c = tint;
      if (colors) {
        const Color32 v = mesh.colors()[i];
        c = c * Color(v.r / 255.0f, v.g / 255.0f, v.b / 255.0f, 1);
      }
      c.a = 1;
      b.colors.push_back(c.ToColor32());
    }
    b.anyUv = b.anyUv || uvs;
    b.cell.flatColours = b.cell.flatColours && !colors;
    for (const uint32_t index : mesh.triangles()) b.triangles.push_back(first + index);
  }

  for (const uint64_t key : dirty_) {
    auto built = builders.find(key);
    if (built == builders.end()) {
      cells_.erase(key);
      continue;
    }
    Builder& b = built->second;
    if (!b.anyUv) b.uv.clear();
    for (size_t t = 0; b.cell.flatNormals && t + 2 < b.triangles.size(); t += 3) {
      const Vector3& n = b.normals[b.triangles[t]];
      b.cell.flatNormals = glm::dot(n, b.normals[b.triangles[t + 1]]) > kFlatNormal &&
                           glm::dot(n, b.normals[b.triangles[t + 2]]) > kFlatNormal;
    }
    SortByFacing(b, b.cell);
    Cell& cell = cells_[key];
    // A fresh mesh rather than new arrays in the old one: the GPU copy of the old one goes with it.
    auto mesh = std::make_shared<Mesh>("static cell");
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetUVs(std::move(b.uv));
    mesh->SetColors(std::move(b.colors));
    mesh->SetTriangles(std::move(b.triangles));
    b.cell.mesh = std::move(mesh);
    b.cell.bounds = b.cell.mesh->bounds();
    cell = std::move(b.cell);
    ++rebuilds_;
  }
  cellList_.clear();
  for (const auto& [key, cell] : cells_) cellList_.push_back(&cell);
}

}  // namespace tc
