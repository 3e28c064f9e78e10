/*
 * SnipeUI turns a zoom value into a target field of view and opens or closes the scope, while its
 * OnFrame moves the camera there step by step. SnipeScopeUI plays the scope's animations and blur,
 * and its handlers for the end of each animation decide what comes next. After a shot's shake the
 * scope either holds or starts a reload, which sets the zoom slider to 0 and locks it until
 * PlayerChargeOver gives the old value back. The two are joined in SnipeUI's OnCreate, and both
 * listen to GlobalMessage from creation to destruction.
 */
#include "game/ui/ingame/SnipeUI.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GameAudioManager.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/ingame/HudWidgets.h"

namespace Kestrune {

REGISTER_COMPONENT(SnipeScopeUI);
REGISTER_COMPONENT(SnipeUI);

using namespace Hud;

namespace {

// Cross-fades as fractions of the state being left.
constexpr float kScopeInFade = 0.1f, kScopeOutFade = 0.01f;

// The text comes from mission data and may carry bad placeholders; it is then returned
// unformatted.
std::string FormattedMission(const std::string& text, int current, int target) {
  try {
    return fmt::format(fmt::runtime(text), current, target);
  } catch (const fmt::format_error&) {
    return text;
  }
}

}  // namespace

// The scope.

void SnipeScopeUI::Reflect(Schema<SnipeScopeUI>& schema) {
  schema.Field("animator", &SnipeScopeUI::animator)
      .Field("blurMask", &SnipeScopeUI::blurMask)
      .Field("blurSpeed", &SnipeScopeUI::blurSpeed)
      .Handler("OnScopeShowOver", &SnipeScopeUI::OnScopeShowOver)
      .Handler("OnScopeShakeOver", &SnipeScopeUI::OnScopeShakeOver)
      .Handler("OnScopeHideOver", &SnipeScopeUI::OnScopeHideOver)
      .Handler("SetPlayerEnable", &SnipeScopeUI::SetPlayerEnable);
}

void SnipeScopeUI::OnCreate() {
  SetBlurValue(0);
  blurTarget = 0;
  if (GlobalMessage* messages = GlobalMessage::Instance()) {
    messages->RegisterMessageHandler(this);
    // Remembers that the handler was really added, so OnDestroy removes it only in that case.
    registered = true;
  }
}

void SnipeScopeUI::OnDestroy() {
  if (!registered) return;
  if (GlobalMessage* messages = GlobalMessage::Instance()) messages->RemoveMessageHandler(this);
  registered = false;
}

// Moves the blur towards blurTarget by blurSpeed per second. std::min and std::max stop it exactly
// on the target: at 0.1 with a step of 0.2 and a target of 0 it lands on 0, not -0.1, which lets
// the equality test end the work. A target outside BLUR_MIN to BLUR_MAX would never be reached
// because of the clamp.
void SnipeScopeUI::OnFrame() {
  if (blurValue == blurTarget) return;
  const float step = blurSpeed * Time::Delta();
  const float next = blurValue < blurTarget ? std::min(blurValue + step, blurTarget)
                                            : std::max(blurValue - step, blurTarget);
  SetBlurValue(std::clamp(next, BLUR_MIN, BLUR_MAX));
}

// The mask object is active only while there is blur to draw, so setting 0 also switches it off.
void SnipeScopeUI::SetBlurValue(float value) {
  blurValue = value;
  if (BlurImage* mask = blurMask.Get()) {
    mask->blurSize = value;
    mask->Owner().SetActive(value > 0);
  }
}

void SnipeScopeUI::ShootButton(bool enable) const {
  if (setShootButtonEnable) setShootButtonEnable(enable);
}

// Closing asks for the fire button to be disabled at once, while opening leaves enabling it to
// OnScopeShowOver, when the scope is fully up.
void SnipeScopeUI::DoShowScope(bool isShow) {
  Animator* scopeAnimator = animator.Get();
  if (isShow) {
    if (scopeAnimator) scopeAnimator->CrossFade(SCOPE_IN, kScopeInFade, Animator::kAnyLayer, 0);
  } else {
    ShootButton(false);
    if (scopeAnimator) scopeAnimator->CrossFade(SCOPE_OUT, kScopeOutFade, Animator::kAnyLayer, 0);
  }
  // Set as the animation starts, not when it ends, so further zoom changes during the opening do
  // not start it again.
  IsScopeShow = isShow;
}

void SnipeScopeUI::OnScopeShowOver() {
  // Target and value are both cleared; with the target left at its maximum, OnFrame would blur the
  // open scope again.
  blurTarget = 0;
  SetBlurValue(0);
  if (Animator* scopeAnimator = animator.Get()) scopeAnimator->Play(SCOPE_HOLD);
  ShootButton(true);
}

void SnipeScopeUI::DoShakeScope() {
  ShootButton(false);
  if (Animator* scopeAnimator = animator.Get()) scopeAnimator->Play(SCOPE_SHAKE, Animator::kAnyLayer, 0);
}

// Chooses what follows a shot. If the level's bullet check answers true, the reload takes over and
// the scope does not return to its hold; otherwise firing is asked for again and the scope holds
// steady.
void SnipeScopeUI::OnScopeShakeOver() {
  GameScene* level = GameApp::GetInstance().GetGameScene();
  if (level && level->DoCheckSniperBullet()) {
    DoReloadLogic();
    return;
  }
  ShootButton(true);
  if (Animator* scopeAnimator = animator.Get()) scopeAnimator->Play(SCOPE_HOLD);
}

void SnipeScopeUI::DoReloadLogic() {
  // The player's reload and the empty magazine both start it; the zoom to give back is the one before the
  // first of them.
  if (reloading) return;
  Slider* slider = snipeUI ? snipeUI->fovSlider.Get() : nullptr;
  if (!slider) return;
  // Set only once a slider is known to exist, so a reload that could not begin leaves nothing for
  // EndReload to undo.
  reloading = true;
  // The reload plays on the body, which a hidden body would not: it is back before the scope has gone.
  SetPlayerEnable(1);
  slider->SetInteractable(false);
  // Must be read before the slider is set to 0. A zoom of 0.6 is kept here, the slider drops to 0,
  // and EndReload puts 0.6 back.
  sliderValue = slider->Value();
  slider->SetValue(0);
}

void SnipeScopeUI::EndReload() {
  if (!reloading) return;
  // Cleared before the slider is looked up, so losing the slider meanwhile does not block later
  // reloads.
  reloading = false;
  Slider* slider = snipeUI ? snipeUI->fovSlider.Get() : nullptr;
  if (!slider) return;
  slider->SetValue(sliderValue);
  slider->SetInteractable(true);
}

void SnipeScopeUI::HandleMessage(MessageType type) {
  // This message can also arrive when no reload was started here; EndReload ignores it then.
  if (type == MessageType::PlayerChargeOver) EndReload();
}

// Only 1 shows the player's figure; any other number hides it.
void SnipeScopeUI::SetPlayerEnable(int enbale) {
  GameScene* level = GameApp::GetInstance().GetGameScene();
  if (Player* player = level ? level->GetPlayer() : nullptr) player->SetFigureShown(enbale == 1);
}

void SnipeScopeUI::OnScopeHideOver() { Log::Error("OnScopeHideOver"); }

// The overlay.

void SnipeUI::Reflect(Schema<SnipeUI>& schema) {
  schema.Field("scope", &SnipeUI::scope)
      .Field("scopeCtrlHandleDesc", &SnipeUI::scopeCtrlHandleDesc)
      .Field("bulletNum", &SnipeUI::bulletNum)
      .Field("missionDescription", &SnipeUI::missionDescription)
      .Field("levelIntro", &SnipeUI::levelIntro)
      .Field("levelDescription", &SnipeUI::levelDescription)
      .Field("missionTime", &SnipeUI::missionTime)
      .Field("introPageBtn", &SnipeUI::introPageBtn)
      .Field("introPageTarget", &SnipeUI::introPageTarget)
      .Field("guideDesc", &SnipeUI::guideDesc)
      .Field("snipeShoot", &SnipeUI::snipeShoot)
      .Field("snipeScopeUI", &SnipeUI::snipeScopeUI)
      .Field("introPage", &SnipeUI::introPage)
      .Field("SnipeGuideObject", &SnipeUI::SnipeGuideObject)
      .Field("uiEffectAnimator", &SnipeUI::uiEffectAnimator)
      .Field("fovSlider", &SnipeUI::fovSlider)
      .Field("missionTimeFrame", &SnipeUI::missionTimeFrame)
      .Handler("OnLevelDescriptionPressed", &SnipeUI::OnLevelDescriptionPressed)
      .Handler("OnCameraFOVChanged", &SnipeUI::OnCameraFOVChanged);
}

// Falls back to asking GameApp when no scene existed yet at OnCreate.
GameScene* SnipeUI::Level() const { return gameScene ? gameScene : GameApp::GetInstance().GetGameScene(); }

void SnipeUI::OnCreate() {
  GlobalData& global = *GlobalData::Instance();
  LType = global.CurrentLanguage;
  if (GlobalMessage* messages = GlobalMessage::Instance()) {
    messages->RegisterMessageHandler(this);
    registered = true;
  }
  if (Button* fire = snipeShoot.Get()) fire->SetInteractable(true);
  // The callback captures this overlay by plain pointer, so the scope may call it only while the
  // overlay is alive.
  if (SnipeScopeUI* scopeUI = snipeScopeUI.Get()) {
    // The fire button stays live whatever the scope asks: a shot without the scope is still a shot.
    scopeUI->SetShootBtnEnable([this](bool) {
      if (Button* fire = snipeShoot.Get()) fire->SetInteractable(true);
    });
    scopeUI->snipeUI = this;
  }
  gameScene = GameApp::GetInstance().GetGameScene();
  SetText(introPageBtn, GlobalData::GetText("SNIPE_INTRO_PAGE_BTN"));
  SetText(introPageTarget, GlobalData::GetText("SNIPE_INTRO_PAGE_TARGET"));
  SetText(guideDesc, GlobalData::GetText("GUIDE_AIM"));
  // True means the aiming guide has already been learnt, as stored in the preferences; with
  // nothing stored, the default 0 lets it appear.
  snipeModeGuide = Prefs::GetInt(kGuideRecorder, 0) != 0;
  if (snipeModeGuide) SetShown(SnipeGuideObject, false);
}

void SnipeUI::OnEnable() {
  LType = GlobalData::Instance()->CurrentLanguage;
  WriteMission();
  SetText(scopeCtrlHandleDesc, GlobalData::GetText("SCOPE_SLIDER_DESC"));
}

void SnipeUI::OnDestroy() {
  if (!registered) return;
  if (GlobalMessage* messages = GlobalMessage::Instance()) messages->RemoveMessageHandler(this);
  registered = false;
}

// The current angle is read from the camera each frame, so a change made elsewhere is also drawn
// back to targetFOV. The step never overshoots: going from 60 to 57 by 2 a frame gives 58, then
// 57.
void SnipeUI::OnFrame() {
  GameScene* level = Level();
  BaseCameraScript* camera = level ? level->GetCamera() : nullptr;
  if (!camera) return;
  const float now = camera->GetFieldOfView();
  if (now == targetFOV) return;
  const float step = kZoomSpeed * Time::Delta();
  camera->SetMainCameraFOV(now < targetFOV ? std::min(now + step, targetFOV)
                                           : std::max(now - step, targetFOV));
}

void SnipeUI::HandleMessage(MessageType type) {
  switch (type) {
    case MessageType::LanguageChanged:
      LType = GlobalData::Instance()->CurrentLanguage;
      WriteMission();
      SetText(scopeCtrlHandleDesc, GlobalData::GetText("SCOPE_SLIDER_DESC"));
      break;
    case MessageType::SniperHeadShot: PlayKillMark("HeadShoot"); break;
    case MessageType::SniperKillMissionTarget: PlayKillMark("SpecialKill"); break;
    default: break;
  }
}

// The mark and the sound are independent: a missing animator still leaves the kill audible.
void SnipeUI::PlayKillMark(std::string_view state) {
  if (Animator* marks = uiEffectAnimator.Get()) marks->Play(state, Animator::kAnyLayer, 0);
  if (GameAudioManager* audio = GameAudioManager::Instance())
    audio->PlayGlobalEffect(GlobalEffect::SniperKill);
}

// Both languages and both counts are stored, so a language change or a new count can rebuild the
// line without asking the mission again.
void SnipeUI::WriteMission() {
  const std::string& text = LType == LanguageEnum::Chinese ? curMissionDesc_CH : curMissionDesc_EN;
  SetText(missionDescription, FormattedMission(text, curMissionAmount, maxMissionAmount));
}

void SnipeUI::SetWeaponData(const Weapon& wp) {
  SetText(scope, fmt::format("{}X", wp.SnipeScope()));
  SetText(bulletNum, fmt::format("{}/{}", wp.BulletCount(), wp.MaxCapacity()));
}

void SnipeUI::SetBulletCount(int curNum, int maxGunLoad) {
  SetText(bulletNum, fmt::format("{}/{}", curNum, maxGunLoad));
}

void SnipeUI::SetMission(const std::string& descCH, const std::string& descEN, int curAmout, int maxAmount) {
  curMissionDesc_CH = descCH;
  curMissionDesc_EN = descEN;
  curMissionAmount = curAmout;
  maxMissionAmount = maxAmount;
  WriteMission();
}

// Only the counts change; the descriptions stay those of the last SetMission.
void SnipeUI::RefreshMission(int curAmout, int maxAmount) {
  curMissionAmount = curAmout;
  maxMissionAmount = maxAmount;
  WriteMission();
}

void SnipeUI::SetLevelDescription(const std::string& intro, const std::string& description) {
  SetText(levelIntro, intro);
  SetText(levelDescription, description);
  SetShown(introPage, true);
}

// Minutes are not wrapped into hours: 125 seconds give 02 and 05, 3725 give 62 and 05. The
// separator is the full-width colon, not the ASCII one.
std::string SnipeUI::MissionClock(int seconds) {
  return fmt::format("{:02}：{:02}", seconds / 60, seconds % 60);
}

void SnipeUI::SetMissionTime(int delay) { SetText(missionTime, MissionClock(delay)); }

void SnipeUI::SetMissionTimeLimited(bool timeLimited) {
  if (missionTime) missionTime->Owner().SetActive(timeLimited);
  SetShown(missionTimeFrame, timeLimited);
}

void SnipeUI::DoShakeScope() {
  if (SnipeScopeUI* scopeUI = snipeScopeUI.Get()) scopeUI->DoShakeScope();
}

void SnipeUI::HideSnipeUI() { Owner().SetActive(false); }

bool SnipeUI::IsScopeShow() const {
  const SnipeScopeUI* scopeUI = snipeScopeUI.Get();
  return scopeUI && scopeUI->IsScopeShow;
}

bool SnipeUI::CanShoot() const {
  const Button* fire = snipeShoot.Get();
  return fire && fire->IsInteractable();
}

// Dismissing the introduction is what starts play: the level's state is set and the clock is put
// to normal speed. The guide then appears unless it was learnt before.
void SnipeUI::OnLevelDescriptionPressed() {
  PlayConfirm();
  SetShown(introPage, false);
  if (GameScene* level = Level()) level->SetPlayingState(PlayingState::GamePlaying);
  Time::SetScale(1);
  if (!snipeModeGuide) SetShown(SnipeGuideObject, true);
}

void SnipeUI::OnCameraFOVChanged(float value) {
  // The first zoom change made while the guide is on screen counts as learning it. It is stored at
  // once, so later sessions skip the guide.
  if (!snipeModeGuide && SnipeGuideObject && SnipeGuideObject->IsActiveSelf()) {
    SetShown(SnipeGuideObject, false);
    snipeModeGuide = true;
    Prefs::SetInt(kGuideRecorder, 1);
  }
  SnipeScopeUI* scopeUI = snipeScopeUI.Get();
  GameScene* level = Level();
  Player* player = level ? level->GetPlayer() : nullptr;
  Weapon* rifle = player ? player->GetWeapon() : nullptr;
  if (value > 0) {
    // Recomputed on every change, so the zoom follows the value even while the scope is already
    // open; the block below runs only for the opening.
    targetFOV = rifle ? rifle->GetGunSightFOV(value) : kNormalFOV;
    if (scopeUI && !scopeUI->IsScopeShow) {
      scopeUI->blurTarget = SnipeScopeUI::BLUR_MAX;
      scopeUI->DoShowScope(true);
    }
    return;
  }
  targetFOV = kNormalFOV;
  if (!scopeUI) return;
  scopeUI->DoShowScope(false);
  // Closing starts at full blur and clears gradually through OnFrame, whereas opening builds the
  // blur up until OnScopeShowOver drops it.
  scopeUI->SetBlurValue(SnipeScopeUI::BLUR_MAX);
  scopeUI->blurTarget = SnipeScopeUI::BLUR_MIN;
}

}  // namespace Kestrune
