/*
 * Two pages that interrupt a level and hand control back to it. The pause page fills its texts on
 * activation and then either resumes the level, gives way to the options or leaves for the main
 * page; whether the selected checkpoint is a race decides which mission text it shows and how it
 * resumes or leaves. The pick-up popup stops the game clock on activation, and both of its ways
 * out go through Resume, which restores the playing state and the clock.
 */
#include "game/ui/ingame/PausePage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/Mission.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/racing/RacingSceneManager.h"
#include "game/ui/ingame/HudWidgets.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/LevelExit.h"

using namespace DataCenter;

namespace Kestrune {

REGISTER_COMPONENT(PausePage);
REGISTER_COMPONENT(PickInGamePage);

using namespace Hud;

namespace {

// With no checkpoint selected this answers false, so the callers take the ordinary level's path.
bool InRacing() {
  const CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
  return selected && selected->Type == CheckpointType::RACING;
}

}  // namespace

void PausePage::Reflect(Schema<PausePage>& schema) {
  schema.Base<GamePage>()
      .Field("canvasGroup", &PausePage::canvasGroup)
      .Field("exitTxt", &PausePage::exitTxt)
      .Field("opertionTxt", &PausePage::opertionTxt)
      .Field("continueTxt", &PausePage::continueTxt)
      .Field("titleTxt", &PausePage::titleTxt)
      .Field("contentTxt", &PausePage::contentTxt)
      .Handler("OnContinueClick", &PausePage::OnContinueClick)
      .Handler("OnOptionClick", &PausePage::OnOptionClick)
      .Handler("OnExitClick", &PausePage::OnExitClick);
}

void PausePage::OnActivate() {
  GlobalData::ShowAdvertisement(kPauseAdvert, {}, {});
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    // The fade runs on unscaled time, so a stopped game clock cannot leave the page stuck at alpha
    // 0.
    Tween::Fade(*canvasGroup, 1, 1).SetUnscaled();
  }
  SetText(exitTxt, GlobalData::GetText("EXIT"));
  SetText(opertionTxt, GlobalData::GetText("OPTION"));
  SetText(continueTxt, GlobalData::GetText("CONTINUE"));
  SetText(titleTxt, GlobalData::GetText("CURRENT_MISSION"));
  if (InRacing()) {
    SetText(contentTxt, GlobalData::GetText("RACING_MISSION"));
  } else if (InGamePage* hud = InGamePage::Current(); hud && hud->CurMission()) {
    const Mission& mission = *hud->CurMission();
    const std::string& text = GlobalData::Instance()->CurrentLanguage == LanguageEnum::Chinese
                                  ? mission.description_ch
                                  : mission.description_en;
    // The mission text is itself the format string, known only at run time: "Kill {}/{}" with 3
    // and 10 gives "Kill 3/10". A text with malformed placeholders throws, and is then shown as
    // written instead of breaking the page.
    try {
      SetText(contentTxt, fmt::format(fmt::runtime(text), mission.curAmount, mission.targetAmount));
    } catch (const fmt::format_error&) {
      SetText(contentTxt, text);
    }
  }
}

void PausePage::SetGameState(PlayingState gameState) {
  if (GameScene* level = GameApp::GetInstance().GetGameScene()) level->SetPlayingState(gameState);
}

// The continue button and the back action both end here. A race is only unpaused through its own
// manager; an ordinary level needs its HUD page shown again and its state set back to GamePlaying.
void PausePage::Continue() {
  Close();
  std::string target = "InGamePage";
  if (InRacing()) {
    target = "InRacingPage";
    if (RacingMode::RacingSceneManager* race = RacingMode::RacingSceneManager::Instance())
      race->SetPause(false);
  } else {
    if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::InGamePage);
    SetGameState(PlayingState::GamePlaying);
  }
  GameLogManager::SendPageLog("PausePage", target);
}

void PausePage::OnContinueClick() {
  PlayConfirm();
  Continue();
}

void PausePage::OnBack() { Continue(); }

void PausePage::OnOptionClick() {
  PlayConfirm();
  // Hidden, not closed, and the playing state is left alone, so going to the options does not
  // resume the level.
  Hide();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::OptionPage);
  GameLogManager::SendPageLog("PausePage", "OptionPage");
}

void PausePage::OnExitClick() {
  PlayConfirm();
  GlobalData& global = *GlobalData::Instance();
  // Both tallies are cleared before LeaveLevel runs, so nothing it does can still find the level's
  // earnings in them.
  global.GameGoldCoins = 0;
  global.GameDNA = 0;
  UiManager* ui = UiManager::Instance();
  LeaveLevel();
  Close();
  // Without a UiManager the level has still been left and this page closed; only the page changes
  // and the log entry are skipped.
  if (!ui) return;
  ui->ShowTopBar(true);
  if (GamePage* dialogue = ui->GetPage(PageName::DialoguePage)) dialogue->Close();
  if (InRacing()) {
    if (GamePage* current = ui->CurrentPage.Get()) current->Close();
  } else {
    ui->RemovePage(PageName::InGamePage);
  }
  ui->ShowLoadingPage("UI", PageName::MainPage);
  GameLogManager::SendPageLog("PausePage", "MainPage");
}

void PickInGamePage::Reflect(Schema<PickInGamePage>& schema) {
  schema.Base<GamePage>()
      .Field("TitleNameTxt", &PickInGamePage::TitleNameTxt)
      .Field("BtnTxt", &PickInGamePage::BtnTxt)
      .Field("NumDebris", &PickInGamePage::NumDebris)
      .Field("ItemIcon", &PickInGamePage::ItemIcon)
      .Field("DebirsIcon", &PickInGamePage::DebirsIcon)
      .Field("DebrisSlider", &PickInGamePage::DebrisSlider)
      .Field("BlueprintSprite", &PickInGamePage::BlueprintSprite)
      .Handler("Onclick", &PickInGamePage::Onclick);
}

void PickInGamePage::OnActivate() {
  // Stopping the clock comes before the early returns below, so the popup pauses the game even
  // when there is no piece to describe. Resume undoes it.
  Time::SetScale(0);
  const DebrisData* piece = GlobalData::Instance()->InGameCurItem;
  const ItemData* item = piece ? ItemDataManager::GetItemData(piece->ItemID) : nullptr;
  SetText(TitleNameTxt,
          GlobalData::GetText("GET_DEBRIS") + (item ? GlobalData::GetText(item->Describe) : ""));
  SetText(BtnTxt, GlobalData::GetText("CONFIRM"));
  // Without a piece or its item only the title and button are written; the other widgets keep what
  // they had.
  if (!piece || !item) return;
  int required = 0;
  Vec2 size{0};
  // An index into BlueprintSprite. Both branches that go on set it, so -1 never reaches the lookup
  // at the end.
  int blueprint = -1;
  if (item->ItemTag == ItemType::Weapon) {
    if (const WeaponData* weapon = WeaponDataManager::GetWeaponData(item->ID))
      required = weapon->RequiredDebris;
    size = {512, 256};
    blueprint = 1;
  } else if (item->ItemTag == ItemType::Prop) {
    if (const PropData* prop = PropDataManager::GetPropData(item->ID)) required = prop->RequiredDebris;
    size = {200, 200};
    blueprint = 0;
  } else {
    return;
  }
  SetText(NumDebris, fmt::format("{}/{}", piece->Count, required));
  // 5 pieces of 20 fill the bar to 0.25, and 25 of 20 stop at 1 while the text still reads 25/20.
  // When no weapon or prop data was found, required is 0 and the test avoids dividing by it.
  SetFill(DebrisSlider, required > 0 ? std::min(1.f, piece->Count / static_cast<float>(required)) : 0);
  SetSprite(ItemIcon, item->Icon);
  if (ItemIcon) {
    if (RectTransform* rect = RectTransform::Of(ItemIcon->Owner())) rect->SetSize(size);
  }
  // A list with too few sprites leaves the icon as it is instead of being read past its end.
  if (DebirsIcon && blueprint < static_cast<int>(BlueprintSprite.size()))
    DebirsIcon->SetPicture(BlueprintSprite[blueprint]);
}

// The state to return to is read from GlobalData's InGameState, so it must hold the right value
// before the popup is dismissed. The clock is restarted even when there is no level.
void PickInGamePage::Resume() {
  if (GameScene* level = GameApp::GetInstance().GetGameScene())
    level->SetPlayingState(static_cast<PlayingState>(GlobalData::Instance()->InGameState));
  Time::SetScale(1);
  Close();
}

void PickInGamePage::Onclick() {
  PlayConfirm();
  Resume();
}

void PickInGamePage::OnBack() { Resume(); }

}  // namespace Kestrune
