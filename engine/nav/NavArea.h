#pragma once
// Areas of the navmesh. Every walkable polygon belongs to one area, an index 0..15; an area mask has bit i
// set for area i. So area 0 is "Walkable" and mask 1 (bit 0) selects it alone, kNavAllAreas selects every
// area. Area 1 is "Not Walkable": geometry tagged with it is never part of the mesh and carves it (building
// footprints, walls). The other indices are free for the game (roads, grass...). Sixteen because Detour keeps
// one 16-bit flag word per polygon and we store the area's mask bit there, so a query's area mask is
// exactly Detour's include-flags filter.
namespace tc {

inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr int kNavAreaCount = 16;
inline constexpr int kNavAllAreas = -1;

constexpr int NavAreaMask(int area) { return area >= 0 && area < kNavAreaCount ? 1 << area : 0; }

// The areas a mask can select; bits above the sixteenth select nothing.
constexpr unsigned short NavAreaFlags(int areaMask) {
  return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu);
}

}  // namespace tc
