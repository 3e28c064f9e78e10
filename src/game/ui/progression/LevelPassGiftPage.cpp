/*
 * Shows one level gift and pays it out once its level is won. Show picks the current gift, Refresh
 * fills the reward cells and lights the button by IsDue, and ClickOnReceive closes the page, pays,
 * marks the gift received and refreshes the top bar and map. CurrentGift carries the choice
 * between these steps, so Refresh fills in only the fixed captions until Show has found a gift.
 */
#include "game/ui/progression/LevelPassGiftPage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LevelPassGiftSystem.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/MapsPage.h"
#include "game/ui/progression/RewardPictures.h"

REGISTER_COMPONENT(LevelPassGiftChild);
REGISTER_COMPONENT(LevelPassGiftPage);

using namespace DataCenter;

void LevelPassGiftChild::Reflect(Schema<LevelPassGiftChild>& schema) {
  schema.Field("Name", &LevelPassGiftChild::Name)
      .Field("Count", &LevelPassGiftChild::Count)
      .Field("Icon", &LevelPassGiftChild::Icon)
      .Field("NamePart", &LevelPassGiftChild::NamePart);
}

// Ids 1 to 3 are currencies and show a bare number; other ids hide it and show NamePart instead.
// Init(2, 50) shows "50", while count 3 of an ordinary item reads as its name followed by "X3". An
// id without item data gets an empty name.
void LevelPassGiftChild::Init(int id, int count) {
  if (Count) Count->SetText(std::to_string(count));
  const bool currency = id >= 1 && id <= 3;
  if (Count) Count->Owner().SetActive(currency);
  SetActive(NamePart.Get(), !currency);
  if (!currency && Name) {
    const ItemData* item = ItemDataManager::GetItemData(id);
    Name->SetText(item ? fmt::format("{} X{}", GlobalData::GetText(item->Name), count) : std::string());
  }
  if (Icon) Icon->SetPicture(Asset<Texture>(RewardPicture(id)));
  Owner().SetActive(true);
}

void LevelPassGiftPage::Reflect(Schema<LevelPassGiftPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &LevelPassGiftPage::Content)
      .Field("Title", &LevelPassGiftPage::Title)
      .Field("Describe", &LevelPassGiftPage::Describe)
      .Field("ReciveName", &LevelPassGiftPage::ReciveName)
      .Field("ReciveButton", &LevelPassGiftPage::ReciveButton)
      .Field("RecieveLight", &LevelPassGiftPage::RecieveLight)
      .Field("GiftChildren", &LevelPassGiftPage::GiftChildren)
      .Handler("ClickOnReceive", &LevelPassGiftPage::ClickOnReceive)
      .Handler("OnclickClose", &LevelPassGiftPage::OnclickClose);
}

// Compares IDs, so it relies on them rising with progress. With RequireLevel 10, a highest passed
// ID of 10 is due and 9 is not; no passed checkpoint means not due.
bool LevelPassGiftPage::IsDue(const LevelPassGiftData& gift) {
  const CheckpointData* passed = CheckpointDataManager::GetMaxPassedCheckpoint();
  return passed && passed->Passed && passed->ID >= gift.RequireLevel;
}

void LevelPassGiftPage::Show() {
  // Picked before the base Show, so any refresh from there on draws this gift.
  CurrentGift = LevelPassGiftSystem::GetCurrentData();
  GamePage::Show();
  if (Content) {
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, 0.5f).SetUnscaled();
  }
}

void LevelPassGiftPage::Refresh() {
  if (Title) Title->SetText(GlobalData::GetText("LEVEL_PASS_AWARD"));
  if (ReciveName) ReciveName->SetText(GlobalData::GetText("RECEIVE"));
  if (!CurrentGift) return;
  if (Describe) Describe->SetText(GlobalData::GetText(CurrentGift->Describe));
  // Ids and counts are read in pairs, so the shorter list decides: four ids with three counts show
  // three rewards.
  const size_t rewards = std::min(CurrentGift->AwardID.size(), CurrentGift->AwardCount.size());
  for (size_t i = 0; i < GiftChildren.size(); ++i) {
    if (!GiftChildren[i]) continue;
    if (i < rewards) {
      GiftChildren[i]->Init(CurrentGift->AwardID[i], CurrentGift->AwardCount[i]);
    } else {
      GiftChildren[i]->Owner().SetActive(false);
    }
  }
  const bool due = IsDue(*CurrentGift);
  if (ReciveButton) ReciveButton->SetInteractable(due);
  SetActive(RecieveLight.Get(), due);
}

void LevelPassGiftPage::ClickOnReceive() {
  // Kept in a local so the payout does not depend on what closing does to CurrentGift.
  LevelPassGiftData* gift = CurrentGift;
  Close();
  // Taken once: a gift already taken or not yet due gives nothing.
  if (!gift || gift->Received || !IsDue(*gift)) return;
  int gold = 0, diamonds = 0, dna = 0;
  for (size_t i = 0; i < gift->AwardID.size() && i < gift->AwardCount.size(); ++i) {
    const int id = gift->AwardID[i], count = gift->AwardCount[i];
    ItemDataManager::CollectItem(id, count);
    if (id == 1) gold = count;
    if (id == 2) diamonds = count;
    if (id == 3) dna = count;
  }
  LevelPassGiftSystem::SetReceived(gift->ID);
  // Another click finds no gift and pays nothing until Show picks one again.
  CurrentGift = nullptr;
  if (UiManager* ui = UiManager::Instance()) {
    ui->RefreshTopBar();
    ui->ShowEarnMoneyEffect(gold, diamonds, dna);
  }
  if (MapsPage* map = MapsPage::instance) map->RefreshPage();
}

void LevelPassGiftPage::OnclickClose() {
  UiSound::Cancel();
  Close();
}
