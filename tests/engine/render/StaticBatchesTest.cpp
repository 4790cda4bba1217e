#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/OffscreenRenderTest.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// Merging of static renderers without a GPU.
class StaticBatchesTest : public test::EngineTest {
 protected:
  MeshRenderer& Add(const Vector3& at, MaterialPtr material, bool isStatic = true, MeshPtr mesh = nullptr) {
    GameObject* o = GameObject::Create("Thing");
    o->transform()->SetPosition(at);
    MeshRenderer* r = o->AddComponent<MeshRenderer>(mesh ? mesh : box, std::move(material));
    r->isStatic = isStatic;
    return *r;
  }
  void Update() { batches.Update(RenderRegistry::Get().meshRenderers.items()); }
  // The cell holding the world point, or null.
  const StaticBatches::Cell* CellAt(const Vector3& p) const {
    for (const StaticBatches::Cell* c : batches.cells()) {
      const Vector3 d = glm::abs(p - c->bounds.center) - c->bounds.extents;
      if (d.x <= 1e-4f && d.y <= 1e-4f && d.z <= 1e-4f) return c;
    }
    return nullptr;
  }
  static bool HasColour(const StaticBatches::Cell& cell, const Color& c) {
    for (const Color32 v : cell.mesh->colors()) {
      if (v == c.ToColor32()) return true;
    }
    return false;
  }

  StaticBatches batches;
  MeshPtr box = MeshFactory::Box();
  MaterialPtr red = Material::Create(Color::Red());
  MaterialPtr blue = Material::Create(Color::Blue());
};

TEST_F(StaticBatchesTest, NeighboursOfOneLookShareACellThatCarriesTheirColours) {
  Add({1, 0, 1}, red);
  Add({4, 0, 1}, blue);  // differs in colour only: the same look
  auto unlit = Material::Create(Color::Green());
  unlit->lit = false;
  Add({6, 0, 1}, unlit);                                                   // another look
  Add({1, 0, StaticBatches::kCellSize + 1}, red);                          // the next cell over
  Add({2, 0, 2}, red, false);                                              // dynamic
  Add({3, 0, 3}, Material::Create(Color::Red(), BlendMode::Transparent));  // blended: drawn on its own
  Update();
  EXPECT_EQ(batches.memberCount(), 4u);
  ASSERT_EQ(batches.cells().size(), 3u);
  const StaticBatches::Cell* shared = CellAt({1, 0, 1});
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->members, 2);
  EXPECT_EQ(shared->mesh->vertexCount(), 2 * box->vertexCount());
  EXPECT_TRUE(HasColour(*shared, Color::Red()));
  EXPECT_TRUE(HasColour(*shared, Color::Blue()));
  // The queue draws the cells and what was left out of them, and counts renderers, not cells.
  RenderQueue queue;
  queue.Collect(RenderRegistry::Get().meshRenderers.items(), nullptr);
  EXPECT_EQ(queue.collectedCount(), 5u) << "three cells, the dynamic box and the blended one";
  const Matrix4 view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
  const Matrix4 clip =
      glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 500.0f) * glm::translate(view, -Vector3(20, 1, -30));
  RenderPass pass;
  queue.Build({Frustum(clip), Vector3(20, 1, -30), 0, ~0u, false}, pass);
  EXPECT_EQ(pass.visibleCount, 6);
}

TEST_F(StaticBatchesTest, ACellIsBuiltAgainOnlyWhenAMemberChanges) {
  MeshRenderer& a = Add({1, 0, 1}, red);
  Add({StaticBatches::kCellSize + 3, 0, 1}, red);
  MeshRenderer& far = Add({StaticBatches::kCellSize * 3, 0, 1}, red);
  Update();
  const uint64_t built = batches.rebuilds();
  Update();
  EXPECT_EQ(batches.rebuilds(), built) << "nothing changed";

  struct Step {
    std::string what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"moved",
       [&] {
         a.transform()->SetPosition({1, 5, 1});
       }},
      {"turned", [&] { a.transform()->SetRotation(Quat::Euler(0, 45, 0)); }},
      {"scaled",
       [&] {
         a.transform()->SetLocalScale({1, 4, 1});
       }},
      {"given another mesh", [&] { a.mesh = MeshFactory::Box(Vector3(1, 1, 6)); }},
      {"its mesh given new arrays",
       [&] { a.mesh->SetVertices(MeshFactory::Box(Vector3(2, 1, 6))->vertices()); }},
  };
  for (const Step& step : steps) {
    const uint64_t before = batches.rebuilds();
    step.change();
    Update();
    EXPECT_EQ(batches.rebuilds(), before + 1) << step.what << ": its cell alone is rebuilt";
    const StaticBatches::Cell* cell = CellAt(a.transform()->position());
    ASSERT_NE(cell, nullptr) << step.what;
    const Bounds expected = a.bounds();
    EXPECT_LT(glm::distance(cell->bounds.min(), expected.min()), 1e-4f) << step.what;
    EXPECT_LT(glm::distance(cell->bounds.max(), expected.max()), 1e-4f) << step.what;
  }
  a.material().color = Color::Green();  // its own copy: a new material
  Update();
  EXPECT_TRUE(HasColour(*CellAt({1, 5, 1}), Color::Green()));
  red->color = Color::Blue();  // the shared material, edited in place
  Update();
  const Vector3 second(StaticBatches::kCellSize + 3, 0, 1);
  EXPECT_TRUE(HasColour(*CellAt(second), Color::Blue()));
  EXPECT_FALSE(HasColour(*CellAt(second), Color::Red()));

  far.SetEnabled(false);
  Update();
  EXPECT_EQ(CellAt({StaticBatches::kCellSize * 3, 0, 1}), nullptr) << "a member switched off leaves";
  far.SetEnabled(true);
  Update();
  EXPECT_NE(CellAt({StaticBatches::kCellSize * 3, 0, 1}), nullptr);
  far.isStatic = false;
  Update();
  EXPECT_EQ(CellAt({StaticBatches::kCellSize * 3, 0, 1}), nullptr) << "made dynamic";
  engine.Destroy(a.gameObject());
  Frames(1);
  Update();
  EXPECT_EQ(CellAt({1, 5, 1}), nullptr) << "destroyed";
  EXPECT_EQ(batches.memberCount(), 1u);
}

TEST_F(StaticBatchesTest, MergedNormalsAndPositionsAreTheWorldPlacement) {
  MeshRenderer& r = Add({10, 2, 10}, red);
  r.transform()->SetRotation(Quat::Euler(0, 30, 0));
  r.transform()->SetLocalScale({2, 1, 4});
  Update();
  ASSERT_EQ(batches.cells().size(), 1u);
  const Mesh& merged = *batches.cells()[0]->mesh;
  const Matrix4 world = TRS({10, 2, 10}, Quat::Euler(0, 30, 0), {2, 1, 4});
  const Matrix4 normalMatrix = glm::transpose(glm::inverse(world));
  // Every source vertex lands at its world point with its world normal (the merged order differs).
  for (size_t i = 0; i < box->vertices().size(); ++i) {
    const Vector3 p(world * Vector4(box->vertices()[i], 1));
    const Vector3 n = glm::normalize(Vector3(normalMatrix * Vector4(box->normals()[i], 0)));
    bool found = false;
    for (size_t j = 0; j < merged.vertices().size() && !found; ++j) {
      found = glm::distance(merged.vertices()[j], p) < 1e-4f && glm::distance(merged.normals()[j], n) < 1e-4f;
    }
    EXPECT_TRUE(found) << "vertex " << i;
  }
}

// Boxes and planes are lit once per face; a cell holding a sphere keeps its light smooth.
TEST_F(StaticBatchesTest, ACellIsLitPerFaceOnlyWhenEveryFaceIsFlat) {
  Add({1, 0, 1}, red).transform()->SetRotation(Quat::Euler(10, 30, 0));
  Add({4, 0, 1}, red, true, MeshFactory::Plane(2, 2, 2));
  Add({StaticBatches::kCellSize + 10, 0, 1}, red, true, MeshFactory::Sphere(1));  // a cell of its own
  Update();
  ASSERT_EQ(batches.cells().size(), 2u);
  for (const StaticBatches::Cell* cell : batches.cells()) {
    const bool boxes = cell->bounds.center.x < StaticBatches::kCellSize;
    EXPECT_EQ(cell->flatNormals, boxes) << (boxes ? "boxes and a plane" : "a sphere");
  }
}

// A run left out must hold back faces only, from any eye, or a static wall would vanish.
TEST_F(StaticBatchesTest, RunsLeftOutFaceAwayFromTheEye) {
  Add({1, 0, 1}, red);
  Add({5, 3, 2}, red).transform()->SetRotation(Quat::Euler(0, 20, 0));  // slanted faces: the last run
  Add({8, 1, 6}, red, true, MeshFactory::Sphere(1.5f));
  Add({12, 0, 12}, red, true, MeshFactory::Plane(8, 8, 4));
  Add({34, 1, 5}, red);  // in the next square of pieces
  Update();
  ASSERT_EQ(batches.cells().size(), 1u);
  const StaticBatches::Cell& cell = *batches.cells()[0];
  const Mesh& m = *cell.mesh;
  uint32_t indices = 0;
  for (const StaticBatches::FacingRun& run : cell.runs) indices += run.indexCount;
  EXPECT_EQ(indices, m.triangles().size());
  uint32_t seed = 7;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  };
  // A frustum that holds everything: the pieces left out are those the eye sees from behind.
  const Frustum everywhere(glm::ortho(-1e4f, 1e4f, -1e4f, 1e4f, -1e4f, 1e4f));
  int leftOut = 0, piecesLeftOut = 0;
  const auto expectFacingAway = [&](uint32_t first, uint32_t count, const Vector3& eye, size_t run,
                                    int trial) {
    for (uint32_t t = first; t < first + count; t += 3) {
      const Vector3 a = m.vertices()[m.triangles()[t]], b = m.vertices()[m.triangles()[t + 1]],
                    c = m.vertices()[m.triangles()[t + 2]];
      ASSERT_LE(glm::dot(glm::cross(b - a, c - a), eye - a), 1e-4f) << "run " << run << " trial " << trial;
    }
  };
  for (int trial = 0; trial < 400; ++trial) {
    // Eyes near the cell, inside it and far off.
    const float reach = trial % 3 == 0 ? 15.0f : (trial % 3 == 1 ? 4.0f : 300.0f);
    const Vector3 eye = cell.bounds.center + Vector3(next(), next(), next()) * reach;
    const auto shown = cell.FacingRuns(eye);
    for (size_t r = 0; r < shown.size(); ++r) {
      const StaticBatches::FacingRun& run = cell.runs[r];
      if (!shown[r]) {
        leftOut += run.indexCount > 0 ? 1 : 0;
        expectFacingAway(run.firstIndex, run.indexCount, eye, r, trial);
        continue;
      }
      for (uint32_t p = run.firstPiece; p < run.firstPiece + run.pieceCount; ++p) {
        const StaticBatches::Piece& piece = cell.pieces[p];
        if (cell.ShowsPiece(r, piece, everywhere, &eye)) continue;
        ++piecesLeftOut;
        expectFacingAway(piece.firstIndex, piece.indexCount, eye, r, trial);
      }
    }
  }
  EXPECT_GT(leftOut, 400) << "most eyes see about half the axis faces";
  EXPECT_GT(piecesLeftOut, 100) << "eyes between the things see some pieces of a run from behind";
}

// Each run is cut into pieces by squares of ground, which tile the run and hold their vertices; a view
// draws only the pieces in its frustum.
TEST_F(StaticBatchesTest, PiecesTileTheirRunsAndThoseOutOfViewAreLeftOut) {
  // One cell, two squares apart: a box near the corner and a box and a ball across it.
  Add({2, 0, 2}, red);
  Add({35, 0, 35}, red);
  Add({36, 3, 33}, red, true, MeshFactory::Sphere(1.0f));
  Update();
  ASSERT_EQ(batches.cells().size(), 1u);
  const StaticBatches::Cell& cell = *batches.cells()[0];
  const Mesh& m = *cell.mesh;
  uint32_t pieces = 0;
  for (const StaticBatches::FacingRun& run : cell.runs) {
    uint32_t next = run.firstIndex;
    for (uint32_t p = run.firstPiece; p < run.firstPiece + run.pieceCount; ++p) {
      const StaticBatches::Piece& piece = cell.pieces[p];
      EXPECT_EQ(piece.firstIndex, next) << "pieces follow each other through their run";
      next += piece.indexCount;
      for (uint32_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i) {
        const Vector3 d =
            glm::abs(m.vertices()[m.triangles()[i]] - piece.bounds.center) - piece.bounds.extents;
        EXPECT_LE(std::max({d.x, d.y, d.z}), 1e-4f) << "a piece's box holds its vertices";
      }
    }
    EXPECT_EQ(next, run.firstIndex + run.indexCount);
    pieces += run.pieceCount;
  }
  EXPECT_EQ(pieces, cell.pieces.size());
  // The top run has one piece per square; the slanted run (the ball) lies in the far square only.
  EXPECT_EQ(cell.runs[StaticBatches::kRunUp].pieceCount, 2u);
  EXPECT_EQ(cell.runs[StaticBatches::kRuns - 1].pieceCount, 1u);

  // A camera at the near box looking away from the far ones, and one looking at them.
  const Vector3 eye(2, 2, -6);
  const Matrix4 projection = glm::perspective(glm::radians(40.0f), 16.0f / 9, 0.3f, 200.0f);
  const auto drawn = [&](const Vector3& target) {
    const Frustum frustum(projection * glm::lookAt(eye, target, Vector3(0, 1, 0)));
    Bounds seen;
    bool any = false;
    for (size_t r = 0; r < cell.runs.size(); ++r) {
      const StaticBatches::FacingRun& run = cell.runs[r];
      for (uint32_t p = run.firstPiece; p < run.firstPiece + run.pieceCount; ++p) {
        if (!cell.ShowsPiece(r, cell.pieces[p], frustum, &eye)) continue;
        if (!any) seen = cell.pieces[p].bounds;
        seen.Encapsulate(cell.pieces[p].bounds);
        any = true;
      }
    }
    return any ? seen.max() : Vector3(-1e9f);
  };
  EXPECT_LT(drawn({2, 0.5f, 2}).x, 10) << "only the near box's pieces";
  EXPECT_GT(drawn({35, 0.5f, 35}).x, 30) << "the far things' pieces";
}

// An orthographic map leaves out the runs that face away from it or that it sees edge on: no left-out face
// turns toward the view by more than the slant a run allows, and straight down only the tops and the slanted
// rest are drawn.
TEST_F(StaticBatchesTest, AMapLeavesOutWallsItSeesEdgeOn) {
  Add({1, 0, 1}, red);
  Add({5, 3, 2}, red).transform()->SetRotation(Quat::Euler(0, 20, 0));
  Add({8, 1, 6}, red, true, MeshFactory::Sphere(1.5f));
  Update();
  ASSERT_EQ(batches.cells().size(), 1u);
  const StaticBatches::Cell& cell = *batches.cells()[0];
  const Mesh& m = *cell.mesh;
  const auto leftOutTurnToward = [&](const Vector3& forward) {
    const auto shown = cell.RunsFacingView(forward);
    float worst = -1;  // how far a left-out face turns toward the view, as a fraction of its area
    for (size_t r = 0; r < shown.size(); ++r) {
      if (shown[r]) continue;
      const StaticBatches::FacingRun& run = cell.runs[r];
      for (uint32_t t = run.firstIndex; t < run.firstIndex + run.indexCount; t += 3) {
        const Vector3 a = m.vertices()[m.triangles()[t]], b = m.vertices()[m.triangles()[t + 1]],
                      c = m.vertices()[m.triangles()[t + 2]];
        const Vector3 n = glm::cross(b - a, c - a);
        worst = std::max(worst, glm::dot(n, -forward) / std::max(glm::length(n), 1e-9f));
      }
    }
    return worst;
  };
  uint32_t seed = 11;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  };
  for (int trial = 0; trial < 200; ++trial) {
    const Vector3 forward = glm::normalize(Vector3(next(), next(), next()) + Vector3(0, 1e-3f, 0));
    EXPECT_LE(leftOutTurnToward(forward), 3e-3f) << "trial " << trial;
  }
  const auto down = cell.RunsFacingView({0, -1, 0});
  EXPECT_TRUE(down[2] && down[6]) << "the tops and the slanted faces";
  EXPECT_FALSE(down[0] || down[1] || down[3] || down[4] || down[5]) << "walls and undersides";
  EXPECT_LE(leftOutTurnToward({0, -1, 0}), 3e-3f);
}

// The same scene drawn with its renderers static and dynamic looks the same, shadows included, while the
// camera moves and a dynamic caster moves over static ground. Dynamic things lay their shadows on the
// ground only, so the sun stands high enough that no box's shadow reaches its neighbour (4 m box at 75
// degrees: 1.1 m of shadow across a 2 m gap).
class StaticDrawTest : public test::OffscreenRenderTest {};

// A camera that cuts a layer short draws a static cell on it only as far as the distance reaches: the
// near box of one cell shows, the far one (another piece of the same cell) does not, until the distance
// reaches it.
TEST_F(StaticDrawTest, ALayerCutShortDrawsACellOnlyAsFarAsItsDistance) {
  constexpr int kSmall = 24;
  Camera& camera = MakeCamera({1, 2, -8}, {12, 0, 30});
  MakeSun(50, 20);
  for (const Vector3& at : {Vector3(2, 0.5f, 2), Vector3(24, 0.5f, 34)}) {
    MeshRenderer& box = MakeMesh(MeshFactory::Box(), Color::Red(), at);
    box.isStatic = true;
    box.transform()->SetLocalScale({2, 2, 2});
    box.gameObject()->SetLayer(kSmall);
  }
  const auto red = [](Color32 c) { return c.r > 100 && c.g < 60 && c.b < 60; };
  camera.layerCullDistances[kSmall] = 20;
  Image frame = Shoot();
  EXPECT_TRUE(red(AtWorld(frame, camera, {2, 0.5f, 2})));
  EXPECT_FALSE(red(AtWorld(frame, camera, {24, 0.5f, 34}))) << "beyond the layer's distance";
  camera.layerCullDistances[kSmall] = 0;
  frame = Shoot();
  EXPECT_TRUE(red(AtWorld(frame, camera, {24, 0.5f, 34})));
}

TEST_F(StaticDrawTest, StaticRenderersLookAsTheyDidOnTheirOwn) {
  Camera& camera = MakeCamera({-6, 7, -12}, {0, 1, 0});
  MakeSun(75, 60);
  std::vector<MeshRenderer*> world;
  world.push_back(&MakeMesh(MeshFactory::Plane(80, 80, 8), {0.6f, 0.65f, 0.55f}, {0, 0, 0}));
  const Color colours[] = {{0.8f, 0.3f, 0.2f}, {0.3f, 0.5f, 0.8f}, {0.7f, 0.7f, 0.6f}};
  for (int i = 0; i < 9; ++i) {
    MeshRenderer& b = MakeMesh(MeshFactory::Box(), colours[i % 3],
                               {static_cast<float>(i % 3) * 4 - 4, 0, static_cast<float>(i / 3) * 4 - 2});
    const float h = 1.0f + static_cast<float>(i % 4);
    b.transform()->SetLocalScale({2, h, 2});
    b.transform()->Translate({0, h * 0.5f, 0});
    if (i == 4) b.transform()->SetRotation(Quat::Euler(0, 35, 0));
    world.push_back(&b);
  }
  MeshRenderer& mover = MakeMesh(MeshFactory::Sphere(1.2f), {0.9f, 0.9f, 0.2f}, {2, 3, -3});
  const auto shootBoth = [&] {
    for (MeshRenderer* r : world) r->isStatic = false;
    Frames(1);
    Image dynamicFrame = Shoot();
    for (MeshRenderer* r : world) r->isStatic = true;
    Frames(1);
    Image staticFrame = Shoot();
    return std::pair{std::move(dynamicFrame), std::move(staticFrame)};
  };
  for (int step = 0; step < 4; ++step) {
    const auto [dynamicFrame, staticFrame] = shootBoth();
    int differing = 0;
    for (int y = 0; y < staticFrame.height; ++y) {
      for (int x = 0; x < staticFrame.width; ++x) {
        differing += Distance(At(staticFrame, x, y), At(dynamicFrame, x, y)) > 12 ? 1 : 0;
      }
    }
    // The edges of the shadows differ: a moving thing's shadow is laid on the ground with sharp edges, the
    // static map's are filtered. That is a pixel along each edge, a few hundred in all; a box missing, moved
    // or wrongly coloured is thousands.
    EXPECT_LT(differing, staticFrame.width * staticFrame.height / 100)
        << "step " << step << ": pixels that differ";
    // Shadows of the moving sphere land on static ground in both.
    camera.transform()->Translate({0.3f, 0, 0.2f}, Space::World);
    mover.transform()->Translate({-1.2f, 0, 0.8f}, Space::World);
  }
  EXPECT_GT(renderer->stats().shadowCasters, 9);
}

// The static shadows are kept between frames: casters that move, static or not, must not leave their old
// shadow behind. The sun is high on the left, so a box's shadow falls to its right.
TEST_F(StaticDrawTest, KeptShadowsFollowWhatMoves) {
  Camera& camera = MakeCamera({0, 9, -9}, {0, 0, 1});
  Light& sun = MakeSun(60, 90);
  MakeMesh(MeshFactory::Plane(60, 60), {0.8f, 0.8f, 0.8f}, {0, 0, 0}).isStatic = true;
  const Vector3 towardSun = -sun.transform()->forward();
  const auto shadowOf = [&](const Vector3& box) { return box - towardSun * (box.y / towardSun.y); };
  const auto dark = [&](const Image& frame, const Vector3& ground) {
    const Vector3 lit = ground + Vector3(0, 0, 4);  // a stretch of ground no box shades
    return Brightness(AtWorld(frame, camera, ground)) * 1.4 < Brightness(AtWorld(frame, camera, lit));
  };
  struct Case {
    std::string what;
    bool isStatic;
  };
  for (const Case& c : {Case{"a moving box", false}, Case{"a static box moved", true}}) {
    MeshRenderer& box = MakeMesh(MeshFactory::Box(Vector3(1.5f)), {0.3f, 0.3f, 0.9f}, {-2, 2, 0});
    box.isStatic = c.isStatic;
    Frames(2);
    Image frame = Shoot();
    EXPECT_TRUE(dark(frame, shadowOf({-2, 2, 0}))) << c.what << ": shadow before";
    box.transform()->SetPosition({2, 2, 0});
    frame = Shoot();
    EXPECT_TRUE(dark(frame, shadowOf({2, 2, 0}))) << c.what << ": shadow after";
    EXPECT_FALSE(dark(frame, shadowOf({-2, 2, 0}))) << c.what << ": no shadow left behind";
    engine.Destroy(box.gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace tc::test
