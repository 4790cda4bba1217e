#pragma once
// Gives each polygon of a freshly built tile the flag bit of its area, so that area masks filter queries.
// Recast keeps area 0 for "nothing", so our area index i travels through the voxel stage as id i + 1.
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>

namespace tc {

// Our area index as the id Recast and Detour carry, and back.
constexpr unsigned char NavRecastArea(int area) { return static_cast<unsigned char>(area + 1); }
constexpr int NavAreaOfRecastId(unsigned char id) { return static_cast<int>(id) - 1; }

class NavTileMeshProcess final : public dtTileCacheMeshProcess {
 public:
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace tc
