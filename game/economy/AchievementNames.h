#pragma once
// The goals that game code advances, by the name their progress is stored under. The achievements panel's
// goal list must carry a goal of the same name for the progress to show.
namespace tc {

inline constexpr const char* kAchievementDie10Time = "DIE 10 TIME";          // one per death of the hero
inline constexpr const char* kAchievementDieByDrowning = "DIE BY DROWNING";  // one per drowning
inline constexpr const char* kAchievementKill100People =
    "KILL 100 PEOPLE";  // one per person the hero runs over
inline constexpr const char* kAchievementStealVehicle =
    "STEAL VEHICLE";  // one per taxi or van taken with its driver
inline constexpr const char* kAchievementDriveTaxi = "DRIVE TAXI";  // s spent driving a taxi

}  // namespace tc
