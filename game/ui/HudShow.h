#pragma once
// Showing and filling the HUD's optional references: a reference left unset is skipped, as the HUD's
// rules allow for every optional part.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tc::hud {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline bool IsShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

inline void Show(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace tc::hud
