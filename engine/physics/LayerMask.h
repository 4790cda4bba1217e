#pragma once
// Physics layers 0..31 by name. Names are project settings: they belong to the process, not to a world, and
// content sets them at start-up. A layer mask has bit n set for layer n.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tc {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;

  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a layer; an out-of-range layer is refused with an error line.
  static bool SetLayerName(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static uint32_t GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
};

}  // namespace tc
