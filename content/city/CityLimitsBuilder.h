#pragma once
// The city's limits as objects under "Limits": the walls around the city ("FlyingStopper") and the flying
// roof ("FlyingStopperRoof"), triggers that turn a flyer back; the city's edge under "Edge", one solid
// box per CityWall on the default layer with its fence, sea wall or railing drawn into the merged
// geometry; the quay's ladders (QuayLadder on a trigger volume at each, under "Edge"); and the WorldFloor
// below everything.
//
// The edge lies on the default layer, the ground's: the hero, cars and people all collide with it and the
// camera keeps in front of it, while the rope, which flies only to buildings and roofs (layers 12 and 23),
// finds nothing on it to pull the hero up and over.
#include "content/city/CityBuildPass.h"

namespace tc {

class CityLimitsBuilder : CityBuildPass {
 public:
  // Fills out's flying stoppers, walls, ladders and world floor.
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void Limits();
  void Edge();
  void Fence(const CityWall& w);
  void SeaWall(const CityWall& w);
  void QuayRail(const CityWall& w);
  // Posts every spacing (m) along the wall's long side, from y0 to y1, each size (m) square.
  void Posts(const CityWall& w, float spacing, float size, float y0, float y1, Color32 color);
  // A rail along the wall's long side between y0 and y1, inset (m) from both faces, drawn in pieces so
  // each lies in its own square of the map.
  void Rail(const CityWall& w, float y0, float y1, float inset, Color32 color);
  void Ladders();
  void Floor();
};

}  // namespace tc
