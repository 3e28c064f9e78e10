/*
 * Carries a level from its end to the main page: a failure page that can revive the player, a
 * banner for the outcome, and a result page that pays the rewards. They share
 * UiManager::GameSuccess, where 1 is a win, -1 a loss and anything else neither, so it has to be
 * set before the banner or the result page opens. The HUD's totals must likewise be handed over
 * before the result page adds them up. The selected checkpoint decides which rules apply, with
 * races reporting to RacingSceneManager and other levels to GameScene.
 */
#include "game/ui/ingame/EndOfLevelPages.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/Advertisement.h"
#include "game/publisher/GameLogManager.h"
#include "game/racing/RacingSceneManager.h"
#include "game/ui/ingame/HudWidgets.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/LevelExit.h"

using namespace DataCenter;

namespace Kestrune {

REGISTER_COMPONENT(FailedNoticePage);
REGISTER_COMPONENT(GameOverPage);
REGISTER_COMPONENT(CommonFinishPage);

using namespace Hud;

namespace {

// The button whose label this is.
Selectable* ButtonOf(const Ref<Text>& label) {
  // The button is the label's direct parent. An unset label, a missing parent or a parent without
  // a Selectable gives null, which callers have to test.
  Object* button = label ? label->Owner().Parent() : nullptr;
  return button ? button->Get<Selectable>() : nullptr;
}

// Apart from the boss prefix, which gets a number appended, these are whole keys. Renaming one
// loses the value players have already stored under it.
constexpr std::string_view kFirstWeaponPush = "FirstWeaponPush", kWeaponTry = "WEAPON_TRY_CHECKPOINT",
                           kGoldLevel = "GOLD_CHECKPOINT", kBossWins = "BOSS_CHECKPOINT_",
                           kFacebookResult = "FACEBOOK_NOTICE_RESULT";
// Item numbers as they stand in a checkpoint's AwardItem list; ShowAward takes the same numbers.
constexpr int kGoldItem = 1, kDnaItem = 3;

const CheckpointData* Selected() { return CheckpointDataManager::SelectCheckpoint(); }

// With no checkpoint selected this gives None, so callers can compare kinds without a null test.
CheckpointType SelectedKind() {
  const CheckpointData* selected = Selected();
  return selected ? selected->Type : CheckpointType::None;
}

bool IsSniper(CheckpointType kind) {
  return kind == CheckpointType::SNIPE || kind == CheckpointType::MAINLINE_SNIPE;
}

GameScene* Level() { return GameApp::GetInstance().GetGameScene(); }

// The HUD, or in a race the racing page, leaves the screen; the HUD hands its totals over first.
void CloseLevelPage() {
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  // A race has no HUD totals to hand over, so its page is simply closed.
  if (SelectedKind() == CheckpointType::RACING) {
    if (GamePage* racing = ui->GetPage(PageName::InRacingPage)) racing->Close();
    return;
  }
  if (InGamePage* hud = InGamePage::Current()) {
    hud->HandOverTotals();
    hud->Close();
  }
}

// Looks the key up and puts the text in the label. It replays nothing, unlike the local restart in
// GameOverPage::OnActivate, which plays tweens.
void Restart(const Ref<Text>& text, std::string_view key) { SetText(text, GlobalData::GetText(key)); }

}  // namespace

// The failure page.

void FailedNoticePage::Reflect(Schema<FailedNoticePage>& schema) {
  schema.Base<GamePage>()
      .Field("TitleNameTxt", &FailedNoticePage::TitleNameTxt)
      .Field("EndTxt", &FailedNoticePage::EndTxt)
      .Field("RebirthTxt", &FailedNoticePage::RebirthTxt)
      .Field("RebirthNumTxt", &FailedNoticePage::RebirthNumTxt)
      .Field("AllAmoutTxt", &FailedNoticePage::AllAmoutTxt)
      .Field("AllAmoutNumTxt", &FailedNoticePage::AllAmoutNumTxt)
      .Field("AdReviveButton", &FailedNoticePage::AdReviveButton)
      .Field("AdReviveName", &FailedNoticePage::AdReviveName)
      .Field("ReviveCoinCount", &FailedNoticePage::ReviveCoinCount)
      .Field("ReviveCostIcon", &FailedNoticePage::ReviveCostIcon)
      .Field("cost", &FailedNoticePage::cost)
      .Handler("OnclickReBirth", &FailedNoticePage::OnclickReBirth)
      .Handler("ClickOnAdvertisementRevive", &FailedNoticePage::ClickOnAdvertisementRevive)
      .Handler("OnclickEnd", &FailedNoticePage::OnclickEnd);
}

// A sniper level cannot be resumed, only restarted for free, so the price, the coin count and the
// advertisement button are hidden and the main button is always enabled. Other levels offer a
// revival for coins or for an advertisement. Whatever one branch hides, the other shows again,
// because the page may be refreshed for either kind.
void FailedNoticePage::Refresh() {
  Restart(TitleNameTxt, "FAILED");
  Restart(EndTxt, "END");
  const bool sniper = IsSniper(SelectedKind());
  SetShown(ReviveCoinCount, !sniper);
  SetShown(ReviveCostIcon, !sniper);
  if (RebirthNumTxt) RebirthNumTxt->Owner().SetActive(!sniper);
  MakeRoomForPrice(!sniper);
  if (sniper) {
    if (Selectable* button = ButtonOf(RebirthTxt)) button->SetInteractable(true);
    SetShown(AdReviveButton, false);
    Restart(RebirthTxt, "RESTART");
    return;
  }
  SetText(AllAmoutTxt, GlobalData::GetText("HAVEGOT") + ":");
  const int coins = ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN);
  SetText(AllAmoutNumTxt, std::to_string(coins));
  // Without the coins a press does nothing, so the button looks it.
  if (Selectable* button = ButtonOf(RebirthTxt)) button->SetInteractable(coins >= cost);
  Restart(RebirthTxt, "REVIVE");
  SetText(RebirthNumTxt, std::to_string(cost));
  // The allowance of advertisement revivals is used up by ClickOnAdvertisementRevive; at zero the
  // button is gone.
  SetShown(AdReviveButton, GlobalData::AdvertisementReviveTimes() > 0);
  Restart(AdReviveName, "REVIVE");
}

// Shifts the button's label aside for the price, or centres and widens it when there is none.
// Without a price, a stored x of -30 and width of 140 become 0 and 140 - 2 * -30 = 200.
void FailedNoticePage::MakeRoomForPrice(bool room) {
  auto* label = RebirthTxt ? RebirthTxt->Owner().Get<RectTransform>() : nullptr;
  if (!label) return;
  // The layout is stored once, before the first change. Both branches work from the stored values,
  // so repeated calls do not add up.
  if (!labelBesidePrice) labelBesidePrice = {label->AnchoredPosition(), label->SizeDelta()};
  const auto [position, size] = *labelBesidePrice;
  if (room) {
    label->SetAnchoredPosition(position);
    label->SetSizeDelta(size);
  } else {
    // The same inset on the right as on the left.
    label->SetAnchoredPosition({0, position.y});
    label->SetSizeDelta({size.x - 2 * position.x, size.y});
  }
}

// Shared by the coin and the advertisement path; both have closed the page and settled the cost by
// the time they call it, or do so just before.
void FailedNoticePage::Revive() {
  std::string target = "InGamePage";
  if (SelectedKind() == CheckpointType::RACING) {
    // The racing scene revives its car itself.
    target = "InRacingPage";
    if (RacingMode::RacingSceneManager* race = RacingMode::RacingSceneManager::Instance()) race->SetRevive();
  } else {
    // GameOverPage::OnActivate reports this count in the game-over log; a race keeps its own in
    // ReviveTimes.
    if (GameScene* level = Level()) ++level->reviveCount;
    if (InGamePage* hud = InGamePage::Current()) hud->Recevie();
  }
  GameLogManager::SendPageLog("FailedNoticePage", target);
}

// Restarts a sniper level from its loading page, or pays coins to revive in any other level.
void FailedNoticePage::OnclickReBirth() {
  PlayConfirm();
  UiManager* ui = UiManager::Instance();
  const CheckpointData* selected = Selected();
  if (IsSniper(SelectedKind())) {
    Close();
    if (!ui || !selected) return;
    // The old level and its HUD go before the loading page opens, so the new attempt does not
    // start on the previous HUD.
    LeaveLevel();
    ui->RemovePage(PageName::InGamePage);
    GameLogManager::SendPageLog("FailedNoticePage", "InGamePage");
    ui->ShowLoadingPage(CheckpointDataManager::GetScene(selected->SceneID), PageName::InGamePage);
    return;
  }
  // Too few coins leave the page open, so the player can still choose the advertisement or end the
  // level.
  if (ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN) < cost) return;
  Close();
  // SetCurrency is given the change and not the new balance: a cost of 2 is passed as -2.
  ItemDataManager::SetCurrency(CommonDataType::REVIVE_COIN, -cost);
  Revive();
}

void FailedNoticePage::ClickOnAdvertisementRevive() {
  // The advertisement may finish after the page is gone. The callback holds a Ref and looks the
  // page up again, and without a page it neither revives nor uses up an attempt.
  Ref<FailedNoticePage> self = this;
  GlobalData::ShowAdvertisement(
      GAME_AD_POSITION::REVIVE_AD,
      [self] {
        FailedNoticePage* page = self.Get();
        if (!page) return;
        page->Close();
        GlobalData::SetAdvertisementReviveTimes(GlobalData::AdvertisementReviveTimes() - 1);
        page->Revive();
      },
      {});
}

// Accepts the loss and moves on to the banner.
void FailedNoticePage::OnclickEnd() {
  PlayConfirm();
  Close();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  // Set before the page opens, since GameOverPage::OnActivate reads it to choose between the
  // winning and the losing banner.
  ui->GameSuccess = -1;
  GameLogManager::SendPageLog("FailedNoticePage", "GameOverPage");
  CloseLevelPage();
  ui->ShowPage(PageName::GameOverPage);
}

// The back key also counts as a loss but goes straight to the result page, without the banner.
void FailedNoticePage::OnBack() {
  GamePage::OnBack();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->GameSuccess = -1;
  CloseLevelPage();
  ui->ShowPage(PageName::CommonFinishPage);
}

// Closes the popup and puts the level back into play; it takes no coins and counts no revival.
void FailedNoticePage::UseReBirth() {
  if (UiManager* ui = UiManager::Instance()) ui->ClosePage(PageType::Popup);
  if (GameScene* level = Level()) level->SetPlayingState(PlayingState::GamePlaying);
}

// The banner.

void GameOverPage::Reflect(Schema<GameOverPage>& schema) {
  schema.Base<GamePage>()
      .Field("TitleTxt", &GameOverPage::TitleTxt)
      .Field("TitleLoseTxt", &GameOverPage::TitleLoseTxt)
      .Field("BgAni", &GameOverPage::BgAni)
      .Field("iconAni", &GameOverPage::iconAni)
      .Field("beijingAni", &GameOverPage::beijingAni)
      .Field("donghuaBeijing", &GameOverPage::donghuaBeijing)
      .Field("BgLoseAni", &GameOverPage::BgLoseAni)
      .Field("iconLoseAni", &GameOverPage::iconLoseAni)
      .Field("beijingLoseAni", &GameOverPage::beijingLoseAni)
      .Field("donghuaLoseBeijing", &GameOverPage::donghuaLoseBeijing)
      .Field("GameWin", &GameOverPage::GameWin)
      .Field("GameLose", &GameOverPage::GameLose)
      .Field("PageAudio", &GameOverPage::PageAudio)
      .Handler("CloseOver", &GameOverPage::CloseOver);
}

// Reports the level and plays the banner for its outcome. The log needs the revive count, so this
// has to run while the level or race still exists.
void GameOverPage::OnActivate() {
  letting = false;
  UiManager* ui = UiManager::Instance();
  const int outcome = ui ? ui->GameSuccess : 0;
  // Whatever page lay over the HUD when the level ended, the HUD leaves now with the level's totals.
  if (InGamePage* hud = InGamePage::Current()) {
    hud->HandOverTotals();
    // The HUD may already have been closed by CloseLevelPage, so only an active one is closed
    // here.
    if (hud->Owner().IsActiveSelf()) hud->Close();
  }
  const GameScene* level = Level();
  const RacingMode::RacingSceneManager* race = RacingMode::RacingSceneManager::Instance();
  const int revives = SelectedKind() == CheckpointType::RACING ? (race ? race->ReviveTimes : 0)
                                                               : (level ? level->reviveCount : 0);
  GameLogManager::SendGameOverLog(outcome == 1, revives);
  // Only races that were won are counted.
  if (SelectedKind() == CheckpointType::RACING && outcome == 1)
    GlobalData::SetRacingTimes(GlobalData::RacingTimes() + 1);
  GameAudioManager* audio = GameAudioManager::Instance();
  // Clip 0 is the winning sound and clip 1 the losing one; a shorter PageAudio list just stays
  // silent.
  auto play = [audio, this](size_t clip) {
    if (audio && clip < PageAudio.size()) audio->PlaySound(PageAudio[clip]);
  };
  auto restart = [](const Ref<TweenAnimation>& tween) {
    if (TweenAnimation* live = tween.Get()) live->Play();
  };
  if (outcome == 1) {
    play(0);
    SetShown(GameLose, false);
    SetShown(GameWin, true);
    Restart(TitleTxt, "SUCCEED");
    for (const auto& tween : {iconAni, BgAni, beijingAni, donghuaBeijing}) restart(tween);
  } else if (outcome == -1) {
    play(1);
    SetShown(GameLose, true);
    SetShown(GameWin, false);
    Restart(TitleLoseTxt, "FAILED");
    for (const auto& tween : {iconLoseAni, BgLoseAni, BgAni, beijingLoseAni, donghuaLoseBeijing})
      restart(tween);
  } else {
    // With no outcome recorded, both banners are hidden, so nothing remains from an earlier level.
    SetShown(GameLose, false);
    SetShown(GameWin, false);
  }
}

void GameOverPage::CloseOver() {
  // LetGo takes a while, and a second tap in that time would start it again and open the next page
  // twice. OnActivate clears the flag for the next level.
  if (letting) return;
  letting = true;
  // The wait runs on game time, which a slow-motion ending may have left stopped.
  Time::SetScale(1);
  Run(LetGo());
}

// Waits a moment, then opens what follows. The first level of the first chapter leads directly
// into the second level; other levels go to the result page.
Routine GameOverPage::LetGo() {
  co_await Seconds(kLetGoSeconds);
  // The routine ends with the page, so the page closes last.
  UiManager* ui = UiManager::Instance();
  const CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  const bool firstLevel = current && current->Chapters == ChapterEnum::CHAPTERNAME_01 && current->Index == 1;
  if (firstLevel && ui) {
    PlayerDataManager::SetStatisticsDatas(PlayerStatistics::CheckpointPassedTimes, 1);
    CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::SelectCheckpoint());
    Log::Info("Level Completed");
    CheckpointData* next = CheckpointDataManager::GetCheckpointData(ChapterEnum::CHAPTERNAME_01, 2);
    // The selection moves on only after the finished level has been read from it above.
    CheckpointDataManager::SelectCheckpoint(next);
    LeaveLevel();
    ui->RemovePage(PageName::InGamePage);
    if (next) ui->ShowLoadingPage(CheckpointDataManager::GetScene(next->SceneID), PageName::InGamePage);
    GameLogManager::SendPageLog("GameOverPage", "InGamePage");
    Close();
    co_return;
  }
  const int outcome = ui ? ui->GameSuccess : 0;
  // The outcome is appended to the page name, giving CommonFinishPage1 for a win and
  // CommonFinishPage-1 for a loss.
  GameLogManager::SendPageLog("GameOverPage", fmt::format("CommonFinishPage{}", outcome));
  if (ui) ui->ShowPage(PageName::CommonFinishPage);
  Close();
}

// The result page.

void CommonFinishPage::Reflect(Schema<CommonFinishPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &CommonFinishPage::Content)
      .Field("TitleName", &CommonFinishPage::TitleName)
      .Field("titleWon", &CommonFinishPage::titleWon)
      .Field("titleLost", &CommonFinishPage::titleLost)
      .Field("rewardNameTxt", &CommonFinishPage::rewardNameTxt)
      .Field("rewardNumTxt", &CommonFinishPage::rewardNumTxt)
      .Field("MemberExtraGold", &CommonFinishPage::MemberExtraGold)
      .Field("MemberExtraDna", &CommonFinishPage::MemberExtraDna)
      .Field("returnNameTxt", &CommonFinishPage::returnNameTxt)
      .Field("doubleNameTxt", &CommonFinishPage::doubleNameTxt)
      .Field("DoubleButton", &CommonFinishPage::DoubleButton)
      .Field("SubscriptionButton", &CommonFinishPage::SubscriptionButton)
      .Field("SubscriptionName", &CommonFinishPage::SubscriptionName)
      .Field("DebrisObjects", &CommonFinishPage::DebrisObjects)
      .Field("DebrisNumber", &CommonFinishPage::DebrisNumber)
      .Field("DebrisIcon", &CommonFinishPage::DebrisIcon)
      .Handler("OnclickDouble", &CommonFinishPage::OnclickDouble)
      .Handler("OnclickReturn", &CommonFinishPage::OnclickReturn)
      .Handler("ClickOnSubscription", &CommonFinishPage::ClickOnSubscription);
}

// Uses the selected checkpoint; ShowResult adds what this returns to the gold and DNA picked up in
// the level.
int CommonFinishPage::GetRewardCount(int type) { return GetRewardCount(Selected(), type); }

// Works out how much of one item a checkpoint pays. The kinds listed in ownAward carry their own
// award; the rest borrow that of the furthest checkpoint passed, and pay nothing if there is none.
int CommonFinishPage::GetRewardCount(const CheckpointData* selected, int type) {
  if (!selected) return 0;
  const CheckpointType kind = selected->Type;
  const bool ownAward = kind == CheckpointType::MAINLINE || kind == CheckpointType::MAINLINE_SNIPE ||
                        kind == CheckpointType::RACING || kind == CheckpointType::SNIPE ||
                        kind == CheckpointType::BOSS;
  const CheckpointData* source = ownAward ? selected : CheckpointDataManager::GetMaxPassedCheckpoint();
  if (!source) return 0;
  int award = 0;
  // The two lists are read in step up to the end of the shorter one. If an item is listed twice,
  // the later count wins.
  for (size_t i = 0; i < source->AwardItem.size() && i < source->AwardCount.size(); ++i) {
    if (source->AwardItem[i] == type) award = source->AwardCount[i];
  }
  // Passed main levels and races pay only a share on replay. Gold and weapon levels double the
  // borrowed award, so 100 becomes 200. SNIPE and BOSS pay their own award in full each time.
  switch (kind) {
    case CheckpointType::MAINLINE:
    case CheckpointType::RACING:
    case CheckpointType::MAINLINE_SNIPE: return selected->Passed ? award / kReplayShare : award;
    case CheckpointType::GOLD:
    case CheckpointType::WEAPON: return award * 2;
    default: return award;
  }
}

// Does the bookkeeping for a finished level: statistics, missions, level counters and the boss
// extra. ShowResult then pays the rewards and fills the page. Each activation counts as one
// finished level.
void CommonFinishPage::OnActivate() {
  if (Content) {
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, 1).SetUnscaled();
  }
  // The HUD may still be open under an overlay; its totals are the level's.
  if (InGamePage* hud = InGamePage::Current()) hud->HandOverTotals();
  GlobalData& global = *GlobalData::Instance();
  PlayerDataManager::SetStatisticsDatas(PlayerStatistics::GameDuration, static_cast<int>(global.GameTimes));
  const CheckpointData* selected = Selected();
  // Checkpoints with an ID above 10 share the last position: ID 4 gives kFinishAdvert + 4, ID 25
  // gives kFinishAdvert + 10. Without a selection the offset is 0.
  GlobalData::ShowAdvertisement(kFinishAdvert + std::clamp(selected ? selected->ID : 0, 0, 10), {}, {});
  ++global.CheckpointFinishTimes;
  // ShowResult prints these even after a loss, when nothing is added, so they must not keep the
  // previous level's figures.
  goldNum = dnaNum = DebrisNum = 0;
  // ShowDebris only turns slots on, so all are turned off first.
  for (const Ref<Object>& slot : DebrisObjects) SetShown(slot, false);
  FitDebrisRow(false);
  UiManager* ui = UiManager::Instance();
  if (ui && ui->GameSuccess == 1 && selected) {
    PlayerDataManager::SetStatisticsDatas(PlayerStatistics::CheckpointPassedTimes, 1);
    if (selected->Type != CheckpointType::BOSS && selected->ID > 5) {
      // The test is for equality, so the page comes up when the count reaches two and not on every
      // win after that.
      if (++CheckpointDataManager::SuccessTimes() == 2) ui->ShowPage(PageName::AdvertisementPushPage);
    }
    switch (selected->Type) {
      case CheckpointType::BOSS: {
        DailyMissionSystem::SetDailyMission(DailyMissionType::FINISH_BOSS_CHECKPOINT, 1);
        // The key ends in the chapter's enum value less one: value 3 counts under
        // BOSS_CHECKPOINT_2.
        const std::string key = fmt::format("{}{}", kBossWins, static_cast<int>(selected->Chapters) - 1);
        Prefs::SetInt(key, Prefs::GetInt(key) + 1);
        if (const BossExtraAward* extra = ItemDataManager::GetBossExtraAward(selected->ID)) {
          ui->ShowAward({extra->AwardID}, {extra->AwardCount});
          ItemDataManager::CollectItem(extra->AwardID, extra->AwardCount);
        }
        break;
      }
      case CheckpointType::WEAPON:
        if (Prefs::GetString(kFirstWeaponPush, "true") == "true") Prefs::SetString(kFirstWeaponPush, "false");
        // A win uses up one of the stored tries; a loss does not reach this switch.
        Prefs::SetInt(kWeaponTry, Prefs::GetInt(kWeaponTry) - 1);
        break;
      case CheckpointType::GOLD:
        DailyMissionSystem::SetDailyMission(DailyMissionType::FINISH_GOLD_CHECKPOINT, 1);
        Prefs::SetInt(kGoldLevel, Prefs::GetInt(kGoldLevel) - 1);
        // The time is recorded under the same key as the counter, so both belong to the gold
        // level.
        GameTimeManager::RecordTime(kGoldLevel);
        break;
      default:
        // Random levels are recognised by their number in the enum, so a new CheckpointType has to
        // be placed with this limit in mind.
        if (static_cast<int>(selected->Type) > 10)
          DailyMissionSystem::SetDailyMission(DailyMissionType::FINISH_RANDOM_CHECKPOINT, 1);
        break;
    }
  }
  ShowResult();
}

// Pays the rewards for a win and fills the page for either outcome. It credits currency and
// experience each time it runs, so it is no plain redraw and must not be called just to update the
// texts.
void CommonFinishPage::ShowResult() {
  listDebris.clear();
  GlobalData& global = *GlobalData::Instance();
  UiManager* ui = UiManager::Instance();
  const CheckpointData* selected = Selected();
  const bool member = global.MemberIndex() != 0;
  SetShown(SubscriptionButton, !member);
  Restart(SubscriptionName, "MEMBER");
  int extraGold = 0, extraDna = 0;
  if (ui && ui->GameSuccess == 1 && selected) {
    PlayerDataManager::AddExperience(kExperience);
    Restart(TitleName, "SUCCEED");
    if (TitleName) TitleName->SetColor(titleWon);
    switch (selected->Type) {
      case CheckpointType::CONVOY:
        AchievementDataManager::SetAchievementValue(AchievementType::CONVOY_CHECKPOINT, 1);
        break;
      case CheckpointType::BATTERY:
        AchievementDataManager::SetAchievementValue(AchievementType::DEFENSE_CHECKPOINT, 1);
        break;
      case CheckpointType::CARRY:
        AchievementDataManager::SetAchievementValue(AchievementType::TRANSPORT_CHECKPOINT, 1);
        break;
      case CheckpointType::WIPE_OUT:
        AchievementDataManager::SetAchievementValue(AchievementType::WIPEOUT_CHECKPOINT, 1);
        break;
      default: break;
    }
    // Weapon levels never offer the doubling; for the others it depends on the advertisement
    // allowance that DoubuleSucesss uses up.
    SetShown(DoubleButton,
             selected->Type != CheckpointType::WEAPON && GlobalData::FinishPageAdvertisement() > 0);
    // Has to be set before ShowDebris, which draws pieces up to this number.
    DebrisNum = DebrisDropsCreated();
    dnaNum = global.GameDNA + GetRewardCount(kDnaItem);
    goldNum = global.GameGoldCoins + GetRewardCount(kGoldItem);
    // The doubling comes before the member's share, so members gain on the doubled sum: 100 gold
    // become 200, a fifth adds 40, and 240 are credited.
    if (ItemDataManager::GetCurrency(CommonDataType::DOUBLE) == 1) {
      dnaNum *= 2;
      goldNum *= 2;
    }
    // A member's fifth is credited with the rest, so what the page shows is what the player has.
    if (member) {
      extraGold = goldNum / kMemberShare;
      extraDna = dnaNum / kMemberShare;
      goldNum += extraGold;
      dnaNum += extraDna;
    }
    ItemDataManager::SetCurrency(CommonDataType::DNA, dnaNum);
    ItemDataManager::SetCurrency(CommonDataType::GOLD, goldNum);
    ShowDebris();
    // The stored totals now include the award and the extras, so DoubuleSucesss can simply double
    // them.
    global.GameDNA = dnaNum;
    global.GameGoldCoins = goldNum;
    const CheckpointType kind = selected->Type;
    if (kind == CheckpointType::MAINLINE || kind == CheckpointType::RACING ||
        kind == CheckpointType::MAINLINE_SNIPE || kind == CheckpointType::SNIPE) {
      // Asked only on the first pass of this level, so the test has to come before the level is
      // marked as passed.
      if (selected->Chapters == ChapterEnum::CHAPTERNAME_02 && selected->Index == 1 && !selected->Passed &&
          Prefs::GetString(kFacebookResult) != "SUCCESS" && GlobalData::FacebookNoticeCounts() > 0) {
        ui->ShowFacebookGroupPage(static_cast<int>(PageName::CommonFinishPage));
      }
      // Must stay after the rewards are worked out: GetRewardCount reads Passed, and marking the
      // level earlier would cut a first win down to the replay share.
      CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::SelectCheckpoint());
    }
  } else {
    SetShown(DoubleButton, false);
    Restart(TitleName, "FAILED");
    if (TitleName) TitleName->SetColor(titleLost);
  }
  // The labels are wrapped this way because SetShown takes an object, and an unset label has no
  // owner to ask.
  SetShown(MemberExtraGold ? Ref<Object>(&MemberExtraGold->Owner()) : Ref<Object>(), member);
  SetShown(MemberExtraDna ? Ref<Object>(&MemberExtraDna->Owner()) : Ref<Object>(), member);
  if (member) {
    const std::string tag = fmt::format("({})", GlobalData::GetText("MEMBER"));
    // After a loss a member sees +0, since the extras are worked out only for a win.
    SetText(MemberExtraGold, fmt::format("+{}{}", extraGold, tag));
    SetText(MemberExtraDna, fmt::format("+{}{}", extraDna, tag));
  }
  static constexpr std::array<std::string_view, 4> kNames{"KILL_ZOMBIES", "HEADSHOT_RATE", "EARN_GOLDS",
                                                          "EARN_DNA"};
  for (size_t i = 0; i < kNames.size() && i < rewardNameTxt.size(); ++i) Restart(rewardNameTxt[i], kNames[i]);
  // In the same order as kNames. The defaults stand when the level or race cannot be found, and a
  // race fills in only the kills.
  std::array<std::string, 4> values{"0", "0%", std::to_string(goldNum), std::to_string(dnaNum)};
  if (selected && selected->Type == CheckpointType::RACING) {
    if (const RacingMode::RacingSceneManager* race = RacingMode::RacingSceneManager::Instance())
      values[0] = std::to_string(race->KillZombies);
  } else if (selected) {
    if (const GameScene* level = Level()) {
      const int kills = level->PlayerKill();
      values[0] = std::to_string(kills);
      // Without kills the rate stays at 0%, which also avoids dividing by zero.
      if (kills > 0) {
        // Whole thousandths give one decimal without floating point: 7 headshots in 24 kills make
        // 291 and show 29.1%, while 12 in 24 make 500 and show 50%.
        const int perMille = level->PlayerHeadShot() * 1000 / kills;
        values[1] = perMille % 10 == 0 ? fmt::format("{}%", perMille / 10)
                                       : fmt::format("{}.{}%", perMille / 10, perMille % 10);
      }
    }
  }
  for (size_t i = 0; i < values.size() && i < rewardNumTxt.size(); ++i) SetText(rewardNumTxt[i], values[i]);
  Restart(returnNameTxt, "RETURN");
  Restart(doubleNameTxt, "DOUBLE");
  if (ui) ui->RefreshTopBar();
}

// Completes the list of pieces, groups equal ones and gives each kind a slot.
void CommonFinishPage::ShowDebris() {
  listDebris = GlobalData::Instance()->ListGameDebris;
  // One draw for each drop the player left behind; a drop with nothing left to give is skipped.
  const int missing = DebrisNum - static_cast<int>(listDebris.size());
  for (int i = 0; i < missing; ++i) {
    if (DebrisData* piece = DebrisDataManager::CollectDropDebris()) listDebris.push_back(piece);
  }
  // Equal pieces are the same pointer and keep the order of their first appearance: A, B, A shows
  // A with X2 and B with X1.
  std::vector<std::pair<DebrisData*, int>> counted;
  for (DebrisData* piece : listDebris) {
    auto found = std::find_if(counted.begin(), counted.end(),
                              [piece](const auto& entry) { return entry.first == piece; });
    if (found == counted.end()) {
      counted.emplace_back(piece, 1);
    } else {
      ++found->second;
    }
  }
  UiManager* ui = UiManager::Instance();
  // Kinds beyond the available slots are not shown, though they stay in listDebris.
  for (size_t slot = 0; slot < counted.size() && slot < DebrisObjects.size(); ++slot) {
    DebrisData* piece = counted[slot].first;
    SetShown(DebrisObjects[slot], true);
    if (slot < DebrisNumber.size()) SetText(DebrisNumber[slot], fmt::format("X{}", counted[slot].second));
    const ItemData* item = ItemDataManager::GetItemData(piece->ItemID);
    if (item && slot < DebrisIcon.size() && DebrisIcon[slot] && ui)
      DebrisIcon[slot]->SetPicture(Asset<Texture>(ui->GetSprite(item->Icon)));
    // Overwritten on each pass, so the last piece shown is the one that remains.
    GlobalData::Instance()->InGameCurItem = piece;
  }
  FitDebrisRow(!counted.empty());
}

// With no piece found the card closes up over their row, and the buttons rise under the totals.
void CommonFinishPage::FitDebrisRow(bool pieces) {
  Object* panel = Owner().Find("Panel");
  RectTransform* card = panel ? RectTransform::Of(*panel) : nullptr;
  if (!card) return;
  // Measured once, with zero meaning not yet. Later calls start from this height, so the row is
  // never subtracted twice.
  if (panelHeight == 0) panelHeight = card->Size().y;
  card->SetHeight(pieces ? panelHeight : panelHeight - kDebrisRow);
}

void CommonFinishPage::OnclickDouble() {
  PlayConfirm();
  const CheckpointData* selected = Selected();
  // Positions here are negative: ID 1 gives -11, ID 5 gives -15, and IDs from 11 up share -21.
  // Without a selection it is -11.
  const int position = -std::clamp((selected ? selected->ID : 1) - 1, 0, 10) - 11;
  // As with the revival, the page may be gone when the advertisement ends; then nothing is
  // doubled.
  Ref<CommonFinishPage> self = this;
  GlobalData::ShowAdvertisement(position,
                                [self] {
                                  if (CommonFinishPage* page = self.Get()) page->DoubuleSucesss();
                                },
                                {});
}

// Credits the shown amounts a second time, so 240 gold earned become 480 in all. goldNum and
// dnaNum keep their single value, and hiding the button keeps the player from asking again.
void CommonFinishPage::DoubuleSucesss() {
  SetShown(DoubleButton, false);
  GlobalData::SetFinishPageAdvertisement(GlobalData::FinishPageAdvertisement() - 1);
  ItemDataManager::SetCurrency(CommonDataType::GOLD, goldNum);
  ItemDataManager::SetCurrency(CommonDataType::DNA, dnaNum);
  if (UiManager* ui = UiManager::Instance()) ui->ShowAward({kGoldItem, kDnaItem}, {goldNum, dnaNum});
  GlobalData& global = *GlobalData::Instance();
  global.GameDNA *= 2;
  global.GameGoldCoins *= 2;
  GameLogManager::SendPageLog("CommonFinishPage", "DoubleReward");
}

// The way out for both the return button and the back key. Even without a UiManager the level is
// left and the page closed; only the move to the main page is dropped.
void CommonFinishPage::Leave() {
  UiManager* ui = UiManager::Instance();
  LeaveLevel();
  Close();
  if (!ui) return;
  // A race was played on its own page, so there is no HUD to remove.
  if (SelectedKind() != CheckpointType::RACING) ui->RemovePage(PageName::InGamePage);
  ui->ShowTopBar(true);
  ui->ShowLoadingPage("UI", PageName::MainPage);
  GameLogManager::SendPageLog("CommonFinishPage", "MainPage");
}

void CommonFinishPage::OnclickReturn() {
  PlayConfirm();
  Leave();
}

// Leaves like the return button, without the confirm sound.
void CommonFinishPage::OnBack() { Leave(); }

void CommonFinishPage::ClickOnSubscription() {
  PlayConfirm();
  // The result page is not closed here, so the player can come back to it.
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::SubscriptionMemberPage);
}

}  // namespace Kestrune
