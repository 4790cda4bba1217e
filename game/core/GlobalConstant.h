#pragma once
// The game's shared blackboard: static fields that every behaviour reads and writes directly, with no
// accessors and no change events. Values live for the whole process (they survive scene loads) and are reset
// only by the behaviours that own each reset when a game-play scene starts.
//
// The field table below is the one place the fields are declared, so that the state dump and the tests see
// every field under its own name.
#include <string_view>

#include "game/core/GameModes.h"

namespace tc {

// clang-format off
// X(type, name, initial value)
#define TC_GLOBAL_CONSTANT_FIELDS(X)                                                          \
  /* mode and mission */                                                                      \
  X(int, Mode, kModeNone)      /* a kMode... of GameModes.h: the chosen game mode */          \
  X(int, currentLevel, 0)      /* zero-based level within the mode */                         \
  X(int, vehicleType, 0)       /* mega-ramp vehicle: 1 monster truck, 2 funny vehicle, 3 own car */ \
  X(bool, isGameOver, false)                                                                  \
  X(bool, isGameSuccess, false)                                                               \
  X(bool, isPause, false)                                                                     \
  X(bool, isguide, false)                                                                     \
  X(bool, isTagChanged, false)                                                                \
  X(bool, passengerInCar, false)                                                              \
  X(int, playerRank, 0)                                                                       \
  X(bool, isWorngWay, false)                                                                  \
  X(int, totalKill, 0)                                                                        \
  X(int, targetKill, 0)                                                                       \
  X(int, totalBulletSM, 0)                                                                    \
  X(float, totalTime, 0.0f)    /* s, time limit of the shooting level */                      \
  /* hero and combat */                                                                       \
  X(float, playerHealth, 100.0f)   /* health points, 0..100 */                                \
  X(float, HpDecRatioPlayer, 2.0f) /* health points one projectile hit takes from the hero */ \
  X(float, HpDecRatioEnemy, 100.0f) /* health points one projectile hit takes from an NPC */  \
  X(float, hitPower, 5.0f)         /* health points one melee hit of the hero takes */        \
  X(bool, isAttack, false)                                                                    \
  X(bool, isEnemyFight, false)                                                                \
  X(float, playerStamina, 0.0f)    /* stamina bar units, mirrored from the HUD slider */      \
  X(bool, isFastRunnig, false)                                                                \
  X(bool, isSwmming, false)                                                                   \
  X(bool, isWalkOnWater, false)                                                               \
  X(bool, FlyingPos, false)                                                                   \
  X(bool, isBicepEquipment, false)                                                            \
  X(bool, isWeightEquipment, false)                                                           \
  X(bool, policeManActive, false)                                                             \
  X(bool, runOnFire, false)                                                                   \
  /* shooting */                                                                              \
  X(int, ammoCount, 20)                                                                       \
  X(bool, isAmmoOut, false)                                                                   \
  X(bool, isShootControlOn, false)                                                            \
  X(int, CurrrentGun, 0)                                                                      \
  X(bool, isPistol, false)                                                                    \
  X(bool, shootPos, false)                                                                    \
  X(float, firtFireTime, 0.8f)     /* s before the first shot after aiming starts */          \
  X(bool, isReloadingTime, false)                                                             \
  X(bool, isChangeControllToFire, false)                                                      \
  X(bool, isSwitchButtonPress, false)                                                         \
  X(bool, isFireing, false)                                                                   \
  /* vehicles */                                                                              \
  X(bool, isOnVehicle, false)                                                                 \
  X(bool, inCar, false)                                                                       \
  X(bool, isOnBike, false)                                                                    \
  X(bool, isPowerShifting, false)                                                             \
  /* store, rewards, achievements */                                                          \
  X(int, money, 0)             /* coins as the menus show them */                             \
  X(bool, isOnGunShopingPoint, false)                                                         \
  X(bool, isGunStor, false)                                                                   \
  X(bool, isStoreWatch, false)                                                                \
  X(int, watchVideo, 1)        /* reward of the next completed video: 1-4 offers, 5 coins, 6 ammo */ \
  X(int, notificationCount, 0)
// clang-format on

struct GlobalConstant {
#define TC_DECLARE_FIELD(type, name, initial) static inline type name = initial;
  TC_GLOBAL_CONSTANT_FIELDS(TC_DECLARE_FIELD)
#undef TC_DECLARE_FIELD

  // Calls visit(name, value) for every field, in table order; value is int&, float& or bool&.
  template <class Visitor>
  static void ForEachField(Visitor&& visit) {
#define TC_VISIT_FIELD(type, name, initial) visit(std::string_view(#name), name);
    TC_GLOBAL_CONSTANT_FIELDS(TC_VISIT_FIELD)
#undef TC_VISIT_FIELD
  }

  // Puts every field back to its initial value. The game never does this (values live for the process);
  // tests that start a fresh "process" do.
  static void RestoreInitialValues() {
#define TC_RESTORE_FIELD(type, name, initial) name = initial;
    TC_GLOBAL_CONSTANT_FIELDS(TC_RESTORE_FIELD)
#undef TC_RESTORE_FIELD
  }
};

}  // namespace tc
