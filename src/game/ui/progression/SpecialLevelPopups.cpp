/*
 * Runs the popups that lead into the boss, gold and weapon trial levels, and the warning shown
 * when the player's power is too low. Each level popup looks up its checkpoint when it opens; a
 * challenge closes the popup, checks the conditions and passes the costs to MapsPage::EnterLevel.
 * The boss popup first selects its level and may divert to PowerShortagePage, which starts
 * whatever level is selected. The selection in CheckpointDataManager is thus the link between the
 * two, and closing the warning puts it back to the map's own.
 */
#include "game/ui/progression/SpecialLevelPopups.h"

#include <fmt/core.h>

#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/progression/MapButtons.h"
#include "game/ui/progression/MapsPage.h"

REGISTER_COMPONENT(BossLevelPopup);
REGISTER_COMPONENT(GoldLevelPopup);
REGISTER_COMPONENT(WeaponLevelPopup);
REGISTER_COMPONENT(PowerShortagePage);

using namespace DataCenter;

namespace {

constexpr float kFade = 0.4f, kSlowFade = 0.5f;

// Starts from invisible and runs on unscaled time, so the fade also plays while the game is
// paused. A page without a group shows with no fade.
void FadeIn(const Ref<CanvasGroup>& group, float seconds) {
  if (!group) return;
  const float own = 1;
  group->SetAlpha(0);
  Tween::Fade(*group, own, seconds).SetUnscaled();
}

// A missing level reads as power 0.
std::string Recommend(const CheckpointData* level) {
  return fmt::format("{} : {}", GlobalData::GetText("POWER_RECOMMEND"), level ? level->RequireFighting : 0);
}

// Without a map the first chapter, index 0, is taken.
int MapChapterIndex() { return MapsPage::instance ? MapsPage::instance->PageIndex : 0; }

// Wins are counted per chapter: chapter index 2 reads BOSS_CHECKPOINT_2. The text is a storage
// key, so changing it would lose sight of counts already saved.
std::string BossWinsKey() { return fmt::format("BOSS_CHECKPOINT_{}", MapChapterIndex()); }

// The icon of a reward by its id: the currencies' own, debris by what they build, else the item's.
std::shared_ptr<const Texture> AwardIcon(int id) {
  UiManager* ui = UiManager::Instance();
  if (!ui) return nullptr;
  if (id >= 1 && id <= 3) return ui->GetSpecialIcon(id - 1);
  // Debris is caught before the item lookup, so 8250 shows the shared weapon picture and 8450 the
  // prop one, whatever icon their items name. An id between the ranges, such as 8300, goes on to
  // the lookup.
  if ((id >= 8200 && id <= 8299) || (id >= 8900 && id <= 8999)) return ui->GetSprite("debris_weapon");
  if (id >= 8400 && id <= 8499) return ui->GetSprite("debris_prop");
  const ItemData* item = ItemDataManager::GetItemData(id);
  // Null for an unknown item; ShowAwards then leaves the slot's picture alone.
  return item ? ui->GetSprite(item->Icon) : nullptr;
}

// Energy for a start; none left opens the energy page instead.
bool HasEnergy(int needed) {
  // Only a check: the energy to spend is passed to EnterLevel separately. A missing GlobalData
  // counts as too little and opens the energy page as well.
  GlobalData* global = GlobalData::Instance();
  if (global && global->GetEnergy() >= needed) return true;
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::EnergyShortagePage);
  return false;
}

}  // namespace

// With no wins the fight is free, after one it costs kFirstPrice, and each further win doubles
// that: three wins give 1 << 2, four times kFirstPrice. The cap of 20 keeps the shift within an
// int however many wins are stored.
int BossLevelPopup::Price(int wins) { return wins <= 0 ? 0 : kFirstPrice * (1 << std::min(wins - 1, 20)); }

void BossLevelPopup::Reflect(Schema<BossLevelPopup>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &BossLevelPopup::Content)
      .Field("TitleText", &BossLevelPopup::TitleText)
      .Field("DescribeText", &BossLevelPopup::DescribeText)
      .Field("FreeText", &BossLevelPopup::FreeText)
      .Field("PriceText", &BossLevelPopup::PriceText)
      .Field("RecommendText", &BossLevelPopup::RecommendText)
      .Field("CurrentFighting", &BossLevelPopup::CurrentFighting)
      .Field("PriceObject", &BossLevelPopup::PriceObject)
      .Field("BossModels", &BossLevelPopup::BossModels)
      .Field("BossIndex", &BossLevelPopup::BossIndex)
      .Field("AwardObjects", &BossLevelPopup::AwardObjects)
      .Field("AwardImages", &BossLevelPopup::AwardImages)
      .Field("AwardNames", &BossLevelPopup::AwardNames)
      .Handler("OnclickClose", &BossLevelPopup::OnclickClose)
      .Handler("OnclickChallenge", &BossLevelPopup::OnclickChallenge);
}

void BossLevelPopup::Show() {
  // Level and price are read before the base Show, since Refresh displays these two fields and
  // does not look them up itself.
  data = CheckpointDataManager::GetBossCheckpoint(MapChapterIndex());
  price = Price(Prefs::GetInt(BossWinsKey()));
  GamePage::Show();
  FadeIn(Content, kFade);
}

void BossLevelPopup::Refresh() {
  if (TitleText) TitleText->SetText(GlobalData::GetText("BOSSLEVEL"));
  if (DescribeText) DescribeText->SetText(GlobalData::GetText("BOSS_DES"));
  if (RecommendText) RecommendText->SetText(Recommend(data));
  if (CurrentFighting)
    CurrentFighting->SetText(
        fmt::format("{} : {}", GlobalData::GetText("POWER_SELF"), PlayerDataManager::GetCurrentFighting()));
  ShowAwards();
  ShowBossModel(MapChapterIndex());
  if (FreeText) FreeText->SetText(GlobalData::GetText("CHALLENGE"));
  // A free fight hides the price and leaves just the challenge caption.
  SetActive(PriceObject.Get(), price != 0);
  if (price != 0 && PriceText) PriceText->SetText(std::to_string(price));
}

void BossLevelPopup::ShowAwards() {
  // Without a level the list is empty, so every slot is hidden.
  const std::vector<BossExtraAward*> awards =
      data ? ItemDataManager::GetBossExtraAwardList(data->ID) : std::vector<BossExtraAward*>{};
  // Walks the slots, not the awards: with 3 slots and 2 awards the third is hidden, and awards
  // beyond the last slot are not shown. The name and picture lists may be shorter than the slots,
  // hence the checks of i.
  for (size_t i = 0; i < AwardObjects.size(); ++i) {
    const bool shown = i < awards.size();
    SetActive(AwardObjects[i].Get(), shown);
    if (!shown) continue;
    const int id = awards[i]->AwardID;
    if (i < AwardNames.size() && AwardNames[i]) {
      const ItemData* item = ItemDataManager::GetItemData(id);
      // An unknown item gets an empty name, so that no earlier text stays in the slot.
      AwardNames[i]->SetText(item ? GlobalData::GetText(item->Name) : std::string());
    }
    if (i < AwardImages.size() && AwardImages[i]) {
      if (auto icon = AwardIcon(id)) AwardImages[i]->SetPicture(Asset<Texture>(icon));
    }
  }
}

void BossLevelPopup::ShowBossModel(int index) {
  // BossIndex maps a chapter to a model: with {0, 2}, chapter 1 shows model 2. A chapter outside
  // the list gives -1, which matches no model and hides them all.
  const int shown = index >= 0 && index < static_cast<int>(BossIndex.size()) ? BossIndex[index] : -1;
  for (size_t i = 0; i < BossModels.size(); ++i) SetActive(BossModels[i].Get(), static_cast<int>(i) == shown);
}

void BossLevelPopup::OnclickChallenge() {
  UiSound::Confirm();
  Close();
  if (!data || !HasEnergy(kEnergy)) return;
  if (ItemDataManager::GetCurrency(CommonDataType::DIAMOND) < price) return;
  // Selected before the power check, because PowerShortagePage takes both its recommended power
  // and the level it starts from the selection.
  CheckpointDataManager::SelectCheckpoint(data);
  if (PlayerDataManager::isFightingStrengthShortage(data)) {
    if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::PowerShortagePage);
    return;
  }
  MapsPage::EnterLevel(*data, "BossLevelPopup", {.energy = kEnergy, .diamonds = std::max(price, 0)});
}

void BossLevelPopup::OnclickClose() {
  UiSound::Cancel();
  Close();
}

void GoldLevelPopup::Reflect(Schema<GoldLevelPopup>& schema) {
  schema.Base<GamePage>()
      .Field("canvasGroup", &GoldLevelPopup::canvasGroup)
      .Field("TitleTxt", &GoldLevelPopup::TitleTxt)
      .Field("DescribeTxt", &GoldLevelPopup::DescribeTxt)
      .Field("BtnNameTxt", &GoldLevelPopup::BtnNameTxt)
      .Field("Timer", &GoldLevelPopup::Timer)
      .Field("ChallengeButton", &GoldLevelPopup::ChallengeButton)
      .Handler("OnclickClose", &GoldLevelPopup::OnclickClose)
      .Handler("OnclickChallenge", &GoldLevelPopup::OnclickChallenge);
}

void GoldLevelPopup::OnActivate() {
  data = CheckpointDataManager::GetGoldCheckpoint();
  FadeIn(canvasGroup, kFade);
  RefreshPage();
}

void GoldLevelPopup::RefreshPage() {
  if (TitleTxt) TitleTxt->SetText(GlobalData::GetText("MORE_MONEY"));
  if (DescribeTxt) DescribeTxt->SetText(GlobalData::GetText("GOLD_LEVEL_DES"));
  if (BtnNameTxt) BtnNameTxt->SetText(GlobalData::GetText("CHALLENGE"));
  // Zero opens the button; a positive wait disables it and starts the countdown. The float copy
  // lets OnFrame take off parts of a second.
  const int wait = CheckpointButtonInfo::GoldLevelWait();
  dt = static_cast<float>(wait);
  if (ChallengeButton) ChallengeButton->SetInteractable(wait == 0);
  // The button is settled before this, so a page without a timer still follows the rule.
  if (!Timer) return;
  Timer->Owner().SetActive(wait > 0);
  if (wait > 0) Timer->SetText(GameTimeManager::ConvertToString(wait));
}

void GoldLevelPopup::OnFrame() {
  // The timer's visibility doubles as the flag for a running countdown; RefreshPage hides it once
  // the wait is 0.
  if (!Timer || !Timer->Owner().IsActive()) return;
  if (dt > 0) {
    dt -= Time::Delta();
    // Whole seconds are shown, cut down: 59.9 reads as 59. A long last frame can take dt below 0,
    // which is shown as 0.
    Timer->SetText(GameTimeManager::ConvertToString(std::max(0, static_cast<int>(dt))));
    return;
  }
  // Past midnight the day's plays come back only with the new day's reset at the next start, so the rule is
  // asked again rather than the button simply opened.
  RefreshPage();
}

void GoldLevelPopup::OnclickChallenge() {
  UiSound::Confirm();
  Close();
  // The wait is asked for again at the tap rather than taken from dt, which serves only the
  // display.
  if (!data || CheckpointButtonInfo::GoldLevelWait() > 0 || !HasEnergy(1)) return;
  MapsPage::EnterLevel(*data, "GoldLevelPopup", {.energy = 1});
}

void GoldLevelPopup::OnclickClose() {
  UiSound::Confirm();
  Close();
}

void WeaponLevelPopup::Reflect(Schema<WeaponLevelPopup>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &WeaponLevelPopup::Content)
      .Field("TitleName", &WeaponLevelPopup::TitleName)
      .Field("WeaponIcon", &WeaponLevelPopup::WeaponIcon)
      .Field("ConfirmName", &WeaponLevelPopup::ConfirmName)
      .Field("Describe", &WeaponLevelPopup::Describe)
      .Field("WeaponName", &WeaponLevelPopup::WeaponName)
      .Handler("ClickOnClose", &WeaponLevelPopup::ClickOnClose)
      .Handler("ClickOnConfirm", &WeaponLevelPopup::ClickOnConfirm);
}

void WeaponLevelPopup::Show() {
  // Weapon and level are looked up once on opening; Refresh redraws the same weapon until the page
  // is shown again.
  weapon = WeaponDataManager::GetTryWeapon();
  data = CheckpointDataManager::GetWeaponCheckpoint();
  GamePage::Show();
  FadeIn(Content, kSlowFade);
}

void WeaponLevelPopup::Refresh() {
  GamePage::Refresh();
  if (TitleName) TitleName->SetText(GlobalData::GetText("WEAPON_TRY_TITLE"));
  if (Describe) Describe->SetText(GlobalData::GetText("WEAPON_TRY_DESCRIBE"));
  if (ConfirmName) ConfirmName->SetText(GlobalData::GetText("START"));
  // The fixed texts stand without a weapon; only the icon and name need one.
  if (!weapon) return;
  UiManager* ui = UiManager::Instance();
  if (WeaponIcon && ui) {
    if (auto icon = ui->GetSprite(weapon->Icon)) WeaponIcon->SetPicture(Asset<Texture>(icon));
  }
  if (WeaponName) WeaponName->SetText(GlobalData::GetText(weapon->Name));
}

void WeaponLevelPopup::ClickOnConfirm() {
  UiSound::Confirm();
  Close();
  // The day's trial may be used up while the map stood open past midnight.
  if (!data || CheckpointButtonInfo::WeaponLevelWait() > 0 || !HasEnergy(1)) return;
  MapsPage::EnterLevel(*data, "WeaponLevelPopup", {.energy = 1});
}

void WeaponLevelPopup::ClickOnClose() { Close(); }

void PowerShortagePage::Reflect(Schema<PowerShortagePage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &PowerShortagePage::Content)
      .Field("TitleName", &PowerShortagePage::TitleName)
      .Field("Describe", &PowerShortagePage::Describe)
      .Field("RecommendText", &PowerShortagePage::RecommendText)
      .Field("MineText", &PowerShortagePage::MineText)
      .Field("StartName", &PowerShortagePage::StartName)
      .Field("JumpName", &PowerShortagePage::JumpName)
      .Handler("ClickOnClose", &PowerShortagePage::ClickOnClose)
      .Handler("ClickOnStart", &PowerShortagePage::ClickOnStart)
      .Handler("ClickOnJump", &PowerShortagePage::ClickOnJump);
}

// Picks the stronger of the two equipped weapons, a missing one counting as 0: 120 against 150
// gives the second, and a tie gives the first. The result may be null, which Refresh shows as
// power 0.
void PowerShortagePage::GetReferWeapon() {
  const PlayerData& player = PlayerDataManager::Player();
  WeaponData* first = WeaponDataManager::GetWeaponData(player.Weapon1);
  WeaponData* second = WeaponDataManager::GetWeaponData(player.Weapon2);
  const int a = first ? WeaponDataManager::GetCurrentFightingStrength(first) : 0;
  const int b = second ? WeaponDataManager::GetCurrentFightingStrength(second) : 0;
  ReferWeapon = a < b ? second : first;
}

void PowerShortagePage::Show() {
  // Refresh reads ReferWeapon, so it is chosen before the page is shown.
  GetReferWeapon();
  GamePage::Show();
  FadeIn(Content, kSlowFade);
}

void PowerShortagePage::Refresh() {
  GamePage::Refresh();
  if (TitleName) TitleName->SetText(GlobalData::GetText("WARNING"));
  if (RecommendText) RecommendText->SetText(Recommend(CheckpointDataManager::SelectCheckpoint()));
  if (MineText)
    MineText->SetText(
        fmt::format("{} : {}", GlobalData::GetText("POWER_SELF"),
                    ReferWeapon ? WeaponDataManager::GetCurrentFightingStrength(ReferWeapon) : 0));
  if (StartName) StartName->SetText(GlobalData::GetText("START"));
  if (Describe) Describe->SetText(GlobalData::GetText("POWER_SHORTAGE_TIP1"));
  if (JumpName) JumpName->SetText(GlobalData::GetText("UPGRADE"));
}

void PowerShortagePage::ClickOnStart() {
  UiSound::Confirm();
  CheckpointData* level = CheckpointDataManager::SelectCheckpoint();
  // With no level selected, or one with a negative SceneID, the page stays open, as Close comes
  // later.
  if (!level || level->SceneID < 0) return;
  // The same amounts the level popups ask for: BossLevelPopup::kEnergy for a boss, 1 for another
  // level.
  const int energy = level->Type == CheckpointType::BOSS ? BossLevelPopup::kEnergy : 1;
  Close();
  if (!HasEnergy(energy)) return;
  // Has to be read before EnterLevel, so that the same count can be written back after it.
  const int revives = GlobalData::AdvertisementReviveTimes();
  MapsPage::EnterLevel(*level, "PowerShortagePage", {.energy = energy});
  // This road leaves the revive count as it stood.
  GlobalData::SetAdvertisementReviveTimes(revives);
}

void PowerShortagePage::ClickOnJump() {
  UiSound::Confirm();
  Close();
  // The map is hidden before FunctionPage opens on its weapon tab.
  if (MapsPage* map = MapsPage::instance) map->Hide();
  if (UiManager* ui = UiManager::Instance()) {
    ui->ShowPage<FunctionPage>(PageName::FunctionPage,
                               [](FunctionPage& hangar) { hangar.CurrentTag = FunctionPageTag::Weapon; });
  }
}

void PowerShortagePage::ClickOnClose() {
  UiSound::Cancel();
  Close();
  // A boss challenge leaves its own level selected. The map's selection is put back before the
  // current page is refreshed, so that the page draws with it.
  if (MapsPage* map = MapsPage::instance) CheckpointDataManager::SelectCheckpoint(map->SelectData);
  if (UiManager* ui = UiManager::Instance()) {
    if (GamePage* current = ui->CurrentPage.Get()) current->Refresh();
  }
}
