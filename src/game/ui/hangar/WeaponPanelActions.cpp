// What the weapon panel's buttons do, its count-down, and its part in the new player's guide.

#include <fmt/core.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/frontend/LackOfMeterialPopup.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/CellStrip.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/hangar/WeaponPanel.h"

using namespace DataCenter;

namespace {

// Carries out what the weapon panel's buttons ask for: buying, producing, equipping and upgrading
// the selected weapon, and the guide steps tied to them. The buy, equip and upgrade handlers
// ignore taps while IsAction marks a running slide, choose their work by the State of the weapon
// or part, and then call Refresh to redraw. A timed job can end by its count-down or by a
// speed-up; both go through FinishProduction or FinishPartUpgrade, which act only while the job
// still runs. curTeachPage is set when the slide-in ends with a guide pending, and is cleared by
// the guided equip.
constexpr int kGuideWeaponRow = 1;
constexpr int kWeaponGuidePending = 2;

void RefreshTopBar() {
  if (UiManager* ui = UiManager::Instance()) ui->RefreshTopBar();
}

void PlayUpgradeEffect() {
  if (FunctionPage* hangar = FunctionPage::Instance()) hangar->ShowUpgradeEffect();
}

// Searches the list by ID and gives null when no part matches. The pointer is borrowed from the
// list, so delayed work keeps the ID and looks the part up again.
WeaponPartData* PartById(int id) {
  for (const auto& part : WeaponPartSystem::WeaponParts()) {
    if (part->ID == id) return part.get();
  }
  return nullptr;
}

// Gives null when there is no manager, no guide page or no UITeachPage on it, so callers test the
// result before touching it.
UITeachPage* Guide() {
  UiManager* ui = UiManager::Instance();
  GamePage* page = ui ? ui->GetPage(PageName::UITeachPage) : nullptr;
  return page ? page->Owner().Get<UITeachPage>() : nullptr;
}

// The row's layout is off while the guide points at one of its buttons, and goes back on when that
// step ends.
void SetButtonsLayout(Object* buttons, bool enabled) {
  if (auto* layout = buttons ? buttons->Get<HorizontalLayout>() : nullptr) layout->SetEnabled(enabled);
}

// Finishes a production that is still running; a late advert or a second finish does nothing.
bool FinishProduction(int weaponId) {
  WeaponData* weapon = WeaponDataManager::GetWeaponData(weaponId);
  if (!weapon || weapon->State != WeaponState::制作中) return false;
  // Takes back the 1 that Produce set for this weapon.
  UITick::setItemSec(weapon->ID, 0);
  WeaponDataManager::FinishFabricate(weapon->ID);
  // Collecting at once spares the player the separate tap that ClickOnEquip handles for a weapon
  // in 待领取.
  WeaponDataManager::CollectWeapon(weapon->ID);
  return true;
}

// Finishes an upgrade that is still running, once.
bool FinishPartUpgrade(int partId) {
  WeaponPartData* part = PartById(partId);
  if (!part || part->State != WeaponAttributeState::UPGRADE) return false;
  WeaponPartSystem::FinishUpgrade(part);
  return true;
}

}  // namespace

void WeaponPanel::ShowClickEffect(const Object& at) {
  if (!ClickEffect) return;
  Object& flash = ClickEffect->Owner();
  flash.SetPosition(at.Position());
  // Colour and size are put back first, because the previous flash left the image transparent and
  // twice as large.
  ClickEffect->SetColor(kFlashColor);
  flash.SetLocalScale(Vec3(1));
  flash.SetActive(true);
  Tween::Tint(*ClickEffect, {1, 1, 1, 0}, kFlashSeconds).SetEase(Ease::OutQuad);
  Tween::Scale(flash, 2, kFlashSeconds).SetEase(Ease::InQuad);
}

void WeaponPanel::CloseEffect() {
  if (ClickEffect) ClickEffect->Owner().SetActive(false);
}

void WeaponPanel::SelectWeapon(int index) {
  UiSound::Confirm();
  const auto& weapons = WeaponDataManager::Weapons();
  // The selected cell, a tap during a slide and an index outside the list change nothing, though
  // the sound has already played.
  if (index == WeaponIndex || IsAction || index < 0 || index >= static_cast<int>(weapons.size())) return;
  // The old index is kept for the slide, because WeaponIndex changes before it starts and the
  // callback then works on the new selection.
  const int from = WeaponIndex;
  WeaponIndex = index;
  CellStrip::Slide(*this, WeaponChildren, from, index, SelectImage.Get(), kSelectSeconds, &IsAction, [this] {
    WeaponData* weapon = Selected();
    if (weapon && weapon->isNew) {
      WeaponDataManager::RemoveNewTag(weapon->ID);
      // The tab keeps its tip while new weapons remain: with count at 2, the first look leaves 1
      // and the tip stays, the second leaves 0 and clears it.
      --count;
      if (FunctionPage* hangar = FunctionPage::Instance()) hangar->SetTip(FunctionPageTag::Weapon, count > 0);
    }
    Refresh();
    if (InfoLayer && RightAnchor) {
      // The resting place is read from the anchor, not from the layer itself, so a slide cut short
      // by another cannot make the layer drift.
      const Vec3 rest = RightAnchor->LocalPosition();
      InfoLayer->SetLocalPosition(rest + Vec3(kInfoFrom, 0, 0));
      Tween::Move(*InfoLayer, rest, kSlideSeconds, Space::Local).SetEase(Ease::OutExpo);
    }
  });
}

void WeaponPanel::OnLayerMove() {
  CellStrip::ShowEndMarks(WeaponRoot.Get(), RootWidth, LeftMark.Get(), RightMark.Get());
}

void WeaponPanel::SelectEquipPosition(int index) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(audio->EquipClip);
  // Slots are numbered from 1 here but from 0 in chooseIndex, so 2 becomes 1. Any other number
  // leaves the choice alone and only redraws.
  if (index == 1 || index == 2) {
    chooseIndex = index == 2 ? 1 : 0;
    if (GlobalData* global = GlobalData::Instance()) global->selectWeapon = chooseIndex;
    CheckPosAndIndex();
  }
  Refresh();
}

void WeaponPanel::OnclickBuy() {
  UiSound::Confirm();
  WeaponData* weapon = Selected();
  // Only a locked weapon is for sale: a second tap after a purchase must not charge again.
  if (IsAction || !weapon || weapon->State != WeaponState::未解锁) return;
  switch (weapon->UnlockType) {
    case ItemUnlockType::RMB: {
      const int id = weapon->ID;
      // The payment may be answered after the panel has closed, so the callback holds an ID and a
      // Ref. The weapon is collected in either case; the redraw needs a live, active panel.
      Ref<WeaponPanel> panel = this;
      GlobalData::DoCharge(weapon->UnlockPrice, [id, panel] {
        WeaponDataManager::CollectWeapon(id);
        RefreshTopBar();
        if (WeaponPanel* live = panel.Get(); live && live->Owner().IsActive()) live->Refresh();
      });
      break;
    }
    case ItemUnlockType::GOLD: CostByType(CommonDataType::GOLD, weapon); break;
    case ItemUnlockType::DIAMOND: CostByType(CommonDataType::DIAMOND, weapon); break;
    case ItemUnlockType::DNA: CostByType(CommonDataType::DNA, weapon); break;
    case ItemUnlockType::NONE: break;
  }
  RefreshTopBar();
  Refresh();
}

void WeaponPanel::CostByType(CommonDataType currency, WeaponData* weapon) {
  // A paid price leads straight to collection; the rest runs only when the player could not pay.
  if (HangarJobs::Spend(currency, weapon->UnlockPrice)) {
    WeaponDataManager::CollectWeapon(weapon->ID);
    return;
  }
  const int panel = PromotionPanel(weapon->ID);
  // Without a panel to offer, the view stays as it is: nothing but a panel could bring it back.
  if (panel < 0 || panel >= static_cast<int>(panels.size()) || !panels[static_cast<size_t>(panel)]) return;
  SetActive(functionTag.Get(), false);
  Run(HideModelNextFrame());
  panels[static_cast<size_t>(panel)]->SetActive(true);
}

// Waits one frame so that the hiding comes after the Refresh with which OnclickBuy ends; done at
// once, it could be undone by that redraw.
Routine WeaponPanel::HideModelNextFrame() {
  co_await NextFrame();
  SetActive(WeaponModelRoot.Get(), false);
}

void WeaponPanel::close() {
  for (const Ref<Object>& panel : panels) SetActive(panel.Get(), false);
  SetActive(functionTag.Get(), true);
  const WeaponData* weapon = Selected();
  // Undoes the hiding done for a promotion panel, but only for the weapons with these three IDs;
  // for others the model root is switched off.
  SetActive(WeaponModelRoot.Get(),
            weapon && (weapon->ID == 2101 || weapon->ID == 2102 || weapon->ID == 2103));
}

void WeaponPanel::ClickOnEquip() {
  UiSound::Confirm();
  WeaponData* weapon = Selected();
  if (IsAction || !weapon) return;
  switch (weapon->State) {
    case WeaponState::未解锁: {
      GlobalData* global = GlobalData::Instance();
      if (global && global->isDebug) {
        WeaponDataManager::Unlock(weapon->ID);
        break;
      }
      GameLogManager::SendPageLog("FunctionPage", "LackOfMeterialPopup");
      // The setup lambda refers to this local list, so it must run before the block ends.
      const std::vector<int> drops = weapon->DropID;
      if (UiManager* ui = UiManager::Instance()) {
        ui->ShowPage<LackOfMeterialPopup>(PageName::LackOfMeterialPopup,
                                          [&drops](LackOfMeterialPopup& popup) { popup.DropWay = drops; });
      }
      break;
    }
    case WeaponState::待制作: Produce(*weapon); break;
    case WeaponState::制作中: SpeedUpProduction(*weapon); break;
    case WeaponState::待领取: WeaponDataManager::CollectWeapon(weapon->ID); break;
    // Every state not named above falls through to equipping, including those of a weapon that can
    // be upgraded.
    default: EquipSelected(); break;
  }
  Refresh();
}

void WeaponPanel::Produce(WeaponData& weapon) {
  // Payment comes first: when it fails, no production starts, nothing is logged and no flash is
  // shown.
  if (!HangarJobs::Spend(CommonDataType::GOLD, weapon.ProducePrice)) return;
  WeaponDataManager::StartFabricate(weapon.ID);
  UITick::setItemSec(weapon.ID, 1);
  if (EquipButton) ShowClickEffect(EquipButton->Owner());
  GameLogManager::SendCostLog(1, weapon.ProducePrice, weapon.ID, 1);
  GameLogManager::SendPageLog(weapon.Name, "Produce");
  RefreshTopBar();
}

void WeaponPanel::SpeedUpProduction(WeaponData& weapon) {
  // The finishing step gets the ID and checks the state again, so a speed-up that arrives after
  // the count-down has ended returns false and collects nothing twice.
  HangarJobs::SpeedUp(
      *this, weapon.ID, ProduceSecondsLeft(weapon), true, [id = weapon.ID] { return FinishProduction(id); },
      [this] {
        CloseEffect();
        Refresh();
      });
}

void WeaponPanel::EquipSelected() {
  WeaponData* weapon = Selected();
  if (!weapon) return;
  PlayerData& player = PlayerDataManager::Player();
  const bool intoSecond = chooseIndex == 1;
  const int target = intoSecond ? player.Weapon2 : player.Weapon1;
  const int other = intoSecond ? player.Weapon1 : player.Weapon2;
  // Moving the only weapon of one slot into an empty other slot would leave a slot with no weapon, which the
  // level cannot carry; the swap is refused.
  if (weapon->ID == other && target == 0) return;
  const auto here = intoSecond ? EquipmentPosition::Weapon2 : EquipmentPosition::Weapon1;
  const auto there = intoSecond ? EquipmentPosition::Weapon1 : EquipmentPosition::Weapon2;
  // An example of the swap: slot 1 holds 2101, slot 2 holds 2102 and slot 1 is chosen. Equipping
  // 2102 puts it in slot 1, then the next line moves 2101 to slot 2. Both old IDs were copied
  // beforehand, so the first Equip cannot spoil the second.
  PlayerDataManager::Equip(here, weapon->ID);
  if (weapon->ID == other) PlayerDataManager::Equip(there, target);
  SelectEquipPosition(intoSecond ? 2 : 1);

  if (UITeachPage* guide = curTeachPage.Get()) {
    if (GlobalData* global = GlobalData::Instance()) global->SetFirstWeapon(1);
    if (intoSecond && guide->Button) {
      guide->Button->SetActive(false);
      guide->Button->Destroy();
      guide->Button = nullptr;
    }
    // EndGuide clears curTeachPage, so the page is closed through the local pointer taken above.
    EndGuide();
    guide->Close();
  }
}

void WeaponPanel::EndGuide() {
  SetButtonsLayout(Buttons.Get(), true);
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
  // The guide's step is over; a second equip in this visit must not touch the overlay again.
  curTeachPage = nullptr;
}

void WeaponPanel::ClickOnUpgrade() {
  UiSound::Confirm();
  WeaponData* weapon = Selected();
  // The comparison relies on the order of the WeaponState values: whatever comes before 待升级 cannot
  // be upgraded yet.
  if (IsAction || !weapon || weapon->State < WeaponState::待升级) return;
  // On a sniper rifle the first tap only opens the parts layer; a tap inside it, with isPart set,
  // starts or speeds up the upgrade.
  if (IsSniper(weapon) && !isPart) {
    EnterParts();
    return;
  }
  WeaponPartData* part = SelectedPart();
  if (!part) return;
  switch (part->State) {
    case WeaponAttributeState::IDEL: StartUpgrade(*part); break;
    case WeaponAttributeState::UPGRADE:
      // While the guide stands at the upgrade step, a tap on the running upgrade is swallowed, so
      // it cannot be sped up.
      if (GuideAtUpgrade()) return;
      SpeedUpUpgrade(*part);
      break;
    case WeaponAttributeState::MAX: break;
  }
  Refresh();
}

void WeaponPanel::StartUpgrade(WeaponPartData& part) {
  // The price is looked up by the level the part has now, before the upgrade raises it.
  const int price = Rows::At(part.RequiredPrice, part.Level);
  if (!isPart && GuideAtUpgrade()) {
    // The guide's first upgrade is on the house.
    if (UITeachPage* guide = Guide()) {
      if (guide->Guide02Txt) guide->Guide02Txt->SetText("");
      SetActive(guide->Button.Get(), false);
    }
  } else if (!HangarJobs::Spend(CommonDataType::GOLD, price)) {
    // Nothing has been started or stamped at this point, so a refused payment leaves the part as
    // it was.
    return;
  } else {
    RefreshTopBar();
  }
  if (UpgradeButton) ShowClickEffect(UpgradeButton->Owner());
  WeaponPartSystem::StartUpgrade(&part);
  GameTimeManager::RecordTime(UpgradeStamp(part));
  GameLogManager::SendCostLog(1, price, part.ID, 2);
  GameLogManager::SendPageLog(part.Name, "Upgrade");
}

void WeaponPanel::SpeedUpUpgrade(WeaponPartData& part) {
  HangarJobs::SpeedUp(
      *this, part.ID, UpgradeSecondsLeft(part), true,
      [id = part.ID] {
        // When the count-down got there first this returns false, so the upgrade effect does not
        // play a second time.
        if (!FinishPartUpgrade(id)) return false;
        PlayUpgradeEffect();
        return true;
      },
      [this] {
        CloseEffect();
        Refresh();
      });
}

void WeaponPanel::OnFrame() {
  if (CountDown.Tick(Time::Delta())) Refresh();
}

bool WeaponPanel::EndProduction(int weaponId) {
  if (!FinishProduction(weaponId)) return false;
  PlayUpgradeEffect();
  return true;
}

bool WeaponPanel::EndUpgrade(int partId) {
  if (!FinishPartUpgrade(partId)) return false;
  // Moving the guide on to WeaponUpgradeBack closes the step that OnSlideInEnd prepared, so the
  // layout switched off there is switched on again.
  if (UITeachPage* guide = GuideAtUpgrade() ? Guide() : nullptr) {
    guide->type = TeachUIType::WeaponUpgradeBack;
    SetButtonsLayout(Buttons.Get(), true);
    guide->RefreshPage();
  }
  PlayUpgradeEffect();
  return true;
}

void WeaponPanel::OnSlideInEnd() {
  GlobalData* global = GlobalData::Instance();
  UiManager* ui = UiManager::Instance();
  // A reference left from an earlier visit must go first, because EquipSelected takes any live
  // curTeachPage as a guide in progress.
  curTeachPage = nullptr;
  if (global && ui && global->firstWeapon == kWeaponGuidePending) {
    auto& guide = ui->ShowPage<UITeachPage>(PageName::UITeachPage);
    curTeachPage = &guide;
    SetActive(guide.BootomPos.Get(), false);
    SetActive(guide.EffectObj.Get(), true);
    guide.type = TeachUIType::Weapon;
    guide.RefreshPage();
    // The guided equip goes into the second slot. EquipSelected reads chooseIndex 1 as that slot,
    // and in that case also removes the guide's button.
    chooseIndex = 1;
    global->selectWeapon = 1;
    // Set before Selected() fills the guide's cell and before Refresh, so that both show the
    // guide's weapon.
    WeaponIndex = kGuideWeaponRow;
    if (static_cast<size_t>(kGuideWeaponRow) < WeaponChildren.size() && WeaponChildren[kGuideWeaponRow] &&
        guide.BootomPos) {
      guide.BootomPos->SetActive(true);
      guide.BootomPos->SetPosition(WeaponChildren[kGuideWeaponRow]->Owner().Position());
    }
    SetActive(guide.EffectObj.Get(), false);
    if (auto* cell = dynamic_cast<WeaponInfoChild*>(guide.curWeaponInfo.Get())) cell->init(Selected(), true);
    SetButtonsLayout(Buttons.Get(), false);
    if (guide.GuideGo && guide.curWeaponInfo)
      guide.GuideGo->SetPosition(guide.curWeaponInfo->Owner().Position());
    if (guide.Guide02Txt) guide.Guide02Txt->SetText(GlobalData::GetText("GUIDETEXT_05"));
    if (guide.GuideTxt) guide.GuideTxt->SetText("");
    Refresh();
    if (EquipButton) {
      Object& target = guide.ProduceGo(EquipButton->Owner());
      target.SetActive(false);
      guide.Button = &target;
    }
  }
  // This step finds the page through Guide() and leaves curTeachPage alone, so an equip during the
  // upgrade step is not taken for the end of the equip guide.
  if (UITeachPage* guide = Guide(); guide && guide->type == TeachUIType::WeaponUpgrade && UpgradeButton) {
    guide->Button = &guide->ProduceGo(UpgradeButton->Owner());
    SetActive(guide->EffectObj.Get(), true);
    SetButtonsLayout(Buttons.Get(), false);
    guide->RefreshPage();
  }
}
