/*
 * Opens a menu screen's level buttons from the stored progress and hands the chosen level on
 * through GlobalConstant::currentLevel. Showing the screen runs the unlock pass, which only
 * switches buttons on and locks off, so it closes nothing it opened before. Both button handlers
 * end with the click sound.
 */
#include "game/missions/LevelSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"

namespace tc {

void LevelSelection::OnEnable() {
  UnlockLevel();
  soundmanager = SoundManger::Instance();
}

void LevelSelection::Start() {
  // Ten buttons give 9, the index of the last level; an empty list gives -1.
  const int last = static_cast<int>(levelButtons.size()) - 1;
  if (mode == Mode::Chasing) totalChaseLevel = last;
  if (mode == Mode::Shooting) totalShootingLevel = last;
  if (mode == Mode::Stunt) totalStuntLevel = last;
}

int LevelSelection::StoredUnlock() const {
  const Data& data = Data::Instance();
  switch (mode) {
    case Mode::Chasing:
      return data.GetUnlockLevelModeChase();
    case Mode::Shooting:
      return data.GetUnlockLevelModeShoot();
    case Mode::Racing:
      return data.GetUnlockLevelModeRace();
    case Mode::Fighting:
      return data.GetUnlockLevelModeFight();
    case Mode::Stunt:
      return data.GetUnlockLevelModeStunt();
    case Mode::Driving:
    case Mode::OpenWorld:
      // At -1 the loop in UnlockLevel does not run at all.
      return -1;
  }
  return -1;
}

void LevelSelection::UnlockLevel() {
  const int unlocked = StoredUnlock();
  if (mode == Mode::Chasing) Log::Info(unlocked, "unlockLevelChaseMode");
  if (mode == Mode::Shooting) Log::Info(unlocked, "unlockLevelShootMode");
  // A stored unlock past the last button opens every button and no more.
  const int last = std::min(unlocked, static_cast<int>(levelButtons.size()) - 1);
  // With 5 buttons and a stored unlock of 7, last is min(7, 4) = 4, so buttons 0 to 4 open.
  for (int i = 0; i <= last; ++i) {
    const auto index = static_cast<size_t>(i);
    if (levelButtons[index]) levelButtons[index]->SetActive(true);
    // The lock list may be shorter than the button list; levels past its end have no lock to hide.
    if (index < locksImg.size() && locksImg[index]) locksImg[index]->SetActive(false);
  }
}

void LevelSelection::levelBtnClick(int levelnum) {
  GlobalConstant::currentLevel = levelnum;
  Click();
}

void LevelSelection::BtnBack() {
  if (modeSelection) modeSelection->SetActive(true);
  gameObject()->SetActive(false);
  Click();
}

void LevelSelection::Click() {
  if (SoundManger* sound = soundmanager ? soundmanager.Get() : SoundManger::Instance())
    sound->BtnClickSound();
}

}  // namespace tc
