/*
 * Turns JSON into a checked TouchLayout, or into one error line that names the offending field.
 * FromJson makes a Reader for the root and for each nested object, and they all share the caller's
 * error string. That string is also the state: once it is non-empty, further reads do nothing and
 * the result is dropped. Fields that are absent keep the defaults of the layout structs.
 */
#include "kits/touch/TouchLayout.h"

#include <nlohmann/json.hpp>

namespace tc {
namespace {

using json = nlohmann::json;

// Reads fields of one object; the first failure sets error and every later read is skipped.
class Reader {
 public:
  Reader(const json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {
    if (error_.empty() && !object_.is_object()) Fail("", "expected an object");
  }
  bool ok() const { return error_.empty(); }
  bool Has(const char* key) const { return ok() && object_.contains(key); }

  // An empty string is refused even for an optional field; leaving the key out is the way to keep
  // the default.
  void String(const char* key, std::string& out, bool required = false) {
    if (!Present(key, required)) return;
    if (!object_[key].is_string() || object_[key].get<std::string>().empty()) {
      return Fail(key, "expected a non-empty string");
    }
    out = object_[key].get<std::string>();
  }
  void Number(const char* key, float& out, float lo, float hi) {
    if (!Present(key, false)) return;
    if (!object_[key].is_number()) return Fail(key, "expected a number");
    const float v = object_[key].get<float>();
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(v >= lo && v <= hi)) return Fail(key, "must lie in " + Range(lo, hi));
    out = v;
  }
  void Int(const char* key, int& out) {
    if (!Present(key, false)) return;
    // A value written as 1.0 is a floating-point number to the JSON library and is refused.
    if (!object_[key].is_number_integer()) return Fail(key, "expected a whole number");
    out = object_[key].get<int>();
  }
  void Bool(const char* key, bool& out) {
    if (!Present(key, false)) return;
    if (!object_[key].is_boolean()) return Fail(key, "expected true or false");
    out = object_[key].get<bool>();
  }
  // Passes the address of the first component, so it relies on the components lying next to each
  // other in memory.
  void Vec2(const char* key, Vector2& out) { Numbers(key, &out.x, 2); }
  void Color(const char* key, Vector4& out) {
    Numbers(key, &out.x, 4);
    // Has(key) limits the range check to a colour the layout gives.
    for (int i = 0; ok() && Has(key) && i < 4; ++i) {
      if (out[i] < 0 || out[i] > 1) return Fail(key, "colour channels must lie in 0..1");
    }
  }
  void Names(const char* key, std::vector<std::string>& out) {
    if (!Present(key, false)) return;
    if (!object_[key].is_array()) return Fail(key, "expected a list of names");
    for (const json& n : object_[key]) {
      if (!n.is_string() || n.get<std::string>().empty())
        return Fail(key, "expected a list of non-empty names");
      out.push_back(n.get<std::string>());
    }
  }
  void Rect(TouchRectLayout& out, bool needsSize) {
    // "anchor" pins both corners to one point and takes precedence: anchorMin and anchorMax are
    // then not read.
    if (Has("anchor")) {
      Vec2("anchor", out.anchorMin);
      out.anchorMax = out.anchorMin;
    } else {
      Vec2("anchorMin", out.anchorMin);
      Vec2("anchorMax", out.anchorMax);
    }
    Vec2("pivot", out.pivot);
    Vec2("position", out.position);
    Vec2("size", out.size);
    if (!ok()) return;
    for (int i = 0; i < 2; ++i) {
      // Checking the low end of min, the high end of max and their order is enough to keep both
      // within 0..1.
      if (out.anchorMin[i] < 0 || out.anchorMax[i] > 1 || out.anchorMin[i] > out.anchorMax[i]) {
        return Fail("anchor", "anchors must lie in 0..1 with min <= max");
      }
    }
    // With equal anchors the size alone gives the extent, so it must be positive. With a stretched
    // rectangle it is an addition to the anchored span and may be zero or negative.
    if (needsSize && out.anchorMin == out.anchorMax && (out.size.x <= 0 || out.size.y <= 0)) {
      Fail("size", "a pinned rectangle needs a positive size");
    }
  }
  void Fail(const std::string& key, const std::string& what) {
    // Keeps the first error, which later failures must not overwrite.
    if (!error_.empty()) return;
    // For where_ "zones[2]" and key "button" the text becomes "touch layout: zones[2].button:
    // missing". At the root with no key, the path is left out.
    std::string path = where_;
    if (!key.empty()) path += (path.empty() ? "" : ".") + key;
    error_ = "touch layout: " + (path.empty() ? "" : path + ": ") + what;
  }

 private:
  // The readers index object_ only after this returns true, because indexing a const JSON object
  // with an absent key is not allowed.
  bool Present(const char* key, bool required) {
    if (!ok()) return false;
    if (object_.contains(key)) return true;
    if (required) Fail(key, "missing");
    return false;
  }
  void Numbers(const char* key, float* out, int n) {
    if (!Present(key, false)) return;
    const json& v = object_[key];
    if (!v.is_array() || static_cast<int>(v.size()) != n)
      return Fail(key, "expected " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) {
      if (!v[static_cast<size_t>(i)].is_number())
        return Fail(key, "expected " + std::to_string(n) + " numbers");
      // Elements before a bad one are already stored, which does no harm because the error
      // discards the whole layout.
      out[i] = v[static_cast<size_t>(i)].get<float>();
    }
  }
  // Trims the six decimals of to_string: 0.95 prints as "0.950000" and becomes "0.95", while 0
  // becomes "0". The decimal point stops the loop, so 1000000 keeps its own zeros.
  static std::string Range(float lo, float hi) {
    auto text = [](float f) {
      std::string s = std::to_string(f);
      while (s.size() > 1 && s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
      return s;
    };
    return text(lo) + ".." + text(hi);
  }

  const json& object_;
  std::string where_;
  std::string& error_;
};

constexpr float kHuge = 1e6f;

}  // namespace

std::optional<TouchLayout> TouchLayout::FromJson(const json& root, std::string& error) {
  // Needed because an old message left in the string would make every Reader skip its work.
  error.clear();
  TouchLayout layout;
  Reader top(root, "", error);
  top.Int("sortOrder", layout.sortOrder);
  top.Vec2("referenceResolution", layout.referenceResolution);
  if (top.ok() && (layout.referenceResolution.x <= 0 || layout.referenceResolution.y <= 0)) {
    top.Fail("referenceResolution", "both sides must be positive");
  }
  top.Names("buttons", layout.buttons);
  top.Names("axes", layout.axes);
  if (top.Has("look")) {
    Reader look(root["look"], "look", error);
    layout.look.present = true;
    look.Rect(layout.look.rect, false);
    look.String("horizontal", layout.look.horizontal);
    look.String("vertical", layout.look.vertical);
    look.Number("sensitivity", layout.look.sensitivity, 0, kHuge);
  }
  // Both lists are checked before either is walked, since the loops below take their size and
  // index them by number.
  for (const char* list : {"sticks", "zones"}) {
    if (top.Has(list) && !root[list].is_array()) top.Fail(list, "expected a list");
  }
  if (top.Has("sticks")) {
    // Testing error here stops at the first bad entry. That entry is still appended, but the check
    // at the end returns nothing.
    for (size_t i = 0; i < root["sticks"].size() && error.empty(); ++i) {
      TouchStickLayout stick;
      Reader r(root["sticks"][i], "sticks[" + std::to_string(i) + "]", error);
      r.String("name", stick.name);
      r.String("horizontal", stick.horizontal);
      r.String("vertical", stick.vertical);
      r.Rect(stick.rect, true);
      r.Number("radius", stick.radius, 1e-3f, kHuge);
      r.Number("deadZone", stick.deadZone, 0, 0.95f);
      r.Bool("floating", stick.floating);
      r.Color("color", stick.color);
      r.Bool("shown", stick.shown);
      // An unnamed stick is named by its position, so the first becomes "Stick0"; an unnamed zone
      // takes its button's name.
      if (stick.name.empty()) stick.name = "Stick" + std::to_string(i);
      layout.sticks.push_back(std::move(stick));
    }
  }
  if (top.Has("zones")) {
    for (size_t i = 0; i < root["zones"].size() && error.empty(); ++i) {
      TouchZoneLayout zone;
      Reader r(root["zones"][i], "zones[" + std::to_string(i) + "]", error);
      r.String("button", zone.button, true);
      r.String("name", zone.name);
      // Read by hand because String refuses empty text, while an empty label is valid and means
      // that no text is drawn.
      if (r.Has("label") && root["zones"][i]["label"].is_string()) {
        zone.label = root["zones"][i]["label"].get<std::string>();
      } else if (r.Has("label")) {
        r.Fail("label", "expected a string");
      }
      r.Rect(zone.rect, true);
      r.Color("color", zone.color);
      r.Bool("round", zone.round);
      r.Bool("shown", zone.shown);
      if (zone.name.empty()) zone.name = zone.button;
      layout.zones.push_back(std::move(zone));
    }
  }
  if (!error.empty()) return std::nullopt;
  return layout;
}

std::optional<TouchLayout> TouchLayout::Parse(std::string_view text, std::string& error) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    error = "touch layout: not valid JSON (at byte " + std::to_string(e.byte) + ")";
    return std::nullopt;
  }
  return FromJson(root, error);
}

}  // namespace tc
