#pragma once
// The gear lever shared by the car's and the bike's drive trains. Gear 0 is reverse; a manual box passes
// through neutral (kept in the reverse slot) between reverse and first. A change is refused until the delay
// of the previous one has passed: 1 s after shifting up, 0.1 s after shifting down.
#include <algorithm>

#include "engine/core/Time.h"

namespace tc::Gearbox {

// True when the lever moved; the drive train then sets its own shift time and plays its own sound.
inline bool ShiftUp(int& currentGear, bool& neutralGear, float& shiftDelay, int gearCount, bool automatic) {
  const float now = Time::time();
  if (now < shiftDelay || currentGear >= gearCount - 1) return false;
  if (automatic || currentGear != 0) {
    ++currentGear;
  } else if (neutralGear) {
    currentGear = 1;
    neutralGear = false;
  } else {
    neutralGear = true;
  }
  shiftDelay = now + 1.0f;
  return true;
}

inline bool ShiftDown(int& currentGear, bool& neutralGear, float& shiftDelay, bool automatic) {
  const float now = Time::time();
  if (now < shiftDelay || (currentGear == 0 && !neutralGear)) return false;
  if (!automatic && currentGear == 0) {
    neutralGear = false;
  } else if (!automatic && currentGear == 1) {
    currentGear = 0;
    neutralGear = true;
  } else {
    currentGear = std::max(currentGear - 1, 0);
  }
  shiftDelay = now + 0.1f;
  return true;
}

}  // namespace tc::Gearbox
