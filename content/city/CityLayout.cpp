/*
 * Finds sites by name and turns a whole layout into text that can be compared as a string.
 * Describe sends the layout's lists one after another through a small writer, which appends to a
 * single string and returns itself so that fields can be chained. Each record starts a new line
 * with a word for its type, so a difference between two cities shows up at the record that caused
 * it. The order of the calls is the format: moving or adding a field changes the text of every
 * city that has such a record.
 */
#include "content/city/CityLayout.h"

#include <cstdio>

namespace tc {
namespace {

class Writer {
 public:
  // Rounds to a millimetre, so 1.0001 and 1.0004 both read 1.000 and tiny differences vanish. The
  // sign of a small negative stays, though: -0.0001 reads -0.000, which is not the same text as
  // 0.000.
  Writer& Num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f ", static_cast<double>(v));
    text_ += buffer;
    return *this;
  }
  // Wide enough for the unsigned 32-bit seed and light masks to stay positive. Flags come out as 0
  // or 1, and a char as its code, so an axis of 'x' reads 120.
  Writer& Int(long long v) {
    text_ += std::to_string(v);
    text_ += ' ';
    return *this;
  }
  Writer& Str(const std::string& s) {
    text_ += s;
    text_ += ' ';
    return *this;
  }
  Writer& Vec(const Vector3& v) { return Num(v.x).Num(v.y).Num(v.z); }
  Writer& Rect(const CityRect& r) { return Num(r.minX).Num(r.minZ).Num(r.maxX).Num(r.maxZ); }
  // The brackets keep neighbouring lists apart: without them 1 2 followed by 3 would read the same
  // as 1 followed by 2 3. An empty list still leaves its pair of brackets.
  Writer& Ints(const std::vector<int>& list) {
    text_ += '[';
    for (int v : list) Int(v);
    text_ += "] ";
    return *this;
  }
  // The break comes before the word, so the text begins with an empty line and ends without a
  // break.
  Writer& Line(const char* what) {
    text_ += '\n';
    text_ += what;
    text_ += ' ';
    return *this;
  }
  // Moves the text out, so it is the last call on a writer.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

}  // namespace

// Exact match, first one wins, null when there is none. The pointer leads into sites and goes
// stale if that vector grows.
const CitySite* CityLayout::Site(const std::string& name) const {
  for (const CitySite& s : sites) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::string CityLayout::Describe() const {
  Writer w;
  w.Line("city")
      .Int(seed)
      .Rect(streets)
      .Rect(ground)
      .Rect(bounds)
      .Num(ceiling)
      .Vec(playerStart)
      .Num(playerStartYaw);
  for (const CityRect& r : openGround) w.Line("open").Rect(r);
  for (float v : linesX) w.Line("lineX").Num(v);
  for (float v : linesZ) w.Line("lineZ").Num(v);
  for (const CitySegment& s : segments) {
    w.Line("segment")
        .Int(s.junctionA)
        .Int(s.junctionB)
        .Int(s.axis)
        .Num(s.width)
        .Int(s.oneWay)
        .Int(s.reversed)
        .Int(s.pier)
        .Rect(s.area)
        .Ints(s.lanes);
  }
  for (const CityJunction& j : junctions) {
    w.Line("junction").Vec(j.position).Rect(j.area).Str(j.mode).Num(j.trafficTime);
    // Bit masks written as numbers: 5 means exits 1 and 3 share a green. They need no brackets,
    // being the last thing on the junction's line.
    for (uint32_t g : j.lightGroups) w.Int(g);
    for (const CityJunctionExit& e : j.exits) {
      w.Line(" exit")
          .Int(e.number)
          .Vec(e.direction)
          .Int(e.segment)
          .Int(e.twoWay)
          .Int(e.entryPoint)
          .Int(e.exitPoint);
    }
  }
  for (const CityLane& l : lanes) {
    w.Line("lane").Int(l.segment).Int(l.fromJunction).Int(l.toJunction).Int(l.oneWay).Ints(l.points);
  }
  for (const CityWayPoint& p : points) {
    w.Line("point")
        .Vec(p.position)
        .Int(p.lane)
        .Int(p.index)
        .Ints(p.next)
        .Ints(p.previous)
        .Num(p.widthDistance)
        .Str(p.mode)
        .Int(p.entryOf)
        .Int(p.exitOf);
  }
  for (const CityTrafficLight& t : trafficLights) {
    w.Line("light").Int(t.junction).Int(t.exit).Int(t.entryPoint).Vec(t.position).Num(t.yaw);
  }
  for (const CityBlock& b : blocks) {
    // Kinds are written as their enum numbers, so reordering the enumerators changes the text of
    // an unchanged city.
    w.Line("block").Int(b.gridX).Int(b.gridZ).Rect(b.area).Rect(b.inner).Int(static_cast<int>(b.kind));
  }
  for (const CityBuilding& b : buildings) {
    w.Line("building")
        .Int(b.block)
        .Rect(b.footprint)
        .Num(b.height)
        .Int(b.color.r)
        .Int(b.color.g)
        .Int(b.color.b)
        .Vec(b.front)
        .Int(b.roofStyle)
        .Int(b.site)
        .Num(b.podium)
        .Rect(b.tower);
  }
  for (const CityTree& t : trees) w.Line("tree").Vec(t.position).Num(t.height).Num(t.crown);
  for (const CityRect& r : parkPaths) w.Line("path").Rect(r);
  for (const CityWater& water : waters) {
    w.Line("water").Int(static_cast<int>(water.kind)).Rect(water.area).Num(water.surfaceY).Num(water.bottomY);
  }
  for (const CityWall& wall : walls)
    w.Line("wall")
        .Int(static_cast<int>(wall.kind))
        .Rect(wall.area)
        .Num(wall.bottomY)
        .Num(wall.topY)
        .Vec(wall.outward);
  for (const CityLadder& l : ladders) w.Line("ladder").Vec(l.top);
  for (const CityRect& r : outskirts) w.Line("outskirt").Rect(r);
  for (const CityRect& r : openSea) w.Line("sea").Rect(r);
  for (const CitySite& s : sites)
    w.Line("site").Str(s.name).Int(s.building).Rect(s.footprint).Vec(s.door).Num(s.doorYaw);
  for (const CitySpawn& s : spawns) w.Line("spawn").Int(static_cast<int>(s.kind)).Vec(s.position).Num(s.yaw);
  for (const CityProp& p : props)
    w.Line("prop").Int(static_cast<int>(p.kind)).Vec(p.position).Num(p.yaw).Int(p.lit);
  return w.Take();
}

}  // namespace tc
