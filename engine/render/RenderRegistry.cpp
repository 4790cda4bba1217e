/*
 * Builds the process's one registry on first use, then hands it out.
 */
#include "engine/render/RenderRegistry.h"

namespace tc {

RenderRegistry& RenderRegistry::Get() {
  static RenderRegistry registry;
  return registry;
}

}  // namespace tc
