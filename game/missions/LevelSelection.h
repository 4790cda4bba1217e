#pragma once
// A level screen of the menu. Each time it is shown it opens the buttons of the levels the player has
// unlocked in its mode (levels 0 to the stored unlock); the levels above keep what the scene gave them,
// shown locked. The last level index of the chase, shooting and stunt modes is set by each mode's screen
// the first time it starts and read by the HUD's "next" button; until a screen has started once in the
// running game its total is 0.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class SoundManger;

class LevelSelection : public Behaviour {
  TC_COMPONENT(LevelSelection)

 public:
  // GlobalConstant::Mode - 1.
  enum class Mode {
    Chasing = 0,
    Driving = 1,
    Shooting = 2,
    Racing = 3,
    Fighting = 4,
    OpenWorld = 5,
    Stunt = 6
  };

  Mode mode = Mode::Chasing;
  std::vector<Ref<GameObject>> levelButtons;  // level 0 first
  std::vector<Ref<GameObject>> locksImg;      // the lock of each level, same order
  Ref<GameObject> modeSelection;              // the screen BtnBack returns to
  Ref<SoundManger> soundmanager;              // found when shown
  int currentlevel = 0;                       // not read
  int unlocklevel = 0;                        // not read

  static inline int totalChaseLevel = 0;
  static inline int totalShootingLevel = 0;
  static inline int totalStuntLevel = 0;

  void OnEnable() override;
  void Start() override;

  void UnlockLevel();
  void levelBtnClick(int levelnum);
  void BtnBack();

  // The highest open level of this screen's mode as stored; -1 for the modes without level locks.
  int StoredUnlock() const;

 private:
  void Click();
};

}  // namespace tc
