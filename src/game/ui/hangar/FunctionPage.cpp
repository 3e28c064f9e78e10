/*
 * Runs the hangar page with its tabs, and beside it a loadout summary, a career page and a
 * shortcut to the store. The hangar keeps one current tag: choosing a tab swaps the panels, moves
 * the tag and recomputes the tabs' dots and locks, while the frame update glides a marker towards
 * the tab's button. The live hangar is held in run state between its creation and destruction. The
 * summary and career pages read the player's data afresh on each refresh or activation and copy it
 * into their texts and icons. The summary opens the hangar at a given tab by setting its tag in a
 * callback.
 */
#include "game/ui/hangar/FunctionPage.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/WeaponPanel.h"

REGISTER_COMPONENT(FunctionButton);
REGISTER_COMPONENT(FunctionPage);
REGISTER_COMPONENT(EquipShowPage);
REGISTER_COMPONENT(HangarOffer);
REGISTER_COMPONENT(PlayerInfoPage);

using namespace DataCenter;

namespace {

using Kestrune::Widgets::SetText;

// The hangar asks for an advert at this place as it opens; a place from 0 up shows none.
constexpr int kOpeningAdvert = 12;

// Lives in run state, so the page can be found without a search; the page enters itself in
// OnCreate and takes itself out in OnDestroy.
struct Hangar {
  Ref<FunctionPage> live;
};

// An empty list gives false. Entries are dereferenced without a check, so the list must hold no
// null.
template <class Rows>
bool AnyNew(const Rows& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->isNew; });
}

}  // namespace

void FunctionButton::Reflect(Schema<FunctionButton>& schema) {
  schema.Field("Current", &FunctionButton::Current)
      .Field("Lock", &FunctionButton::Lock)
      .Field("Tip", &FunctionButton::Tip);
}

// The button's clickability and its lock picture are set from the same key and so stay opposite: a
// tab that shows its lock can't be pressed.
void FunctionButton::SetUnlock(bool key) {
  if (Current) Current->SetInteractable(key);
  SetActive(Lock.Get(), !key);
}

void FunctionPage::Reflect(Schema<FunctionPage>& schema) {
  schema.Base<GamePage>()
      .Field("CurrentTag", &FunctionPage::CurrentTag)
      .Field("SelectImage", &FunctionPage::SelectImage)
      .Field("UpgradeEffect", &FunctionPage::UpgradeEffect)
      .Field("PageList", &FunctionPage::PageList)
      .Field("FunctionButtons", &FunctionPage::FunctionButtons)
      .Field("TreeeID", &FunctionPage::TreeeID)
      .Handler("SelectPageTag", &FunctionPage::SelectPageTag);
}

// Null before the first page is created and after the registered one is destroyed, so callers have
// to check.
FunctionPage* FunctionPage::Instance() { return RunState<Hangar>().live.Get(); }

void FunctionPage::OnCreate() {
  RunState<Hangar>().live = this;
  // Each button carries its own index into SelectPageTag, so FunctionButtons and PageList must
  // keep the same order. Entries without a button are skipped but still use up their index.
  for (size_t index = 0; index < FunctionButtons.size(); ++index) {
    FunctionButton* tab = FunctionButtons[index].Get();
    if (tab && tab->Current)
      tab->Current->click = Binding(this, &FunctionPage::SelectPageTag, static_cast<int>(index));
  }
}

void FunctionPage::OnDestroy() {
  // Clears the entry just when it is still this page's. If a newer page registered before this one
  // went away, the newer one stays reachable.
  if (RunState<Hangar>().live == this) RunState<Hangar>().live = nullptr;
}

// Null when the tag lies past the list or the entry has no button; Show and OnFrame then leave the
// marker where it is.
Object* FunctionPage::TabButton(FunctionPageTag tag) const {
  const auto index = static_cast<size_t>(tag);
  if (index >= FunctionButtons.size() || !FunctionButtons[index] || !FunctionButtons[index]->Current)
    return nullptr;
  return &FunctionButtons[index]->Current->Owner();
}

void FunctionPage::Show() {
  GlobalData::ShowAdvertisement(kOpeningAdvert, {}, {});
  // A zero countdown makes the next OnFrame hide an upgrade effect left active from an earlier
  // visit.
  effect_time = 0;
  GamePage::Show();
  // The marker jumps straight to the tab here, so the page doesn't open with it sliding over from
  // an old place. The position is copied as a local one, which needs marker and buttons to share a
  // parent's frame.
  if (const Object* tab = TabButton(CurrentTag); tab && SelectImage)
    SelectImage->SetLocalPosition(tab->LocalPosition());
  // CurrentTag survives hiding, so the page reopens on the last tab unless a caller changed the
  // tag beforehand. This call also switches the panel back on after OnDeactivate turned them all
  // off.
  SelectPageTag(static_cast<int>(CurrentTag));
}

void FunctionPage::SelectPageTag(int index) {
  if (index < 0 || index >= static_cast<int>(PageList.size())) return;
  UiSound::Confirm();
  // The old panel goes off before the new one comes on. Show passes the tag that is already
  // current, and in the reverse order that panel would end up hidden.
  SetActive(PageList[static_cast<size_t>(CurrentTag)].Get(), false);
  SetActive(PageList[static_cast<size_t>(index)].Get(), true);
  // Set before the log and the refresh, so the log names the tab being opened rather than the one
  // being left.
  CurrentTag = static_cast<FunctionPageTag>(index);
  GameLogManager::SendPageLog(EnumName(CurrentTag), "null");
  Refresh();
}

void FunctionPage::Refresh() {
  CheckTip(0);
  CheckLock();
}

void FunctionPage::SetTip(FunctionPageTag tag, bool shown) {
  const auto index = static_cast<size_t>(tag);
  if (index < FunctionButtons.size() && FunctionButtons[index])
    SetActive(FunctionButtons[index]->Tip.Get(), shown);
}

// Zero rechecks every dot, while 1 to 4 recheck weapon, equipment, talent and prop alone. These
// numbers aren't list positions: weapon is 1 here, but its panel sits at PageList[0].
void FunctionPage::CheckTip(int index) {
  if (index == 0 || index == 1) SetTip(FunctionPageTag::Weapon, AnyNew(WeaponDataManager::Weapons()));
  if (index == 0 || index == 2)
    SetTip(FunctionPageTag::Equipment, AnyNew(EquipmentDataManager::Equipments()));
  if (index == 0 || index == 3) {
    // A full tree has no next point: its price reads 0, which must not light the dot.
    const bool pointLeft =
        TalentDataManager::GetTotalPoints(TreeeID, 0) < kFullTalentTree &&
        TalentDataManager::GetCurrentPoints(TreeeID, 0) < TalentDataManager::GetTotalPoints(TreeeID, 0);
    SetTip(FunctionPageTag::Talent, pointLeft && ItemDataManager::GetCurrency(CommonDataType::DNA) >
                                                     TalentDataManager::GetUpgradeCost(TreeeID));
  }
  if (index == 0 || index == 4) SetTip(FunctionPageTag::Prop, AnyNew(PropDataManager::Props()));
}

void FunctionPage::CheckLock() {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // With no current checkpoint the id counts as 0, so a tab whose threshold is 0 or more stays
  // locked.
  const int id = current ? current->ID : 0;
  // Listed in the order of FunctionButtons, as the loop pairs them by index. Buttons beyond these
  // four are left as they are.
  const int thresholds[] = {kWeaponTabAfter, kEquipmentTabAfter, kTalentTabAfter, kPropTabAfter};
  for (size_t index = 0; index < FunctionButtons.size() && index < std::size(thresholds); ++index) {
    // The comparison is strict: with a threshold of 3, a current id of 3 keeps the tab locked and
    // 4 opens it.
    if (FunctionButtons[index]) FunctionButtons[index]->SetUnlock(id > thresholds[index]);
  }
}

void FunctionPage::ShowUpgradeEffect() {
  if (!UpgradeEffect) return;
  // A second upgrade while the effect still shows sets the countdown back to its full length, and
  // OnFrame does the hiding.
  effect_time = kEffectSeconds;
  UpgradeEffect->SetActive(true);
  for (auto* animation : UpgradeEffect->GetAllInChildren<TweenAnimation>()) animation->Play();
  for (auto* particles : UpgradeEffect->GetAllInChildren<ParticleSystem>()) particles->Play();
}

void FunctionPage::OnFrame() {
  if (const Object* tab = TabButton(CurrentTag); tab && SelectImage) {
    const Vec3 at = SelectImage->LocalPosition();
    // Each frame covers a fixed share of the distance left, so the marker starts fast and settles
    // gently. With a share of 0.2 and 100 units to go, it moves 20, then 16, then 12.8.
    SelectImage->SetLocalPosition(at + (tab->LocalPosition() - at) * kMarkerGlide);
  }
  if (UpgradeEffect && UpgradeEffect->IsActive()) {
    // The effect is hidden on the frame after the time runs out: with 0.01 left and a frame of
    // 0.02 the countdown falls to -0.01, and the next frame resets it to 0 and hides the effect.
    if (effect_time > 0) {
      effect_time -= Time::Delta();
    } else {
      effect_time = 0;
      UpgradeEffect->SetActive(false);
    }
  }
}

void FunctionPage::OnBack() {
  // While the weapon panel is in its part view, going back is handed to that panel and the hangar
  // stays open. Otherwise the page's usual back step runs.
  if (CurrentTag == FunctionPageTag::Weapon && !PageList.empty() && PageList[0]) {
    if (auto* weapons = PageList[0]->Get<WeaponPanel>(); weapons && weapons->isPart) {
      weapons->OnBack();
      return;
    }
  }
  GamePage::OnBack();
}

void FunctionPage::OnDeactivate() {
  for (const Ref<Object>& panel : PageList) SetActive(panel.Get(), false);
}

void HangarOffer::Reflect(Schema<HangarOffer>& schema) {
  schema.Field("closed", &HangarOffer::closed).Handler("OnclickStore", &HangarOffer::OnclickStore);
}

void HangarOffer::OnclickStore() {
  UiSound::Confirm();
  // Called before the manager is looked up, so the offer's owner hears of the click even when no
  // store can be shown.
  closed.Call();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  if (GamePage* hangar = ui->GetPage(PageName::FunctionPage)) hangar->Hide();
  ui->ShowStorePage(0);
}

// The loadout summary.

void EquipShowPage::Reflect(Schema<EquipShowPage>& schema) {
  schema.Base<GamePage>()
      .Field("BtnTxt", &EquipShowPage::BtnTxt)
      .Field("WeaponTxt", &EquipShowPage::WeaponTxt)
      .Field("WeaponFireTxt01", &EquipShowPage::WeaponFireTxt01)
      .Field("WeaponFireTxt02", &EquipShowPage::WeaponFireTxt02)
      .Field("PropTxt", &EquipShowPage::PropTxt)
      .Field("EquipTxt", &EquipShowPage::EquipTxt)
      .Field("EquipDefineTxt01", &EquipShowPage::EquipDefineTxt01)
      .Field("EquipDefineTxt02", &EquipShowPage::EquipDefineTxt02)
      .Field("EquipDefineTxt03", &EquipShowPage::EquipDefineTxt03)
      .Field("TalentTxt", &EquipShowPage::TalentTxt)
      .Field("TolenNumTxt", &EquipShowPage::TolenNumTxt)
      .Field("WeaponName01", &EquipShowPage::WeaponName01)
      .Field("WeaponName02", &EquipShowPage::WeaponName02)
      .Field("WeaponFire01", &EquipShowPage::WeaponFire01)
      .Field("WeaponFire02", &EquipShowPage::WeaponFire02)
      .Field("WeaponIcon01", &EquipShowPage::WeaponIcon01)
      .Field("WeaponIcon02", &EquipShowPage::WeaponIcon02)
      .Field("PropIcons", &EquipShowPage::PropIcons)
      .Field("PropCounts", &EquipShowPage::PropCounts)
      .Field("EquipRows", &EquipShowPage::EquipRows)
      .Field("EquipValues", &EquipShowPage::EquipValues)
      .Field("EquipIcons", &EquipShowPage::EquipIcons)
      .Field("canvasGroup", &EquipShowPage::canvasGroup)
      .Handler("OnclickChangeRole", &EquipShowPage::OnclickChangeRole)
      .Handler("OnclickWeapon", &EquipShowPage::OnclickWeapon)
      .Handler("OnclickProp", &EquipShowPage::OnclickProp)
      .Handler("OnclickEquip", &EquipShowPage::OnclickEquip)
      .Handler("OnclickTalent", &EquipShowPage::OnclickTalent);
}

namespace {

// When no picture is found the image keeps its present one, so a reused row may go on showing its
// earlier icon.
void SetIcon(const Ref<Image>& image, const std::string& name) {
  UiManager* ui = UiManager::Instance();
  if (!image || !ui) return;
  if (auto picture = ui->GetSprite(name)) image->SetPicture(std::move(picture));
}

}  // namespace

void EquipShowPage::Refresh() {
  GamePage::Refresh();
  if (canvasGroup) {
    // Every refresh starts the fade again from fully transparent, not just the first showing.
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, kFadeSeconds);
  }
  const PlayerData& player = PlayerDataManager::Player();
  role = RoleDataManager::GetRoleData(player.Role);
  mainWeapon = WeaponDataManager::GetWeaponData(player.Weapon1);
  secondWeapon = WeaponDataManager::GetWeaponData(player.Weapon2);
  prop1 = PropDataManager::GetPropData(player.Prop1);
  prop2 = PropDataManager::GetPropData(player.Prop2);
  // No third prop is looked up, so the third prop row is hidden by the loop below.
  prop3 = nullptr;
  equip01 = EquipmentDataManager::GetEquipmentData(player.Cap);
  equip02 = EquipmentDataManager::GetEquipmentData(player.Coat);
  equip03 = EquipmentDataManager::GetEquipmentData(player.Shoes);
  talentPoints = fmt::format("{}/{}", TalentDataManager::GetCurrentPoints(1, 0),
                             TalentDataManager::GetTotalPoints(1, 0));

  SetText(BtnTxt, GlobalData::GetText("CHANGEROLE"));
  SetText(WeaponTxt, GlobalData::GetText("WEAPONTITLE"));
  SetText(WeaponFireTxt01, GlobalData::GetText("FIREPOWER2"));
  SetText(WeaponFireTxt02, GlobalData::GetText("FIREPOWER2"));
  SetText(PropTxt, GlobalData::GetText("PROPTITLE"));
  SetText(EquipTxt, GlobalData::GetText("EQUIPTITLE"));
  for (const auto* define : {&EquipDefineTxt01, &EquipDefineTxt02, &EquipDefineTxt03})
    SetText(*define, GlobalData::GetText("DEFINE"));
  SetText(TalentTxt, GlobalData::GetText("TOLENTITLE"));
  SetText(TolenNumTxt, talentPoints);

  // The weapon rows show the loadout itself rather than a placeholder of the template.
  const WeaponData* weapons[] = {mainWeapon, secondWeapon};
  const Ref<Text>* names[] = {&WeaponName01, &WeaponName02};
  const Ref<Text>* fires[] = {&WeaponFire01, &WeaponFire02};
  const Ref<Image>* icons[] = {&WeaponIcon01, &WeaponIcon02};
  // The four arrays run in parallel, main weapon first. An empty slot shows a blank name, a dash
  // for its power and no icon.
  for (int slot = 0; slot < 2; ++slot) {
    const WeaponData* weapon = weapons[slot];
    SetText(*names[slot], weapon ? GlobalData::GetText(weapon->Name) : "");
    SetText(*fires[slot],
            weapon ? std::to_string(WeaponDataManager::GetCurrentFightingStrength(weapon)) : "-");
    if (*icons[slot]) (*icons[slot])->Owner().SetActive(weapon != nullptr);
    if (weapon) SetIcon(*icons[slot], weapon->Icon);
  }

  const PropData* props[] = {prop1, prop2, prop3};
  // The lists are checked against their own lengths, so a layout with fewer than three icons or
  // counts still works.
  for (size_t row = 0; row < 3; ++row) {
    const PropData* prop = props[row];
    if (row < PropIcons.size() && PropIcons[row]) {
      PropIcons[row]->Owner().SetActive(prop != nullptr);
      if (prop) SetIcon(PropIcons[row], prop->Icon);
    }
    if (row < PropCounts.size() && PropCounts[row]) {
      PropCounts[row]->Owner().SetActive(prop != nullptr);
      if (prop) PropCounts[row]->SetText(std::to_string(prop->Count));
    }
  }

  const EquipmentData* pieces[] = {equip01, equip02, equip03};
  for (size_t row = 0; row < 3; ++row) {
    const EquipmentData* piece = pieces[row];
    if (row < EquipRows.size()) SetActive(EquipRows[row].Get(), piece != nullptr);
    // The row was just hidden, so its old value and icon can stay in place until a piece is worn
    // there again.
    if (!piece) continue;
    // The summary shows ten times the fighting value, so 7 reads as 70.
    if (row < EquipValues.size() && EquipValues[row])
      EquipValues[row]->SetText(std::to_string(10 * EquipmentDataManager::GetFighting(piece->ID, false)));
    if (row < EquipIcons.size()) SetIcon(EquipIcons[row], piece->Icon);
  }
}

// The summary hides itself first, even when no manager is there to open the hangar. The tag has to
// be set before the hangar's Show runs, because Show opens the panel CurrentTag names.
void EquipShowPage::OpenHangar(FunctionPageTag tag) {
  UiSound::Confirm();
  Hide();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->ShowPage(PageName::FunctionPage, [tag](GamePage& page) {
    if (auto* hangar = page.Owner().Get<FunctionPage>()) hangar->CurrentTag = tag;
  });
  ui->ShowTopBar(true);
}

void EquipShowPage::OnclickWeapon() { OpenHangar(FunctionPageTag::Weapon); }
void EquipShowPage::OnclickProp() { OpenHangar(FunctionPageTag::Prop); }
void EquipShowPage::OnclickEquip() { OpenHangar(FunctionPageTag::Equipment); }
void EquipShowPage::OnclickTalent() { OpenHangar(FunctionPageTag::Talent); }

// The career page.

void PlayerInfoPage::Reflect(Schema<PlayerInfoPage>& schema) {
  schema.Base<GamePage>()
      .Field("TitleNameTxt", &PlayerInfoPage::TitleNameTxt)
      .Field("CloseBtnTxt", &PlayerInfoPage::CloseBtnTxt)
      .Field("PropertyTxt", &PlayerInfoPage::PropertyTxt)
      .Field("PropertyNumTxt", &PlayerInfoPage::PropertyNumTxt)
      .Field("canvasGroup", &PlayerInfoPage::canvasGroup)
      .Handler("OnclickExit", &PlayerInfoPage::OnclickExit);
}

// Gives a whole percentage with the fraction cut off: 2 hits in 3 shots is 66.67 and reads "66%".
// With no shots it returns a plain "0", which avoids dividing by zero.
std::string PlayerInfoPage::Rate(int part, int shots) {
  if (shots <= 0) return "0";
  return fmt::format("{}%", static_cast<int>(static_cast<float>(part) / static_cast<float>(shots) * 100.f));
}

void PlayerInfoPage::OnActivate() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    Tween::Fade(*canvasGroup, 1, kFadeSeconds);
  }
  const PlayerData& player = PlayerDataManager::Player();
  // kRows has to match the entries: too small a value won't compile, and a spare slot would pass a
  // null key to GetText.
  const std::pair<const char*, std::string> rows[kRows] = {
      {"KILL_ZOMBIES", std::to_string(player.KillZombieCounts)},
      {"PASS_CHECKPOINT", std::to_string(player.CheckpointPassedTimes)},
      {"GAME_TIME", std::to_string(player.GameDuration / 60)},
      {"EARN_GOLDS", std::to_string(player.EarnGoldCoins)},
      {"EARN_DIAMONDS", std::to_string(player.EarnDiamonds)},
      {"HIT_RATE", Rate(player.ShootHitTimes, player.TotalShootTimes)},
      {"HEADSHOT_RATE", Rate(player.ShootHeadTimes, player.TotalShootTimes)},
  };
  // Labels and numbers are bounded separately, so a layout short of one still fills the other. The
  // row order here decides which line of the page each figure lands on.
  for (size_t row = 0; row < std::size(rows); ++row) {
    if (row < PropertyTxt.size()) SetText(PropertyTxt[row], GlobalData::GetText(rows[row].first));
    if (row < PropertyNumTxt.size()) SetText(PropertyNumTxt[row], rows[row].second);
  }
  SetText(TitleNameTxt, GlobalData::GetText("CAREER"));
  SetText(CloseBtnTxt, GlobalData::GetText("EXIT"));
}

void PlayerInfoPage::OnclickExit() {
  UiSound::Confirm();
  Close();
}
