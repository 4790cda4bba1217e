#pragma once
// The drawable components that are enabled on active objects right now. Each component adds itself in
// OnEnable and leaves in OnDisable, so the renderer never walks the scene and a headless run pays one
// vector push per activation. Main thread only.
#include <cstdint>
#include <span>
#include <vector>

namespace tc {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

// A component's place in its list. Copies (Instantiate) start unlisted.
struct RegistrySlot {
  int index = -1;
  uint64_t order = 0;  // when it was listed: ties between cameras of equal depth go to the first enabled

  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

template <class T>
class RegistryList {
 public:
  void Add(T* item, RegistrySlot& slot) {
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(items_.size());
    slot.order = ++counter_;
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  // Swaps the last entry into the hole.
  void Remove(RegistrySlot& slot) {
    if (slot.index < 0) return;
    const auto i = static_cast<size_t>(slot.index);
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    slots_[i]->index = static_cast<int>(i);
    items_.pop_back();
    slots_.pop_back();
    slot.index = -1;
  }
  std::span<T* const> items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  std::vector<RegistrySlot*> slots_;
  uint64_t counter_ = 0;
};

struct RenderRegistry {
  RegistryList<MeshRenderer> meshRenderers;
  RegistryList<Camera> cameras;
  RegistryList<Light> lights;
  RegistryList<LineRenderer> lines;
  RegistryList<TrailRenderer> trails;
  RegistryList<ParticleSystem> particles;

  static RenderRegistry& Get();
};

}  // namespace tc
