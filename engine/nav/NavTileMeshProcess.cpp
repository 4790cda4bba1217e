/*
 * Maps each polygon's area id to the flag bit that query filters test.
 */
#include "engine/nav/NavTileMeshProcess.h"

#include "engine/nav/NavArea.h"

namespace tc {

void NavTileMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                 unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    const int area = NavAreaOfRecastId(polyAreas[i]);
    // Id 0 maps to -1, so it falls back to area 0.
    polyFlags[i] = static_cast<unsigned short>(NavAreaMask(area >= 0 && area < kNavAreaCount ? area : 0));
  }
}

}  // namespace tc
