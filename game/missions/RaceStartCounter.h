#pragma once
// The race start: three seconds counted down on the caption (the scene's text, then 2, 1), then "GO" and
// the computer racers' drivers switched on; half a second later the caption goes, the go sound plays and
// the player's car, held on the grid since the set-up, is free. The count 0 is never shown: "GO" takes its
// place in the same frame. Counting runs on game time, so a pause stops it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AIVehicle;
class AudioSource;
class Text;

class RaceStartCounter : public Behaviour {
  TC_COMPONENT(RaceStartCounter)

 public:
  static constexpr float kStartSeconds = 3;   // s of countdown
  static constexpr float kGoShownFor = 0.5f;  // s "GO" stays before the player's car is free

  Ref<Text> CounterText;               // the countdown caption
  std::vector<Ref<AIVehicle>> aiCars;  // the computer racers, switched on at "GO"
  float timeCounter = kStartSeconds;   // s left
  Ref<AudioSource> goSound;

  RaceStartCounter();
  void Start() override;

  Routine Countdown(float seconds);
  void StartGame();
  void Go();
};

}  // namespace tc
