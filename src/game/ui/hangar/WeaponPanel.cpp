/*
 * Shows the weapon list, the chosen weapon or one of its parts, and the buttons that buy, build,
 * equip and upgrade. WeaponIndex, WeaponPartIndex and isPart hold the choice; Selected and
 * SelectedPart turn them into rows on demand. Refresh redraws from that: slots or part buttons,
 * then RefreshInfo with the attribute rows and RefreshButtonState, and the strip cells last.
 * Weapons other than sniper rifles are upgraded in this view through their BULLET part, whose
 * level stands for the weapon's own. GlobalData carries the chosen equip slot and a newly unlocked
 * weapon into OnEnable.
 */
#include "game/ui/hangar/WeaponPanel.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/Rows.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/LackOfMeterialPopup.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/CellStrip.h"
#include "game/ui/hangar/FunctionPage.h"

REGISTER_COMPONENT(WeaponInfoChild);
REGISTER_COMPONENT(WeaponAttributeChild);
REGISTER_COMPONENT(WeaponPanel);

using namespace DataCenter;

namespace {

using Kestrune::Widgets::SetText;

constexpr std::string_view kGreen = "<color=#00ff00ff>";
constexpr std::string_view kColorEnd = "</color>";

void SetActiveRef(const auto& ref, bool active) {
  if (ref) ref->Owner().SetActive(active);
}

void SetSprite(Image* image, std::string_view name) {
  UiManager* ui = UiManager::Instance();
  if (!image || !ui) return;
  if (auto picture = ui->GetSprite(name)) image->SetPicture(std::move(picture));
}

// An index outside CommonSprites is ignored, which also covers the -1 that PriceSprite can return.
void SetCommonSprite(Image* image, int index) {
  UiManager* ui = UiManager::Instance();
  if (!image || !ui || index < 0 || index >= static_cast<int>(ui->CommonSprites.size())) return;
  image->SetPicture(ui->CommonSprites[static_cast<size_t>(index)]);
}

int DebrisOwned(const WeaponData& weapon) {
  const DebrisData* debris = DebrisDataManager::GetDebrisData(weapon.DebrisID);
  return debris ? debris->Count : 0;
}

bool InSlot(const WeaponData& weapon) {
  const PlayerData& player = PlayerDataManager::Player();
  return weapon.ID == player.Weapon1 || weapon.ID == player.Weapon2;
}

// Icons of `UiManager::CommonSprites` by purpose.
constexpr int kGoldSprite = 0, kDiamondSprite = 1, kDnaSprite = 5, kMoneySprite = 10;

// A result of -1 means there is no price to show, and RefreshButtonState then leaves the buy
// button hidden.
int PriceSprite(ItemUnlockType type) {
  switch (type) {
    case ItemUnlockType::RMB: return kMoneySprite;
    case ItemUnlockType::GOLD: return kGoldSprite;
    case ItemUnlockType::DIAMOND: return kDiamondSprite;
    case ItemUnlockType::DNA: return kDnaSprite;
    case ItemUnlockType::NONE: break;
  }
  return -1;
}

}  // namespace

// The strip's cell.

void WeaponInfoChild::Reflect(Schema<WeaponInfoChild>& schema) {
  schema.Field("SelectImage", &WeaponInfoChild::SelectImage)
      .Field("Background", &WeaponInfoChild::Background)
      .Field("Icon", &WeaponInfoChild::Icon)
      .Field("NewTag", &WeaponInfoChild::NewTag)
      .Field("EquipTag", &WeaponInfoChild::EquipTag)
      .Field("EquipIndex", &WeaponInfoChild::EquipIndex)
      .Field("LockImage", &WeaponInfoChild::LockImage)
      .Field("Name", &WeaponInfoChild::Name)
      .Field("Debris", &WeaponInfoChild::Debris)
      .Field("Stars", &WeaponInfoChild::Stars);
}

// Lights as many stars as the quality says: with five stars and quality 3, stars 0 to 2 are on. A
// quality above the number of stars lights the whole row, and 0 or less lights none.
void WeaponInfoChild::SetQuality(int quality) {
  for (size_t star = 0; star < Stars.size(); ++star)
    SetActive(Stars[star].Get(), static_cast<int>(star) < quality);
}

// Besides drawing, this clears isNew on a weapon that sits in an equip slot, so RefreshChildren
// has to count new weapons after calling it. The lock decides between the name and the drawings
// count, and the one not chosen keeps its old text.
void WeaponInfoChild::init(WeaponData* weapon, bool selected) {
  if (!weapon) return;
  SetQuality(weapon->Quality);
  SetActive(SelectImage.Get(), selected);
  const bool locked = weapon->State == WeaponState::未解锁;
  if (Icon) {
    SetSprite(Icon.Get(), weapon->Icon);
    Icon->SetColor({1, 1, 1, locked ? WeaponPanel::kLockedAlpha : 1.f});
  }
  if (InSlot(*weapon)) {
    weapon->isNew = false;
    SetActive(EquipTag.Get(), true);
    SetText(EquipIndex, GlobalData::GetText("HAVEEQUIP"));
  } else {
    SetActive(EquipTag.Get(), false);
  }
  SetActive(NewTag.Get(), weapon->isNew);
  SetActiveRef(Name, !locked);
  SetActive(LockImage.Get(), locked);
  // A weapon that no drawings make, only a gift, has no count to show.
  SetActiveRef(Debris, locked && weapon->RequiredDebris > 0);
  if (locked) {
    SetText(Debris, fmt::format("{}/{}", DebrisOwned(*weapon), weapon->RequiredDebris));
  } else {
    SetText(Name, GlobalData::GetText(weapon->Name));
  }
}

// An attribute row.

void WeaponAttributeChild::Reflect(Schema<WeaponAttributeChild>& schema) {
  schema.Field("Type", &WeaponAttributeChild::Type)
      .Field("Name", &WeaponAttributeChild::Name)
      .Field("Value", &WeaponAttributeChild::Value)
      .Field("ValueSlider", &WeaponAttributeChild::ValueSlider);
}

// SHOOTSPEED holds milliseconds between shots and is turned into shots a second: 200 gives 5.00,
// and 0 gives 0.00 instead of a division by zero. RELOADINGTIME goes from milliseconds to seconds,
// so 2500 gives 2.50. Other values lose their fraction.
std::string WeaponAttributeChild::Format(WeaponAttribute type, float value) {
  if (type == WeaponAttribute::SHOOTSPEED) return fmt::format("{:.2f}", value == 0 ? 0.f : 1000.f / value);
  if (type == WeaponAttribute::RELOADINGTIME) return fmt::format("{:.2f}", value / 1000.f);
  return std::to_string(static_cast<int>(value));
}

namespace {

bool Timed(WeaponAttribute type) {
  return type == WeaponAttribute::SHOOTSPEED || type == WeaponAttribute::RELOADINGTIME;
}

// For durations both ends are inverted so that a faster weapon has a longer bar: with scale 1000,
// a best of 100 and a current 200 become 10 and 5, a half-full bar. The scale cancels out of that
// ratio. Zero stays zero, as it cannot be divided by.
void SetBar(Slider* slider, WeaponAttribute type, float max, float value, float scale) {
  if (!slider) return;
  if (Timed(type)) {
    max = max == 0 ? 0 : scale / max;
    value = value == 0 ? 0 : scale / value;
  }
  // A value above the stated maximum widens the range, so the bar is full at most. The range goes
  // in before the value, so the new value meets its own range and not the previous weapon's.
  slider->SetMaxValue(std::max(max, value));
  slider->SetValueQuietly(value);
}

}  // namespace

// Fills the row for the whole weapon. A sniper rifle shows its current attribute against its
// maximum with no preview; other weapons are read at the level of their BULLET part, and without
// such a part both levels count as 0.
void WeaponAttributeChild::Refresh(const WeaponData* weapon) {
  if (!weapon) return;
  SetText(Name, GlobalData::GetText(EnumName(Type)));
  Owner().SetActive(Type != WeaponAttribute::SCOPETIMES);
  if (weapon->Type == WeaponType::SNIPER_RIFLE) {
    const int current = WeaponDataManager::GetCurrentAttribute(weapon, Type);
    // Read as the parts layer reads them: shots a second and seconds, not milliseconds.
    SetText(Value, Format(Type, static_cast<float>(current)));
    SetBar(ValueSlider.Get(), Type, static_cast<float>(WeaponDataManager::GetMaxAttribute(weapon, Type)),
           static_cast<float>(current), 1000);
    return;
  }
  const WeaponPartData* bullet = WeaponPartSystem::GetWaponPartData(weapon->ID, WeaponPartEnum::BULLET);
  const int level = bullet ? bullet->Level : 0;
  const int maxLevel = bullet ? bullet->MaxLevel : 0;
  const int now = WeaponDataManager::GetAttribute(weapon, Type, level);
  std::string text = Format(Type, static_cast<float>(now));
  // The preview appears if there is a level to gain and it changes the number. For SHOOTSPEED
  // going from 200 to 160 the text is 5.00 >> 6.25, with the second figure in green.
  if (level < maxLevel) {
    const int next = WeaponDataManager::GetAttribute(weapon, Type, level + 1);
    if (next != now)
      text += fmt::format(" >> {}{}{}", kGreen, Format(Type, static_cast<float>(next)), kColorEnd);
  }
  SetText(Value, text);
  SetBar(ValueSlider.Get(), Type, static_cast<float>(WeaponDataManager::GetAttribute(weapon, Type, maxLevel)),
         static_cast<float>(now), 1000);
}

// The panel.

void WeaponPanel::Reflect(Schema<WeaponPanel>& schema) {
  schema.Field("panels", &WeaponPanel::panels)
      .Field("functionTag", &WeaponPanel::functionTag)
      .Field("InfoLayer", &WeaponPanel::InfoLayer)
      .Field("WeaponLayer", &WeaponPanel::WeaponLayer)
      .Field("PartsLayer", &WeaponPanel::PartsLayer)
      .Field("SelectPositionPart", &WeaponPanel::SelectPositionPart)
      .Field("RightAnchor", &WeaponPanel::RightAnchor)
      .Field("DownAnchor", &WeaponPanel::DownAnchor)
      .Field("WeaponModelRoot", &WeaponPanel::WeaponModelRoot)
      .Field("WeaponIcon", &WeaponPanel::WeaponIcon)
      .Field("WeaponIcon1", &WeaponPanel::WeaponIcon1)
      .Field("WeaponPower", &WeaponPanel::WeaponPower)
      .Field("DebrisInfo", &WeaponPanel::DebrisInfo)
      .Field("DebrisSlider", &WeaponPanel::DebrisSlider)
      .Field("DebrisCounts", &WeaponPanel::DebrisCounts)
      .Field("DebrisNameTxt", &WeaponPanel::DebrisNameTxt)
      .Field("WeaponName", &WeaponPanel::WeaponName)
      .Field("WeaponLevel", &WeaponPanel::WeaponLevel)
      .Field("WeaponTypeName", &WeaponPanel::WeaponTypeName)
      .Field("BuyButton", &WeaponPanel::BuyButton)
      .Field("BuyButtonName", &WeaponPanel::BuyButtonName)
      .Field("BuyTypeIcon", &WeaponPanel::BuyTypeIcon)
      .Field("BuyPrice", &WeaponPanel::BuyPrice)
      .Field("EquipButton", &WeaponPanel::EquipButton)
      .Field("EquipButtonName", &WeaponPanel::EquipButtonName)
      .Field("EquipButtonCost", &WeaponPanel::EquipButtonCost)
      .Field("EquipButtonCostValue", &WeaponPanel::EquipButtonCostValue)
      .Field("EquipADImageGo", &WeaponPanel::EquipADImageGo)
      .Field("UpgradeButton", &WeaponPanel::UpgradeButton)
      .Field("UpgradeButtonName", &WeaponPanel::UpgradeButtonName)
      .Field("UpgradeButtonCost", &WeaponPanel::UpgradeButtonCost)
      .Field("UpgradePrice", &WeaponPanel::UpgradePrice)
      .Field("UpADImageGo", &WeaponPanel::UpADImageGo)
      .Field("TimeRoot", &WeaponPanel::TimeRoot)
      .Field("TimeValue", &WeaponPanel::TimeValue)
      .Field("CostRoot", &WeaponPanel::CostRoot)
      .Field("CostIcon", &WeaponPanel::CostIcon)
      .Field("CostValue", &WeaponPanel::CostValue)
      .Field("WeaponAttributes", &WeaponPanel::WeaponAttributes)
      .Field("PosChooseEquipTxt", &WeaponPanel::PosChooseEquipTxt)
      .Field("WeaponButton1", &WeaponPanel::WeaponButton1)
      .Field("WeaponButton2", &WeaponPanel::WeaponButton2)
      .Field("WeaponButtonIcon1", &WeaponPanel::WeaponButtonIcon1)
      .Field("WeaponButtonIcon2", &WeaponPanel::WeaponButtonIcon2)
      .Field("WeaponButtonPower1", &WeaponPanel::WeaponButtonPower1)
      .Field("WeaponButtonPower2", &WeaponPanel::WeaponButtonPower2)
      .Field("WeaponEquipTag1", &WeaponPanel::WeaponEquipTag1)
      .Field("WeaponEquipTag2", &WeaponPanel::WeaponEquipTag2)
      .Field("WeaponSelect1", &WeaponPanel::WeaponSelect1)
      .Field("WeaponSelect2", &WeaponPanel::WeaponSelect2)
      .Field("ClickEffect", &WeaponPanel::ClickEffect)
      .Field("WeaponRoot", &WeaponPanel::WeaponRoot)
      .Field("SelectImage", &WeaponPanel::SelectImage)
      .Field("RightMark", &WeaponPanel::RightMark)
      .Field("LeftMark", &WeaponPanel::LeftMark)
      .Field("Buttons", &WeaponPanel::Buttons)
      .Field("PartButtons", &WeaponPanel::PartButtons)
      .Field("cellTemplate", &WeaponPanel::cellTemplate)
      .Field("RootWidth", &WeaponPanel::RootWidth)
      .Handler("SelectWeapon", &WeaponPanel::SelectWeapon)
      .Handler("OnclickBuy", &WeaponPanel::OnclickBuy)
      .Handler("ClickOnEquip", &WeaponPanel::ClickOnEquip)
      .Handler("ClickOnUpgrade", &WeaponPanel::ClickOnUpgrade)
      .Handler("SelectEquipPosition", &WeaponPanel::SelectEquipPosition)
      .Handler("SelectWeaponPart", &WeaponPanel::SelectWeaponPart)
      .Handler("OnLayerMove", &WeaponPanel::OnLayerMove)
      .Handler("close", &WeaponPanel::close);
}

// Key under which the start time of a part's upgrade is looked up. The ID is padded to at least
// three digits, so ID 7 with the name X gives 007X. With a changed format, upgrades already
// running would no longer be found.
std::string WeaponPanel::UpgradeStamp(const WeaponPartData& part) {
  return fmt::format("{:03}{}", part.ID, part.Name);
}

// Takes the elapsed time from the duration listed for the current level: 600 seconds with 450 gone
// leaves 150. A level outside RequiredTime counts as 0 seconds, and an upgrade past its end gives
// a negative result, so callers must accept values below zero.
float WeaponPanel::UpgradeSecondsLeft(const WeaponPartData& part) {
  const int total = part.Level >= 0 && part.Level < static_cast<int>(part.RequiredTime.size())
                        ? part.RequiredTime[static_cast<size_t>(part.Level)]
                        : 0;
  return static_cast<float>(total - GameTimeManager::CalculateTimeToNow(UpgradeStamp(part)));
}

float WeaponPanel::ProduceSecondsLeft(const WeaponData& weapon) {
  return static_cast<float>(UITick::getItemRemainderSec(weapon.ID, weapon.ProduceTime));
}

int WeaponPanel::PromotionPanel(int weaponId) {
  switch (weaponId) {
    case 2004:
    case 2005:
    case 2006:
    case 2102: return 0;
    case 2007: return 1;
    case 2008:
    case 2009:
    case 2103: return 2;
    case 2010: return 3;
    case 2011:
    case 2012:
    case 2013:
    case 2014: return 4;
    default: return -1;
  }
}

// The index is checked against the list on each call, and null means there is no valid choice,
// which callers have to handle. The list keeps ownership of the row.
WeaponData* WeaponPanel::Selected() const {
  const auto& weapons = WeaponDataManager::Weapons();
  if (WeaponIndex < 0 || WeaponIndex >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[static_cast<size_t>(WeaponIndex)].get();
}

WeaponPartData* WeaponPanel::SelectedPart() const {
  const WeaponData* weapon = Selected();
  if (!weapon) return nullptr;
  const auto kind = isPart ? static_cast<WeaponPartEnum>(WeaponPartIndex) : WeaponPartEnum::BULLET;
  return WeaponPartSystem::GetWaponPartData(weapon->ID, kind);
}

bool WeaponPanel::IsSniper(const WeaponData* weapon) const {
  return weapon && weapon->Type == WeaponType::SNIPER_RIFLE;
}

// Looks at the type of the teaching page, not at whether it is open; a missing manager, page or
// component means false.
bool WeaponPanel::GuideAtUpgrade() const {
  UiManager* ui = UiManager::Instance();
  GamePage* page = ui ? ui->GetPage(PageName::UITeachPage) : nullptr;
  auto* guide = page ? page->Owner().Get<UITeachPage>() : nullptr;
  return guide && guide->type == TeachUIType::WeaponUpgrade;
}

// The home positions are taken once, before RefreshButtonState moves the labels. That method
// places them at an offset from home; starting from the current position instead would add the
// offset again at each refresh.
void WeaponPanel::OnCreate() {
  if (CostRoot) costHome_ = CostRoot->LocalPosition();
  if (TimeRoot) timeHome_ = TimeRoot->LocalPosition();
  if (WeaponLayer) {
    if (auto* scroll = WeaponLayer->Get<ScrollRect>())
      scroll->changed.Subscribe(*this, [this](Vec2) { OnLayerMove(); });
  }
  CellStrip::Build(*this, &WeaponPanel::SelectWeapon, WeaponRoot.Get(), cellTemplate,
                   WeaponDataManager::Weapons().size(), WeaponChildren);
}

// The order settles which choice wins: row 0 first, then the weapon in the active slot, then a
// newly unlocked weapon. Refresh comes after these, since it draws from WeaponIndex.
void WeaponPanel::OnEnable() {
  CloseEffect();
  WeaponIndex = 0;
  WeaponPartIndex = 0;
  isPart = false;
  IsAction = false;
  GlobalData* global = GlobalData::Instance();
  chooseIndex = global ? global->selectWeapon : 0;
  SetActive(SelectImage.Get(), false);
  CheckPosAndIndex();
  CheckNewUnlock();
  InitPartButtons();
  Refresh();
  SlideIn();
}

// Stopping the countdown keeps its finish callback from running for a hidden panel. The model is
// switched off but kept.
void WeaponPanel::OnDisable() {
  CountDown.Stop();
  if (CurrentModel) CurrentModel->Owner().SetActive(false);
}

// The start points are offsets from the anchors: the info layer comes from kInfoFrom along x, the
// strip from kStripFrom along y. OnSlideInEnd is tied to the strip's tween and called directly if
// there is no anchor or no tween, so the steps after the slide are not lost.
void WeaponPanel::SlideIn() {
  if (RightAnchor)
    CellStrip::SlideIn(InfoLayer.Get(), RightAnchor.Get(),
                       RightAnchor->LocalPosition() + Vec3(kInfoFrom, 0, 0), kSlideSeconds);
  SetActive(PartsLayer.Get(), false);
  SetActive(WeaponLayer.Get(), true);
  Tween* slide = DownAnchor
                     ? CellStrip::SlideIn(WeaponLayer.Get(), DownAnchor.Get(),
                                          DownAnchor->LocalPosition() - Vec3(0, kStripFrom, 0), kSlideSeconds)
                     : nullptr;
  if (slide)
    slide->OnComplete(*this, [this] { OnSlideInEnd(); });
  else
    OnSlideInEnd();
}

// With Weapon2 at 0 the selection stays where OnEnable put it, on row 0. Otherwise selectWeapon
// decides: 0 or no GlobalData takes Weapon1, another value takes Weapon2.
void WeaponPanel::CheckPosAndIndex() {
  const PlayerData& player = PlayerDataManager::Player();
  if (player.Weapon2 == 0) return;
  GlobalData* global = GlobalData::Instance();
  const int id = global && global->selectWeapon != 0 ? player.Weapon2 : player.Weapon1;
  const auto& weapons = WeaponDataManager::Weapons();
  for (size_t row = 0; row < weapons.size(); ++row) {
    // A slot that names no row keeps the selection where it is.
    if (weapons[row]->ID == id) WeaponIndex = static_cast<int>(row);
  }
}

void WeaponPanel::CheckNewUnlock() {
  GlobalData* global = GlobalData::Instance();
  if (!global || !global->UnlockShowWd) return;
  const auto& weapons = WeaponDataManager::Weapons();
  for (size_t row = 0; row < weapons.size(); ++row) {
    // Compared by address, so UnlockShowWd must point at a row of this same list.
    if (weapons[row].get() != global->UnlockShowWd) continue;
    WeaponIndex = static_cast<int>(row);
    if (WeaponRoot) {
      const RectTransform* rect = RectTransform::Of(*WeaponRoot);
      const float width = rect ? rect->Size().x : 0;
      Vec3 at = WeaponRoot->LocalPosition();
      // Moves the strip left by one cell spacing per row and by half its own width more. With a
      // spacing of 200 and a width of 1000, row 3 would land at -600 - 500 = -1100.
      at.x = static_cast<float>(row) * -kCellSpacing - width / 2;
      WeaponRoot->SetLocalPosition(at);
    }
  }
  // Cleared whether or not a row matched, so the jump happens once and the next opening goes by
  // the slots again.
  global->UnlockShowWd = nullptr;
}

// Draws the current choice and does nothing without one. The strip comes last because
// RefreshButtonState, reached through RefreshInfo, may change the state of the weapon that the
// cells show.
void WeaponPanel::Refresh() {
  WeaponData* weapon = Selected();
  if (!weapon) return;
  SetText(WeaponPower, fmt::format("{} {} / {}", GlobalData::GetText("FIREPOWER"),
                                   WeaponDataManager::GetCurrentFightingStrength(weapon),
                                   WeaponDataManager::GetMaxFightingStrength(weapon)));
  if (isPart) {
    SetActive(SelectPositionPart.Get(), false);
    SetActive(DebrisInfo.Get(), false);
    RefrshPartButtons();
  } else {
    SetActive(SelectPositionPart.Get(), true);
    RefreshSlots();
    const bool locked = weapon->State == WeaponState::未解锁;
    SetActive(DebrisInfo.Get(), locked && weapon->RequiredDebris > 0);
    if (locked) {
      const int owned = DebrisOwned(*weapon);
      if (DebrisSlider) {
        DebrisSlider->SetMaxValue(static_cast<float>(std::max(weapon->RequiredDebris, 1)));
        DebrisSlider->SetValueQuietly(static_cast<float>(owned));
      }
      SetText(DebrisCounts, fmt::format("{}/{}", owned, weapon->RequiredDebris));
      SetText(DebrisNameTxt, GlobalData::GetText("DRAWING"));
    }
  }
  RefreshInfo();
  RefreshChildren();
}

void WeaponPanel::RefreshInfo() {
  WeaponData* weapon = Selected();
  if (!weapon) return;
  const bool sniper = IsSniper(weapon);
  SetActiveRef(WeaponIcon, !sniper);
  SetActiveRef(WeaponIcon1, !sniper);
  SetActive(WeaponModelRoot.Get(), sniper);
  if (sniper) {
    DisplayWeaponModel(weapon->UiModel);
  } else {
    SetSprite(WeaponIcon.Get(), weapon->Icon);
    SetSprite(WeaponIcon1.Get(), weapon->Icon);
  }
  // part stays null in the weapon view, which makes RefreshAttributes use the whole-weapon form
  // and RefreshButtonState fall back to the BULLET part. levelPart is kept apart because the level
  // label needs that part in the weapon view too.
  WeaponPartData* part = isPart ? SelectedPart() : nullptr;
  const WeaponPartData* levelPart =
      isPart ? part : WeaponPartSystem::GetWaponPartData(weapon->ID, WeaponPartEnum::BULLET);
  if (isPart) {
    SetText(WeaponName, part ? GlobalData::GetText(part->Name) : "");
    SetActiveRef(WeaponTypeName, false);
  } else {
    SetText(WeaponName, GlobalData::GetText(weapon->Name));
    SetActiveRef(WeaponTypeName, true);
    SetText(WeaponTypeName, GlobalData::GetText(EnumName(weapon->Type)));
    if (sniper && CurrentModel) CurrentModel->ShowAction("Idel");
  }
  // A sniper rifle gets no level label outside the part view, and level 0 hides the label as well.
  const bool showLevel = levelPart && levelPart->Level > 0 && (isPart || !sniper);
  SetActiveRef(WeaponLevel, showLevel);
  if (showLevel) SetText(WeaponLevel, fmt::format("{}{:>3}", GlobalData::GetText("LEVEL"), levelPart->Level));
  RefreshAttributes(weapon, part);
  RefreshButtonState(weapon, part);
}

void WeaponPanel::RefreshAttributes(WeaponData* weapon, WeaponPartData* part) {
  for (const Ref<WeaponAttributeChild>& row : WeaponAttributes) {
    if (!row) continue;
    if (part) {
      row->Refresh(weapon, part);
    } else {
      row->Refresh(weapon);
    }
  }
}

// count is built afresh. isNew is read after init because init clears it for equipped weapons; the
// other way round, the tab's tip would still count them. Rows past the end of WeaponChildren are
// not counted.
void WeaponPanel::RefreshChildren() {
  count = 0;
  const auto& weapons = WeaponDataManager::Weapons();
  for (size_t row = 0; row < WeaponChildren.size() && row < weapons.size(); ++row) {
    if (WeaponChildren[row])
      WeaponChildren[row]->init(weapons[row].get(), static_cast<int>(row) == WeaponIndex);
    if (weapons[row]->isNew) ++count;
  }
  if (FunctionPage* hangar = FunctionPage::Instance()) hangar->SetTip(FunctionPageTag::Weapon, count > 0);
}

void WeaponPanel::RefreshSlots() {
  SetText(PosChooseEquipTxt, GlobalData::GetText("ChOOSE_POS"));
  GlobalData* global = GlobalData::Instance();
  const int selecting = global ? global->selectWeapon : 0;
  SetActive(WeaponSelect1.Get(), selecting == 0);
  SetActive(WeaponSelect2.Get(), selecting == 1);
  const PlayerData& player = PlayerDataManager::Player();
  const WeaponData* shown = Selected();
  struct Slot {
    int id;
    Button* button;
    Image* icon;
    Text* power;
    Text* tag;
  };
  for (const Slot slot : {Slot{player.Weapon1, WeaponButton1.Get(), WeaponButtonIcon1.Get(),
                               WeaponButtonPower1.Get(), WeaponEquipTag1.Get()},
                          Slot{player.Weapon2, WeaponButton2.Get(), WeaponButtonIcon2.Get(),
                               WeaponButtonPower2.Get(), WeaponEquipTag2.Get()}}) {
    const WeaponData* weapon = WeaponDataManager::GetWeaponData(slot.id);
    if (slot.button) slot.button->SetInteractable(!weapon || weapon != shown);
    if (slot.icon) slot.icon->Owner().SetActive(weapon != nullptr);
    if (slot.power) slot.power->Owner().SetActive(weapon != nullptr);
    if (slot.tag) slot.tag->Owner().SetActive(weapon != nullptr);
    if (!weapon) continue;
    SetSprite(slot.icon, weapon->Icon);
    if (slot.power)
      slot.power->SetText(fmt::format("{} {}", GlobalData::GetText("FIREPOWER"),
                                      WeaponDataManager::GetCurrentFightingStrength(weapon)));
    if (slot.tag) slot.tag->SetText(GlobalData::GetText("HAVEEQUIP"));
  }
}

// Settles the weapon's state, clears the action row, then lets the state choose what to show. The
// locked, waiting-to-build and building states return early; the rest go on to equip and upgrade,
// where the part's own State decides.
void WeaponPanel::RefreshButtonState(WeaponData* weapon, WeaponPartData* part) {
  if (!weapon) return;
  // Upgrading and full are tracked on the part, so at weapon level both states fold back into the
  // upgradable one.
  if (weapon->State == WeaponState::升级中 || weapon->State == WeaponState::已满级) {
    weapon->State = WeaponState::待升级;
  } else if (weapon->State == WeaponState::待领取) {
    // Made and paid for: a restart between the end of production and the collection still owns it.
    WeaponDataManager::CollectWeapon(weapon->ID);
  }
  const HangarJobs::JobButton equip{EquipButton.Get(), EquipButtonName.Get(), EquipButtonCost.Get(),
                                    EquipADImageGo.Get()};
  const HangarJobs::JobButton upgrade{UpgradeButton.Get(), UpgradeButtonName.Get(), UpgradeButtonCost.Get(),
                                      UpADImageGo.Get()};
  // What the last weapon left behind goes first: the cases below show just what they need, and an
  // old timer must not go on writing to these labels or finish a job under the new choice.
  SetActiveRef(BuyButton, false);
  SetActive(CostRoot.Get(), false);
  SetActive(TimeRoot.Get(), false);
  CountDown.Stop();
  // Offsets from where the template puts the labels, over the middle of the action row.
  const auto placeLabel = [this](Object* label, float x) {
    if (!label) return;
    Vec3 at = label->LocalPosition();
    // x is an offset from the home position, not from where the label is now, so repeated calls
    // land on the same spot: home 120 with offset 40 gives 160 however often it runs.
    at.x = (label == CostRoot.Get() ? costHome_.x : timeHome_.x) + x;
    label->SetLocalPosition(at);
    label->SetActive(true);
  };
  const auto showCost = [&](float x, int price) {
    placeLabel(CostRoot.Get(), x);
    SetText(CostValue, std::to_string(price));
  };
  const auto showTimer = [&](float x, float seconds, HangarJobs::Finish finish) {
    placeLabel(TimeRoot.Get(), x);
    CountDown.Start(seconds, std::move(finish), TimeValue.Get(),
                    {EquipButtonCostValue.Get(), UpgradePrice.Get()});
  };

  switch (weapon->State) {
    case WeaponState::未解锁: {
      const int sprite = PriceSprite(weapon->UnlockType);
      if (sprite >= 0) {
        SetActiveRef(BuyButton, true);
        SetText(BuyButtonName, GlobalData::GetText("BUY"));
        SetCommonSprite(BuyTypeIcon.Get(), sprite);
        if (weapon->UnlockType == ItemUnlockType::RMB) {
          // For RMB, UnlockPrice is the key of a charge point, and the price shown comes from
          // there with two decimals; without that charge point the text is empty.
          const ChargePoint* point = StoreDataManager::GetChargePoint(weapon->UnlockPrice);
          SetText(BuyPrice, point ? fmt::format("{:.2f}", point->Price) : "");
        } else {
          SetText(BuyPrice, std::to_string(weapon->UnlockPrice));
        }
      }
      equip.Show("BUYDEBRIS");
      upgrade.Hide();
      return;
    }
    case WeaponState::待制作:
      equip.Show("PRODUCE");
      upgrade.Hide();
      showCost(0, weapon->ProducePrice);
      return;
    case WeaponState::制作中:
      equip.ShowSpeedUp(true);
      upgrade.Hide();
      // The callback keeps the ID and not the row or index, so it finishes this weapon even if the
      // selection has moved by then.
      showTimer(0, ProduceSecondsLeft(*weapon), [this, id = weapon->ID] { return EndProduction(id); });
      return;
    default: break;
  }

  const bool sniper = IsSniper(weapon);
  if (isPart) {
    equip.Hide();
  } else {
    equip.Show(InSlot(*weapon) ? "HAVEEQUIP" : "EQUIP");
  }
  // In the weapon view a sniper rifle offers REMOULD without price or timer; its upgrades are
  // priced part by part in the part view.
  if (sniper && !isPart) {
    upgrade.Show("REMOULD");
    return;
  }
  WeaponPartData* track =
      part ? part : WeaponPartSystem::GetWaponPartData(weapon->ID, WeaponPartEnum::BULLET);
  if (!track) {
    upgrade.Hide();
    return;
  }
  // The part view hides the equip button, so the label sits at offset 0; in the weapon view it
  // moves by kCostNextToUpgrade.
  const float labelX = isPart ? 0 : kCostNextToUpgrade;
  switch (track->State) {
    case WeaponAttributeState::IDEL:
      upgrade.Show("UPGRADE");
      // The price is looked up by the current level, so it is the cost of the step to the next
      // one.
      showCost(labelX, Rows::At(track->RequiredPrice, track->Level));
      break;
    case WeaponAttributeState::UPGRADE:
      upgrade.ShowSpeedUp(true);
      showTimer(labelX, UpgradeSecondsLeft(*track), [this, id = track->ID] { return EndUpgrade(id); });
      break;
    case WeaponAttributeState::MAX: upgrade.Show("LEVELMAX", false); break;
  }
}
