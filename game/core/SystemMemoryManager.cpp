/*
 * Reads the memory size once, in Awake, through a replaceable function and applies the matching
 * quality level.
 */
#include "game/core/SystemMemoryManager.h"

#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"

namespace tc {

SystemMemoryManager::MemoryReader SystemMemoryManager::readSystemMemory = &SystemInfo::systemMemorySize;

int SystemMemoryManager::QualityFor(int systemMemoryMegabytes) {
  // Both bounds are inclusive: 1500 gives 0, 1501 gives 1, 2049 gives 2.
  if (systemMemoryMegabytes <= kLowMemory) return 0;
  if (systemMemoryMegabytes <= kMediumMemory) return 1;
  return 2;
}

void SystemMemoryManager::Awake() {
  // A null reader falls back to the machine's own figure.
  const MemoryReader read = readSystemMemory ? readSystemMemory : &SystemInfo::systemMemorySize;
  QualitySettings::SetQualityLevel(QualityFor(read()), true);
}

}  // namespace tc
