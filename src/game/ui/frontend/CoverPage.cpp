/*
 * Runs the title page: it shows the title picture alone, fades in the body, then hands out pending
 * rewards. Show starts the Steps routine, which after its wait calls ShowUpdateCompensate and
 * ShowMemberAward; each checks and sets a flag in GlobalData so that the same reward is not given
 * again on the next showing. Refresh fills in the texts and decides which buttons are visible. The
 * button handlers open other pages, start a share or leave the game.
 */
#include "game/ui/frontend/CoverPage.h"

#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/PresentationScripts.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/publisher/VantorSDK.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(CoverPage);

using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;

namespace {
constexpr std::string_view kShareKey = "SHARE_FACEBOOK";
}

void CoverPage::Reflect(Schema<CoverPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &CoverPage::Content)
      .Field("TipText", &CoverPage::TipText)
      .Field("CloseButton", &CoverPage::CloseButton)
      .Field("FacebookButton", &CoverPage::FacebookButton)
      .Field("CDKeyButton", &CoverPage::CDKeyButton)
      .Field("UID", &CoverPage::UID)
      .Field("Version", &CoverPage::Version)
      .Handler("StartGame", &CoverPage::StartGame)
      .Handler("OnOpitionClick", &CoverPage::OnOpitionClick)
      .Handler("OnFacebookClick", &CoverPage::OnFacebookClick)
      .Handler("ClickOnCDKey", &CoverPage::ClickOnCDKey)
      .Handler("OnclickClose", &CoverPage::OnclickClose);
}

// This is the check in GlobalData. The page's own method of the same name has an empty body.
void CoverPage::OnCreate() { GlobalData::CheckMissOrder(); }

void CoverPage::Show() {
  // Hidden before the base page is shown, so the body is not seen ahead of its fade.
  SetActive(Content.Get(), false);
  GamePage::Show();
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    const AudioSource* music = audio->MusicSource.Get();
    // Menu music starts only if the source is silent, audio->music is set and the clip is not
    // UIBgm already. Music that is still playing is left alone.
    if (music && !music->IsPlaying() && audio->music && music->clip != audio->UIBgm) {
      audio->PlayMusic(audio->UIBgm);
      audio->PauseSoundInGame();
    }
  }
  if (ScenceControl* scene = ScenceControl::instance()) scene->ShowStart();
  // Stops a sequence left from an earlier showing. Otherwise two would run, each with its own wait
  // and fade.
  StopRoutines();
  Run(Steps());
}

Routine CoverPage::Steps() {
  co_await Seconds(kTitleSeconds);
  if (CanvasGroup* content = Content.Get()) {
    content->Owner().SetActive(true);
    // Made transparent right after activation, so the fade starts from nothing.
    content->SetAlpha(0);
    Tween::Fade(*content, 1, kFadeSeconds);
  }
  // The rewards do not wait for the fade, which has only just begun here.
  ShowUpdateCompensate();
  ShowMemberAward();
}

void CoverPage::Refresh() {
  if (TipText) TipText->SetText(GlobalData::GetText("START_TIP"));
  if (UID) {
    const std::string uid = VantorSDK::user().getUid();
    // Hidden while there is no user id, for instance before a login has supplied one.
    UID->Owner().SetActive(!uid.empty());
    if (!uid.empty()) UID->SetText("UID: " + uid);
  }
  if (Version) {
    Version->Owner().SetActive(!Device().appVersion.empty());
    Version->SetText("V." + Device().appVersion);
  }
  // A preference that was never written counts as "true", so the share button shows until another
  // value is stored.
  if (FacebookButton) FacebookButton->SetActive(Prefs::GetString(kShareKey, "true") == "true");
  if (CloseButton) CloseButton->SetActive(true);
  if (CDKeyButton) CDKeyButton->SetActive(true);
}

void CoverPage::ShowUpdateCompensate() {
  GlobalData* global = GlobalData::Instance();
  if (!global || !global->UpdateCompensate) return;
  // Cleared before the checkpoint is examined, so a player who falls outside the table uses up the
  // chance as well.
  global->UpdateCompensate = false;
  const auto* current = DataCenter::CheckpointDataManager::GetCurrentCheckpoint();
  if (!current) return;
  for (const Compensation& step : kCompensations) {
    // Both ends of a range belong to it, and the ranges do not overlap. Checkpoint 25 skips the
    // first row and matches the second, for 60000 gold and 200 diamonds; 10 or 41 matches none.
    if (current->ID < step.firstID || current->ID > step.lastID) continue;
    ItemDataManager::SetCurrency(CommonDataType::GOLD, step.gold);
    ItemDataManager::SetCurrency(CommonDataType::DIAMOND, step.diamonds);
    if (UiManager* ui = UiManager::Instance()) {
      ui->ShowAward({static_cast<int>(CommonDataType::GOLD), static_cast<int>(CommonDataType::DIAMOND)},
                    {step.gold, step.diamonds}, GlobalData::GetText("ERROR_COMPENSATE"));
    }
    return;
  }
}

void CoverPage::ShowMemberAward() {
  GlobalData* global = GlobalData::Instance();
  if (!global || GlobalData::DailyMemberRemind()) return;
  // Set for members and non-members alike, so the renewal page below is also held back until the
  // flag is reset.
  GlobalData::SetDailyMemberRemind(true);
  UiManager* ui = UiManager::Instance();
  if (global->MemberIndex() != 0) {
    const int days = GlobalData::BecomeMemberDays() + 1;
    GlobalData::SetBecomeMemberDays(days);
    std::vector<int> ids{static_cast<int>(CommonDataType::BOX_SILVER)};
    ItemDataManager::CollectItem(ids[0], 1);
    // The day counter has already been raised. A stored 3 becomes 4 and brings both boxes; a
    // stored 4 becomes 5 and brings the silver one alone.
    if (days % kMemberGoldenBoxCycle != 0) {
      ids.push_back(static_cast<int>(CommonDataType::BOX_GOLDEN));
      ItemDataManager::CollectItem(ids[1], 1);
    }
    // The amounts list is made as long as the ids list, with one of each box.
    if (ui) ui->ShowAward(ids, std::vector<int>(ids.size(), 1), GlobalData::GetText("MEMBER_AWARD"));
  } else if (GlobalData::BecomeMemberDays() > 0 && ui) {
    ui->ShowPage(PageName::ContinueSubscriptionRemindPage);
  }
}

void CoverPage::StartGame() {
  UiSound::Confirm();
  Hide();
  if (UiManager* ui = UiManager::Instance()) {
    ui->ShowTopBar(true);
    ui->ShowPage(PageName::MainPage);
  }
  GameLogManager::SendPageLog("CoverPage", "MainPage");
}

void CoverPage::OnOpitionClick() {
  UiSound::Confirm();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::OptionPage);
}

void CoverPage::ClickOnCDKey() {
  UiSound::Confirm();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::CDKeyPage);
}

void CoverPage::OnFacebookClick() {
  // The share may finish after the page is gone, so the callback holds a Ref and tests it. The
  // reward is given either way; only the refresh needs the page.
  Ref<CoverPage> self = this;
  GlobalData::FacebookShare([self] {
    DataCenter::DailyMissionSystem::SetDailyMission(DataCenter::DailyMissionType::FACEBOOK_SHARE, 1);
    ItemDataManager::SetCurrency(CommonDataType::DIAMOND, kShareDiamonds);
    if (UiManager* ui = UiManager::Instance()) {
      ui->ShowAward({static_cast<int>(CommonDataType::DIAMOND)}, {kShareDiamonds});
    }
    if (self) self->Refresh();
  });
}

void CoverPage::OnclickClose() { VantorSDK::ExitGame(); }

// No page lies behind the title, so going back leaves the game just as the close button does.
void CoverPage::OnBack() { VantorSDK::ExitGame(); }
