/*
 * Draws today's missions as a row of cards and carries out what a card's button asks for: paying a
 * finished mission, or leading the player to where a running one is played. The page matches its
 * cards to DailyMissionSystem's current missions and hands each card its mission by index; the
 * card keeps that pointer and its scaled rewards until the next refresh. Sharing, watching an
 * advert and taking a reward end with a refresh of the page, if it is still there. A message popup
 * and a widget for the single day mission work beside the page without using its cards.
 */
#include "game/ui/progression/DailyMissionPage.h"

#include "engine/core/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/progression/MapsPage.h"
#include "game/ui/progression/RewardPictures.h"

REGISTER_COMPONENT(DailyMissionChild);
REGISTER_COMPONENT(DailyMissionPage);
REGISTER_COMPONENT(DayTaskPopup);
REGISTER_COMPONENT(DayReward);

using namespace DataCenter;

namespace {

// Ids 1 to 3 are the currencies, with diamonds as 2 between these two. ScaledCount tests them as
// one range, so they must stay consecutive.
constexpr int kGold = 1, kDna = 3;
// Ids 520 to 525 stand for a draw and are exchanged before anything is collected. The offset from
// 520 picks the list: 523 draws from weapon debris list 3.
constexpr int kFirstRandomDebris = 520, kLastRandomDebris = 525;
// The amount of gold paid when the list for a draw is empty.
constexpr int kDebrisStandIn = 5000;
constexpr int kShareDiamonds = 20, kAdvertDiamonds = 10;
constexpr float kFadeSeconds = 0.5f;
constexpr float kRootMargin = 20;

bool IsRandomDebris(int id) { return id >= kFirstRandomDebris && id <= kLastRandomDebris; }

// A random debris reward becomes a piece of a weapon the player has unlocked, or gold when there is none.
std::pair<int, int> DrawDebris(int id) {
  const std::vector<DebrisData*> pieces = DebrisDataManager::GetWeaponDebrisList(id - kFirstRandomDebris);
  // Tested before the draw, since an empty list has no index to pick. A drawn piece is granted
  // once, whatever count the mission gave.
  if (pieces.empty()) return {kGold, kDebrisStandIn};
  return {pieces[Random().Range(0, static_cast<int>(pieces.size()))]->ID, 1};
}

// The colour is touched only when white is asked for; otherwise the label keeps the one it has.
void ShowCaption(Text* caption, const std::string& key, bool white) {
  if (!caption) return;
  caption->SetText(GlobalData::GetText(key));
  if (white) caption->SetColor({1, 1, 1, 1});
}

// Leaves the mission page for the map, and presses one of its special-level buttons there.
void GoToMap(DailyMissionPage* page, void (MapsPage::*press)()) {
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  if (page) page->Close();
  if (GamePage* main = ui->GetPage(PageName::MainPage)) main->Hide();
  ui->ShowPage(PageName::MapsPage);
  // Read after ShowPage, so that a map page created by that call is found. With none, the button
  // press is skipped.
  if (MapsPage* map = MapsPage::instance) (map->*press)();
}

}  // namespace

void DailyMissionChild::Reflect(Schema<DailyMissionChild>& schema) {
  schema.Field("Describe", &DailyMissionChild::Describe)
      .Field("Progress", &DailyMissionChild::Progress)
      .Field("Award01", &DailyMissionChild::Award01)
      .Field("AwardImage01", &DailyMissionChild::AwardImage01)
      .Field("AwardText01", &DailyMissionChild::AwardText01)
      .Field("Award02", &DailyMissionChild::Award02)
      .Field("AwardImage02", &DailyMissionChild::AwardImage02)
      .Field("AwardText02", &DailyMissionChild::AwardText02)
      .Field("FunctionButton", &DailyMissionChild::FunctionButton)
      .Field("ButtonImage", &DailyMissionChild::ButtonImage)
      .Field("ButtonName", &DailyMissionChild::ButtonName)
      .Field("VedioIcon", &DailyMissionChild::VedioIcon)
      .Field("ButtonState", &DailyMissionChild::ButtonState)
      .Handler("OnClick", &DailyMissionChild::OnClick);
}

// Adds a tenth of the base count for each chapter after the first and drops the fraction: 25 gold
// in chapter 6 is 25 times 1.5, or 37.5, and becomes 37. Ids outside the currency range keep their
// count.
int DailyMissionChild::ScaledCount(int id, int count, int chapter) {
  if (id < kGold || id > kDna) return count;
  const float factor = static_cast<float>(chapter - 1) * 0.1f + 1.0f;
  return static_cast<int>(static_cast<float>(count) * factor);
}

std::string DailyMissionChild::GetDescribe() const {
  // No mission, or one without a text key, gives an empty string, so the table is not asked for an
  // empty key.
  if (!_mission || _mission->Describe.empty()) return {};
  return ReplaceAll(GlobalData::GetText(_mission->Describe), "#value#",
                    std::to_string(_mission->TargetValue));
}

void DailyMissionChild::Refresh(DailyMission* mission) {
  // Stored even when null, so that OnClick then does nothing. The labels keep what they last
  // showed.
  _mission = mission;
  if (!mission) return;
  // Copies, because the counts are scaled in place below. Each refresh starts again from the
  // mission's base values, so the chapter factor is not applied twice.
  ids = mission->AwardID;
  counts = mission->AwardCount;
  // A mission with fewer counts than ids gets zeros for the rest, and surplus counts are dropped,
  // so one index is valid for both lists.
  counts.resize(ids.size());
  if (Describe) Describe->SetText(GetDescribe());
  if (Progress) Progress->SetText(fmt::format("{}/{}", mission->CurrentValue, mission->TargetValue));
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  // Without a current checkpoint the chapter is 1, which leaves the counts unscaled.
  const int chapter = current ? static_cast<int>(current->Chapters) : 1;
  for (size_t i = 0; i < ids.size(); ++i) counts[i] = ScaledCount(ids[i], counts[i], chapter);
  // Fills one reward cell, or hides it when the mission has no reward at that index. A third
  // reward would have no cell here, but OnClick would still pay it.
  const auto cell = [&](size_t i, Object* root, Image* icon, Text* count) {
    const bool shown = i < ids.size();
    SetActive(root, shown);
    if (!shown) return;
    if (icon) icon->SetPicture(Asset<Texture>(RewardPicture(ids[i])));
    if (count) count->SetText(fmt::format("X{}", counts[i]));
  };
  cell(0, Award01.Get(), AwardImage01.Get(), AwardText01.Get());
  cell(1, Award02.Get(), AwardImage02.Get(), AwardText02.Get());
  // Sprite -1 means a bare white caption with the button's image switched off. An index past the
  // end of ButtonState leaves the image on with the picture it had.
  const auto button = [&](bool interactable, int sprite, const std::string& key, bool video) {
    if (FunctionButton) FunctionButton->SetInteractable(interactable);
    if (ButtonImage) {
      ButtonImage->SetEnabled(sprite >= 0);
      if (sprite >= 0 && sprite < static_cast<int>(ButtonState.size()))
        ButtonImage->SetPicture(ButtonState[sprite]);
    }
    ShowCaption(ButtonName.Get(), key, sprite < 0);
    SetActive(VedioIcon.Get(), video);
  };
  // A complete mission can be received. A running one leads somewhere, except COMPLETE_ALL, for
  // which OnClick has nothing to do, so its button is disabled. All other states are drawn as
  // finished.
  if (mission->State == DailyMission::Complete) {
    button(true, 1, "RECEIVE", false);
  } else if (mission->State == DailyMission::Running && mission->Type != DailyMissionType::COMPLETE_ALL) {
    button(true, 0, "GO_TO", mission->Type == DailyMissionType::WATCH_VIDEO);
  } else if (mission->State == DailyMission::Running) {
    button(false, -1, "IN_PROGRESS", false);
  } else {
    button(false, -1, "COMPLETE", false);
  }
}

void DailyMissionChild::OnClick() {
  DailyMission* mission = _mission;
  if (!mission) return;
  UiManager* ui = UiManager::Instance();
  auto* page = static_cast<DailyMissionPage*>(ui ? ui->GetPage(PageName::DailyMissionPage) : nullptr);
  if (mission->State == DailyMission::Complete) {
    // Working copies: a random debris entry is overwritten with the piece drawn, so the award
    // popup shows what was really granted while the card's own lists stay as they were.
    std::vector<int> paidIds = ids, paidCounts = counts;
    DailyMissionSystem::GetAward(mission);
    for (size_t i = 0; i < paidIds.size(); ++i) {
      // DrawDebris takes the id by value and returns before tie writes, so id and count can be
      // replaced together. Id 520 becomes a piece's id with count 1, or id 1 with count 5000.
      if (IsRandomDebris(paidIds[i])) std::tie(paidIds[i], paidCounts[i]) = DrawDebris(paidIds[i]);
      ItemDataManager::CollectItem(paidIds[i], paidCounts[i]);
    }
    if (ui) ui->ShowAward(paidIds, paidCounts);
    if (page) page->Refresh();
    return;
  }
  if (mission->State != DailyMission::Running) return;
  // The share and advert callbacks may be answered after the page has gone. They capture this Ref
  // and test it, where a raw pointer could dangle.
  Ref<DailyMissionPage> live = page;
  switch (mission->Type) {
    case DailyMissionType::FACEBOOK_SHARE:
      GlobalData::FacebookShare([live] {
        // Progress is recorded before the refresh so that the card can show it. The diamonds below
        // are paid at once, apart from the mission's own reward, which waits for a click in the
        // Complete state.
        DailyMissionSystem::SetDailyMission(DailyMissionType::FACEBOOK_SHARE, 1);
        ItemDataManager::SetCurrency(CommonDataType::DIAMOND, kShareDiamonds);
        if (UiManager* ui = UiManager::Instance()) ui->ShowAward({2}, {kShareDiamonds});
        if (live) live->Refresh();
      });
      break;
    case DailyMissionType::WATCH_VIDEO:
      GlobalData::ShowAdvertisement(GAME_AD_POSITION::MAIN_PAGE,
                                    [live] {
                                      // This callback pays and redraws only; unlike the share
                                      // branch, it records no mission progress itself.
                                      ItemDataManager::SetCurrency(CommonDataType::DIAMOND, kAdvertDiamonds);
                                      if (UiManager* ui = UiManager::Instance()) {
                                        ui->ShowEarnMoneyEffect(0, kAdvertDiamonds, 0);
                                        ui->RefreshTopBar();
                                      }
                                      if (live) live->Refresh();
                                    },
                                    {});
      break;
    case DailyMissionType::OPEN_BOXES:
      if (page) page->Close();
      if (ui) {
        if (GamePage* main = ui->GetPage(PageName::MainPage)) main->Hide();
        ui->ShowPage(PageName::BoxPage);
      }
      break;
    case DailyMissionType::FINISH_GOLD_CHECKPOINT: GoToMap(page, &MapsPage::OnclickGoldLevel); break;
    case DailyMissionType::FINISH_BOSS_CHECKPOINT: GoToMap(page, &MapsPage::OnclickBossLevel); break;
    // These four types share one destination, the random level.
    case DailyMissionType::KILL_ZOMBIE:
    case DailyMissionType::HEAD_SHOOT:
    case DailyMissionType::FINISH_RANDOM_CHECKPOINT:
    case DailyMissionType::KILL_ELITE: GoToMap(page, &MapsPage::OnclickRandomLevel); break;
    case DailyMissionType::NONE:
    case DailyMissionType::COMPLETE_ALL: break;
  }
}

void DailyMissionPage::Reflect(Schema<DailyMissionPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &DailyMissionPage::Content)
      .Field("MissionRoot", &DailyMissionPage::MissionRoot)
      .Field("ChildTemplate", &DailyMissionPage::ChildTemplate)
      .Field("TitleName", &DailyMissionPage::TitleName)
      .Handler("OnCloseClick", &DailyMissionPage::OnCloseClick);
}

void DailyMissionPage::OnCreate() { MatchRows(); }

// Cards are added but not destroyed. If five missions become three, the last two cards are hidden,
// and they are used again when the number grows.
void DailyMissionPage::MatchRows() {
  if (!MissionRoot || !ChildTemplate) return;
  const size_t wanted = DailyMissionSystem::GetCurrentMissions().size();
  while (MissionChildren.size() < wanted) {
    Object& made = Instantiate(*ChildTemplate, MissionRoot.Get());
    made.SetName(fmt::format("Mission{}", MissionChildren.size() + 1));
    made.SetLocalPosition({0, 0, 0});
    made.SetLocalScale(Vec3(1));
    MissionChildren.emplace_back(&made.Require<DailyMissionChild>());
  }
  for (size_t i = 0; i < MissionChildren.size(); ++i) {
    // This also switches on the cards made just above, whatever state the template was in.
    if (MissionChildren[i]) MissionChildren[i]->Owner().SetActive(i < wanted);
  }
  // Three missions give a width of 3 * 270 + 20 = 830. Hidden cards take no part in it.
  if (auto* rect = RectTransform::Of(*MissionRoot))
    rect->SetSize({static_cast<float>(wanted) * kRowWidth + kRootMargin, kRowHeight});
}

void DailyMissionPage::Show() {
  GamePage::Show();
  if (Content) {
    Content->SetAlpha(0);
    // Unscaled, so the fade does not depend on the game's time scale.
    Tween::Fade(*Content, 1, kFadeSeconds).SetUnscaled();
  }
}

void DailyMissionPage::Refresh() {
  GamePage::Refresh();
  if (TitleName) TitleName->SetText(GlobalData::GetText("DAILY_MISSION"));
  // Runs before the cards are filled, because the number of missions may have changed since the
  // last refresh.
  MatchRows();
  const std::vector<DailyMission*>& missions = DailyMissionSystem::GetCurrentMissions();
  // Both bounds matter: surplus cards are hidden and have no mission, and without a root or
  // template there are fewer cards than missions.
  for (size_t i = 0; i < MissionChildren.size() && i < missions.size(); ++i) {
    if (MissionChildren[i]) MissionChildren[i]->Refresh(missions[i]);
  }
}

void DailyMissionPage::Close() {
  GamePage::Close();
  if (UiManager* ui = UiManager::Instance()) {
    // CurrentPage is read after the base class has closed this page, since closing can change
    // which page is current.
    if (GamePage* current = ui->CurrentPage.Get()) current->Refresh();
  }
}

void DailyMissionPage::OnCloseClick() {
  UiSound::Cancel();
  Close();
}

void DayTaskPopup::Reflect(Schema<DayTaskPopup>& schema) {
  schema.Base<GamePage>()
      .Field("TitleTxt", &DayTaskPopup::TitleTxt)
      .Field("ComfirmTxt", &DayTaskPopup::ComfirmTxt)
      .Handler("OnclickConfirm", &DayTaskPopup::OnclickConfirm);
}

void DayTaskPopup::OnActivate() {
  if (ComfirmTxt) ComfirmTxt->SetText(GlobalData::GetText("CONFIRM"));
}

void DayTaskPopup::OnclickConfirm() {
  UiSound::Confirm();
  Close();
}

void UiManager::ShowDayTaskMessage(std::string mes) {
  // The callback refers to mes by reference, so it relies on being run before this function
  // returns.
  ShowPage<DayTaskPopup>(PageName::DayTaskPopup, [&](DayTaskPopup& popup) {
    if (popup.TitleTxt) popup.TitleTxt->SetText(mes);
  });
}

void DayReward::Reflect(Schema<DayReward>& schema) {
  schema.Field("DayTaskName", &DayReward::DayTaskName)
      .Field("DayTaskSlider", &DayReward::DayTaskSlider)
      .Field("DayTaskProcessTxt", &DayReward::DayTaskProcessTxt)
      .Field("DayTaskRewardIcon", &DayReward::DayTaskRewardIcon)
      .Field("DayTaskRewardNum", &DayReward::DayTaskRewardNum)
      .Handler("Onclick", &DayReward::Onclick)
      .Handler("ShowReward", &DayReward::ShowReward);
}

// Takes the day mission anew each time the widget is enabled and keeps it for Onclick. Progress
// made while the widget stays enabled is drawn at the next enabling.
void DayReward::OnEnable() {
  curDaliy = DailyMissionSystem::GetCurrentDailyMission();
  if (!curDaliy) return;
  if (DayTaskName) DayTaskName->SetText(GlobalData::GetText(curDaliy->Describe));
  if (DayTaskSlider) {
    // The range is set before the value, so the value is placed against this mission's target and
    // not an earlier one's.
    DayTaskSlider->SetMaxValue(static_cast<float>(curDaliy->TargetValue));
    DayTaskSlider->SetValue(static_cast<float>(curDaliy->CurrentValue));
  }
  if (DayTaskProcessTxt)
    DayTaskProcessTxt->SetText(fmt::format("{}/{}", curDaliy->CurrentValue, curDaliy->TargetValue));
  if (!curDaliy->AwardID.empty() && DayTaskRewardIcon)
    DayTaskRewardIcon->SetPicture(Asset<Texture>(RewardPicture(curDaliy->AwardID[0])));
  if (!curDaliy->AwardCount.empty() && DayTaskRewardNum)
    DayTaskRewardNum->SetText(fmt::format("X{}", curDaliy->AwardCount[0]));
}

void DayReward::Onclick() {
  if (!curDaliy) return;
  UiSound::Confirm();
  if (UiManager* ui = UiManager::Instance()) ui->ShowDayTaskMessage(GlobalData::GetText(curDaliy->Describe));
}

void DayReward::ShowReward() {
  // Looked up again, because curDaliy dates from the last time the widget was enabled. Both lists
  // must hold an entry, as index 0 of each is read.
  DailyMission* mission = DailyMissionSystem::GetCurrentDailyMission();
  if (!mission || mission->AwardID.empty() || mission->AwardCount.empty()) return;
  ItemDataManager::CollectItem(mission->AwardID[0], mission->AwardCount[0]);
  if (UiManager* ui = UiManager::Instance())
    ui->ShowAward(mission->AwardID, mission->AwardCount, GlobalData::GetText("Day_Reward"));
}
