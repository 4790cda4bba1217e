#pragma once
// Finds the GPU copy of a CPU resource (a mesh, a picture) that is shared through std::shared_ptr. The
// resource carries a handle naming its slot here; the slot remembers which resource it belongs to (by its
// shared_ptr's control block), so a handle copied along with a struct or left from another renderer never
// reaches the wrong copy. Sweep frees the slots of resources that are gone.
#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

template <class Resource, class Payload>
class GpuSlots {
 public:
  struct Slot {
    std::weak_ptr<const Resource> owner;
    Payload payload{};
    uint64_t version = 0;  // the resource's version the payload holds; 0 before the first upload
    bool used = false;
  };

  GpuSlots() : id_(NextId()) {}

  // The slot of resource, claimed now if it has none (handle is the resource's field, rewritten then).
  Slot& Find(const std::shared_ptr<const Resource>& resource, uintptr_t& handle) {
    const uint64_t h = handle;
    if ((h >> 32) == id_) {
      const size_t index = static_cast<size_t>(h & 0xffffffffu) - 1;
      if (index < slots_.size() && slots_[index].used && SameOwner(slots_[index].owner, resource)) {
        return slots_[index];
      }
    }
    size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = slots_.size();
      slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.owner = resource;
    s.version = 0;
    s.used = true;
    handle = static_cast<uintptr_t>((id_ << 32) | (index + 1));
    return s;
  }

  // Calls release(payload) for every slot whose resource is gone and frees the slot.
  template <class Release>
  void Sweep(Release&& release) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      Slot& s = slots_[i];
      if (!s.used || !s.owner.expired()) continue;
      release(s.payload);
      s = Slot();
      free_.push_back(i);
    }
  }

  template <class Release>
  void ReleaseAll(Release&& release) {
    for (Slot& s : slots_) {
      if (s.used) release(s.payload);
    }
    slots_.clear();
    free_.clear();
  }

  size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  static bool SameOwner(const std::weak_ptr<const Resource>& a, const std::shared_ptr<const Resource>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
  }
  static uint64_t NextId() {
    static uint64_t next = 0;
    return ++next & 0xffffffffu;
  }

  uint64_t id_;
  std::vector<Slot> slots_;
  std::vector<size_t> free_;
};

}  // namespace tc
