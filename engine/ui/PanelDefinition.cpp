/*
 * Turns JSON text into a checked tree of widget definitions, or into one error line. Parse builds
 * the JSON value and hands it to a Parser, which reads the colours and the defaults first because
 * the widgets draw on both. ReadList and ReadWidget then call each other down the children,
 * merging each widget with its type's defaults before its fields are read. The readers return
 * false on a problem, and that false travels straight up to Parse, which drops the half-filled
 * definition.
 */
#include "engine/ui/PanelDefinition.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace tc {
namespace {

using json = nlohmann::json;

// One row per widget type: its JSON name, its enum value and the extra fields it accepts. A new
// field needs its key here as well as a read in ReadWidget, otherwise it is rejected as not
// belonging to the type.
struct TypeInfo {
  const char* name;
  PanelWidgetType type;
  std::set<std::string_view> keys;  // beside the rectangle's and the common ones
};

const std::array<TypeInfo, 6>& Types() {
  static const std::array<TypeInfo, 6> types = {{
      {"group", PanelWidgetType::Group, {}},
      {"image", PanelWidgetType::Image, {"color", "raycast", "fill"}},
      {"text", PanelWidgetType::Text, {"text", "fontSize", "align", "bold", "wrap", "color", "raycast"}},
      {"button",
       PanelWidgetType::Button,
       {"color", "raycast", "label", "labelSize", "labelBold", "labelColor", "wrap"}},
      {"press", PanelWidgetType::Press, {"color", "raycast", "pressedValue"}},
      {"slider",
       PanelWidgetType::Slider,
       {"color", "min", "max", "value", "interactable", "disabledTint", "fillColor"}},
  }};
  return types;
}

// Accepted on every type. As "children" is among them, an image or a button can hold widgets just
// as a group can.
const std::set<std::string_view> kCommonKeys = {"type",      "name",    "anchor",  "anchorMin",
                                                "anchorMax", "stretch", "pivot",   "position",
                                                "size",      "shown",   "children"};

constexpr std::array<std::pair<const char*, TextAnchor>, 9> kAligns = {{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

// Reads one file; the first problem stops it and becomes the error line.
class Parser {
 public:
  explicit Parser(const std::string& source) : source_(source) {}

  // Unknown top-level keys are refused before anything is read, so a misspelt "color" section
  // gives "<source>: color: unknown field" instead of being skipped. Only "widgets" is required.
  bool ReadFile(const json& root, PanelDefinition& out) {
    if (!root.is_object()) return Fail("", "", "expected an object");
    for (const auto& [key, value] : root.items()) {
      if (key != "colors" && key != "defaults" && key != "widgets") return Fail("", key, "unknown field");
    }
    // The palette and the defaults must be complete before ReadList runs: Colour looks names up in
    // palette_, and ReadWidget copies from defaults_.
    if (root.contains("colors") && !ReadPalette(root["colors"])) return false;
    if (root.contains("defaults") && !ReadDefaults(root["defaults"])) return false;
    if (!root.contains("widgets")) return Fail("", "widgets", "missing");
    return ReadList(root["widgets"], "", "widgets", out.widgets);
  }

  const std::string& error() const { return error_; }

 private:
  // Keeps the first error only and returns false, so a reader can write "return Fail(...)". Empty
  // parts are left out: path "Main/Coins", key "size" and source "hud.json" give "hud.json: widget
  // Main/Coins: size: expected 2 numbers".
  bool Fail(const std::string& path, const std::string& key, const std::string& what) {
    if (!error_.empty()) return false;
    error_ = source_ + ": ";
    if (!path.empty()) error_ += "widget " + path + ": ";
    if (!key.empty()) error_ += key + ": ";
    error_ += what;
    return false;
  }

  bool ReadPalette(const json& colors) {
    if (!colors.is_object()) return Fail("", "colors", "expected an object of named colours");
    for (const auto& [name, value] : colors.items()) {
      Vector4 c;
      // Numbers writes four floats starting at c.x, so this relies on Vector4 holding its
      // components side by side.
      if (!Numbers(value, &c.x, 4) || !InUnit(c))
        return Fail("", "colors." + name, "expected 4 numbers in 0..1");
      palette_[name] = c;
    }
    return true;
  }

  // Checks only the shape of each entry. The fields inside are checked when a widget of that type
  // merges them, so a wrong default is reported under that widget's path, and one for a type that
  // no widget uses is not reported.
  bool ReadDefaults(const json& defaults) {
    if (!defaults.is_object()) return Fail("", "defaults", "expected an object per widget type");
    for (const auto& [type, fields] : defaults.items()) {
      if (!FindType(type)) return Fail("", "defaults." + type, "unknown widget type");
      if (!fields.is_object()) return Fail("", "defaults." + type, "expected an object");
      // Type and name identify a single widget. Defaulted children would be merged in again at
      // every level, so a group default holding a group would recurse without end.
      for (const char* own : {"type", "name", "children"}) {
        if (fields.contains(own)) return Fail("", "defaults." + type, std::string(own) + " cannot default");
      }
      defaults_[type] = fields;
    }
    return true;
  }

  static const TypeInfo* FindType(std::string_view name) {
    for (const TypeInfo& t : Types()) {
      if (name == t.name) return &t;
    }
    return nullptr;
  }

  // Reads the top-level list (empty parent) or one widget's children. Names need to be unique only
  // within this list, so "A/btn" and "B/btn" can both exist.
  bool ReadList(const json& list, const std::string& parent, const char* key,
                std::vector<PanelWidgetDefinition>& out) {
    if (!list.is_array()) return Fail(parent, key, "expected a list of widgets");
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
      const json& w = list[i];
      std::string path = parent.empty() ? "" : parent + "/";
      // The path is worked out before the widget is checked, so that errors can name it. A widget
      // without a usable name is shown by position: the third child of "Main" is
      // "Main/children[2]".
      if (w.is_object() && w.contains("name") && w["name"].is_string() &&
          !w["name"].get<std::string>().empty()) {
        path += w["name"].get<std::string>();
      } else {
        path += std::string(key) + "[" + std::to_string(i) + "]";
      }
      PanelWidgetDefinition widget;
      if (!ReadWidget(w, path, widget)) return false;
      // Comes after ReadWidget because that is what fills widget.name.
      if (!seen.insert(widget.name).second) return Fail(path, "name", "a sibling already has this name");
      out.push_back(std::move(widget));
    }
    return true;
  }

  // Type and name are looked for in the given object, not the merged one, since defaults cannot
  // hold them. All later reads use the merged object w.
  bool ReadWidget(const json& given, const std::string& path, PanelWidgetDefinition& out) {
    if (!given.is_object()) return Fail(path, "", "expected an object");
    if (!given.contains("type") || !given["type"].is_string()) return Fail(path, "type", "missing");
    const TypeInfo* type = FindType(given["type"].get<std::string>());
    if (!type) return Fail(path, "type", "unknown widget type \"" + given["type"].get<std::string>() + "\"");
    if (!given.contains("name") || !given["name"].is_string() || given["name"].get<std::string>().empty()) {
      return Fail(path, "name", "expected a non-empty name");
    }
    json w = json::object();
    if (auto d = defaults_.find(type->name); d != defaults_.end()) w = d->second;
    // A widget that places itself another way drops the default's way, rather than giving two.
    if (given.contains("anchor") || given.contains("anchorMin") || given.contains("anchorMax") ||
        given.contains("stretch")) {
      // All four go together, so a default's anchorMin cannot pair up with a widget's own
      // anchorMax. A widget giving only anchorMax gets the built-in anchorMin of 0.5, 0.5.
      for (const char* way : {"anchor", "anchorMin", "anchorMax", "stretch"}) w.erase(way);
    }
    // Fields are replaced whole: a widget's own "position" array overwrites the default's, with no
    // merging inside it.
    for (const auto& [key, value] : given.items()) w[key] = value;
    // Run on the merged object, so it covers fields from the defaults as well. It also lets the
    // reads below try keys of other types: those are known to be absent and leave the built-in
    // values.
    for (const auto& [key, value] : w.items()) {
      if (!kCommonKeys.contains(key) && !type->keys.contains(key)) {
        return Fail(path, key, std::string("not a field of ") + type->name + " widgets");
      }
    }
    out.type = type->type;
    out.name = w["name"].get<std::string>();
    if (!ReadRect(w, path, out)) return false;
    if (!Bool(w, path, "shown", out.shown)) return false;
    if (!Colour(w, path, "color", out.color)) return false;
    if (w.contains("raycast")) {
      // Read through a local so that out.raycast stays unset when the key is absent, which tells
      // the builder to keep the graphic's own setting. "fill" and "value" work the same way.
      bool r = true;
      if (!Bool(w, path, "raycast", r)) return false;
      out.raycast = r;
    }
    if (w.contains("fill")) {
      float f = 1;
      if (!Number(w, path, "fill", f, 0, 1)) return false;
      out.fill = f;
    }
    // A button's label shares the text, fontSize and bold members with text widgets; only the JSON
    // key differs.
    if (!String(w, path, out.type == PanelWidgetType::Button ? "label" : "text", out.text)) return false;
    if (!Number(w, path, out.type == PanelWidgetType::Button ? "labelSize" : "fontSize", out.fontSize, 1,
                1000))
      return false;
    if (!Bool(w, path, out.type == PanelWidgetType::Button ? "labelBold" : "bold", out.bold)) return false;
    if (!Bool(w, path, "wrap", out.wrap)) return false;
    if (!Colour(w, path, "labelColor", out.labelColor)) return false;
    if (w.contains("align")) {
      const json& a = w["align"];
      bool found = false;
      for (const auto& [name, anchor] : kAligns) {
        if (a.is_string() && a.get<std::string>() == name) {
          out.align = anchor;
          found = true;
        }
      }
      if (!found) return Fail(path, "align", "expected UpperLeft, MiddleCenter, LowerRight or the like");
    }
    if (!Number(w, path, "pressedValue", out.pressedValue, -1e6f, 1e6f)) return false;
    if (!Number(w, path, "min", out.minValue, -1e6f, 1e6f) ||
        !Number(w, path, "max", out.maxValue, -1e6f, 1e6f))
      return false;
    // Compared after both reads, so a lone "min" of 1 fails against the built-in max of 1. Types
    // without these fields pass with 0 and 1.
    if (out.minValue >= out.maxValue) return Fail(path, "max", "must be above min");
    // Needs the final min and max as its bounds: with 10 and 20, a value of 5 is out of range.
    if (w.contains("value")) {
      float v = 0;
      if (!Number(w, path, "value", v, out.minValue, out.maxValue)) return false;
      out.value = v;
    }
    if (!Bool(w, path, "interactable", out.interactable)) return false;
    if (!Colour(w, path, "disabledTint", out.disabledTint) || !Colour(w, path, "fillColor", out.fillColor))
      return false;
    // Children come last, once this widget's own fields have passed; path becomes the prefix of
    // theirs.
    if (w.contains("children")) return ReadList(w["children"], path, "children", out.children);
    return true;
  }

  // Fills anchors, pivot, position and size. The anchors must be settled first, because the pivot
  // may copy them and the size depends on whether the widget is stretched.
  bool ReadRect(const json& w, const std::string& path, PanelWidgetDefinition& out) {
    // anchorMin and anchorMax count as one way together, so giving both is fine while "anchor"
    // beside either makes two. With no way given, the anchors stay at the centre.
    const int ways = static_cast<int>(w.contains("anchor")) + static_cast<int>(w.contains("stretch")) +
                     static_cast<int>(w.contains("anchorMin") || w.contains("anchorMax"));
    if (ways > 1) return Fail(path, "anchor", "give one of anchor, anchorMin/anchorMax or stretch");
    if (w.contains("anchor")) {
      if (!Vec2(w, path, "anchor", out.anchorMin)) return false;
      out.anchorMax = out.anchorMin;
    } else if (w.contains("stretch")) {
      out.anchorMin = {0, 0};
      out.anchorMax = {1, 1};
      Vector4 insets{0, 0, 0, 0};
      const json& s = w["stretch"];
      // True keeps the zero insets. False is not an array, so it falls to the next branch and is
      // an error.
      if (s.is_boolean() && s.get<bool>()) {
      } else if (!Numbers(s, &insets.x, 4)) {
        return Fail(path, "stretch", "expected true or 4 insets [left, bottom, right, top]");
      }
      // Having insets at all is what marks the widget as stretched, both for the size check below
      // and for the builder.
      out.insets = insets;
    } else if (!Vec2(w, path, "anchorMin", out.anchorMin) || !Vec2(w, path, "anchorMax", out.anchorMax)) {
      return false;
    }
    for (int i = 0; i < 2; ++i) {
      // Checking min against 0, max against 1 and min against max bounds all the values. A lone
      // anchorMin of [0.6, 0] fails, since anchorMax is still 0.5.
      if (out.anchorMin[i] < 0 || out.anchorMax[i] > 1 || out.anchorMin[i] > out.anchorMax[i]) {
        return Fail(path, "anchor", "anchors must lie in 0..1 with min <= max");
      }
    }
    if (w.contains("pivot") && w["pivot"].is_string()) {
      if (w["pivot"].get<std::string>() != "anchor")
        return Fail(path, "pivot", "expected [x, y] or \"anchor\"");
      // A spanning box has no single point to copy. A default pivot of "anchor" therefore fails on
      // a stretched widget unless that widget gives its own pivot.
      if (out.anchorMin != out.anchorMax) return Fail(path, "pivot", "\"anchor\" needs one pinned anchor");
      out.pivot = out.anchorMin;
    } else if (!Vec2(w, path, "pivot", out.pivot)) {
      return false;
    }
    if (!Vec2(w, path, "position", out.position)) return false;
    if (w.contains("size")) {
      // The size may also come from the defaults, so a type with a default size cannot have
      // stretched widgets.
      if (out.insets) return Fail(path, "size", "a stretched widget takes its size from the parent");
      Vector2 size;
      if (!Vec2(w, path, "size", size)) return false;
      out.size = size;
    }
    return true;
  }

  // Requires exactly n numbers. On failure the first slots may already be written; each caller
  // then fails the parse, so they are not used.
  static bool Numbers(const json& v, float* out, int n) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
      if (!v[static_cast<size_t>(i)].is_number()) return false;
      out[i] = v[static_cast<size_t>(i)].get<float>();
    }
    return true;
  }
  static bool InUnit(const Vector4& c) {
    for (int i = 0; i < 4; ++i) {
      if (c[i] < 0 || c[i] > 1) return false;
    }
    return true;
  }
  // Like the four readers after it, treats an absent key as success and leaves out untouched, so
  // the built-in value stands.
  bool Vec2(const json& w, const std::string& path, const char* key, Vector2& out) {
    if (!w.contains(key)) return true;
    if (!Numbers(w[key], &out.x, 2)) return Fail(path, key, "expected 2 numbers");
    return true;
  }
  bool Number(const json& w, const std::string& path, const char* key, float& out, float lo, float hi) {
    if (!w.contains(key)) return true;
    if (!w[key].is_number()) return Fail(path, key, "expected a number");
    const float v = w[key].get<float>();
    // Both bounds are inclusive, and the negated form also turns away a NaN.
    if (!(v >= lo && v <= hi)) return Fail(path, key, "out of range");
    out = v;
    return true;
  }
  bool Bool(const json& w, const std::string& path, const char* key, bool& out) {
    if (!w.contains(key)) return true;
    if (!w[key].is_boolean()) return Fail(path, key, "expected true or false");
    out = w[key].get<bool>();
    return true;
  }
  // A string, or a list of lines joined with newlines (long texts stay readable in the file).
  bool String(const json& w, const std::string& path, const char* key, std::string& out) {
    if (!w.contains(key)) return true;
    const json& v = w[key];
    if (v.is_string()) {
      out = v.get<std::string>();
      return true;
    }
    if (!v.is_array()) return Fail(path, key, "expected a string or a list of lines");
    // Starts from nothing, so the lines replace what out held. ["a", "b"] becomes "a", a newline
    // and "b"; an empty list gives an empty string.
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string()) return Fail(path, key, "expected a string or a list of lines");
      out += (i > 0 ? "\n" : "") + v[i].get<std::string>();
    }
    return true;
  }
  bool Colour(const json& w, const std::string& path, const char* key, std::optional<Vector4>& out) {
    if (!w.contains(key)) return true;
    const json& v = w[key];
    if (v.is_string()) {
      // A string is always a palette name. The colour is copied into the widget, so the definition
      // does not need the palette afterwards.
      auto named = palette_.find(v.get<std::string>());
      if (named == palette_.end()) return Fail(path, key, "no colour named \"" + v.get<std::string>() + "\"");
      out = named->second;
      return true;
    }
    Vector4 c;
    if (!Numbers(v, &c.x, 4) || !InUnit(c))
      return Fail(path, key, "expected 4 numbers in 0..1 or a colour name");
    out = c;
    return true;
  }

  // A reference, so the string given to the constructor must outlive the Parser.
  const std::string& source_;
  std::string error_;
  std::map<std::string, Vector4, std::less<>> palette_;
  // Raw JSON fields by type name, copied afresh for each widget that merges them.
  std::map<std::string, json, std::less<>> defaults_;
};

}  // namespace

// A syntax error is caught here and reported by byte position, as there is no widget path yet.
// Later problems come from the Parser with their path.
LoadResult<PanelDefinition> PanelDefinition::Parse(std::string_view text, const std::string& source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    return LoadResult<PanelDefinition>::Failure(source + ": not valid JSON (at byte " +
                                                std::to_string(e.byte) + ")");
  }
  PanelDefinition definition;
  definition.source = source;
  Parser parser(source);
  if (!parser.ReadFile(root, definition)) return LoadResult<PanelDefinition>::Failure(parser.error());
  return definition;
}

}  // namespace tc
