/*
 * Turns a panel's JSON in the shared look into the plain form PanelLayout takes, then dresses the
 * widgets it built. Load adds the palette, replaces size names in the defaults and then down the
 * widget tree, and hands the rewritten text on. Prepare gathers the paths of widgets with a
 * "rounded" mark into Prepared on the way, because their objects exist only once the layout is
 * built. A bad name or mark is caught before PanelLayout runs, so that failure leaves no
 * half-built panel.
 */
#include "game/ui/LookPanel.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/MenuLook.h"

namespace tc {
namespace {

using json = nlohmann::json;

// error is filled exactly when a helper returns false; the two path sets are used after the layout
// is built.
struct Prepared {
  std::string error;
  std::set<std::string> rounded;  // widget paths
  std::set<std::string> square;   // buttons that asked for no rounded face
};

// A missing key or a value that is not a string counts as success and is left alone, so plain
// numbers pass through untouched.
bool ResolveSize(json& object, const char* key, const std::string& where, Prepared& out) {
  if (!object.contains(key) || !object[key].is_string()) return true;
  const std::string name = object[key].get<std::string>();
  const float* size = look::FindSize(name);
  if (!size) {
    out.error = where + ": " + key + ": no size named \"" + name + "\" in the type scale";
    return false;
  }
  object[key] = *size;
  return true;
}

// Walks parents before children and joins names with slashes, so a button ok inside box is box/ok,
// the form later given to Find. The first error stops the whole walk.
bool Prepare(json& widgets, const std::string& parentPath, const std::string& source, Prepared& out) {
  if (!widgets.is_array()) return true;  // the panel parser names the fault
  for (json& w : widgets) {
    if (!w.is_object()) continue;
    const std::string name = w.value("name", std::string());
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = source + ": widget " + path;
    if (!ResolveSize(w, "fontSize", where, out) || !ResolveSize(w, "labelSize", where, out)) return false;
    if (w.contains("rounded")) {
      if (!w["rounded"].is_boolean()) {
        out.error = where + ": rounded: expected true or false";
        return false;
      }
      (w["rounded"].get<bool>() ? out.rounded : out.square).insert(path);
      // Taken out once noted, so the mark does not reach PanelLayout.
      w.erase("rounded");
    }
    if (w.contains("children") && !Prepare(w["children"], path, source, out)) return false;
  }
  return true;
}

Vector2 CanvasSize(const RectTransform* rect) {
  // A stretched widget's size is its share of the 1280x720 reference; a sized one's is its own.
  const Vector2 span = rect->anchorMax - rect->anchorMin;
  // With anchors spanning half the width and a sizeDelta of -40, the width is 640 - 40 = 600. The
  // floor of 16 below keeps tiny or negative results usable as a face size.
  const Vector2 size = rect->sizeDelta + Vector2(1280 * span.x, 720 * span.y);
  return {std::max(size.x, 16.0f), std::max(size.y, 16.0f)};
}

void GiveFace(GameObject* object) {
  if (!object) return;
  auto* image = object->GetComponent<UiImage>();
  auto* rect = object->GetComponent<RectTransform>();
  if (image && rect) image->sprite = look::RoundedFace(CanvasSize(rect));
}

}  // namespace

LoadResult<PanelLayout> LookPanel::Load(std::string_view text, const std::string& source, Transform* parent) {
  json root = json::parse(text, nullptr, false);
  // Text that does not parse, or is no object, goes on unchanged so that PanelLayout reports the
  // error in its own words.
  if (root.is_discarded() || !root.is_object()) return PanelLayout::Load(text, source, parent);

  json colors = root.contains("colors") && root["colors"].is_object() ? root["colors"] : json::object();
  for (const look::NamedColor& c : look::kPalette) {
    if (!colors.contains(c.name)) colors[std::string(c.name)] = {c.rgba.x, c.rgba.y, c.rgba.z, c.rgba.w};
  }
  root["colors"] = colors;

  Prepared prepared;
  if (root.contains("defaults") && root["defaults"].is_object()) {
    // fields refers into root itself, so a resolved size lands in the text dumped below.
    for (auto& [type, fields] : root["defaults"].items()) {
      if (!fields.is_object()) continue;
      const std::string where = source + ": defaults " + type;
      if (!ResolveSize(fields, "fontSize", where, prepared) ||
          !ResolveSize(fields, "labelSize", where, prepared)) {
        return LoadResult<PanelLayout>::Failure(prepared.error);
      }
    }
  }
  if (root.contains("widgets") && !Prepare(root["widgets"], "", source, prepared)) {
    return LoadResult<PanelLayout>::Failure(prepared.error);
  }

  LoadResult<PanelLayout> layout = PanelLayout::Load(root.dump(), source, parent);
  if (!layout) return layout;
  for (Button* button : layout->buttons()) GiveFace(button->gameObject());
  for (const std::string& path : prepared.rounded) GiveFace(layout->Find(path));
  // Must follow the buttons loop, which gives every button a face; here those marked "rounded":
  // false lose it again.
  for (const std::string& path : prepared.square) {
    if (GameObject* object = layout->Find(path)) {
      if (auto* image = object->GetComponent<UiImage>()) image->sprite = nullptr;
    }
  }
  return layout;
}

}  // namespace tc
