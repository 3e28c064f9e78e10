/*
 * Draws the map's level buttons and the special-level buttons with their count-downs. A chapter
 * decides which of its main-line items are shown and refreshes those; each item looks up its own
 * level and draws itself as locked, passed or current. The chosen level is shared through
 * MapsPage::instance and its SelectData, so a click changes that pointer first and then refreshes
 * the chapters, which moves the chosen mark. The special buttons work out their wait when enabled
 * and count it down frame by frame.
 */
#include "game/ui/progression/MapButtons.h"

#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/ui/progression/MapsPage.h"

REGISTER_COMPONENT(MapChapter);
REGISTER_COMPONENT(LevelItem);
REGISTER_COMPONENT(CheckpointButtonInfo);

using DataCenter::CheckpointData;
using DataCenter::CheckpointDataManager;
using DataCenter::GameTimeManager;

void MapChapter::Reflect(Schema<MapChapter>& schema) {
  schema.Field("Chapter", &MapChapter::Chapter)
      .Field("BossPoint", &MapChapter::BossPoint)
      .Field("GoldPoint", &MapChapter::GoldPoint)
      .Field("RandomPoint", &MapChapter::RandomPoint)
      .Field("WeaponPoint", &MapChapter::WeaponPoint)
      .Field("SniperPoint", &MapChapter::SniperPoint)
      .Field("MainLine", &MapChapter::MainLine);
}

// With the current level at chapter 2, index 3, chapter 1 shows its whole line, chapter 2 shows
// items 1 to 4 and chapter 3 shows none. With no current level the items stay as they are.
void MapChapter::Refresh() {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  if (!current) return;
  for (const Ref<LevelItem>& item : MainLine) {
    if (!item) continue;
    bool shown = current->Chapters > Chapter;
    if (current->Chapters == Chapter) shown = item->currentIndex <= current->Index + 1;
    item->Owner().SetActive(shown);
    if (shown) item->RefreshPage();
  }
}

// checkData is not registered: InitData looks it up again from currentTag and currentIndex at
// every refresh.
void LevelItem::Reflect(Schema<LevelItem>& schema) {
  schema.Field("ImageState", &LevelItem::ImageState)
      .Field("ButtonState", &LevelItem::ButtonState)
      .Field("curChoose", &LevelItem::curChoose)
      .Field("LevelNumTxt", &LevelItem::LevelNumTxt)
      .Field("currentTag", &LevelItem::currentTag)
      .Field("currentIndex", &LevelItem::currentIndex)
      .Handler("OnclickSelect", &LevelItem::OnclickSelect);
}

void LevelItem::InitData() { checkData = CheckpointDataManager::GetCheckpointData(currentTag, currentIndex); }

void LevelItem::RefreshPage() {
  InitData();
  if (LevelNumTxt) LevelNumTxt->SetText(fmt::format("{}-{}", static_cast<int>(currentTag), currentIndex));
  MapsPage* map = MapsPage::instance;
  // The chosen mark compares pointers, so SelectData has to be the very record that
  // GetCheckpointData returns.
  if (checkData && map && map->SelectData == checkData) {
    ShowChoose();
  } else {
    HideChoose();
  }
  if (!checkData) return;
  auto enable = [this](size_t entry, bool on) {
    if (entry < ButtonState.size() && ButtonState[entry]) ButtonState[entry]->SetInteractable(on);
  };
  // Tested before Passed, so a current level that is already passed still gets the current look.
  if (checkData == CheckpointDataManager::GetCurrentCheckpoint()) {
    SetLevelImage(kCurrent);
  } else if (checkData->Passed) {
    SetLevelImage(kPassed);
    enable(kPassed, true);
  } else {
    SetLevelImage(kLocked);
    enable(kLocked, false);
  }
}

// Shows the one picture at this index and hides the others. The current look is index 4, so it
// needs at least five entries; an index past the end hides them all.
void LevelItem::SetLevelImage(int current) {
  for (size_t i = 0; i < ImageState.size(); ++i)
    SetActive(ImageState[i].Get(), static_cast<int>(i) == current);
}

void LevelItem::ShowChoose() {
  MapsPage* map = MapsPage::instance;
  if (map && map->SelectEffect) {
    map->SelectEffect->SetParent(&Owner(), Keep::LocalPose);
    map->SelectEffect->SetLocalPosition({0, 0, -100});
    map->SelectEffect->MoveFirst();
  }
  if (!curChoose) return;
  // Already shown at about full size: without this return each refresh would play the pop again.
  if (curChoose->IsActiveSelf() && curChoose->LocalScale().x > 0.99f) return;
  curChoose->SetLocalScale(Vec3(0));
  curChoose->SetActive(true);
  Ref<Object> choose = curChoose;
  // Pops from 0 to 1.2 and settles back to 1. The object is tested again in the callback, which
  // runs later.
  Tween::Scale(*curChoose, 1.2f, kChooseSeconds).SetUnscaled().OnComplete(*curChoose, [choose] {
    if (choose) Tween::Scale(*choose, 1, 0.05f).SetUnscaled();
  });
}

void LevelItem::HideChoose() {
  if (!curChoose || !curChoose->IsActiveSelf()) return;
  // Starts the shrink from full size even if the pop was cut short; the object is switched off
  // only once the shrink ends.
  curChoose->SetLocalScale(Vec3(1));
  Ref<Object> choose = curChoose;
  Tween::Scale(*curChoose, 0, kChooseSeconds).SetUnscaled().OnComplete(*curChoose, [choose] {
    if (choose) choose->SetActive(false);
  });
}

void LevelItem::OnclickSelect() {
  MapsPage* map = MapsPage::instance;
  if (!map || !checkData || !checkData->Unlock) return;
  // Pressing the level already chosen does not replay the information panel; the chapters below
  // are refreshed in both cases.
  if (map->SelectData != checkData) {
    map->SelectData = CheckpointDataManager::GetCheckpointData(currentTag, currentIndex);
    if (map->SelectEffect) map->SelectEffect->SetActive(true);
    map->RefreshInfoPart();
  }
  for (const Ref<MapChapter>& chapter : map->MapChapters) {
    if (chapter) chapter->Refresh();
  }
}

void CheckpointButtonInfo::Reflect(Schema<CheckpointButtonInfo>& schema) {
  schema.Field("Type", &CheckpointButtonInfo::Type)
      .Field("CurrentButton", &CheckpointButtonInfo::CurrentButton)
      .Field("Background", &CheckpointButtonInfo::Background)
      .Field("SelectParticle", &CheckpointButtonInfo::SelectParticle)
      .Field("Name", &CheckpointButtonInfo::Name)
      .Field("Timer", &CheckpointButtonInfo::Timer)
      .Field("dt", &CheckpointButtonInfo::dt);
}

// With 2 plays left there is no wait. With 1 left the pause counts from the stored time: 600
// seconds after it, 3600 - 600 gives 3000. With any other count the wait lasts for the rest of the
// day.
int CheckpointButtonInfo::GoldLevelWait() {
  const int left = Prefs::GetInt("GOLD_CHECKPOINT", 2);
  if (left == 2) return 0;
  if (left == 1) {
    const double since = GameTimeManager::CalculateTimeToNow("GOLD_CHECKPOINT");
    return since < kGoldPause ? static_cast<int>(kGoldPause - since) : 0;
  }
  // At least 1, because Init reads 0 as open.
  return std::max(1, GameTimeManager::GetLeftSecondsToday());
}

int CheckpointButtonInfo::WeaponLevelWait() {
  return Prefs::GetInt("WEAPON_TRY_CHECKPOINT", 1) == 1 ? 0
                                                        : std::max(1, GameTimeManager::GetLeftSecondsToday());
}

void CheckpointButtonInfo::OnEnable() {
  Owner().SetLocalScale(Vec3(0));
  Tween::Scale(Owner(), 1, kPopSeconds).SetUnscaled();
  Init();
}

void CheckpointButtonInfo::Init() {
  // Stays -1 for an unknown Type, which leaves the button, the timer and dt untouched.
  int wait = -1;
  if (Type == "Gold") {
    if (Name) Name->SetText(GlobalData::GetText("MORE_MONEY"));
    wait = GoldLevelWait();
  } else if (Type == "Boss") {
    if (Name) Name->SetText(GlobalData::GetText("BOSSLEVEL"));
    wait = 0;
  } else if (Type == "Random") {
    if (Name) Name->SetText(GlobalData::GetText("RANDOMLEVEL"));
    wait = 0;
  } else if (Type == "Weapon") {
    if (Name) Name->SetText(GlobalData::GetText("WEAPONLEVEL"));
    wait = WeaponLevelWait();
  } else if (Type == "Sniper") {
    if (Name) Name->SetText(GlobalData::GetText("SNIPER_LEVEL"));
    wait = 0;
  }
  if (wait > 0) {
    Block(wait);
  } else if (wait == 0) {
    if (CurrentButton) CurrentButton->SetInteractable(true);
    if (Timer) Timer->Owner().SetActive(false);
    dt = 0;
  }
}

// Switches the button off and starts the count-down that OnFrame runs. Without a Timer nothing
// counts, and the button opens again only through a later Init.
void CheckpointButtonInfo::Block(int seconds) {
  if (CurrentButton) CurrentButton->SetInteractable(false);
  dt = static_cast<float>(seconds);
  if (!Timer) return;
  Timer->Owner().SetActive(true);
  Timer->SetText(GameTimeManager::ConvertToString(seconds));
}

void CheckpointButtonInfo::OnFrame() {
  if (!Timer || !Timer->Owner().IsActive()) return;
  // The frame that takes dt to zero or below still shows 0; the button opens on the frame after
  // it.
  if (dt > 0) {
    dt -= Time::Delta();
    Timer->SetText(GameTimeManager::ConvertToString(std::max(0, static_cast<int>(dt))));
    return;
  }
  if (CurrentButton) CurrentButton->SetInteractable(true);
  Timer->Owner().SetActive(false);
}
