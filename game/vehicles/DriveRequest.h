#pragma once
// What a car is asked to do during one physics step, whoever asks: the player's pedals and wheel, or the
// traffic logic. The car gathers it once at the top of its step and reads nothing else.
namespace tc {

struct DriveRequest {
  float accel = 0;      // pedal, -1 (back / reverse) .. 1 (forward)
  float steer = 0;      // target steering, -1 (left) .. 1 (right)
  float steerSlew = 0;  // steering travel per physics step toward steer; 0 turns the wheels at once
  bool brake = false;   // hand brake held
  bool shift = false;   // boost held
};

}  // namespace tc
