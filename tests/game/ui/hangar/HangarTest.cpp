#include "../frontend/FrontEndRun.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/hangar/WeaponPanel.h"

namespace {

using namespace DataCenter;
using Testing::FrontEndTest;

class HangarTest : public FrontEndTest {
 protected:
  void StartGame() {
    StepFor(CoverPage::kTitleSeconds + 1);
    Tap("Content/Start", Page<CoverPage>(PageName::CoverPage)->Owner());
    StepFor(1);
  }
  // Into the hangar the way a player goes: the weapon station of the lobby.
  FunctionPage& OpenHangar() {
    StartGame();
    Tap("Stations/WeaponPlate", MainPage::instance()->Owner());
    StepFor(1.5f);
    return *Page<FunctionPage>(PageName::FunctionPage);
  }
};

TEST_F(HangarTest, TheWeaponStationOpensTheWeaponPanel) {
  FunctionPage& hangar = OpenHangar();
  EXPECT_TRUE(hangar.Owner().IsActive());
  EXPECT_EQ(hangar.CurrentTag, FunctionPageTag::Weapon);
  Shot("hangar-weapons");
}

}  // namespace
