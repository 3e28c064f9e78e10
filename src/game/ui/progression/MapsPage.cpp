/*
 * Runs the chapter map: it shows one chapter at a time, describes the chosen level in a side panel
 * and starts that level. PageIndex is the chapter on show, counted from 0, while ChapterEnum
 * values count from 1. SelectData is the chosen level; the handlers that change it call
 * RefreshInfoPart to redraw the panel. IsAction blocks swipes and chapter changes while a slide
 * runs, and the slide's end releases it and brings the special-level buttons back. Starting goes
 * through OnclickStart, which checks rifle, energy and firepower, and then EnterLevel, which pays
 * and loads the scene. The first-time guide shares its type and button with several handlers here.
 */
#include "game/ui/progression/MapsPage.h"

#include <fmt/core.h>

#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/LevelPassGiftSystem.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/Widgets.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/ingame/EndOfLevelPages.h"
#include "game/ui/progression/MapButtons.h"
#include "game/ui/progression/ScrollLogic.h"

REGISTER_COMPONENT(MapsPage);

using namespace DataCenter;

MapsPage* MapsPage::instance = nullptr;

namespace {

using Kestrune::Widgets::SetText;

constexpr int kGoldItem = 1;
// The first key reads as "true" until the sniper note has been shown, then holds "false". The
// second turns "true" once the notice has been considered.
constexpr std::string_view kSnipeTeachKey = "InitSnipeTeach", kNoticeInMapKey = "FACEBOOK_NOTICE_IN_MAP",
                           kNoticeResultKey = "FACEBOOK_NOTICE_RESULT";
// The first is the level ID at which the notice is considered. The second is the index in the
// first chapter from which the weapon rows answer: at index 3 a press does nothing, at 4 it opens
// the hangar.
constexpr int kNoticeCheckpoint = 4, kWeaponRowsOpen = 4;
constexpr Vec3 kGuideTextPlace{488, -100, 1000};
// How far under the sniper button its first-showing note hangs.
constexpr float kTeachDrop = 80;

bool IsSniperLevel(const CheckpointData* level) {
  return level && (level->Type == CheckpointType::MAINLINE_SNIPE || level->Type == CheckpointType::SNIPE);
}

// An empty slot counts as not fully upgraded.
bool IsFullyUpgraded(const WeaponData* weapon) { return weapon && weapon->Level >= weapon->MaxLevel; }

// An empty slot has power 0, so it can be compared with a filled one without a special case.
int Power(const WeaponData* weapon) {
  return weapon ? WeaponDataManager::GetCurrentFightingStrength(weapon) : 0;
}

// Null when there is no manager or the page is not there, so callers test the result before
// reading its type.
UITeachPage* Guide() {
  UiManager* ui = UiManager::Instance();
  GamePage* page = ui ? ui->GetPage(PageName::UITeachPage) : nullptr;
  return page ? page->Owner().Get<UITeachPage>() : nullptr;
}

// The callback holds its arguments by reference, so it has to run before ShowPage returns. The
// optional step runs first, so a selection is already set when the tag changes.
void OpenHangar(FunctionPageTag tag, const Action& before = {}) {
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->ShowPage<FunctionPage>(PageName::FunctionPage, [&](FunctionPage& hangar) {
    if (before) before();
    hangar.CurrentTag = tag;
  });
}

}  // namespace

// SelectData, RandomData and IsAction are not registered; OnActivate sets them afresh each time
// the page opens.
void MapsPage::Reflect(Schema<MapsPage>& schema) {
  schema.Base<GamePage>()
      .Field("MaxChapter", &MapsPage::MaxChapter)
      .Field("PageIndex", &MapsPage::PageIndex)
      .Field("InfoPart", &MapsPage::InfoPart)
      .Field("InfoPartPostion", &MapsPage::InfoPartPostion)
      .Field("DownloadPart", &MapsPage::DownloadPart)
      .Field("DownTitle", &MapsPage::DownTitle)
      .Field("DownloadSlider", &MapsPage::DownloadSlider)
      .Field("ConfirmDownloadButton", &MapsPage::ConfirmDownloadButton)
      .Field("CancelDownloadButton", &MapsPage::CancelDownloadButton)
      .Field("ConfirmDownloadText", &MapsPage::ConfirmDownloadText)
      .Field("DownProgress", &MapsPage::DownProgress)
      .Field("SelectEffect", &MapsPage::SelectEffect)
      .Field("titleNameTxt", &MapsPage::titleNameTxt)
      .Field("modelNameTxt", &MapsPage::modelNameTxt)
      .Field("modelTypeTxt", &MapsPage::modelTypeTxt)
      .Field("descTxt", &MapsPage::descTxt)
      .Field("coinsNumTxt", &MapsPage::coinsNumTxt)
      .Field("StartButtonName", &MapsPage::StartButtonName)
      .Field("RecommendText", &MapsPage::RecommendText)
      .Field("GoldCheckpoint", &MapsPage::GoldCheckpoint)
      .Field("BossCheckpoint", &MapsPage::BossCheckpoint)
      .Field("WeaponCheckpoint", &MapsPage::WeaponCheckpoint)
      .Field("RandomCheckpoint", &MapsPage::RandomCheckpoint)
      .Field("SniperCheckpoint", &MapsPage::SniperCheckpoint)
      .Field("MapChapters", &MapsPage::MapChapters)
      .Field("Maps", &MapsPage::Maps)
      .Field("ChapterTags", &MapsPage::ChapterTags)
      .Field("ChapterScroll", &MapsPage::ChapterScroll)
      .Field("MainFight", &MapsPage::MainFight)
      .Field("MainFightTxt", &MapsPage::MainFightTxt)
      .Field("SecondFightTxt", &MapsPage::SecondFightTxt)
      .Field("MainWarning", &MapsPage::MainWarning)
      .Field("SecondFight", &MapsPage::SecondFight)
      .Field("SecondWarning", &MapsPage::SecondWarning)
      .Field("WarnAndDangerColor", &MapsPage::WarnAndDangerColor)
      .Field("BgMainColorImg", &MapsPage::BgMainColorImg)
      .Field("BgSecondColorImg", &MapsPage::BgSecondColorImg)
      .Field("MainTipColorImg", &MapsPage::MainTipColorImg)
      .Field("SecTipColorImg", &MapsPage::SecTipColorImg)
      .Field("PlayerImgs", &MapsPage::PlayerImgs)
      .Field("PlayerDes", &MapsPage::PlayerDes)
      .Field("PlayerNum", &MapsPage::PlayerNum)
      .Field("StartBtn", &MapsPage::StartBtn)
      .Field("LevelPassGiftButton", &MapsPage::LevelPassGiftButton)
      .Field("LevelPassGiftName", &MapsPage::LevelPassGiftName)
      .Field("LevelPassGiftTag", &MapsPage::LevelPassGiftTag)
      .Field("PassButton", &MapsPage::PassButton)
      .Field("SnipeTeachPart", &MapsPage::SnipeTeachPart)
      .Field("SnipeTeachDescribe", &MapsPage::SnipeTeachDescribe)
      .Field("RemindWeaponPart", &MapsPage::RemindWeaponPart)
      .Field("RemindWeaponIcon", &MapsPage::RemindWeaponIcon)
      .Field("RemindTip", &MapsPage::RemindTip)
      .Field("RemindWeaponName", &MapsPage::RemindWeaponName)
      .Field("RemindWeaponFighting", &MapsPage::RemindWeaponFighting)
      .Field("RemindButtonName", &MapsPage::RemindButtonName)
      .Field("AssetPaths", &MapsPage::AssetPaths)
      .Field("AssetIndex", &MapsPage::AssetIndex)
      .Handler("OnclickStart", &MapsPage::OnclickStart)
      .Handler("OnclickLeft", &MapsPage::OnclickLeft)
      .Handler("OnclickRight", &MapsPage::OnclickRight)
      .Handler("OnclickWeapon", &MapsPage::OnclickWeapon)
      .Handler("OnclickNoEnough", &MapsPage::OnclickNoEnough)
      .Handler("OnclickProp", &MapsPage::OnclickProp)
      .Handler("OnclickBoxes", &MapsPage::OnclickBoxes)
      .Handler("ClickOnPassGift", &MapsPage::ClickOnPassGift)
      .Handler("OnclickRandomLevel", &MapsPage::OnclickRandomLevel)
      .Handler("ClickOnWeaponLevel", &MapsPage::ClickOnWeaponLevel)
      .Handler("OnclickBossLevel", &MapsPage::OnclickBossLevel)
      .Handler("OnclickGoldLevel", &MapsPage::OnclickGoldLevel)
      .Handler("ClickOnSniperLevel", &MapsPage::ClickOnSniperLevel)
      .Handler("ClickOnSnipeTeach", &MapsPage::ClickOnSnipeTeach)
      .Handler("ChangeRemindWeapon", &MapsPage::ChangeRemindWeapon)
      .Handler("OnclickPass", &MapsPage::OnclickPass)
      .Handler("OnclickEquip", &MapsPage::OnclickEquip)
      .Handler("OnclickGOLD", &MapsPage::OnclickGOLD)
      .Handler("OnclickResetMap", &MapsPage::OnclickResetMap)
      .Handler("ClickOnDownload", &MapsPage::ClickOnDownload)
      .Handler("ClickOnCancelDownload", &MapsPage::ClickOnCancelDownload);
}

// The screen width is measured once here and is the base for the swipe distance in OnPointerUp.
void MapsPage::OnCreate() {
  instance = this;
  MapWidth = GlobalData::ScreenSize().x;
}

void MapsPage::OnDestroy() {
  // Clears the pointer only if it is still this page, so a page created later keeps its own.
  if (instance == this) instance = nullptr;
}

// Opens on the chapter of the current level. The order matters: the trial weapon is set before
// RefreshPage, which shows the weapon button only if there is one, and SelectData is set before
// RefreshInfoPart, which returns without it.
void MapsPage::OnActivate() {
  SelectData = CheckpointDataManager::GetCurrentCheckpoint();
  // Turns the chapter number into an index: chapter 3 gives 2. MaxChapter must be at least 1 for
  // the clamp's bounds to be valid.
  PageIndex = SelectData ? std::clamp(static_cast<int>(SelectData->Chapters) - 1, 0, MaxChapter - 1) : 0;
  RandomData = CheckpointDataManager::GetRandomCheckpoint();
  WeaponDataManager::SetTryWeapon();
  // Releases the lock in case the page was last left in the middle of a slide.
  IsAction = false;
  if (ChapterScroll) ChapterScroll->SetPageIndex(PageIndex);
  InitMaps();
  RefreshPage();
  RefreshInfoPart();
  GlobalData* global = GlobalData::Instance();
  SetActive(PassButton.Get(), global && global->IngoreChange);
  isScence = false;
  if (SelectData && SelectData->ID == kNoticeCheckpoint && Prefs::GetString(kNoticeInMapKey) != "true") {
    // Written before the result and count are tested, so the notice is considered once, even if
    // the group page is not shown then.
    Prefs::SetString(kNoticeInMapKey, "true");
    if (Prefs::GetString(kNoticeResultKey) != "SUCCESS" && GlobalData::FacebookNoticeCounts() > 0) {
      if (UiManager* ui = UiManager::Instance())
        ui->ShowFacebookGroupPage(static_cast<int>(PageName::MapsPage));
    }
  }
}

// Leaves the information panel alone, so an ordinary refresh does not replay its slide.
void MapsPage::Refresh() {
  GamePage::Refresh();
  RefreshPage();
}

// Puts every chapter's picture and buttons back at the centre, keeping their depth, since a slide
// moves them sideways. Only the chapter at PageIndex is shown, and its picture fades in from
// transparent to its own colour.
void MapsPage::InitMaps() {
  for (int i = 0; i < MaxChapter; ++i) {
    Image* map = i < static_cast<int>(Maps.size()) ? Maps[i].Get() : nullptr;
    MapChapter* chapter = i < static_cast<int>(MapChapters.size()) ? MapChapters[i].Get() : nullptr;
    const bool shown = i == PageIndex;
    if (map) {
      map->Owner().SetLocalPosition({0, 0, map->Owner().LocalPosition().z});
      map->Owner().SetActive(shown);
    }
    if (chapter) {
      chapter->Owner().SetLocalPosition({0, 0, chapter->Owner().LocalPosition().z});
      chapter->Owner().SetActive(shown);
    }
    if (!shown) continue;
    if (chapter) chapter->Refresh();
    if (map) {
      const Color own = map->GetColor();
      map->SetColor({1, 1, 1, 0});
      Tween::Tint(*map, own, kMapFadeSeconds).SetUnscaled();
    }
  }
}

void MapsPage::RefreshPage() {
  const LevelPassGiftData* gift = LevelPassGiftSystem::GetCurrentData();
  SetActive(LevelPassGiftButton.Get(), gift != nullptr);
  if (gift) {
    SetText(LevelPassGiftName, GlobalData::GetText("LEVEL_PASS_AWARD"));
    const CheckpointData* passed = CheckpointDataManager::GetMaxPassedCheckpoint();
    // The tag marks a gift that can be taken: the highest passed level has to reach the gift's
    // RequireLevel.
    SetActive(LevelPassGiftTag.Get(), passed && passed->Passed && passed->ID >= gift->RequireLevel);
  }
  RefreshChapterTag();
  RefreshSpecialCheckpoints();
  RefreshDownloadPart();
}

void MapsPage::RefreshChapterTag() {
  // Chapter names are keyed by the enum, which is one ahead of the index: PageIndex 0 names
  // chapter 1.
  SetText(titleNameTxt, GlobalData::GetText(EnumName(static_cast<ChapterEnum>(PageIndex + 1))));
  for (size_t i = 0; i < ChapterTags.size(); ++i) {
    if (ChapterTags[i]) ChapterTags[i]->SetInteractable(static_cast<int>(i) == PageIndex);
  }
}

void MapsPage::HideSpecialCheckpoints() {
  for (CheckpointButtonInfo* button : {GoldCheckpoint.Get(), BossCheckpoint.Get(), WeaponCheckpoint.Get(),
                                       RandomCheckpoint.Get(), SniperCheckpoint.Get()}) {
    if (button) button->Owner().SetActive(false);
  }
}

// Places the special-level buttons on the shown chapter's anchors. With the current level at ID 8
// on the shown chapter, boss, gold and sniper appear, weapon too if there is a trial weapon, while
// random waits for ID 11. A button whose anchor is not set stays hidden.
void MapsPage::RefreshSpecialCheckpoints() {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  MapChapter* chapter =
      PageIndex < static_cast<int>(MapChapters.size()) ? MapChapters[PageIndex].Get() : nullptr;
  if (!current || !chapter) {
    HideSpecialCheckpoints();
    return;
  }
  const int shownChapter = PageIndex + 1;
  const int currentChapter = static_cast<int>(current->Chapters);
  const bool here = currentChapter == shownChapter;
  auto place = [](CheckpointButtonInfo* button, bool shown, const Ref<Object>& anchor) {
    if (!button) return;
    // Moved before it is switched on, because enabling the button starts its pop.
    if (shown && anchor) button->Owner().SetPosition(anchor->Position());
    button->Owner().SetActive(shown && anchor);
  };
  // The boss button also stays on chapters already behind the player; the other four appear only
  // on the current level's chapter.
  place(BossCheckpoint.Get(), currentChapter >= shownChapter && current->ID >= 6, chapter->BossPoint);
  place(GoldCheckpoint.Get(), here && current->ID > 3, chapter->GoldPoint);
  place(RandomCheckpoint.Get(), here && current->ID > 10, chapter->RandomPoint);
  place(SniperCheckpoint.Get(), here && current->ID > 4, chapter->SniperPoint);
  place(WeaponCheckpoint.Get(), here && current->ID > 7 && WeaponDataManager::GetTryWeapon(),
        chapter->WeaponPoint);
  // Runs after the placing above, because the note needs the sniper button on show and at its
  // anchor.
  if (SniperCheckpoint && SniperCheckpoint->Owner().IsActiveSelf() &&
      Prefs::GetString(kSnipeTeachKey, "true") == "true") {
    ShowSnipeTeach();
  }
}

// Introduces sniper levels once: gives the rifle, chooses the sniper level, hangs a note under the
// button and turns off the top bar and going back. EndSnipeTeach must follow, or both stay off.
void MapsPage::ShowSnipeTeach() {
  Prefs::SetString(kSnipeTeachKey, "false");
  GameLogManager::SendSnipeLog(1);
  WeaponDataManager::CollectWeapon(kSniperRifle);
  SelectData = CheckpointDataManager::GetSnipeCheckpoint();
  RefreshInfoPart();
  if (SnipeTeachDescribe) {
    SnipeTeachDescribe->SetText(GlobalData::GetText("SNIPE_TEACH_DESCRIBE"));
    // PageIndex is known to be in range here, as RefreshSpecialCheckpoints returned earlier if it
    // found no chapter.
    const MapChapter* chapter = MapChapters[PageIndex].Get();
    Object* box = SnipeTeachDescribe->Owner().Parent();
    if (chapter && chapter->SniperPoint && box && box->Parent()) {
      // The anchor belongs to another parent, so its world position is turned into the local space
      // of the note's parent. An anchor at local y 200 puts the note at 120.
      const Vec3 at = box->Parent()->InverseTransformPoint(chapter->SniperPoint->Position());
      box->SetLocalPosition({at.x, at.y - kTeachDrop, box->LocalPosition().z});
    }
  }
  SetActive(SnipeTeachPart.Get(), true);
  if (SniperCheckpoint && SnipeTeachPart) {
    // Lifted over the overlay, so that the player can press it through.
    SniperCheckpoint->Owner().SetParent(SnipeTeachPart->Parent());
    SniperCheckpoint->Owner().MoveLast();
  }
  SetActive(SelectEffect.Get(), false);
  if (UiManager* ui = UiManager::Instance()) {
    ui->SetTopEnable(false, false);
    ui->CanBack = false;
  }
}

// Shared by both ways out of the introduction: pressing the note, or pressing the sniper button
// itself.
void MapsPage::EndSnipeTeach() {
  SetActive(SelectEffect.Get(), true);
  SetActive(SnipeTeachPart.Get(), false);
  if (UiManager* ui = UiManager::Instance()) {
    ui->SetTopEnable(true, true);
    ui->CanBack = true;
  }
}

void MapsPage::ClickOnSnipeTeach() { EndSnipeTeach(); }

// A press during a slide is not recorded, so TouchPosition keeps the last press made while the map
// stood still.
void MapsPage::OnPointerDown(const PointerEvent& event) {
  if (IsAction) return;
  TouchPosition = {event.position.x, event.position.y, 0};
}

// Only sideways movement counts. A drag to the right goes to the previous chapter, one to the left
// goes to the next, and one no longer than the threshold does nothing.
void MapsPage::OnPointerUp(const PointerEvent& event) {
  if (IsAction) return;
  const float moved = event.position.x - TouchPosition.x;
  if (moved > MapWidth * kSwipeShare) {
    ChangeChapter(1);
  } else if (moved < -MapWidth * kSwipeShare) {
    ChangeChapter(-1);
  }
}

void MapsPage::OnclickLeft() {
  UiSound::Confirm();
  ChangeChapter(1);
}

void MapsPage::OnclickRight() {
  UiSound::Confirm();
  ChangeChapter(-1);
}

// The sign runs against the index: dir -1 on PageIndex 1 goes to 2, and dir 1 goes to 0. Past the
// first or last chapter nothing happens, and the lock is not taken.
void MapsPage::ChangeChapter(int dir) {
  if (IsAction || dir == 0) return;
  const int next = PageIndex + (dir < 0 ? 1 : -1);
  if (next < 0 || next >= MaxChapter) return;
  // Taken only once the target is known to be valid, because from here on Slide is what releases
  // it.
  IsAction = true;
  // The special buttons stand on the old chapter's anchors, so they are hidden until the slide's
  // end places them again.
  HideSpecialCheckpoints();
  SetActive(DownloadPart.Get(), false);
  if (PageIndex < static_cast<int>(Maps.size())) SetActive(Maps[PageIndex].Get(), false);
  if (PageIndex < static_cast<int>(MapChapters.size())) SetActive(MapChapters[PageIndex].Get(), false);
  PageIndex = next;
  // The scroller moves by a difference: at 1 with PageIndex now 2 it steps by 1. If it already
  // stands on the new chapter it is left alone.
  if (ChapterScroll && ChapterScroll->CurIndex() != PageIndex)
    ChapterScroll->OnSwitchChapter(PageIndex - ChapterScroll->CurIndex());
  Slide(dir < 0 ? 1 : -1);
}

// Brings in the chapter at PageIndex from the right for side 1 or from the left for -1. The level
// buttons and the picture are separate objects, so each gets its own move to x 0.
void MapsPage::Slide(int side) {
  const float offset = kSlideOffset * static_cast<float>(side);
  if (MapChapter* chapter =
          PageIndex < static_cast<int>(MapChapters.size()) ? MapChapters[PageIndex].Get() : nullptr) {
    Object& shown = chapter->Owner();
    shown.SetLocalPosition({offset, 0, shown.LocalPosition().z});
    shown.SetActive(true);
    // Refreshed as it slides in, so the level buttons already show their present state.
    chapter->Refresh();
    Tween::Move(shown, Axis::X, 0, kSlideSeconds, Space::Local).SetUnscaled();
    if (auto* group = shown.Get<CanvasGroup>()) {
      const float own = 1;
      group->SetAlpha(0.5f);
      Tween::Fade(*group, own, kFadeSeconds).SetUnscaled();
    }
  }
  Image* map = PageIndex < static_cast<int>(Maps.size()) ? Maps[PageIndex].Get() : nullptr;
  // With no picture there is no fade to wait for, so the lock is released and the page refreshed
  // at once.
  if (!map) {
    IsAction = false;
    RefreshPage();
    return;
  }
  Object& picture = map->Owner();
  picture.SetLocalPosition({offset, 0, picture.LocalPosition().z});
  picture.SetActive(true);
  Tween::Move(picture, Axis::X, 0, kSlideSeconds, Space::Local).SetUnscaled();
  // A picture left transparent, as by a fade cut short, would fade in to nothing, so full white is
  // used as its target instead.
  const Color own = map->GetColor().a > 0 ? map->GetColor() : Color{1, 1, 1, 1};
  map->SetColor({1, 1, 1, 0});
  // The fade's end, not the move's, unlocks the page. RefreshPage then brings back the special
  // buttons for the new chapter.
  Tween::Tint(*map, own, kFadeSeconds).SetUnscaled().OnComplete(*this, [this] {
    IsAction = false;
    RefreshPage();
  });
}

// Fills one weapon row, or hides it for a null weapon. The power is passed in because a trial
// weapon shows its initial strength and an equipped one its current strength.
void MapsPage::ShowWeaponRow(int row, const WeaponData* weapon, int power) {
  if (row >= static_cast<int>(PlayerImgs.size())) return;
  const bool shown = weapon != nullptr;
  SetActive(PlayerImgs[row].Get(), shown);
  SetActive(PlayerDes[row].Get(), shown);
  if (row < static_cast<int>(PlayerNum.size())) SetActive(PlayerNum[row].Get(), shown);
  if (!shown) return;
  UiManager* ui = UiManager::Instance();
  if (PlayerImgs[row] && ui) {
    // If no sprite is found, the row keeps the picture it had.
    if (auto sprite = ui->GetSprite(weapon->Icon)) PlayerImgs[row]->SetPicture(Asset<Texture>(sprite));
  }
  SetText(PlayerDes[row], GlobalData::GetText("FIREPOWER2"));
  if (row < static_cast<int>(PlayerNum.size())) SetText(PlayerNum[row], std::to_string(power));
}

// The same for a prop row, with the count held in place of power. An ID of 0 is an empty slot and
// hides the row, as does an ID without data.
void MapsPage::ShowPropRow(int row, int propId) {
  if (row >= static_cast<int>(PlayerImgs.size())) return;
  const PropData* prop = propId != 0 ? PropDataManager::GetPropData(propId) : nullptr;
  SetActive(PlayerImgs[row].Get(), prop != nullptr);
  if (row < static_cast<int>(PlayerDes.size())) SetActive(PlayerDes[row].Get(), prop != nullptr);
  if (row < static_cast<int>(PlayerNum.size())) SetActive(PlayerNum[row].Get(), prop != nullptr);
  if (!prop) return;
  UiManager* ui = UiManager::Instance();
  if (PlayerImgs[row] && ui) {
    if (auto sprite = ui->GetSprite(prop->Icon)) PlayerImgs[row]->SetPicture(Asset<Texture>(sprite));
  }
  if (row < static_cast<int>(PlayerDes.size())) SetText(PlayerDes[row], GlobalData::GetText("AMOUNT"));
  if (row < static_cast<int>(PlayerNum.size())) SetText(PlayerNum[row], std::to_string(prop->Count));
}

// Redraws the panel for SelectData and slides it in again, so it should be called when the choice
// or the equipment changes, not at every page refresh. Without a chosen level the panel stays as
// it was.
void MapsPage::RefreshInfoPart() {
  if (!SelectData) return;
  const PlayerData& player = PlayerDataManager::Player();
  SetText(StartButtonName, GlobalData::GetText("START"));
  // A weapon trial is played with the trial weapon, so the first row shows that one and the second
  // is hidden, whatever is equipped.
  if (SelectData->Type == CheckpointType::WEAPON) {
    const WeaponData* trial = WeaponDataManager::GetTryWeapon();
    ShowWeaponRow(0, trial, trial ? WeaponDataManager::GetInitFightingStrength(trial) : 0);
    ShowWeaponRow(1, nullptr, 0);
  } else {
    const WeaponData* first = WeaponDataManager::GetWeaponData(player.Weapon1);
    const WeaponData* second = WeaponDataManager::GetWeaponData(player.Weapon2);
    ShowWeaponRow(0, first, Power(first));
    ShowWeaponRow(1, second, Power(second));
  }
  ShowPropRow(2, player.Prop1);
  ShowPropRow(3, player.Prop2);
  SetText(modelNameTxt, GlobalData::GetText(SelectData->Name));
  SetText(modelTypeTxt, GlobalData::GetText(SelectData->Mission));
  SetText(descTxt, GlobalData::GetText(SelectData->Describe));
  SetText(coinsNumTxt, std::to_string(Kestrune::CommonFinishPage::GetRewardCount(SelectData, kGoldItem)));
  SetText(RecommendText,
          fmt::format("{} : {}", GlobalData::GetText("POWER_RECOMMEND"), SelectData->RequireFighting));
  if (!IsSniperLevel(SelectData)) {
    SetActive(RemindWeaponPart.Get(), false);
  } else if (!isEquipeSniperRifle()) {
    initRemindWapon();
  }
  if (!InfoPart) return;
  // The marker gives a fixed resting place, so a panel called again in mid-slide still ends where
  // it belongs.
  const Vec3 rest = InfoPartPostion ? InfoPartPostion->LocalPosition() : InfoPart->LocalPosition();
  InfoPart->SetLocalPosition(rest + Vec3(kInfoSlide, 0, 0));
  Tween::Move(*InfoPart, Axis::X, rest.x, kInfoSeconds, Space::Local).SetUnscaled().SetEase(Ease::OutQuad);
  if (auto* group = InfoPart->Get<CanvasGroup>()) {
    group->SetAlpha(0);
    // The follow-up waits for the fade to end; without a CanvasGroup it runs at once, before the
    // slide has finished.
    Tween::Fade(*group, 1, kInfoSeconds).SetUnscaled().OnComplete(*this, [this] { OnInfoShown(); });
  } else {
    OnInfoShown();
  }
}

// Does what depends on the panel being in place: the guide's effect takes the start button's
// position, and the firepower warnings are judged.
void MapsPage::OnInfoShown() {
  UITeachPage* guide = Guide();
  // Copies the start button only if the guide holds none, so repeated refreshes do not pile up
  // copies.
  if (guide && guide->type == TeachUIType::Map && StartBtn && !guide->Button) {
    Object& copy = guide->ProduceGo(*StartBtn);
    copy.SetLocalScale(Vec3(1));
    guide->Button = &copy;
    if (guide->EffectObj) guide->EffectObj->SetPosition(StartBtn->Position());
  }
  const PlayerData& player = PlayerDataManager::Player();
  // The warnings compare two equipped weapons, so they are hidden with an empty second slot and in
  // a weapon trial.
  if (player.Weapon2 != 0 && SelectData && SelectData->Type != CheckpointType::WEAPON) {
    CheckFight(player);
  } else {
    SetActive(MainFight.Get(), false);
    SetActive(SecondFight.Get(), false);
  }
}

bool MapsPage::isEquipeSniperRifle() const {
  const PlayerData& player = PlayerDataManager::Player();
  for (int id : {player.Weapon1, player.Weapon2}) {
    const WeaponData* weapon = WeaponDataManager::GetWeaponData(id);
    if (weapon && weapon->Type == WeaponType::SNIPER_RIFLE) return true;
  }
  return false;
}

// Picks the strongest owned sniper rifle for the reminder, the first one on equal power, and keeps
// it in remindWeapon_ for ChangeRemindWeapon. With none to offer the pointer becomes null and the
// reminder is hidden.
void MapsPage::initRemindWapon() {
  // Only a rifle the player owns can be put in the slot.
  WeaponData* best = nullptr;
  for (const auto& weapon : WeaponDataManager::Weapons()) {
    if (weapon->Type != WeaponType::SNIPER_RIFLE || weapon->State < WeaponState::待升级) continue;
    if (!best || Power(weapon.get()) > Power(best)) best = weapon.get();
  }
  remindWeapon_ = best;
  if (!best) {
    SetActive(RemindWeaponPart.Get(), false);
    return;
  }
  UiManager* ui = UiManager::Instance();
  if (RemindWeaponIcon && ui) {
    if (auto sprite = ui->GetSprite(best->Icon)) RemindWeaponIcon->SetPicture(Asset<Texture>(sprite));
  }
  SetText(RemindWeaponName, GlobalData::GetText(best->Name));
  SetText(RemindButtonName, GlobalData::GetText("CHANGE"));
  SetText(RemindWeaponFighting, std::to_string(Power(best)));
  SetText(RemindTip, GlobalData::GetText("REMIND_WEAPON_TIP"));
  SetActive(RemindWeaponPart.Get(), true);
}

// Puts the offered rifle in the first slot in place of the weapon there, then redraws the panel so
// that its rows and warnings follow the new equipment.
void MapsPage::ChangeRemindWeapon() {
  if (!remindWeapon_) return;
  PlayerDataManager::Equip(EquipmentPosition::Weapon1, remindWeapon_->ID);
  SetActive(RemindWeaponPart.Get(), false);
  RefreshInfoPart();
}

// Judges only the stronger weapon; on equal power that is the second. With 1000 required, powers
// of 900 and 700 warn on the first row only, while 1200 and 700 hide both warnings.
void MapsPage::CheckFight(const PlayerData& player) {
  if (!SelectData) return;
  const float required = static_cast<float>(SelectData->RequireFighting);
  const WeaponData* first = WeaponDataManager::GetWeaponData(player.Weapon1);
  const WeaponData* second = WeaponDataManager::GetWeaponData(player.Weapon2);
  const int a = Power(first), b = Power(second);
  const auto tint = [this, required](int power, const Ref<Image>& back, const Ref<Image>& tip) {
    if (WarnAndDangerColor.size() < 2) return;
    // The first colour is for a power that misses the requirement but still reaches kDangerShare
    // of it, the second for anything lower.
    const Color color = power >= kDangerShare * required ? WarnAndDangerColor[0] : WarnAndDangerColor[1];
    if (back) back->SetColor(color);
    if (tip) tip->SetColor(color);
  };
  const auto key = [](const WeaponData* weapon) {
    // A fully upgraded weapon cannot be raised further, so its text differs from that of one that
    // can.
    return GlobalData::GetText(IsFullyUpgraded(weapon) ? "FIREPOWER_CHANGE" : "FIREPOWER_NOENOUGH");
  };
  if (a > b) {
    SetActive(SecondFight.Get(), false);
    const bool short_ = a < required;
    SetActive(MainFight.Get(), short_);
    if (!short_) return;
    SetActive(MainWarning.Get(), true);
    SetText(MainFightTxt, key(first));
    tint(a, BgMainColorImg, MainTipColorImg);
  } else {
    SetActive(MainFight.Get(), false);
    const bool short_ = b < required;
    SetActive(SecondFight.Get(), short_);
    if (!short_) return;
    SetActive(SecondWarning.Get(), true);
    SetText(SecondFightTxt, key(second));
    tint(b, BgSecondColorImg, SecTipColorImg);
  }
}

// Starts the chosen level. The scene is checked first, so a level that cannot be played leaves the
// guide, the selection and the energy untouched.
void MapsPage::OnclickStart() {
  UiSound::Confirm();
  if (!SelectData) return;
  if (!HasItsScene(*SelectData)) return;
  CheckpointDataManager::SelectCheckpoint(SelectData);
  UiManager* ui = UiManager::Instance();
  GlobalData* global = GlobalData::Instance();
  if (!ui || !global) return;
  LevelEntry::Price price;
  // In the guide's map step the level starts without the rifle, energy and firepower checks, and
  // no energy is set in the price. The copied button is destroyed and its pointer cleared, so that
  // OnInfoShown can make a new one later.
  if (UITeachPage* guide = Guide(); guide && guide->type == TeachUIType::Map) {
    if (guide->Button) {
      guide->Button->SetActive(false);
      guide->Button->Destroy();
      guide->Button = nullptr;
    }
    guide->type = TeachUIType::None;
    // Choosing a level of type WIPE_OUT or above clears the flag that CheckTeachLevel needs to be
    // 1, so the special-level guide does not start again.
    if (static_cast<int>(SelectData->Type) >= static_cast<int>(CheckpointType::WIPE_OUT))
      global->SetFirstSpecial(0);
    guide->Close();
  } else {
    // The checks run in the order rifle, energy, firepower, and the first to fail opens its own
    // page and ends the start, with nothing paid.
    if (IsSniperLevel(SelectData) && !isEquipeSniperRifle()) {
      SetActive(RemindWeaponPart.Get(), false);
      ui->ShowRemind("NEED_SNIPE_WEAPON", "JUMP",
                     [] {
                       UiManager* shown = UiManager::Instance();
                       if (!shown) return;
                       // Hides whatever page is current when the player agrees, which need not be
                       // this one.
                       if (GamePage* current = shown->CurrentPage.Get()) current->Hide();
                       OpenHangar(FunctionPageTag::Weapon);
                     },
                     {});
      return;
    }
    if (global->GetEnergy() <= 0) {
      ui->ShowPage(PageName::EnergyShortagePage);
      return;
    }
    if (PlayerDataManager::isFightingStrengthShortage(SelectData)) {
      ui->ShowPage(PageName::PowerShortagePage);
      return;
    }
    price.energy = 1;
  }
  EnterLevel(*SelectData, "MapsPage", price);
}

// A level whose scene the content lacks cannot be played: the player is told so, nothing is spent, and
// the map stays open rather than a loading page that never ends.
bool MapsPage::HasItsScene(const CheckpointData& level) {
  // Racing levels load the fixed "RacingScene" in EnterLevel, so their SceneID is not looked up.
  if (level.Type == CheckpointType::RACING) return true;
  const std::string scene = CheckpointDataManager::GetScene(level.SceneID);
  if (Scenes::Exists(scene)) return true;
  Log::Warning("level {} has no scene \"{}\" to play", level.ID, scene);
  if (UiManager* ui = UiManager::Instance()) ui->ShowMessage(GlobalData::GetText("LEVEL_NOT_READY"), 2);
  return false;
}

// Pays for a level and loads it. The scene is tested before Pay, so nothing is spent on one that
// cannot load. The selection is made here as well, so a caller need not have gone through
// OnclickStart.
void MapsPage::EnterLevel(CheckpointData& level, std::string_view from, LevelEntry::Price price) {
  if (!HasItsScene(level)) return;
  LevelEntry::Pay(level.ID, price);
  CheckpointDataManager::SelectCheckpoint(&level);
  GlobalData::SetAdvertisementReviveTimes(0);
  // Works through the shared pointer, so the level can also be entered when no map page exists.
  if (MapsPage* map = instance) {
    // Set before Close, to mark that the page closes for a level; OnActivate clears it.
    map->isScence = true;
    map->Close();
  }
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->ShowTopBar(false);
  if (level.Type == CheckpointType::RACING) {
    GameLogManager::SendPageLog(from, "InRacingPage");
    ui->ShowLoadingPage("RacingScene", PageName::InRacingPage);
  } else {
    GameLogManager::SendPageLog(from, "InGamePage");
    ui->ShowLoadingPage(CheckpointDataManager::GetScene(level.SceneID), PageName::InGamePage);
  }
}

// Opens the hangar on the weapon of the pressed row, except early in the first chapter, where the
// press is ignored before any sound or log.
void MapsPage::OnclickWeapon(int num) {
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  if (current && current->Chapters == ChapterEnum::CHAPTERNAME_01 && current->Index < kWeaponRowsOpen) return;
  UiSound::Confirm();
  GameLogManager::SendPageLog("MapsPage", "FunctionPage");
  Hide();
  // The guide's upgrade step ends with this press: the copied button and the effect go, and the
  // type moves on to the weapon upgrade step.
  if (UITeachPage* guide = Guide(); guide && guide->type == TeachUIType::MapUpgrade) {
    if (guide->Button) {
      guide->Button->SetActive(false);
      guide->Button->Destroy();
      guide->Button = nullptr;
    }
    SetActive(guide->EffectObj.Get(), false);
    guide->type = TeachUIType::WeaponUpgrade;
  }
  OpenHangar(FunctionPageTag::Weapon, [num] {
    if (GlobalData* global = GlobalData::Instance()) global->selectWeapon = num;
  });
}

void MapsPage::OnclickNoEnough(int num) { OnclickWeapon(num); }

// Unlike the weapon rows, the prop rows answer from the first level on.
void MapsPage::OnclickProp(int num) {
  GameLogManager::SendPageLog("MapsPage", "FunctionPage");
  Hide();
  OpenHangar(FunctionPageTag::Prop, [num] {
    if (GlobalData* global = GlobalData::Instance()) global->selectProp = num;
  });
}

void MapsPage::OnclickBoxes() {
  GameLogManager::SendPageLog("MapsPage", "BoxPage");
  Hide();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::BoxPage);
}

void MapsPage::ClickOnPassGift() {
  if (!LevelPassGiftSystem::GetCurrentData()) return;
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::LevelPassGiftPage);
}

// Chooses the random mission found when the page opened; it is not drawn again here.
void MapsPage::OnclickRandomLevel() {
  UiSound::Confirm();
  // With no random mission within reach the chosen level stays chosen.
  if (!RandomData) return;
  SelectData = RandomData;
  // The effect marks a main-line level, so it is hidden when a special level is chosen;
  // LevelItem::OnclickSelect shows it again.
  SetActive(SelectEffect.Get(), false);
  // Moves the guide on to its map step, so the next OnclickStart takes the guide's branch and
  // skips the usual checks.
  if (UITeachPage* guide = Guide(); guide && guide->type == TeachUIType::MapsSpecialLevel) {
    guide->type = TeachUIType::Map;
    SetActive(guide->Button.Get(), false);
    if (guide->GuideTxt) guide->GuideTxt->Owner().SetLocalPosition(kGuideTextPlace);
  }
  RefreshInfoPart();
  // Redraws the level buttons, because the one chosen before no longer matches SelectData and has
  // to drop its mark.
  if (PageIndex < static_cast<int>(MapChapters.size()) && MapChapters[PageIndex])
    MapChapters[PageIndex]->Refresh();
}

void MapsPage::ClickOnSniperLevel() {
  UiSound::Confirm();
  // The button can be pressed through the introduction, which must end here so that the top bar
  // and going back work again.
  if (SnipeTeachPart && SnipeTeachPart->IsActiveSelf()) EndSnipeTeach();
  // With no sniper level to offer, the earlier choice stays and the panel is simply shown again.
  if (CheckpointData* sniper = CheckpointDataManager::GetSnipeCheckpoint()) SelectData = sniper;
  SetActive(SelectEffect.Get(), false);
  RefreshInfoPart();
  if (PageIndex < static_cast<int>(MapChapters.size()) && MapChapters[PageIndex])
    MapChapters[PageIndex]->Refresh();
}

// Boss, gold and weapon levels have their own popups, so these three handlers leave SelectData as
// it is.
void MapsPage::OnclickBossLevel() {
  UiSound::Confirm();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::BossLevelPopup);
}

void MapsPage::OnclickGoldLevel() {
  UiSound::Confirm();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::GoldLevelPopup);
}

void MapsPage::ClickOnWeaponLevel() {
  UiSound::Confirm();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::WeaponLevelPopup);
}

void MapsPage::OnclickEquip() {
  Owner().SetActive(false);
  if (UiManager* ui = UiManager::Instance()) {
    ui->ShowPage(PageName::EquipmentPage);
    ui->ShowTopBar(true);
  }
}

void MapsPage::OnclickGOLD() { RefreshInfoPart(); }

void MapsPage::OnclickResetMap(int /*i*/) { UiSound::Confirm(); }

// Marks the chosen level as passed without playing it, then chooses the new current level. If that
// one is passed too, the choice stays where it is.
void MapsPage::OnclickPass() {
  if (!SelectData) return;
  CheckpointDataManager::SetCheckpointPassed(SelectData);
  CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  if (current && !current->Passed) SelectData = current;
  // Moves on by one chapter when the chosen level lies further ahead: PageIndex 0 with a level in
  // chapter 2 gives 1 < 2, and -1 means the next chapter.
  if (PageIndex + 1 < static_cast<int>(SelectData->Chapters)) {
    ChangeChapter(-1);
  } else if (PageIndex < static_cast<int>(MapChapters.size()) && MapChapters[PageIndex]) {
    MapChapters[PageIndex]->Refresh();
  }
  RefreshInfoPart();
  RefreshPage();
}

// Starts the special-level guide when the current index is exactly 11 and FirstSpecial is still 1.
// The guide gets a copy of the random button; OnclickRandomLevel takes it to the next step and
// OnclickStart ends it.
void MapsPage::CheckTeachLevel() {
  GlobalData* global = GlobalData::Instance();
  UiManager* ui = UiManager::Instance();
  if (!global || !ui || CheckpointDataManager::GetCurrentCheckpointIndex() != 11 ||
      global->FirstSpecial() != 1)
    return;
  auto& guide = ui->ShowPage<UITeachPage>(PageName::UITeachPage);
  // The type is set and the button handed over before RefreshPage, so that the guide page
  // refreshes with both in place.
  guide.type = TeachUIType::MapsSpecialLevel;
  if (RandomCheckpoint) guide.TakeButton(&guide.ProduceGo(RandomCheckpoint->Owner()));
  guide.RefreshPage();
}
