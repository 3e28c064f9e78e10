#pragma once

#include <string>

#include "game/foundation/PageName.h"

namespace DataCenter {
struct WeaponData;
}

// The page framework. Declared for the data managers so far: the pages, their stacks and every `Show...`
// operation fill this in.
class UiManager {
 public:
  // None until the page framework runs.
  static UiManager* Instance() { return nullptr; }

  // The page the back key acts on; none when there is none.
  bool IsCurrentPage(PageName /*name*/) const { return false; }
  void ShowNewWeapon(DataCenter::WeaponData* /*_weapon*/) {}
  void ShowPage(PageName /*name*/) {}
  // Redraws the top bar's energy and currencies when it exists.
  void RefreshTopBar() {}
  void ShowLoadingPage(const std::string& /*scene*/, PageName /*page*/) {}
  void SetUIEnable(bool /*isEnable*/) {}
  void SetLevelFinish(bool /*isWin*/) {}
  void ShowDialogue(int /*type*/, int /*tag*/, int /*index*/) {}
  bool CanBack = true;
};
