#pragma once
// Builds a PanelDefinition (a panel laid out as data) into UI objects with UiFactory, in the order the data
// gives, and finds them again by name for the code that binds them. The engine knows no game names: the
// game's prefab asks for the widgets it needs, and a missing or mistyped one becomes one error line naming
// the file and the widget.
//
// Lookup: a path from a top-level widget ("PausePannel/Card/btnResume"), or a bare name when no other
// widget of the file carries it. The pointers stay valid while the built objects live; hold Refs beyond.
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LoadResult.h"
#include "engine/ui/PanelDefinition.h"

namespace tc {

class Button;
class Transform;

class PanelLayout {
 public:
  // Builds every widget of the definition under parent (a canvas or a widget of one).
  static PanelLayout Build(const PanelDefinition& definition, Transform* parent);
  // Parses and builds; bad data builds nothing.
  static LoadResult<PanelLayout> Load(std::string_view text, const std::string& source, Transform* parent);

  const std::string& source() const { return source_; }
  // Null when no widget has that path or that name is carried by several widgets.
  GameObject* Find(std::string_view path) const;
  // The widget's component T (or the object itself for GameObject); on a miss, null and the first miss is
  // kept in bindError() as "<source>: widget <path>: <why>".
  template <class T>
  T* Bind(std::string_view path) {
    GameObject* object = Find(path);
    if (!object) {
      Miss(path, names_.contains(path) && names_.at(std::string(path)) > 1 ? "several widgets have this name"
                                                                           : "no such widget");
      return nullptr;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      return object;
    } else {
      T* component = object->GetComponent<T>();
      if (!component) Miss(path, "is a " + KindOf(object) + ", not the kind of widget the code binds");
      return component;
    }
  }
  const std::string& bindError() const { return bindError_; }

  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every button, in the order of the data.
  const std::vector<Button*>& buttons() const { return buttons_; }
  // The path of every widget, in the order of the data.
  const std::vector<std::string>& paths() const { return order_; }

 private:
  void Add(const PanelWidgetDefinition& widget, Transform* parent, const std::string& parentPath);
  void Miss(std::string_view path, const std::string& why);
  std::string KindOf(const GameObject* object) const;

  std::string source_;
  std::vector<GameObject*> roots_;
  std::vector<Button*> buttons_;
  std::vector<std::string> order_;
  std::map<std::string, GameObject*, std::less<>> byPath_;
  std::map<std::string, GameObject*, std::less<>> byName_;
  std::map<std::string, int, std::less<>> names_;  // how many widgets carry each name
  std::map<const GameObject*, PanelWidgetType> kinds_;
  std::string bindError_;
};

}  // namespace tc
