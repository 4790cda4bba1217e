#pragma once
// Renderers flagged static (MeshRenderer::isStatic) drawn merged: their meshes are moved into world space and
// joined into one mesh per cell, a cell being a square of the ground together with the look (materials that
// draw alike but for their colour), the layer and the shadow flags its members share. Each member's material
// colour rides in the merged mesh's vertex colours. The renderer culls and draws a cell as one object, which
// spares the software rasterizer the set-up it pays per drawn instance.
//
// Members are checked every frame, so nothing goes stale: a member that moves, changes mesh (or the mesh its
// arrays), material, layer or shadow flags, is switched off or destroyed has its cell rebuilt, and a change
// to the look or colour of a material in use rebuilds every cell. Static renderers are drawn where their
// Transform is; interpolated physics poses are for things that move. Blended materials are never merged
// (they are sorted far to near object by object). No GPU is involved.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/BoundsTransform.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tc {

class MeshRenderer;

class StaticBatches {
 public:
  // m, side of a cell's square of ground. Wide: a view leaves out the pieces of a cell it does not see, and
  // every cell drawn costs the rasterizer its set-up.
  static constexpr float kCellSize = 120;

  // A cell's triangles come sorted by the way they face: runs facing along +X, -X, +Y, -Y, +Z, -Z (within a
  // small slant), then the rest. A run along an axis faces away from every eye on the far side of all its
  // vertices, which lets the view skip it before any vertex work.
  static constexpr int kRuns = 7;
  static constexpr size_t kRunUp = 2;  // the run of faces turned up (+Y)
  // Each run is cut into pieces, its triangles over one square of ground of this side, with vertices of
  // their own: a view draws only the pieces it may see, in one call per cell. A wide cell seen from the
  // street lies mostly beside or behind the eye, and the rasterizer works on every vertex it is handed.
  static constexpr float kPieceSize = 30;  // m
  struct Piece {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds bounds;    // m, world, of its vertices
    float plane = 0;  // m, as its run's plane, over its own vertices
  };
  struct FacingRun {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // m along the run's axis: the least coordinate of its vertices for + runs, the greatest for - runs
    float plane = 0;
    uint32_t firstPiece = 0;  // into Cell::pieces
    uint32_t pieceCount = 0;
  };

  struct Cell {
    MeshPtr mesh;              // world space, tinted vertex colours
    const Material* material;  // of the cell's look (a member's own, or the default material)
    Bounds bounds;             // m, world
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    int members = 0;
    bool flatColours =
        true;  // the vertices of each triangle share their colour (no member's mesh has colours)
    bool flatNormals = true;  // and their normal (boxes and planes, not spheres)
    std::array<FacingRun, kRuns> runs;
    std::vector<Piece> pieces;  // run by run, in index order

    // Which runs may show a front face to a perspective eye (m, world). A run left out holds back faces
    // only, which culling of back faces would drop anyway.
    std::array<bool, kRuns> FacingRuns(const Vector3& eye) const;
    // Which runs face away from a light shining from direction toLight (unit, world): no face of theirs
    // can be lit by it.
    std::array<bool, kRuns> RunsFacingAway(const Vector3& toLight) const;
    // Which runs may show a front face to an orthographic view looking along viewForward (unit, world).
    // Runs seen edge on are left out with those facing away: a wall seen from straight above covers no
    // pixel of a map.
    std::array<bool, kRuns> RunsFacingView(const Vector3& viewForward) const;
    // Whether a view may see a front face of the piece of the run: inside its frustum and, for a
    // perspective eye (m, world; null for an orthographic view), not wholly behind the piece's faces.
    bool ShowsPiece(size_t run, const Piece& piece, const Frustum& frustum, const Vector3* eye) const;
  };

  // True when the renderer is drawn through a cell rather than on its own.
  static bool Takes(const MeshRenderer& renderer);

  // Reads the static renderers among the enabled ones and rebuilds the cells that changed.
  void Update(std::span<MeshRenderer* const> renderers);
  std::span<const Cell* const> cells() const { return cellList_; }
  size_t memberCount() const { return members_.size(); }
  // Cell meshes built so far, over the lifetime of this set (how much the checks cost in rebuilds).
  uint64_t rebuilds() const { return rebuilds_; }
  // Changes whenever a cell is built or goes: what was drawn of the static world may be stale.
  uint64_t version() const { return version_; }

 private:
  struct Member {
    const Mesh* mesh;
    uint64_t meshVersion;
    const Material* material;
    Vector3 position;  // m
    Quaternion rotation;
    Vector3 scale;
    int layer;
    bool castShadows;
    bool receiveShadows;
    uint64_t cell;  // key of its cell
    uint64_t seen;  // the last update that found it
  };
  // A material in use by members: its state when first seen, so that changes to it are noticed.
  struct KnownMaterial {
    MaterialPtr keep;  // holds the material while members use it (null for the default material)
    Material snapshot;
    uint32_t look;
    int users;
  };

  uint32_t LookOf(const Material* material, const MaterialPtr& owner);
  void Release(const Material* material);
  bool MaterialsChanged() const;
  void Rebuild(std::span<MeshRenderer* const> renderers);

  std::unordered_map<const MeshRenderer*, Member> members_;
  std::unordered_map<const Material*, KnownMaterial> materials_;
  std::vector<Material> looks_;  // how each look draws (a copy of its first material)
  std::unordered_map<uint64_t, Cell> cells_;
  std::vector<const Cell*> cellList_;
  std::vector<uint64_t> dirty_;  // cells to rebuild this update
  uint64_t update_ = 0;
  uint64_t rebuilds_ = 0;
  uint64_t version_ = 0;
};

}  // namespace tc
