#pragma once
// Picks the graphics quality from the machine's memory when it is created: level 0 up to 1500 MB, 1 up to
// 2048 MB, 2 above, applied with the expensive changes (shadow map, resolution) allowed.
#include "engine/core/Behaviour.h"

namespace tc {

class SystemMemoryManager : public Behaviour {
  TC_COMPONENT(SystemMemoryManager)

 public:
  static constexpr int kLowMemory = 1500;     // MB: at most this gives level 0
  static constexpr int kMediumMemory = 2048;  // MB: at most this gives level 1

  // Where the memory size (MB) is read from; the machine's own unless a test puts in another.
  using MemoryReader = int (*)();
  static MemoryReader readSystemMemory;

  static int QualityFor(int systemMemoryMegabytes);

  void Awake() override;
};

}  // namespace tc
