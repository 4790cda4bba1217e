#pragma once
// The on-foot touch layout by index (content/data/touch/onfoot.json): the code shows and hides zones and
// sticks by position in that file, so the positions are named here and the layout's test pins the file to
// them. Zones that share a place on screen are alternatives never shown together.
#include <array>

namespace tc {

inline constexpr const char* kOnFootTouchLayoutFile = "touch/onfoot.json";  // under content/data/

inline constexpr int kTouchZoneFire = 0;           // "Fire1"
inline constexpr int kTouchZoneSwitchGun = 1;      // "switchGun"
inline constexpr int kTouchZoneShootControl = 2;   // "SwichControlShoot": shown once a gun is owned
inline constexpr int kTouchZoneJump = 3;           // "Jump"
inline constexpr int kTouchZoneRun = 4;            // "Run"
inline constexpr int kTouchZonePunch = 5;          // "punch"
inline constexpr int kTouchZoneKick = 6;           // "kick"
inline constexpr int kTouchZoneRope = 7;           // "Rope"
inline constexpr int kTouchZoneFightControl = 8;   // "SwichControlFight"
inline constexpr int kTouchZoneDance = 9;          // "Dance": the club's button
inline constexpr int kTouchZoneExerciseExit = 10;  // "ExerciseExit": the gym's button
inline constexpr int kTouchZoneFly = 11;           // "Fly"
inline constexpr int kTouchZoneLand = 12;          // "Land"
inline constexpr int kTouchZoneAreaMagic = 13;     // "AreaMagic"
inline constexpr int kTouchZoneLaserMagic = 14;    // "LaserMagic": the thrown cast, a ball or a laser
inline constexpr int kTouchZoneCount = 15;

inline constexpr int kTouchStickMove = 0;  // "Horizontal" / "Vertical"

// Shoot control offers firing, the gun switch and the way back to fists; fight control the fists and the
// way to the gun. Switching shows one group and hides the other.
inline constexpr std::array<int, 3> kShootControlZones = {kTouchZoneFire, kTouchZoneSwitchGun,
                                                          kTouchZoneFightControl};
inline constexpr std::array<int, 3> kFightControlZones = {kTouchZoneShootControl, kTouchZonePunch,
                                                          kTouchZoneKick};

}  // namespace tc
