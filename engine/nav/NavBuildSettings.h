#pragma once
// How the navmesh is voxelised and tiled, and the agent it is made for. One mesh serves every agent: its
// walkable surface is already shrunk by agentRadius, so agents walk with their centre on the mesh.
//
// Cell size 0.3 m: the agent radius erodes exactly one cell, a 3 m sidewalk is 10 cells across, and a
// 600 x 600 m city is 2000 x 2000 cells, which builds in about 0.3 s with four build workers (0.9 s on one).
// Smaller cells give tighter corners at a quadratic cost. Cell height 0.05 m resolves the 0.35 m climb
// exactly (7 cells), so kerbs up to 0.35 m are stepped over and anything taller is a wall. Tiles of 128
// cells (38.4 m) keep the rebuild of the tiles an obstacle carves below half a millisecond and fit the tile
// cache's limit of 255 cells a side with the border.
namespace tc {

struct NavBuildSettings {
  float agentRadius = 0.3f;     // m
  float agentHeight = 1.8f;     // m, clearance needed above the floor
  float agentMaxClimb = 0.35f;  // m, tallest step walked over (kerbs)
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.3f;        // m, horizontal voxel size
  float cellHeight = 0.05f;     // m, vertical voxel size
  int tileSize = 128;           // cells along a tile's side
  int layerMask = -1;           // object layers (bit per layer) whose NavMeshSource components are gathered
  int maxObstacles = 1024;      // NavMeshObstacle components carving at once
  // Threads building tiles during a build (1: all on the calling thread). The result does not depend on it;
  // builds for the web always use 1.
  int buildWorkers = 4;
};

}  // namespace tc
