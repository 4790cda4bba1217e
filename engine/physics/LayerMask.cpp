/*
 * Keeps one process-wide table of 32 layer names that the setter and the lookups share, and
 * answers name lookups by a linear search from layer 0 upward.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace tc {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  // Built on the first call, so names can be used even while other globals are still being
  // initialised.
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("physics: layer ", layer, " is outside 0..31; its name '", name, "' was not set");
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives layer -1, which Of turns into 0, so it leaves the mask as it was.
  for (std::string_view n : names) mask |= Of(NameToLayer(n));
  return mask;
}

}  // namespace tc
