#pragma once
// The touch layout as data: which button zones and sticks exist, in index order, where they sit and what
// they report. Game code shows and hides them by these indices.
//
//   {
//     "sortOrder": 5,                              canvas order of the controls (optional, 0)
//     "referenceResolution": [1280, 720],          (optional)
//     "look": {"anchorMin": [0.4, 0], "anchorMax": [1, 1], "sensitivity": 0.1,
//              "horizontal": "Mouse X", "vertical": "Mouse Y"},           (optional; no look area without)
//     "sticks": [{"name": "Move", "horizontal": "Horizontal", "vertical": "Vertical",
//                 "anchor": [0, 0], "position": [200, 200], "size": [300, 300],
//                 "radius": 90, "deadZone": 0.15, "floating": false, "shown": true}],
//     "zones": [{"name": "Fire", "button": "Fire1", "anchor": [1, 0], "position": [-150, 150],
//                "size": [120, 120], "label": "FIRE", "color": [1, 1, 1, 0.5], "round": true, "shown":
//                true}],
//     "buttons": ["Jump"], "axes": ["Steer"]        names driven only by code or the script (optional)
//   }
// Rectangles: "anchor" pins one point (or "anchorMin" and "anchorMax" stretch), "pivot" defaults to the
// centre, "position" (canvas units) places the pivot, "size" (canvas units) is added to the anchor box.
// Look units: axis units per canvas unit the finger moves (0.1 matches the desktop mouse axes at the
// reference resolution).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

struct TouchRectLayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};  // canvas units
  Vector2 size{0, 0};      // canvas units
};

struct TouchZoneLayout {
  std::string name;
  std::string button;
  std::string label;
  TouchRectLayout rect;
  Vector4 color{1, 1, 1, 0.5f};
  bool round = true;
  bool shown = true;
};

struct TouchStickLayout {
  std::string name;
  std::string horizontal = "Horizontal";
  std::string vertical = "Vertical";
  TouchRectLayout rect;
  float radius = 90;       // canvas units of knob travel for a full reading
  float deadZone = 0.15f;  // fraction of the radius that reads 0
  bool floating = false;
  Vector4 color{1, 1, 1, 0.4f};
  bool shown = true;
};

struct TouchLookLayout {
  bool present = false;
  TouchRectLayout rect{{0, 0}, {1, 1}};
  std::string horizontal = "Mouse X";
  std::string vertical = "Mouse Y";
  float sensitivity = 0.1f;  // axis units per canvas unit
};

struct TouchLayout {
  int sortOrder = 0;
  Vector2 referenceResolution{1280, 720};
  TouchLookLayout look;
  std::vector<TouchStickLayout> sticks;
  std::vector<TouchZoneLayout> zones;
  std::vector<std::string> buttons;
  std::vector<std::string> axes;

  // On the first problem: nullopt and error = "touch layout: <where>: <what>".
  static std::optional<TouchLayout> FromJson(const nlohmann::json& json, std::string& error);
  static std::optional<TouchLayout> Parse(std::string_view text, std::string& error);
};

}  // namespace tc
