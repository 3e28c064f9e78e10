#include "../../publisher/RecordingBridge.h"
#include "../frontend/FrontEndRun.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/UITick.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttributeData.h"
#include "game/ui/frontend/PayPromptPopup.h"
#include "game/ui/hangar/EquipmentPanel.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/hangar/PropPanel.h"
#include "game/ui/hangar/RolePage.h"
#include "game/ui/hangar/RolePanel.h"
#include "game/ui/hangar/TalentPanel.h"
#include "game/ui/hangar/WeaponPanel.h"
#include "game/ui/hangar/WeaponPushGift.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/progression/MapsPage.h"

namespace {

using namespace DataCenter;
using Testing::FrontEndTest;
using namespace Kestrune;

int Currency(CommonDataType type) { return ItemDataManager::GetCurrency(type); }

void SetCurrency(CommonDataType type, int amount) {
  ItemDataManager::SetCurrency(type, amount - Currency(type));
}

// The hangar on a save past the first chapter's tutorials, with every tab open and the guides done, talking
// to a publisher that writes every call down.
class HangarTest : public FrontEndTest {
 protected:
  HangarTest() { Prepare(); }

  void Prepare() {
    JavaBridge::Install(std::make_unique<Testing::RecordingBridge>(sent));
    for (int level = 3; level <= 10; ++level)
      CheckpointDataManager::SetCheckpointPassed(ChapterEnum::CHAPTERNAME_01, level);
    GlobalData* global = GlobalData::Instance();
    global->SetFirstWeapon(1);
    global->SetFirstTalent(0);
    Step();
  }

  // Ends the run, as closing the game does, and starts it again on the same save.
  void Reopen() {
    JavaBridge::Install(nullptr);
    Restart();
    Begin();
    JavaBridge::Install(std::make_unique<Testing::RecordingBridge>(sent));
  }

  FunctionPage& Open(FunctionPageTag tag) {
    Ui().ShowPage(PageName::FunctionPage,
                  [tag](GamePage& page) { page.Owner().Require<FunctionPage>().CurrentTag = tag; });
    StepFor(1);
    return *Page<FunctionPage>(PageName::FunctionPage);
  }

  using FrontEndTest::Tap;
  void Tap(const Component& control) { Tap(control.Owner()); }

  WeaponPanel& Weapons() { return Open(FunctionPageTag::Weapon).PageList[0]->Require<WeaponPanel>(); }

  void TapRow(WeaponPanel& panel, int row) {
    ASSERT_LT(row, static_cast<int>(panel.WeaponChildren.size()));
    Tap(panel.WeaponChildren[static_cast<size_t>(row)]->Owner());
    StepFor(0.6f);
    ASSERT_EQ(panel.WeaponIndex, row);
  }

  static int RowOf(int weaponId) {
    const auto& weapons = WeaponDataManager::Weapons();
    for (size_t row = 0; row < weapons.size(); ++row) {
      if (weapons[row]->ID == weaponId) return static_cast<int>(row);
    }
    return -1;
  }

  // Answers the last advert the game asked for.
  void AnswerAdvert(std::string_view answer) {
    std::string receiver;
    for (const std::string& call : sent) {
      if (const std::string found = Testing::ReceiverIn(call, "AdCallback_"); !found.empty())
        receiver = found;
    }
    ASSERT_FALSE(receiver.empty()) << "no advert was asked for";
    sent.clear();
    JavaMessages::Post(receiver, std::string(answer), "1");
    Step(2);
  }

  std::vector<std::string> sent;
};

TEST_F(HangarTest, AWeaponBoughtForGoldIsOwnedAtOnceAndPaidForOnce) {
  ItemDataManager::SetCurrency(CommonDataType::GOLD, 10000 - Currency(CommonDataType::GOLD));
  WeaponPanel& panel = Weapons();
  TapRow(panel, RowOf(2005));
  ASSERT_TRUE(panel.BuyButton->Owner().IsActive());
  Shot("hangar-weapon-locked");
  Tap(*panel.BuyButton);
  const WeaponData* rifle = WeaponDataManager::GetWeaponData(2005);
  EXPECT_EQ(rifle->State, WeaponState::待升级);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 4000);
  EXPECT_FALSE(panel.BuyButton->Owner().IsActive());
  // A second buy of what is owned takes nothing.
  panel.OnclickBuy();
  EXPECT_EQ(Currency(CommonDataType::GOLD), 4000);
}

TEST_F(HangarTest, TooLittleGoldOffersThePromotionUntilItIsClosed) {
  ItemDataManager::SetCurrency(CommonDataType::GOLD, -Currency(CommonDataType::GOLD));
  WeaponPanel& panel = Weapons();
  TapRow(panel, RowOf(2007));
  Tap(*panel.BuyButton);
  EXPECT_TRUE(panel.panels[1]->IsActive());
  EXPECT_FALSE(panel.functionTag->IsActive());
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2007)->State, WeaponState::未解锁);
  Shot("hangar-weapon-offer");
  Tap("Card/Close", *panel.panels[1]);
  EXPECT_FALSE(panel.panels[1]->IsActive());
  EXPECT_TRUE(panel.functionTag->IsActive());
}

// Drawings unlock a weapon; it is built for gold on the wall clock, which runs on while the game is closed,
// and an advert finishes the rest.
TEST_F(HangarTest, AWeaponIsBuiltOnTheWallClockAndAnAdvertFinishesIt) {
  ItemDataManager::SetCurrency(CommonDataType::GOLD, 5000 - Currency(CommonDataType::GOLD));
  DebrisDataManager::CollcetDebris(8206, 30);
  Step();
  Ui().ClosePage(PageType::Popup);  // the new weapon's own page
  WeaponPanel* panel = &Weapons();
  const int row = RowOf(2006);
  TapRow(*panel, row);
  const WeaponData* mp5 = WeaponDataManager::GetWeaponData(2006);
  ASSERT_EQ(mp5->State, WeaponState::待制作);
  Tap(*panel->EquipButton);
  EXPECT_EQ(mp5->State, WeaponState::制作中);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 4300);
  EXPECT_NEAR(panel->CountDown.SecondsLeft(), 120, 1.5f);
  Shot("hangar-weapon-building");

  AdvanceWallClock(70);
  Reopen();
  Prepare();
  panel = &Weapons();
  TapRow(*panel, row);
  mp5 = WeaponDataManager::GetWeaponData(2006);
  ASSERT_EQ(mp5->State, WeaponState::制作中);
  EXPECT_NEAR(panel->CountDown.SecondsLeft(), 50, 1.5f);
  EXPECT_TRUE(panel->EquipADImageGo->IsActive());
  const int adverts = GlobalData::SpeedUpAdvertisementCount();
  Tap(*panel->EquipButton);
  EXPECT_EQ(GlobalData::SpeedUpAdvertisementCount(), adverts - 1);
  EXPECT_EQ(mp5->State, WeaponState::制作中) << "nothing happens until the advert has been watched";
  AnswerAdvert("OnSuccess");
  EXPECT_EQ(mp5->State, WeaponState::待升级);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 4300);
  EXPECT_EQ(panel->EquipButtonName->GetText(), GlobalData::GetText("EQUIP"));
}

TEST_F(HangarTest, AnOverdueBuildFinishesFreeWhenItsWeaponIsShown) {
  DebrisDataManager::CollcetDebris(8206, 30);
  Step();
  Ui().ClosePage(PageType::Popup);
  WeaponDataManager::StartFabricate(2006);
  UITick::setItemSec(2006, 1);
  AdvanceWallClock(3600);
  const int diamonds = Currency(CommonDataType::DIAMOND);
  WeaponPanel& panel = Weapons();
  TapRow(panel, RowOf(2006));
  Step(3);
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2006)->State, WeaponState::待升级);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), diamonds);
}

// The second slot takes the weapon shown; the slot-1 weapon cannot leave slot 1 empty.
TEST_F(HangarTest, EquippingFillsTheChosenSlotAndNeverEmptiesOne) {
  PlayerDataManager::Equip(EquipmentPosition::Weapon2, 0);
  WeaponPanel& panel = Weapons();
  const PlayerData& player = PlayerDataManager::Player();
  const int first = player.Weapon1;
  Tap(*panel.WeaponButton2);
  TapRow(panel, RowOf(first));
  Tap(*panel.EquipButton);
  EXPECT_EQ(player.Weapon1, first);
  EXPECT_EQ(player.Weapon2, 0);

  TapRow(panel, RowOf(2002));
  Tap(*panel.EquipButton);
  EXPECT_EQ(player.Weapon2, 2002);
  EXPECT_EQ(panel.EquipButtonName->GetText(), GlobalData::GetText("HAVEEQUIP"));
  // Slot 1's weapon into slot 2 swaps the two.
  TapRow(panel, RowOf(first));
  Tap(*panel.EquipButton);
  EXPECT_EQ(player.Weapon2, first);
  EXPECT_EQ(player.Weapon1, 2002);
}

// An upgrade is bought for gold and finished for diamonds once the day's adverts are gone; the next one runs
// out on its own while the panel is open. The new level raises the weapon's power.
TEST_F(HangarTest, UpgradesArePaidOnceAndTheirLevelsLast) {
  ItemDataManager::SetCurrency(CommonDataType::GOLD, 3000 - Currency(CommonDataType::GOLD));
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND, 100 - Currency(CommonDataType::DIAMOND));
  GlobalData::SetSpeedUpAdvertisementCount(0);
  WeaponPanel& panel = Weapons();
  TapRow(panel, RowOf(2001));
  WeaponPartData* bullets = WeaponPartSystem::GetWaponPartData(2001, WeaponPartEnum::BULLET);
  const int level = bullets->Level;
  const int power = WeaponDataManager::GetCurrentFightingStrength(WeaponDataManager::GetWeaponData(2001));
  const int price = bullets->RequiredPrice[level];
  Tap(*panel.UpgradeButton);
  EXPECT_EQ(bullets->State, WeaponAttributeState::UPGRADE);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 3000 - price);
  const int skip = GlobalData::GetSkipDiamond(bullets->RequiredTime[level]);
  EXPECT_EQ(panel.UpgradePrice->GetText(), std::to_string(skip));
  Tap(*panel.UpgradeButton);
  EXPECT_EQ(bullets->Level, level + 1);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), 100 - skip);
  EXPECT_GT(WeaponDataManager::GetCurrentFightingStrength(WeaponDataManager::GetWeaponData(2001)), power);

  Tap(*panel.UpgradeButton);
  ASSERT_EQ(bullets->State, WeaponAttributeState::UPGRADE);
  AdvanceWallClock(bullets->RequiredTime[level + 1] - 2);
  Ui().GetPage(PageName::FunctionPage)->Hide();
  Step();
  Open(FunctionPageTag::Weapon);
  StepFor(3);
  EXPECT_EQ(bullets->Level, level + 2);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), 100 - skip);

  Reopen();
  EXPECT_EQ(WeaponPartSystem::GetWaponPartData(2001, WeaponPartEnum::BULLET)->Level, level + 2);
}

// A sniper rifle is modified part by part; back leaves its parts layer before it leaves the hangar.
TEST_F(HangarTest, ASniperRifleIsUpgradedPartByPart) {
  ItemDataManager::SetCurrency(CommonDataType::GOLD, 2000 - Currency(CommonDataType::GOLD));
  WeaponDataManager::CollectWeapon(2101);
  WeaponPanel& panel = Weapons();
  panel.WeaponLayer->Require<ScrollRect>().SetHorizontalPosition(1);
  Step(2);
  TapRow(panel, RowOf(2101));
  EXPECT_TRUE(panel.WeaponModelRoot->IsActive());
  ASSERT_NE(panel.CurrentModel.Get(), nullptr);
  EXPECT_EQ(panel.UpgradeButtonName->GetText(), GlobalData::GetText("REMOULD"));
  Shot("hangar-sniper");
  Tap(*panel.UpgradeButton);
  Back();  // ignored while the layer slides in
  StepFor(1.2f);
  ASSERT_TRUE(panel.isPart);
  EXPECT_TRUE(panel.PartsLayer->IsActive());
  // Its five parts show, bullets first.
  int shown = 0;
  for (const auto& button : panel.PartButtons) shown += button->Owner().IsActive() ? 1 : 0;
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(panel.WeaponPartIndex, 0);
  Tap(panel.PartButtons[2]->Owner());
  EXPECT_EQ(panel.WeaponPartIndex, 2);
  Shot("hangar-sniper-parts");
  WeaponPartData* sight = WeaponPartSystem::GetWaponPartData(2101, WeaponPartEnum::GUNSIGHT);
  const int price = sight->RequiredPrice[sight->Level];
  Tap(*panel.UpgradeButton);
  EXPECT_EQ(sight->State, WeaponAttributeState::UPGRADE);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 2000 - price);
  EXPECT_EQ(WeaponPartSystem::GetWaponPartData(2101, WeaponPartEnum::BULLET)->State,
            WeaponAttributeState::IDEL);

  Back();
  StepFor(0.8f);
  EXPECT_FALSE(panel.isPart);
  EXPECT_EQ(panel.WeaponPartIndex, 0);
  EXPECT_TRUE(Page<FunctionPage>(PageName::FunctionPage)->Owner().IsActive());
  Back();
  EXPECT_FALSE(Page<FunctionPage>(PageName::FunctionPage)->Owner().IsActive());
}

// Pieces are bought or built on the wall clock, worn in their slots, and upgraded; a whole set lights its
// bonus, and what is worn is what the next level adds to the player's health.
TEST_F(HangarTest, GearIsMadeWornAndUpgradedUpToASetBonus) {
  SetCurrency(CommonDataType::GOLD, 5000);
  SetCurrency(CommonDataType::DIAMOND, 100);
  const float bareHealth = PlayerDataManager::GetEquipmentAttribute().attrHP;
  EquipmentPanel& panel = Open(FunctionPageTag::Equipment).PageList[1]->Require<EquipmentPanel>();
  // The cap is bought for gold and owned at once.
  Tap(*panel.Buybtn);
  EXPECT_EQ(EquipmentDataManager::GetEquipmentData(3001)->State, EquipmentState::待升级);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 4400);
  Tap(*panel.EquipButton);
  EXPECT_EQ(PlayerDataManager::Player().Cap, 3001);
  EXPECT_EQ(panel.EquipButtonName->GetText(), GlobalData::GetText("HAVEEQUIP"));
  EXPECT_FALSE(panel.EquipButton->IsInteractable());

  // The coat's parts are in: it is built, and the build runs on while the game is closed.
  EquipmentDataManager::Unlock(3002);
  Tap(panel.EquipmentChildren[1]->Owner());
  StepFor(0.5f);
  Tap(*panel.EquipButton);
  EXPECT_EQ(EquipmentDataManager::GetEquipmentData(3002)->State, EquipmentState::制作中);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 3700);
  AdvanceWallClock(61);
  Reopen();
  Prepare();
  EquipmentPanel& again = Open(FunctionPageTag::Equipment).PageList[1]->Require<EquipmentPanel>();
  Tap(again.EquipmentChildren[1]->Owner());
  StepFor(0.5f);
  Step(2);
  EXPECT_EQ(EquipmentDataManager::GetEquipmentData(3002)->State, EquipmentState::待升级);
  Tap(*again.EquipButton);
  // The boots are bought, worn, and the set is whole.
  Tap(again.EquipmentChildren[2]->Owner());
  StepFor(0.5f);
  Tap(*again.Buybtn);
  Tap(*again.EquipButton);
  EXPECT_EQ(EquipmentDataManager::isSetsActivated(1), 3);
  EXPECT_THAT(again.SetTitle->GetText(), testing::EndsWith("(3/3)"));
  EXPECT_EQ(again.SetAttributeValue->GetText(), GlobalData::GetText("HEALTH") + " +10%");
  EXPECT_EQ(again.SetAttributeValue->GetColor(), Color(1, 1, 1, 1));
  Shot("hangar-gear");
  const float wornHealth = PlayerDataManager::GetEquipmentAttribute().attrHP;
  EXPECT_GT(wornHealth, bareHealth);

  // An upgrade for gold, finished for diamonds.
  const EquipmentData* boots = EquipmentDataManager::GetEquipmentData(3003);
  const int gold = Currency(CommonDataType::GOLD);
  Tap(*again.UpgradeButton);
  EXPECT_EQ(boots->State, EquipmentState::升级中);
  EXPECT_EQ(Currency(CommonDataType::GOLD), gold - boots->RequiredPrice[1]);
  const int skip = GlobalData::GetSkipDiamond(boots->RequiredTime[1]);
  Tap(*again.UpgradeButton);
  EXPECT_EQ(boots->Level, 2);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), 100 - skip);
  EXPECT_GT(PlayerDataManager::GetEquipmentAttribute().attrHP, wornHealth);
}

// A batch of props is made for gold; an advert finishes it once, however late its answer comes.
TEST_F(HangarTest, PropsAreMadeInBatchesAndSlotted) {
  SetCurrency(CommonDataType::GOLD, 1000);
  PropPanel& panel = Open(FunctionPageTag::Prop).PageList[3]->Require<PropPanel>();
  PropData* medkit = PropDataManager::GetPropData(4001);
  ASSERT_NE(medkit->State, PropState::未解锁);
  const int stock = medkit->Count;
  ASSERT_EQ(panel.Selected(), medkit);
  Tap(*panel.FabricateButton);
  EXPECT_EQ(medkit->State, PropState::制作中);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 700);
  Shot("hangar-props");
  Tap(*panel.FabricateButton);
  AnswerAdvert("OnSuccess");
  EXPECT_EQ(medkit->Count, stock + medkit->FabricateNumber);
  EXPECT_EQ(medkit->State, PropState::待制作);
  EXPECT_EQ(Currency(CommonDataType::GOLD), 700);

  Tap(*panel.PropButton2);
  Tap(*panel.EquipButton);
  EXPECT_EQ(PlayerDataManager::Player().Prop2, 4001);
  Reopen();
  EXPECT_EQ(PlayerDataManager::Player().Prop2, 4001);
  EXPECT_EQ(PropDataManager::GetPropData(4001)->Count, stock + 3);
}

// Points are bought with DNA at the tree's price; a reset pays nine tenths back for 100 diamonds.
TEST_F(HangarTest, TalentPointsAreBoughtAndResetForDiamonds) {
  SetCurrency(CommonDataType::DNA, 100);
  SetCurrency(CommonDataType::DIAMOND, 150);
  TalentPanel& panel = Open(FunctionPageTag::Talent).PageList[2]->Require<TalentPanel>();
  const float before = TalentDataManager::GetTalentValue(panel.CurrentTalent->Type);
  const int first = TalentDataManager::GetUpgradeCost(1);
  Tap(*panel.UpgradeButton);
  const int second = TalentDataManager::GetUpgradeCost(1);
  Tap(*panel.UpgradeButton);
  EXPECT_EQ(panel.CurrentTalent->Level, 2);
  EXPECT_EQ(Currency(CommonDataType::DNA), 100 - first - second);
  EXPECT_GT(TalentDataManager::GetTalentValue(panel.CurrentTalent->Type), before);
  Shot("hangar-talents");

  Tap(*panel.ResetButtonName);
  auto* prompt = Page<PayPromptPopup>(PageName::PayPromptPopup);
  ASSERT_NE(prompt, nullptr);
  StepFor(0.5f);
  Tap(*prompt->Sure);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), 50);
  EXPECT_EQ(Currency(CommonDataType::DNA), 100 - first - second + static_cast<int>((first + second) * 0.9f));
  EXPECT_EQ(TalentDataManager::GetCurrentPoints(1, 0), 0);
}

// The third survivor is bought for 4000 diamonds on their page, then chosen.
TEST_F(HangarTest, ASurvivorIsUnlockedForDiamondsAndThenChosen) {
  SetCurrency(CommonDataType::DIAMOND, 4000);
  auto& page = Ui().ShowPage<RolePage>(PageName::RolePage, [](RolePage& role) { role.selectIndex = 2; });
  StepFor(0.5f);
  ASSERT_EQ(RolePage::RoleAt(2)->ID, 1003);
  EXPECT_EQ(page.FunctionButtonName->GetText(), "4000");
  EXPECT_TRUE(page.CurrencyIcon->IsActive());
  Tap(*page.FuncitonButton);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), 0);
  EXPECT_TRUE(RoleDataManager::GetRoleData(1003)->Enable);
  EXPECT_EQ(page.FunctionButtonName->GetText(), GlobalData::GetText("CHOOSE"));
  Tap(*page.FuncitonButton);
  EXPECT_EQ(PlayerDataManager::Player().Role, 1003);
  EXPECT_EQ(page.FunctionButtonName->GetText(), GlobalData::GetText("USING"));
  EXPECT_FALSE(page.FuncitonButton->IsInteractable());
  EXPECT_FALSE(page.BtnRight->IsActive());
  Shot("role-page");
}

// What a level starts with, as its player, gun and prop buttons show it.
struct Loadout {
  float health = 0, damage = 0;
  int reserve = 0, prop1 = 0;
  std::string prop1Count;
  const Texture* prop1Icon = nullptr;
};

class LoadoutTest : public HangarTest {
 protected:
  // Taps the hangar's tab for `tag` and hands back its panel once it has slid in.
  template <class Panel>
  Panel& Tab(FunctionPageTag tag) {
    FunctionPage& hangar = *Page<FunctionPage>(PageName::FunctionPage);
    Tap(*hangar.FunctionButtons[static_cast<size_t>(tag)]->Current);
    StepFor(0.6f);
    return hangar.PageList[static_cast<size_t>(tag)]->Require<Panel>();
  }

  // Starts level `id` as the chapter map does, and reads the loadout once it plays.
  Loadout Play(int id, int weaponId) {
    MapsPage::EnterLevel(*CheckpointDataManager::GetCheckpointData(id), "MapsPage");
    const auto playing = [] {
      GameScene* level = GameApp::GetInstance().GetGameScene();
      return level && level->GetPlayingState() == PlayingState::GamePlaying && InGamePage::Current();
    };
    EXPECT_TRUE(StepUntil(playing, 30));
    Loadout seen;
    Player* player = GameApp::GetInstance().GetGameScene()->GetPlayer();
    if (!player) return seen;
    seen.health = player->MaxHp();
    for (const auto& gun : player->WeaponList()) {
      if (gun->ID() != weaponId) continue;
      seen.damage = gun->Damage();
      seen.reserve = gun->MaxBulletNum();
    }
    InGamePage& hud = *InGamePage::Current();
    const PropData* slotted = hud.SlotProp(1);
    seen.prop1 = slotted ? slotted->ID : 0;
    seen.prop1Count = hud.propNumTxt->GetText();
    seen.prop1Icon = hud.propImg->Picture().get();
    return seen;
  }
};

// Gear worn, a gun upgraded, props made and slotted and talents learned in the hangar, all by taps, are what
// the next level's player, gun and prop buttons carry.
TEST_F(LoadoutTest, WhatTheHangarGivesIsWhatTheNextLevelPlaysWith) {
  const int gun = PlayerDataManager::Player().Weapon1;
  const Loadout bare = Play(3, gun);
  ASSERT_GT(bare.damage, 0) << "the level hands the player the slot-1 gun";
  ASSERT_EQ(bare.prop1, 0) << "a new save has nothing in the first prop slot";
  Reopen();
  Prepare();
  SetCurrency(CommonDataType::GOLD, 20000);
  SetCurrency(CommonDataType::DIAMOND, 500);
  SetCurrency(CommonDataType::DNA, 2000);

  EquipmentPanel& gear = Open(FunctionPageTag::Equipment).PageList[1]->Require<EquipmentPanel>();
  Tap(*gear.Buybtn);
  Tap(*gear.EquipButton);
  ASSERT_EQ(PlayerDataManager::Player().Cap, 3001);

  WeaponPanel& guns = Tab<WeaponPanel>(FunctionPageTag::Weapon);
  TapRow(guns, RowOf(gun));
  const int level = WeaponPartSystem::GetWaponPartData(gun, WeaponPartEnum::BULLET)->Level;
  Tap(*guns.UpgradeButton);
  ASSERT_EQ(WeaponPartSystem::GetWaponPartData(gun, WeaponPartEnum::BULLET)->State,
            WeaponAttributeState::UPGRADE);

  Tap(*guns.UpgradeButton);
  AnswerAdvert("OnSuccess");
  ASSERT_EQ(WeaponPartSystem::GetWaponPartData(gun, WeaponPartEnum::BULLET)->Level, level + 1);

  PropPanel& props = Tab<PropPanel>(FunctionPageTag::Prop);
  ASSERT_EQ(props.Selected()->ID, 4001);
  Tap(*props.FabricateButton);
  Tap(*props.FabricateButton);
  AnswerAdvert("OnSuccess");
  Tap(*props.PropButton1);
  Tap(*props.EquipButton);
  ASSERT_EQ(PlayerDataManager::Player().Prop1, 4001);
  const PropData* medkit = PropDataManager::GetPropData(4001);
  // A level takes no more than a prop's carrying limit of the stock.
  const int carried = std::min(medkit->Count, medkit->MaxCarryCount);
  ASSERT_GT(carried, 0);

  // Five points in the first tier open the second, whose last talent deepens every gun's reserve.
  TalentPanel& talents = Tab<TalentPanel>(FunctionPageTag::Talent);
  for (int point = 0; point < 5; ++point) Tap(*talents.UpgradeButton);
  Tap(talents.Layers[1]->Skills[3]->Owner());
  StepFor(0.3f);
  ASSERT_EQ(talents.CurrentTalent->Type, Talent::BULLET_LIMIT);
  Tap(*talents.UpgradeButton);
  ASSERT_EQ(talents.CurrentTalent->Level, 1);
  Back();

  const Loadout kitted = Play(3, gun);
  EXPECT_GT(kitted.health, bare.health);
  EXPECT_GT(kitted.damage, bare.damage);
  EXPECT_GT(kitted.reserve, bare.reserve);
  EXPECT_EQ(kitted.prop1, 4001);
  EXPECT_EQ(kitted.prop1Count, std::to_string(carried));
  EXPECT_EQ(kitted.prop1Icon, Ui().GetSprite(medkit->IconInGame).get());
  Shot("level-after-hangar");
}

// The survivors' panel, set in the interface as a page would carry it.
class RolePanelTest : public HangarTest {
 protected:
  RolePanelTest() {
    Object& made = Instantiate("UI/Hangar/RolePanel", Ui().PageRoot.Get());
    made.SetActive(true);
    panel = &made.Require<RolePanel>();
    StepFor(0.6f);
  }

  RoleInfoChild& Cell(int index) { return *panel->Roles[static_cast<size_t>(index)]; }

  void Drag(Vec2 from, Vec2 to, int frames) {
    Input::QueuePointer(Input::PointerAction::Down, 0, from);
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
      Input::QueuePointer(Input::PointerAction::Move, 0,
                          from + (to - from) * (static_cast<float>(frame) / frames));
      Step();
    }
    Input::QueuePointer(Input::PointerAction::Up, 0, to);
    Step();
  }

  float Heading() const {
    const Vec3 facing = panel->CameraFocus->Forward();
    return glm::degrees(std::atan2(facing.x, facing.z));
  }

  RolePanel* panel = nullptr;
};

// Each survivor's cell carries its marks; the button chooses an unlocked one, and the red point lasts while
// any new arrival is still unseen.
TEST_F(RolePanelTest, TheStripChoosesSurvivorsAndClearsTheirNewMarks) {
  ASSERT_EQ(panel->Roles.size(), 3u);
  EXPECT_EQ(panel->selectIndex, 0);
  EXPECT_TRUE(Cell(0).UsingImage->IsActive());
  EXPECT_TRUE(Cell(1).LockImage->IsActive());
  EXPECT_EQ(panel->FunctionButtonName->GetText(), GlobalData::GetText("USING"));
  EXPECT_FALSE(panel->FuncitonButton->IsInteractable());
  EXPECT_FALSE(panel->RoleRedPoint->IsActive());

  // The survivor who joins by progress shows only how.
  Tap(Cell(1).Owner());
  EXPECT_FALSE(panel->FuncitonButton->Owner().IsActive());
  EXPECT_TRUE(panel->FuncitonTxt->Owner().IsActive());
  EXPECT_EQ(panel->FuncitonTxt->GetText(), GlobalData::GetText("ROLE02_UNLOCK"));
  EXPECT_TRUE(panel->RoleModel[1]->IsActive());
  EXPECT_FALSE(panel->RoleModel[0]->IsActive());
  // A locked survivor for sale sends the player to the store.
  Tap(Cell(2).Owner());
  EXPECT_EQ(panel->FunctionButtonName->GetText(), GlobalData::GetText("GOTOBUY"));
  Tap(*panel->FuncitonButton);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::StorePage));
  Ui().ClosePage(PageType::Normal);
  StepFor(0.5f);

  RoleDataManager::Unlcok(1002);
  RoleDataManager::Unlcok(1003);
  panel->Owner().SetActive(false);
  panel->Owner().SetActive(true);
  StepFor(0.6f);
  EXPECT_EQ(panel->count, 2);
  EXPECT_TRUE(panel->RoleRedPoint->IsActive());
  EXPECT_TRUE(Cell(1).NewImage->IsActive());
  Tap(Cell(1).Owner());
  EXPECT_TRUE(panel->RoleRedPoint->IsActive());
  EXPECT_FALSE(RoleDataManager::GetRoleData(1002)->isNew);
  StepFor(0.3f);
  EXPECT_TRUE(Cell(1).SelectImage->IsActive());
  EXPECT_FALSE(Cell(0).SelectImage->IsActive());
  EXPECT_FALSE(panel->SelectImage->IsActive());
  EXPECT_EQ(panel->FunctionButtonName->GetText(), GlobalData::GetText("CHOOSE"));
  Tap(*panel->FuncitonButton);
  EXPECT_EQ(PlayerDataManager::Player().Role, 1002);
  EXPECT_EQ(panel->FunctionButtonName->GetText(), GlobalData::GetText("USING"));
  EXPECT_TRUE(Cell(1).UsingImage->IsActive());
  EXPECT_FALSE(Cell(0).UsingImage->IsActive());
  Shot("role-panel");
  Tap(Cell(2).Owner());
  EXPECT_FALSE(panel->RoleRedPoint->IsActive());
  Reopen();
  EXPECT_EQ(PlayerDataManager::Player().Role, 1002);
}

// The figure turns slowly alone; a finger on it drags it round, and a fast fling is held to 2000 pixels a
// second and slows by 500 a second until it stops. A finger on the interface leaves it be.
TEST_F(RolePanelTest, TheFigureTurnsUnderAFingerAndAFlingSlowsDown) {
  const float alone = Heading();
  StepFor(1);
  EXPECT_NE(Heading(), alone);
  EXPECT_TRUE(panel->autoRotate);

  Drag(RectTransform::Of(panel->FuncitonButton->Owner())->ScreenRect().Center(), Vec2(10, 10), 1);
  EXPECT_TRUE(panel->autoRotate) << "a finger on the interface does not stop the turntable";

  const Vec2 figure = RectTransform::Of(*panel->CameraFocus->Parent())->ScreenRect().Center();
  Drag(figure, figure + Vec2(400, 0), 2);
  EXPECT_FALSE(panel->autoRotate);
  EXPECT_TRUE(panel->canRotate);
  // Held to the top rate, less the frame of slowing that the release itself takes.
  EXPECT_NEAR(panel->speed.x, RolePanel::kMaxFling, 10);
  const float flung = panel->speed.x;
  const float before = Heading();
  StepFor(1);
  EXPECT_NEAR(panel->speed.x, flung - 500, 10);
  EXPECT_NE(Heading(), before);
  StepFor(4);
  EXPECT_LE(std::abs(panel->speed.x), RolePanel::kFlingStop);
  const float still = Heading();
  Step(10);
  EXPECT_FLOAT_EQ(Heading(), still);
}

// The offer prices a gold weapon at a fifth off in diamonds, takes them once, and leaves the weapon to be
// built; a weapon with no price is not sold.
TEST_F(HangarTest, TheWeaponOfferSellsAtItsDiscountOnce) {
  SetCurrency(CommonDataType::DIAMOND, 160);
  Ui().ShowWeaponPush(2005);
  auto* offer = Page<WeaponPushGift>(PageName::WeaponPushGift);
  StepFor(0.6f);
  EXPECT_EQ(offer->DiamondCount, 160);
  Shot("weapon-offer");
  Tap(*offer->CurrentPrice);
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), 0);
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2005)->State, WeaponState::待制作);
  EXPECT_FALSE(offer->Owner().IsActive());
  EXPECT_FALSE(Ui().IsCurrentPage(PageName::WeaponPushGift));

  SetCurrency(CommonDataType::DIAMOND, 500);
  Ui().ShowWeaponPush(2001);
  StepFor(0.6f);
  EXPECT_EQ(offer->DiamondCount, 0);
  offer->ClickOnBuy();
  EXPECT_EQ(Currency(CommonDataType::DIAMOND), 500);
}

TEST(WeaponOfferPrice, IsAFifthOffInDiamonds) {
  WeaponData weapon;
  weapon.UnlockType = ItemUnlockType::GOLD;
  weapon.UnlockPrice = 1000;
  EXPECT_EQ(WeaponPushGift::OfferPrice(weapon), 26);
  weapon.UnlockType = ItemUnlockType::DIAMOND;
  weapon.UnlockPrice = 500;
  EXPECT_EQ(WeaponPushGift::OfferPrice(weapon), 400);
  weapon.UnlockType = ItemUnlockType::DNA;
  EXPECT_EQ(WeaponPushGift::OfferPrice(weapon), 0);
}

TEST(SkipPrice, AnOverdueJobCostsTheLeastAndReadsZero) {
  EXPECT_EQ(HangarJobs::SkipPrice(59), 10);
  EXPECT_EQ(HangarJobs::SkipPrice(60), 17);
  EXPECT_EQ(HangarJobs::SkipPrice(-500), 10);
  EXPECT_EQ(HangarJobs::Clock(-500), "00:00:00");
  EXPECT_EQ(HangarJobs::Clock(599.5f), "00:09:59");
}

}  // namespace

// A count-down finishes the job it was started for exactly once, when its time is up, and a stopped one
// never.
TEST(JobClock, FinishesItsOwnJobOnceWhenTheTimeIsUp) {
  int finished = 0;
  HangarJobs::JobClock clock;
  clock.Start(1.5f, [&finished] { return ++finished == 1; }, nullptr, {});
  EXPECT_FALSE(clock.Tick(1));
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(clock.Tick(1));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(clock.Running());
  EXPECT_FALSE(clock.Tick(1));
  EXPECT_EQ(finished, 1);

  clock.Start(1, [&finished] { return ++finished > 0; }, nullptr, {});
  clock.Stop();
  EXPECT_FALSE(clock.Tick(5));
  EXPECT_EQ(finished, 1);
}
