/*
 * Turns JSON text into a checked set of city settings, starting from the defaults and overwriting
 * only the keys that are present. The Read overloads, chosen by the type of the target field,
 * check type and range and throw BadValue on the first problem; Parse catches that, logs it and
 * returns nothing, so a half-filled result never gets out. Single values are read first, then the
 * one-way streets, which need the block counts, and last come the rules that tie several values
 * together.
 */
#include "content/city/CityParams.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/ContentData.h"
#include "engine/core/Log.h"

namespace tc {
namespace {

using nlohmann::json;

// %g drops trailing zeros, so a limit reads as 0.05 in the error line rather than 0.050000.
std::string Text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

// Thrown inside Parse with the text of its one error line.
struct BadValue : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An absent key leaves out at its default. out is written only after every check has passed.
void Read(const json& in, const char* key, float& out, float min, float max) {
  if (!in.contains(key)) return;
  const json& v = in[key];
  if (!v.is_number()) throw BadValue(std::string("'") + key + "' must be a number");
  const float f = v.get<float>();
  // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
  if (!(f >= min && f <= max)) {
    throw BadValue(std::string("'") + key + "' = " + v.dump() + " is outside " + Text(min) + ".." +
                   Text(max));
  }
  out = f;
}

void Read(const json& in, const char* key, int& out, int min, int max) {
  if (!in.contains(key)) return;
  const json& v = in[key];
  // A number with a decimal point counts as a float even when its fraction is zero, so 8.0 is
  // refused where 8 is accepted.
  if (!v.is_number_integer()) throw BadValue(std::string("'") + key + "' must be a whole number");
  const int i = v.get<int>();
  if (i < min || i > max) {
    throw BadValue(std::string("'") + key + "' = " + v.dump() + " is outside " + std::to_string(min) + ".." +
                   std::to_string(max));
  }
  out = i;
}

void Read(const json& in, const char* key, CityHeightRange& out, float min, float max) {
  if (!in.contains(key)) return;
  const json& v = in[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    throw BadValue(std::string("'") + key + "' must be [min, max] in metres");
  }
  const float lo = v[0].get<float>(), hi = v[1].get<float>();
  // With lo <= hi, testing lo against the lower limit and hi against the upper one covers both
  // ends. Equal ends are allowed and give a fixed height.
  if (!(lo >= min && hi <= max && lo <= hi)) {
    throw BadValue(std::string("'") + key + "' = " + v.dump() + " must rise within " + Text(min) + ".." +
                   Text(max));
  }
  out = {lo, hi};
}

// Must run after blocksX and blocksZ have been read, because they limit which lines exist.
void ReadOneWays(const json& in, CityParams& p) {
  if (!in.contains("oneWayStreets")) return;
  const json& list = in["oneWayStreets"];
  if (!list.is_array()) throw BadValue("'oneWayStreets' must be a list");
  // A list in the file replaces the one already in p rather than adding to it.
  p.oneWayStreets.clear();
  for (const json& entry : list) {
    if (!entry.is_object() || !entry.contains("axis") || !entry["axis"].is_string() ||
        !entry.contains("line")) {
      throw BadValue("each of 'oneWayStreets' needs \"axis\" (\"x\" or \"z\") and \"line\"");
    }
    CityOneWayStreet street;
    const std::string axis = entry["axis"].get<std::string>();
    if (axis != "x" && axis != "z") throw BadValue("one-way street axis '" + axis + "' is neither x nor z");
    street.axis = axis[0];
    const int blocks = street.axis == 'x' ? p.blocksZ : p.blocksX;
    Read(entry, "line", street.line, 1, blocks - 1);
    // direction may be left out and is then +1. The range check lets 0 through, so it is refused
    // separately below.
    Read(entry, "direction", street.direction, -1, 1);
    if (street.direction == 0) throw BadValue("one-way street direction must be 1 or -1");
    for (const CityOneWayStreet& other : p.oneWayStreets) {
      // Both axis and line must match: x 3 and z 3 are different streets that cross. Two entries
      // for one line are refused even if their directions agree.
      if (other.axis == street.axis && other.line == street.line) {
        throw BadValue("one-way street " + axis + " " + std::to_string(street.line) + " is listed twice");
      }
    }
    p.oneWayStreets.push_back(street);
  }
}

}  // namespace

// Keys that are not read here are ignored, so a misspelt one silently leaves its default in place.
std::optional<CityParams> CityParams::Parse(std::string_view text, std::string_view source) {
  CityParams p;
  try {
    const json in = json::parse(text);
    if (!in.is_object()) throw BadValue("the file must hold one JSON object");
    Read(in, "blocksX", p.blocksX, 2, 16);
    Read(in, "blocksZ", p.blocksZ, 3, 16);
    Read(in, "blockSize", p.blockSize, 30.0f, 120.0f);
    Read(in, "twoWayRoadWidth", p.twoWayRoadWidth, 10.0f, 30.0f);
    Read(in, "oneWayRoadWidth", p.oneWayRoadWidth, 6.0f, 20.0f);
    Read(in, "parkingWidth", p.parkingWidth, 2.0f, 4.0f);
    Read(in, "sidewalkWidth", p.sidewalkWidth, 1.5f, 8.0f);
    Read(in, "kerbHeight", p.kerbHeight, 0.05f, 0.3f);
    Read(in, "margin", p.margin, 5.0f, 100.0f);
    Read(in, "lowHeight", p.lowHeight, 2.5f, 8.0f);
    Read(in, "midHeight", p.midHeight, 6.0f, 60.0f);
    Read(in, "tallHeight", p.tallHeight, 20.0f, 130.0f);
    Read(in, "lowShare", p.lowShare, 0.0f, 1.0f);
    Read(in, "tallShare", p.tallShare, 0.0f, 1.0f);
    Read(in, "parkShare", p.parkShare, 0.0f, 0.5f);
    Read(in, "pondDepth", p.pondDepth, 0.2f, 1.2f);
    Read(in, "poolDepth", p.poolDepth, 2.0f, 10.0f);
    Read(in, "harbourWidth", p.harbourWidth, 20.0f, 200.0f);
    Read(in, "harbourDepth", p.harbourDepth, 2.0f, 30.0f);
    Read(in, "harbourWaterLevel", p.harbourWaterLevel, -5.0f, -0.3f);
    Read(in, "pierLength", p.pierLength, 10.0f, 100.0f);
    Read(in, "flightCeiling", p.flightCeiling, 60.0f, 500.0f);
    Read(in, "wayPointSpacing", p.wayPointSpacing, 8.0f, 25.0f);
    Read(in, "trafficTime", p.trafficTime, 2.0f, 60.0f);
    Read(in, "pointLights", p.pointLights, 0, 8);
    Read(in, "coins", p.coins, 0, 500);
    Read(in, "moneyBags", p.moneyBags, 0, 200);
    Read(in, "healthBags", p.healthBags, 0, 200);
    Read(in, "parkedCars", p.parkedCars, 0, 300);
    Read(in, "chunkSize", p.chunkSize, 30.0f, 1000.0f);
    ReadOneWays(in, p);
    // These checks wait until everything is read because either side may be a default: a file that
    // only sets lowShare to 0.7 is refused, as the default tallShare of 0.35 brings the sum to
    // 1.05.
    if (p.lowShare + p.tallShare > 1.0f) throw BadValue("'lowShare' and 'tallShare' add up to more than 1");
    if (p.tallHeight.max >= p.flightCeiling - 10.0f) {
      throw BadValue("'tallHeight' must stay 10 m below 'flightCeiling'");
    }
    // Two strips and two lanes share the width. The defaults give 14 - 2 * 2.5 = 9 m, or 4.5 m per
    // lane.
    if (p.parkingWidth * 2.0f > p.twoWayRoadWidth - 6.0f) {
      throw BadValue("'parkingWidth' leaves less than 3 m per lane of a two-way road");
    }
  } catch (const json::exception& e) {
    // Covers text that does not parse as well as failed conversions; rule violations arrive as
    // BadValue below.
    Log::Error(source, ": not valid JSON (", e.what(), ")");
    return std::nullopt;
  } catch (const BadValue& e) {
    Log::Error(source, ": ", e.what());
    return std::nullopt;
  }
  return p;
}

// If the file can't be read the result is empty and Parse is not run. The path is passed along so
// that an error line names the file.
std::optional<CityParams> CityParams::Load() {
  const std::optional<std::string> text = ContentData::Read("city.json");
  if (!text) return std::nullopt;
  return Parse(*text, ContentData::Directory() + "/city.json");
}

}  // namespace tc
