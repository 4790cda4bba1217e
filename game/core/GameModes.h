#pragma once
// The game modes by the number GlobalConstant::Mode holds. The menus write them, the loading scene picks a
// scene by them and the game controller runs the matching set-up; the numbers are the saves' and the menus'
// own, so they never change. A level-selection list counts the same modes from 0 (kModeChase - 1).

namespace tc {

inline constexpr int kModeNone = 0;  // nothing chosen yet: the start and menu scenes
inline constexpr int kModeChase = 1;
inline constexpr int kModeMegaRamp = 2;  // one long jump in a vehicle chosen by GlobalConstant::vehicleType
inline constexpr int kModeShooting =
    3;  // bottles and human targets against the clock: starts in shoot control
inline constexpr int kModeRacing = 4;
inline constexpr int kModeFight = 5;      // chosen in the menu, but with no set-up and no scene of its own
inline constexpr int kModeOpenWorld = 6;  // what every game-play scene's controller sets on creation
inline constexpr int kModeStunt = 7;

}  // namespace tc
