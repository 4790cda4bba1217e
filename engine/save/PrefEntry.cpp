/*
 * Turns a store type into its name; a value outside the three enumerators ends as "integer".
 */
#include "engine/save/PrefEntry.h"

namespace tc {

std::string_view PrefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Integer:
      return "integer";
    case PrefType::Real:
      return "real";
    case PrefType::Text:
      return "text";
  }
  return "integer";
}

}  // namespace tc
