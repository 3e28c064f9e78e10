/*
 * Runs the in-level HUD: gameplay events come in and change widgets, while button presses go out
 * as calls on the player, the weapon and the scene. OnCreate picks the checkpoint, chooses the
 * layout, fills the prop slots and guns from the player's record and registers for global
 * messages, which OnDestroy undoes. During play, SetUIDisplayEvnt decodes a short list of floats
 * per event and OnFrame steps the timers. The entries of slots are shared state: press handlers
 * spend from them, StepCoolDowns runs their timers and RefreshProps redraws them. Gold, DNA and
 * debris are held in the page and copied to GlobalData by HandOverTotals when the page is
 * deactivated.
 */
#include "game/ui/ingame/InGamePage.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/Mission.h"
#include "game/battle/missions/MissionPath.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/publisher/GameLogManager.h"
#include "game/ui/ingame/HudWidgets.h"
#include "game/ui/ingame/LevelExit.h"
#include "game/ui/ingame/PickUpItem.h"
#include "game/ui/ingame/PlayerShootBtn.h"
#include "game/ui/ingame/Reticle.h"
#include "game/ui/ingame/SnipeUI.h"
#include "game/ui/ingame/TeachPage.h"

using namespace DataCenter;

namespace Kestrune {

REGISTER_COMPONENT(InGamePage);

using namespace Hud;

namespace {

// Slots of `slots` by button: buttons 1, 2, 4 and 5.
constexpr int kSlot1 = 0, kSlot2 = 1, kSlot4 = 2, kSlot5 = 3;
// How much of a prop's picture shows once its slot has none left.
constexpr float kSpentAlpha = 0.35f;
constexpr Color kBlinkRed{1, 0, 0, 1};

// Events carry different numbers of values. A missing one reads as 0, so SetUIDisplayEvnt can
// fetch three up front: an event sent with two values gets p2 = 0.
float Param(std::span<const float> param, size_t index) { return index < param.size() ? param[index] : 0; }

// Counts arrive as floats. The fraction is dropped toward zero and not rounded, so 2.9 becomes 2.
int Truncated(float value) { return static_cast<int>(value); }

}  // namespace

// Ties text names to member pointers. A renamed member fails to compile here, but the compiler
// cannot notice a misspelt string, so change the strings with care.
void InGamePage::Reflect(Schema<InGamePage>& schema) {
  schema.Base<GamePage>()
      .Field("scoreNameTxt", &InGamePage::scoreNameTxt)
      .Field("propNumTxt", &InGamePage::propNumTxt)
      .Field("prop2NumTxt", &InGamePage::prop2NumTxt)
      .Field("prop4NumTxt", &InGamePage::prop4NumTxt)
      .Field("prop5NumTxt", &InGamePage::prop5NumTxt)
      .Field("curbulletNum", &InGamePage::curbulletNum)
      .Field("bulletCount", &InGamePage::bulletCount)
      .Field("taskCotentTxt", &InGamePage::taskCotentTxt)
      .Field("taskCotent2Txt", &InGamePage::taskCotent2Txt)
      .Field("currentNumTxt", &InGamePage::currentNumTxt)
      .Field("bossTimeTxt", &InGamePage::bossTimeTxt)
      .Field("NpcTipTxt", &InGamePage::NpcTipTxt)
      .Field("AddBulletTxt", &InGamePage::AddBulletTxt)
      .Field("NumDebris", &InGamePage::NumDebris)
      .Field("targetDistance", &InGamePage::targetDistance)
      .Field("noArmorTxt", &InGamePage::noArmorTxt)
      .Field("propImg", &InGamePage::propImg)
      .Field("prop2Img", &InGamePage::prop2Img)
      .Field("weaponImg", &InGamePage::weaponImg)
      .Field("curTaskIcon", &InGamePage::curTaskIcon)
      .Field("QteImg", &InGamePage::QteImg)
      .Field("NpcIconImg", &InGamePage::NpcIconImg)
      .Field("circlePercent", &InGamePage::circlePercent)
      .Field("IconDebrisWeapon", &InGamePage::IconDebrisWeapon)
      .Field("propcdImg", &InGamePage::propcdImg)
      .Field("bulletSlider", &InGamePage::bulletSlider)
      .Field("taskProcess", &InGamePage::taskProcess)
      .Field("playerSlider", &InGamePage::playerSlider)
      .Field("npcSlider", &InGamePage::npcSlider)
      .Field("BossTimeSlider", &InGamePage::BossTimeSlider)
      .Field("AddBulletSlider", &InGamePage::AddBulletSlider)
      .Field("DebrisSlider", &InGamePage::DebrisSlider)
      .Field("propBtn", &InGamePage::propBtn)
      .Field("changeBtn", &InGamePage::changeBtn)
      .Field("PauseBtnInRole", &InGamePage::PauseBtnInRole)
      .Field("QteButton", &InGamePage::QteButton)
      .Field("spriteCollection", &InGamePage::spriteCollection)
      .Field("NpcHurtGo", &InGamePage::NpcHurtGo)
      .Field("curTaskGo", &InGamePage::curTaskGo)
      .Field("CanShoot", &InGamePage::CanShoot)
      .Field("HeadGo", &InGamePage::HeadGo)
      .Field("KillsGo", &InGamePage::KillsGo)
      .Field("SpecialKillGo", &InGamePage::SpecialKillGo)
      .Field("DangerGo", &InGamePage::DangerGo)
      .Field("HurtGo", &InGamePage::HurtGo)
      .Field("HeadParticlGo", &InGamePage::HeadParticlGo)
      .Field("ProcessGo", &InGamePage::ProcessGo)
      .Field("LimitLevel", &InGamePage::LimitLevel)
      .Field("BossLevel", &InGamePage::BossLevel)
      .Field("NomalLevel", &InGamePage::NomalLevel)
      .Field("BatteryLevel", &InGamePage::BatteryLevel)
      .Field("BatteryBtn", &InGamePage::BatteryBtn)
      .Field("QteGO", &InGamePage::QteGO)
      .Field("PauseBtn", &InGamePage::PauseBtn)
      .Field("curProp01Go", &InGamePage::curProp01Go)
      .Field("curProp02Go", &InGamePage::curProp02Go)
      .Field("curPropsGo", &InGamePage::curPropsGo)
      .Field("curTaskDes", &InGamePage::curTaskDes)
      .Field("curTaskTarget", &InGamePage::curTaskTarget)
      .Field("EffectObjMedic", &InGamePage::EffectObjMedic)
      .Field("WeaponInfo", &InGamePage::WeaponInfo)
      .Field("circleProgress", &InGamePage::circleProgress)
      .Field("bulletProgress", &InGamePage::bulletProgress)
      .Field("bulletsBg", &InGamePage::bulletsBg)
      .Field("bulletFg", &InGamePage::bulletFg)
      .Field("ProcessAddBullet", &InGamePage::ProcessAddBullet)
      .Field("DebrisGo", &InGamePage::DebrisGo)
      .Field("bossSkillEffect", &InGamePage::bossSkillEffect)
      .Field("missionGuideObj", &InGamePage::missionGuideObj)
      .Field("PosMissionGuide", &InGamePage::PosMissionGuide)
      .Field("PickUpParent", &InGamePage::PickUpParent)
      .Field("radar", &InGamePage::radar)
      .Field("NoArmor", &InGamePage::NoArmor)
      .Field("playerShootBtn", &InGamePage::playerShootBtn)
      .Field("snipeUI", &InGamePage::snipeUI)
      .Field("normalUI", &InGamePage::normalUI)
      .Field("btnTreasureBox", &InGamePage::btnTreasureBox)
      .Field("distanceRectTrans", &InGamePage::distanceRectTrans)
      .Field("NpcHurtAni", &InGamePage::NpcHurtAni)
      .Field("reticle", &InGamePage::reticle)
      .Field("pointTags", &InGamePage::pointTags)
      .Handler("OnclickProp", &InGamePage::OnclickProp)
      .Handler("OnclickProp2", &InGamePage::OnclickProp2)
      .Handler("OnClickProp4", &InGamePage::OnClickProp4)
      .Handler("OnClickProp5", &InGamePage::OnClickProp5)
      .Handler("OnclickChangeWeapon", &InGamePage::OnclickChangeWeapon)
      .Handler("ChangeBullet", &InGamePage::ChangeBullet)
      .Handler("OnclickQTE", &InGamePage::OnclickQTE)
      .Handler("OnclickPause", &InGamePage::OnclickPause)
      .Handler("OnclickExit", &InGamePage::OnclickExit)
      .Handler("OnclickFailed", &InGamePage::OnclickFailed)
      .Handler("OnclickSuccess", &InGamePage::OnclickSuccess)
      .Handler("OnclickTeach", &InGamePage::OnclickTeach)
      .Handler("OnSnipeFirePressed", &InGamePage::OnSnipeFirePressed)
      .Handler("OnTreasureBoxBtnPressed", &InGamePage::OnTreasureBoxBtnPressed)
      .Handler("OnCannonDown", &InGamePage::OnCannonDown)
      .Handler("OnCannonUp", &InGamePage::OnCannonUp)
      .Handler("ShowSpecial", &InGamePage::ShowSpecial)
      .Handler("CloseSpecial", &InGamePage::CloseSpecial)
      .Handler("CloseHead", &InGamePage::CloseHead)
      .Handler("CloseKills", &InGamePage::CloseKills);
}

// Finds the page through the UI manager and then asks the page's owner for the component. The
// result is null when there is no manager or it has no such page, so callers must test it.
InGamePage* InGamePage::Current() {
  UiManager* ui = UiManager::Instance();
  GamePage* page = ui ? ui->GetPage(PageName::InGamePage) : nullptr;
  return page ? page->Owner().Get<InGamePage>() : nullptr;
}

// Fetched anew on each call and not stored, because the result can be null or change while the
// page lives.
GameScene* InGamePage::Level() const { return GameApp::GetInstance().GetGameScene(); }

// Without a scene the state reads as Changing. OnBack and OnclickPause both refuse in that state,
// so neither can pause when there is no level.
PlayingState InGamePage::GetGameState() const {
  GameScene* level = Level();
  return level ? level->GetPlayingState() : PlayingState::Changing;
}

// Without a scene the request is dropped silently.
void InGamePage::SetGameState(PlayingState gameState) {
  if (GameScene* level = Level()) level->SetPlayingState(gameState);
}

// Makes this page the scene's HUD. It is called on creation and on each activation, and the
// comparison makes a repeated call do nothing.
void InGamePage::Bind() {
  GameScene* level = Level();
  if (level && level->GameUI() != this) level->SetGameUI(this);
}

// Creation: once per level.
void InGamePage::OnCreate() {
  // The checkpoint can be null, which is why each later use tests curData and why the log suffix
  // is then empty.
  curData = CheckpointDataManager::SelectCheckpoint();
  GameLogManager::SendPageLog("InGamePage", "MapsPage" + CheckpointSuffix(curData));
  GameLogManager::StartGameLog();
  listPickGo.clear();
  listPickUpDataGO.clear();
  if (PosMissionGuide) vectorTaskGuild = PosMissionGuide->Position();
  if (curTaskDes) vectorTaskDes = curTaskDes->Position();
  if (curTaskTarget) vectorTaskTarget = curTaskTarget->Position();

  GlobalData& global = *GlobalData::Instance();
  // True for the first chapter up to Index 4 while firstShouLei is 2. Index 5 gives false whatever
  // firstShouLei holds. Hiding PauseBtn below also disables the back key, since OnBack requires
  // that button to be active.
  const bool firstLevels = curData && curData->Chapters == ChapterEnum::CHAPTERNAME_01 &&
                           curData->Index <= 4 && global.firstShouLei == 2;
  SetShown(curPropsGo, !firstLevels);
  SetShown(curProp01Go, !firstLevels);
  SetShown(curProp02Go, !firstLevels);
  SetShown(PauseBtn, !firstLevels);
  if (PauseBtnInRole) PauseBtnInRole->SetInteractable(!firstLevels);

  const PlayerData& record = PlayerDataManager::Player();
  const RoleData* role = RoleDataManager::GetRoleData(record.Role);
  // An unknown role gives an empty list, the same as a role without moves, so both cases hide the
  // QTE button and skip the icon lookup.
  const std::vector<RoleAttribute*> moves =
      role ? RoleDataManager::GetAttribute(role, true) : std::vector<RoleAttribute*>{};
  SetShown(QteGO, !moves.empty());
  if (!moves.empty() && QteButton) {
    // The move's own picture, where it has one, over the button's fist.
    Object* icon = QteButton->Owner().Find("Icon");
    Image* picture = icon ? icon->Get<Image>() : nullptr;
    UiManager* ui = UiManager::Instance();
    if (picture && ui && ui->GameIcons.contains(moves.front()->Icon))
      SetSprite(Ref<Image>(picture), moves.front()->Icon);
  }

  const CheckpointType kind = curData ? curData->Type : CheckpointType::None;
  // The range test relies on the order of the enumerators in CheckpointType: a value inserted
  // between CARRY and REPAIR becomes plain without any change here. A kind that is neither plain
  // nor BATTERY leaves the widgets below as they are.
  const bool plain =
      kind == CheckpointType::SNIPE || (kind >= CheckpointType::CARRY && kind <= CheckpointType::REPAIR);
  if (plain) {
    SetShown(NomalLevel, true);
    SetShown(WeaponInfo, true);
    if (changeBtn) changeBtn->Owner().SetActive(true);
    SetShown(radar, true);
    SetShown(BatteryLevel, false);
    SetShown(BossLevel, false);
  } else if (kind == CheckpointType::BATTERY) {
    SetShown(QteGO, false);
    SetShown(NomalLevel, false);
    SetShown(WeaponInfo, false);
    SetShown(BossLevel, false);
    if (changeBtn) changeBtn->Owner().SetActive(false);
    SetShown(radar, false);
    SetShown(BatteryLevel, true);
  }

  // The gun last chosen is remembered in GlobalData, where OnclickChangeWeapon stores it. 0 stands
  // for the main gun and any other value selects the second one below.
  weaponIndex = global.InGameWeaponIndex;
  curMainWeapon = record.Weapon1 ? WeaponDataManager::GetWeaponData(record.Weapon1) : nullptr;
  curSecondWeapon = record.Weapon2 ? WeaponDataManager::GetWeaponData(record.Weapon2) : nullptr;
  // Id 0 means an empty slot: null prop and no uses. Otherwise the uses are limited by both stock
  // and carry limit, so 7 owned with a limit of 3 starts the level with 3, and 2 owned starts with
  // 2.
  auto fill = [](Slot& slot, int id) {
    slot.prop = id ? PropDataManager::GetPropData(id) : nullptr;
    slot.usesLeft = slot.prop ? std::min(slot.prop->Count, slot.prop->MaxCarryCount) : 0;
  };
  fill(slots[kSlot2], record.Prop2);
  fill(slots[kSlot1], record.Prop1);
  // Buttons 4 and 5 do not depend on the record's choice of props. They get the special bullet and
  // the adrenaline, with uses counted by the same rule.
  fill(slots[kSlot4], kSpecialBullet);
  fill(slots[kSlot5], kAdrenaline);
  // Can be null when the remembered gun's place is empty. RefreshWeaponIcon has its own fallback
  // to the other gun for the picture.
  curWeapon = weaponIndex != 0 ? curSecondWeapon : curMainWeapon;

  SetText(scoreNameTxt, GlobalData::GetText("SCORE"));
  SetText(taskCotentTxt, GlobalData::GetText("SCORE"));
  SetShown(curTaskGo, false);
  RefreshProps();
  RefreshWeaponIcon();

  // AimArrow is meant for missions with somewhere to point at, so the second lambda is false
  // without a mission and for the NONE, KILL_ENEMY and KILL_WAVE types. It reads curMission each
  // time it runs, so a new mission needs no new scheduler. Both lambdas capture this, so the
  // scheduler must not outlive the page.
  pathFindScheduler = std::make_unique<TimeScheduler>(
      kArrowInterval, 0.f, [this] { AimArrow(); },
      [this] {
        // The null test has to come first, as the comparisons after it read through curMission.
        return curMission && curMission->mType != EMission::NONE &&
               curMission->mType != EMission::KILL_ENEMY && curMission->mType != EMission::KILL_WAVE;
      });

  // A new level starts with nothing: totals left from the last one must not reach this one's result.
  global.GameTimes = 0;
  // These clear the shared copies. The page's own counters are cleared just below, and they must
  // be zero too, because HandOverTotals later overwrites the shared values with them.
  global.GameGoldCoins = 0;
  global.GameDNA = 0;
  global.ListGameDebris.clear();
  curDNA = 0;
  curGold = 0;
  listDebris.clear();
  if (GlobalMessage* messages = GlobalMessage::Instance()) {
    messages->RegisterMessageHandler(this);
    // Remembers that registration took place, so that OnDestroy removes the handler only if it was
    // added, and only once.
    registered = true;
  }
  Bind();
}

void InGamePage::OnActivate() {
  Bind();
  // One ambience loop per level, however often the page is shown again.
  GameAudioManager* audio = GameAudioManager::Instance();
  if (audio && !ambience) ambience = audio->PlaySoundInGame(audio->GameSoundClip, true);
  // NPC_ONHIT shows the tip only while it is inactive, so a tip left on from an earlier showing
  // would block new ones.
  SetShown(NpcHurtGo, false);
  if (TeachPage* teach = OpenTeachPage()) teach->Owner().SetActive(true);
  // Mission texts are written again on each showing, but only once a mission has been set.
  if (curMission) WriteMissionTexts();
}

void InGamePage::OnDeactivate() {
  if (TeachPage* teach = OpenTeachPage()) teach->Owner().SetActive(false);
  // Deactivation is the point where the totals reach GlobalData. Amounts earned after it stay in
  // the page until the next deactivation.
  HandOverTotals();
}

void InGamePage::OnDestroy() {
  UiManager* ui = UiManager::Instance();
  // Closes only while this is still the current page, so that destroying the HUD does not act on a
  // page that has taken its place.
  if (ui && ui->CurrentPage.Get() == this) GamePage::Close();
  if (registered) {
    // The message manager may already be gone at teardown, so it is looked up again and tested.
    if (GlobalMessage* messages = GlobalMessage::Instance()) messages->RemoveMessageHandler(this);
    registered = false;
  }
  if (AudioSource* loop = ambience.Get()) loop->Stop();
  GameScene* level = Level();
  // Clears the scene's HUD pointer only if it still names this page. A newer page may have bound
  // itself already and must keep its place.
  if (level && level->GameUI() == this) level->SetGameUI(nullptr);
}

// Assigns and does not add, so hiding the page twice does not count anything twice: 50 gold stays
// 50. GameTimes is absent because OnFrame adds to the shared value directly.
void InGamePage::HandOverTotals() const {
  GlobalData* global = GlobalData::Instance();
  if (!global) return;
  global->GameDNA = curDNA;
  global->GameGoldCoins = curGold;
  global->ListGameDebris = listDebris;
}

// Returns null both for a missing page and for a closed one, so callers need a single test before
// passing on a lesson step.
TeachPage* InGamePage::OpenTeachPage() const {
  TeachPage* teach = TeachPage::Live();
  return teach && teach->IsOpen() ? teach : nullptr;
}

// Each frame.
void InGamePage::OnFrame() {
  const float deltaTime = Time::Delta();
  // The waiting lesson is offered again on every frame for as long as lessonAfterRadio holds a
  // value.
  if (lessonAfterRadio) CheckTeach(*lessonAfterRadio);
  // Counts the seconds for which the cannon's fire is held. DoCannonShoot switches startPaotai on
  // and off.
  if (startPaotai) PaoTaiPressTime += deltaTime;
  if (pathFindScheduler) pathFindScheduler->DoUpdate(deltaTime);
  if (missionGuideObj) {
    // Turned the short way round, also when the goal passes behind from one side to the other.
    const Quat shown = missionGuideObj->LocalRotation();
    // A quaternion and its negative describe the same rotation. A negative dot product means the
    // blend would go the long way round, and flipping the sign avoids that.
    const Quat target = glm::dot(shown, missionTargetDir) < 0 ? -missionTargetDir : missionTargetDir;
    // The share covered grows with frame time: 0.02 s moves a tenth of the way, and from 0.2 s on
    // it is held at 1, since glm::lerp takes only 0 to 1. A blend of two unit quaternions can be
    // shorter than unit length, hence the normalize.
    missionGuideObj->SetLocalRotation(glm::normalize(glm::lerp(shown, target, std::min(1.f, deltaTime * 5))));
  }
  StepCoolDowns(deltaTime);
  const PlayingState state = GetGameState();
  // Level time and pick-up notices advance only while playing or waiting for the end, so a paused
  // level adds nothing to GameTimes.
  if (Level() && (state == PlayingState::GamePlaying || state == PlayingState::WaitForEnd)) {
    GlobalData::Instance()->GameTimes += deltaTime;
    if (!listPickUpDataGO.empty()) {
      // Spaces out the notices. The first is shown as soon as the timer is at or below zero, then
      // kPickUpInterval has to run down before the next. With an empty list the timer stands still
      // and keeps what is left.
      if (timePick > 0) {
        timePick -= deltaTime;
      } else {
        timePick = kPickUpInterval;
        ShowNextPickUp();
      }
    }
  }
}

// Runs the QTE and prop cool-downs and is the place that enforces them: the use handlers only set
// a time, and the button is locked here on the next frame.
void InGamePage::StepCoolDowns(float deltaTime) {
  auto step = [deltaTime](float& left, float full, Button* button, Image* fill) {
    // While time is left the button is locked and the fill shows the remaining share: 1 s left of
    // 4 gives 0.25. The last step may take the value slightly below zero, and the other branch
    // sets it back to 0 a frame later. That branch also enables the button on each idle frame, so
    // disabling one of these buttons elsewhere does not last.
    if (left > 0) {
      if (button) button->SetInteractable(false);
      left -= deltaTime;
      if (fill) fill->SetFillAmount(left / full);
    } else {
      if (button) button->SetInteractable(true);
      if (fill) fill->SetFillAmount(0);
      left = 0;
    }
  };
  step(timeQteCd, kQteCoolDown, QteButton.Get(), QteImg.Get());
  // Buttons 1, 2, 4 and 5 sit at places 0, 1, 3 and 4 of the button and fill lists.
  constexpr std::array<int, 4> kPlaces{0, 1, 3, 4};
  for (int slot = 0; slot < 4; ++slot) {
    // The lists may be shorter than the places used here. A missing button or fill is passed as
    // null and the timer still runs.
    const size_t place = kPlaces[slot];
    Button* button = place < propBtn.size() ? propBtn[place].Get() : nullptr;
    Image* fill = place < propcdImg.size() ? propcdImg[place].Get() : nullptr;
    step(slots[slot].coolDown, kPropCoolDown, button, fill);
  }
}

// Builds the tail of a log name: a type named CARRY with ID 12 gives "CARRY_ID:12". Without data
// it is empty and the bare page name is logged.
std::string InGamePage::CheckpointSuffix(const CheckpointData* data) {
  if (!data) return {};
  return fmt::format("{}_ID:{}", EnumName(data->Type), data->ID);
}

// IGameUIControl.

void InGamePage::SetInstantiatedInterface(IGameSceneControl& _gameScene, IPlayerControl* _player) {
  // The scene arrives by reference and only its address is kept, so it has to stay alive while the
  // HUD uses it. The player may be null, and the handlers test for that.
  gameScene = &_gameScene;
  player = _player;
}

void InGamePage::GameFalied() {
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::FailedNoticePage);
  GameLogManager::SendPageLog("InGamePage", "FailedNoticePage" + CheckpointSuffix(curData));
  SetGameState(PlayingState::GameLose);
}

// Each mode sets just the widgets it names and leaves the others as the previous mode or event
// left them. When adding a widget to one mode, decide what the other modes should do with it.
void InGamePage::SetUIDisplayMode(GamePlayingMode _mode) {
  switch (_mode) {
    case GamePlayingMode::Normal:
      SetShown(NomalLevel, true);
      SetShown(BatteryLevel, false);
      SetShown(BossLevel, false);
      SetShown(playerShootBtn, GlobalData::Instance()->shooting_mode == 1);
      SetShown(snipeUI, false);
      SetShown(normalUI, true);
      break;
    case GamePlayingMode::Cannon:
      SetShown(QteGO, false);
      SetShown(NomalLevel, false);
      SetShown(WeaponInfo, false);
      SetShown(BossLevel, false);
      SetShown(BatteryLevel, true);
      if (changeBtn) changeBtn->Owner().SetActive(false);
      SetShown(radar, false);
      SetShown(playerShootBtn, false);
      // Entering the cannon offers its lesson each time. CheckTeach decides what comes of it.
      CheckTeach(TeachType::PAOTAI);
      SetShown(snipeUI, false);
      SetShown(normalUI, true);
      break;
    case GamePlayingMode::SnipeMode:
      SetShown(radar, false);
      SetShown(normalUI, false);
      SetShown(snipeUI, true);
      break;
  }
}

// The meaning of the values depends on the event, so sender and case must agree on their order.
// Flags travel as floats, with 0 for off.
void InGamePage::SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param) {
  const float p0 = Param(param, 0), p1 = Param(param, 1), p2 = Param(param, 2);
  switch (evnt) {
    case UIDisplayEvnt::CONTINOUS_KILL:
      // A single kill is no streak and earns nothing here.
      if (p0 > 1) {
        SetShown(HeadGo, false);
        SetShown(KillsGo, false);
        // The streak is capped at 3, so a seventh kill in a row pays the same as a third.
        const int streak = std::min(Truncated(p0), 3);
        const CheckpointData* source = GoldSource();
        // With no source, or an empty award list, the award is 0 and so is the gold, which keeps
        // front() from being called on an empty list.
        const int award = source && !source->AwardCount.empty() ? source->AwardCount.front() : 0;
        // The streak talent adds its share on top of the streak's gold.
        const float bonus = 1 + TalentDataManager::GetTalentValue(Talent::CONTINUOUS_KILL_COIN);
        // Whole gold: the remainder of the share is dropped before the talent adds to it.
        const int gold = streak * award / kStreakDivisor;
        // The product is rounded to the nearest whole number: 7 gold with a bonus factor of 1.2
        // gives 8.4 and credits 8, while a factor of 1.1 gives 7.7 and also credits 8.
        CreditGold(static_cast<int>(std::round(static_cast<float>(gold) * bonus)));
      }
      break;
    case UIDisplayEvnt::HEADSHOT: CreditGold(kHeadShotGold); break;
    // The first value over the second fills the bar, and the third is shown as text beside the
    // first. Values 12, 30 and 90 give a fill of 0.4 and the texts "12" and "90". The sniper
    // overlay gets the same two numbers.
    case UIDisplayEvnt::BULLET_COUNT:
      SetFill(bulletSlider, p1 > 0 ? Truncated(p0) / static_cast<float>(Truncated(p1)) : 0);
      SetText(curbulletNum, std::to_string(Truncated(p0)));
      SetText(bulletCount, std::to_string(Truncated(p2)));
      if (SnipeUI* sniper = Sniper()) sniper->SetBulletCount(Truncated(p0), Truncated(p2));
      break;
    case UIDisplayEvnt::PLAYER_HP: {
      SetFill(playerSlider, p1 > 0 ? p0 / p1 : 0);
      // Multiplying the maximum, and not dividing by it, needs no guard for zero: with both values
      // 0 the test is false, and the glow and the danger sign stay off.
      if (p0 < kMedkitGlowShare * p1) {
        if (EffectObjMedic) {
          // The glow hangs on the picture of the slot that holds the medkit, with slot 2 tried
          // before slot 1. Keeping the local pose makes it sit at the same offset on either
          // picture.
          Image* at = slots[kSlot2].prop && slots[kSlot2].prop->ID == kMedkit   ? prop2Img.Get()
                      : slots[kSlot1].prop && slots[kSlot1].prop->ID == kMedkit ? propImg.Get()
                                                                                : nullptr;
          if (at) EffectObjMedic->SetParent(&at->Owner(), Keep::LocalPose);
        }
        SetShown(EffectObjMedic, true);
      } else {
        SetShown(EffectObjMedic, false);
      }
      SetShown(DangerGo, p0 < kDangerShare * p1);
      break;
    }
    case UIDisplayEvnt::FOCUS_NPC_HP: CheckNpcHp(p0, p1); break;
    case UIDisplayEvnt::MISSION_ITEM_PERCENT: MissionProgress(p0, p1); break;
    case UIDisplayEvnt::ON_MISSIONITEM: SetShown(missionGuideObj, false); break;
    case UIDisplayEvnt::EXIT_MISSIONITEM: SetShown(missionGuideObj, true); break;
    case UIDisplayEvnt::TRIGGER_MISSIONITEM:
      if (curMission) {
        // The arrow stays while work remains: at 2 of 3 it is shown, at 3 of 3 it goes away.
        SetShown(missionGuideObj, curMission->curAmount < curMission->targetAmount);
        WriteMissionTexts();
      }
      break;
    case UIDisplayEvnt::PLAYER_ONHIT: {
      SetShown(HurtGo, true);
      Delay(kHurtSeconds, [this] { SetShown(HurtGo, false); });
      // Without a scene this counts as not being in a plot, so the medkit lesson can still be
      // offered.
      const bool inPlot = gameScene && gameScene->GetGamePlotState();
      // The lesson is tied to the first chapter's Index 6 to 9 and to a medkit in slot 2, the slot
      // whose button reports the lesson step in OnclickProp2.
      if (!inPlot && slots[kSlot2].prop && slots[kSlot2].prop->ID == kMedkit && curData &&
          curData->Chapters == ChapterEnum::CHAPTERNAME_01 && curData->Index >= 6 && curData->Index <= 9) {
        CheckTeach(TeachType::MEDIC);
      }
      break;
    }
    case UIDisplayEvnt::FILL_BULLET_PERCENT:
      // The value is a share from 0 to 1. The percentage is written only at exactly 1, where it
      // reads "100%"; at 0.99 the plain text is shown.
      SetFill(AddBulletSlider, p0);
      SetText(AddBulletTxt,
              p0 == 1 ? GlobalData::GetText("ADD_BULLET_FULL") + std::to_string(Truncated(p0 * 100)) + "%"
                      : GlobalData::GetText("ADD_BULLET"));
      break;
    case UIDisplayEvnt::FOCUS_ON_ARMORBOX: SetShown(ProcessAddBullet, p0 != 0); break;
    case UIDisplayEvnt::NOARMOR:
      SetShown(NoArmor, p0 != 0);
      SetText(noArmorTxt, GlobalData::GetText("NOARMOR"));
      break;
    case UIDisplayEvnt::PLAYER_GET_BULLET:
      WeaponId = Truncated(p0);
      Bullets = Truncated(p1);
      break;
    case UIDisplayEvnt::NPC_ONHIT:
      // Hits that come while the tip is up are ignored, so each showing has one tween and one
      // HideNpcTip routine. A hidden page starts no tip.
      if (NpcHurtGo && !NpcHurtGo->IsActiveSelf() && Owner().IsActive()) {
        SetText(NpcTipTxt, GlobalData::GetText("NPC_TIP"));
        NpcHurtGo->SetActive(true);
        if (TweenAnimation* tween = NpcHurtAni.Get()) tween->Play();
        Run(HideNpcTip());
      }
      break;
    case UIDisplayEvnt::BOSS_HP_PERCENT: SetBossHp(p0, p1); break;
    case UIDisplayEvnt::BOSS_APPEAR:
      // Shows the boss bar on top of the normal layout. The gun info, change button and radar are
      // switched on as well, because the cannon layout hides them.
      SetShown(BossLevel, true);
      SetShown(BatteryLevel, false);
      SetShown(NomalLevel, true);
      SetShown(WeaponInfo, true);
      if (changeBtn) changeBtn->Owner().SetActive(true);
      SetShown(radar, true);
      break;
    case UIDisplayEvnt::BOSS_DEAD:
      if (BossTimeSlider) BossTimeSlider->Owner().SetActive(false);
      break;
    case UIDisplayEvnt::COUNTDOWN_PERCENT:
      // The visibility has to be set before the blink is decided, since the next statement reads
      // whether LimitLevel is active.
      SetShown(LimitLevel, p0 > 0);
      // Blinks below ten seconds: 9.5 blinks, 10 does not. At 0 it passes false, which ends the
      // blink and restores the white text.
      CountdownBlink(p0 > 0 && p0 < 10 && LimitLevel && LimitLevel->IsActive());
      SetText(bossTimeTxt, p0 > 0 ? UITick::secToStr(Truncated(p0)) : std::string());
      if (SnipeUI* sniper = Sniper()) sniper->SetMissionTime(Truncated(p0));
      break;
    case UIDisplayEvnt::MISSION_TIME_LIMITED:
      SetShown(LimitLevel, p0 != 0);
      if (SnipeUI* sniper = Sniper()) sniper->SetMissionTimeLimited(p0 != 0);
      break;
    case UIDisplayEvnt::SHOW_BOSS_SKILL_EFFECT: SetShown(bossSkillEffect, p0 == 1); break;
    default: break;
  }
}

// Called on each countdown event, so startEffect makes sure that just one endless tween is started
// and that stopping happens only after a start.
void InGamePage::CountdownBlink(bool on) {
  Text* text = bossTimeTxt.Get();
  if (!text) return;
  if (on) {
    if (startEffect) return;
    startEffect = true;
    Tween::Tint(*text, kBlinkRed, 0.2f).SetLoops(-1, LoopKind::Yoyo).SetId("CountdownBlink");
    return;
  }
  if (!startEffect) return;
  startEffect = false;
  // The tween must be killed before the colour is restored, or its next step would tint the text
  // again.
  Tweens::Kill(*text);
  text->SetColor(Color{1, 1, 1, 1});
}

// A coroutine started by NPC_ONHIT. Its end makes the tip inactive, which lets the next hit show
// it again.
Routine InGamePage::HideNpcTip() {
  co_await Seconds(kNpcTipSeconds);
  SetShown(NpcHurtGo, false);
}

void InGamePage::SetProgressEnable(bool enable, bool isCircle) {
  SetShown(isCircle ? circleProgress : bulletProgress, enable);
}

void InGamePage::SetReloadProgressPercent(float percent) { SetFill(circlePercent, percent); }

// Shows rounds as pips: the first max backs and the first cur fronts are on, the rest are off. Pip
// objects are reused and never created here.
void InGamePage::SetReloadProgressPercent(int cur, int max) {
  if (!bulletsBg || !bulletFg) return;
  // Both rows are indexed together, so the shorter one sets the limit. A max above that shows only
  // the pips that exist.
  const int pips = std::min(bulletsBg->ChildCount(), bulletFg->ChildCount());
  for (int i = 0; i < pips; ++i) {
    Object& back = bulletsBg->Child(i);
    back.SetActive(i < max);
    bulletFg->Child(i).SetActive(i < cur);
    // Centres the row around 0. With max = 4 and a spacing of 10 the first pip lies at (0.5 - 2) *
    // 10 = -15, and the others at -5, 5 and 15. With max = 1 the single pip lies at 0.
    const Vec2 at{(0.5f - max * 0.5f) * kPipSpacing + i * kPipSpacing, 0};
    if (RectTransform* rect = RectTransform::Of(back)) rect->SetAnchoredPosition(at);
    if (RectTransform* front = RectTransform::Of(bulletFg->Child(i))) front->SetAnchoredPosition(at);
  }
}

// Looks the gun up by name. If the name is unknown, curWeapon becomes null and the previous
// picture stays.
void InGamePage::SetUIPlayerWeapon(const std::string& weapon) {
  curWeapon = WeaponDataManager::GetWeaponData(std::string_view(weapon));
  if (curWeapon) ShowWeaponIcon(*curWeapon);
}

PlayerShootBtn* InGamePage::ShootButton() const {
  return playerShootBtn ? playerShootBtn->Get<PlayerShootBtn>() : nullptr;
}

bool InGamePage::IsTouchInShootThumb(Vec2 touchPos) {
  // A hidden button fires nothing: in automatic fire and at the cannon the corner is open ground.
  PlayerShootBtn* button = ShootButton();
  return button && button->Owner().IsActive() && button->IsInShootRadius(touchPos);
}

// Unlike IsTouchInShootThumb this does not ask whether the button is active, so a release still
// reaches a button that was hidden while held.
void InGamePage::SetTouchShootThumb(bool isShoot) {
  PlayerShootBtn* button = ShootButton();
  if (!button) return;
  if (isShoot)
    button->OnTouchEnter();
  else
    button->OnTouchRelease();
}

// The button needs both manual fire and the Normal playing mode, so a change of setting at the
// cannon or in sniper mode does not bring it up. Having no scene counts as Normal.
void InGamePage::SetGameControlMode(GameControlMode mode) {
  GameScene* level = Level();
  const bool normal = !level || level->PlayingMode() == GamePlayingMode::Normal;
  SetShown(playerShootBtn, mode == GameControlMode::MANUALFIRE && normal);
}

SnipeUI* InGamePage::Sniper() const { return snipeUI ? snipeUI->Get<SnipeUI>() : nullptr; }

// Only a sniper weapon is passed to the overlay. Any other weapon leaves the overlay's data as it
// was.
void InGamePage::SetPlayerEquipedWeaponData(Weapon* wp) {
  SnipeUI* sniper = Sniper();
  if (sniper && wp && wp->GetWeaponType() == WeaponType::Sniper) sniper->SetWeaponData(*wp);
}

void InGamePage::SetLevelDescription(const std::string& intro, const std::string& description) {
  // The sniper overlay shows the description and starts the level on its tap; without it the level starts
  // now.
  if (SnipeUI* sniper = Sniper()) {
    // Both arguments are text keys, translated here before the overlay gets them.
    sniper->SetLevelDescription(GlobalData::GetText(intro), GlobalData::GetText(description));
    // Holds game time at a standstill while the description is read. The scale is global and
    // affects more than this page.
    Time::SetScale(0);
    return;
  }
  // Set explicitly, because the scale is global and may still be 0 from an earlier description.
  Time::SetScale(1);
  SetGameState(PlayingState::GamePlaying);
}

void InGamePage::SetReticle(const ReticleLook& look) {
  if (Reticle* drawn = reticle.Get()) drawn->Show(look);
}

void InGamePage::DoSnipeReloadLogic() {
  SnipeUI* sniper = Sniper();
  if (SnipeScopeUI* scope = sniper ? sniper->snipeScopeUI.Get() : nullptr) scope->DoReloadLogic();
}

void InGamePage::HandleMessage(MessageType type) {
  if (type == MessageType::OnTargetPointerEnable) SetShown(distanceRectTrans, true);
  if (type == MessageType::OnTargetPointerDisable) SetShown(distanceRectTrans, false);
}

// The back key pauses, as the pause button does.
void InGamePage::OnBack() {
  const PlayingState state = GetGameState();
  // A hidden pause button blocks the back key too, which is how the first levels, where OnCreate
  // hides it, cannot be paused this way.
  if (!PauseBtn || !PauseBtn->IsActive() || state == PlayingState::Changing ||
      state == PlayingState::WaitForEnd)
    return;
  GamePage::Close();
  SetGameState(PlayingState::GamePause);
  if (player) player->SetPlayerIdle(false);
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::PausePage);
}

void InGamePage::Recevie() {
  // Racing levels have no revive, and neither does a page without checkpoint data.
  if (!curData || curData->Type == CheckpointType::RACING) return;
  if (gameScene) gameScene->Revive();
}

// Props and weapons.

const PropData* InGamePage::SlotProp(int slot) const {
  // Maps the button number to a place in slots, which has no entry for button 3: button 4 gives
  // index 2 and button 5 gives index 3. An unknown number gives -1 and so a null prop.
  // PropUsesLeft uses the same mapping and must change with it.
  const int index = slot == 1 ? kSlot1 : slot == 2 ? kSlot2 : slot == 4 ? kSlot4 : slot == 5 ? kSlot5 : -1;
  return index < 0 ? nullptr : slots[index].prop;
}

int InGamePage::PropUsesLeft(int slot) const {
  const int index = slot == 1 ? kSlot1 : slot == 2 ? kSlot2 : slot == 4 ? kSlot4 : slot == 5 ? kSlot5 : -1;
  return index < 0 ? 0 : slots[index].usesLeft;
}

void InGamePage::RefreshProps() {
  // Slots 1 and 2 show what the HUD holds there, which a picked-up grenade may have changed.
  // An empty slot is a bare socket, not the template's placeholder ring, and one with nothing left is dimmed.
  auto show = [](const Slot& slot, const Ref<Text>& count, const Ref<Image>& icon) {
    // The picture is enabled and dimmed before the empty-slot exit, so an empty slot also loses
    // its image.
    if (Image* picture = icon.Get()) {
      picture->SetEnabled(slot.prop != nullptr);
      picture->SetAlpha(slot.usesLeft > 0 ? 1 : kSpentAlpha);
    }
    if (!slot.prop) {
      SetText(count, "0");
      return;
    }
    SetSprite(icon, slot.prop->IconInGame);
    SetText(count, std::to_string(slot.usesLeft));
  };
  show(slots[kSlot1], propNumTxt, propImg);
  show(slots[kSlot2], prop2NumTxt, prop2Img);
  SetText(prop4NumTxt, std::to_string(slots[kSlot4].usesLeft));
  SetText(prop5NumTxt, std::to_string(slots[kSlot5].usesLeft));
  // The sniper's buttons keep their own pictures; they dim in the same way.
  for (auto [button, slot] : {std::pair{3, kSlot4}, std::pair{4, kSlot5}}) {
    // Places 3 and 4 of propBtn belong to buttons 4 and 5, as in StepCoolDowns. A shorter list or
    // a button without an "Icon" child is skipped.
    Object* icon = button < static_cast<int>(propBtn.size()) && propBtn[button]
                       ? propBtn[button]->Owner().Find("Icon")
                       : nullptr;
    if (Image* picture = icon ? icon->Get<Image>() : nullptr)
      picture->SetAlpha(slots[slot].usesLeft > 0 ? 1 : kSpentAlpha);
  }
}

void InGamePage::RefreshWeaponIcon() {
  // The hangar's swap can leave the remembered slot empty; the player then holds the other gun.
  WeaponData* shown = weaponIndex == 1 ? curSecondWeapon : curMainWeapon;
  if (!shown) shown = curMainWeapon ? curMainWeapon : curSecondWeapon;
  if (shown) ShowWeaponIcon(*shown);
}

void InGamePage::ShowWeaponIcon(const WeaponData& weapon) {
  if (!weaponImg) return;
  SetSprite(weaponImg, weapon.Icon);
  // A gun without a picture leaves the place empty rather than a blank card.
  weaponImg->SetEnabled(weaponImg->Picture() != nullptr);
}

// Uses in tempProp go before the owned stock. With 1 temporary and 3 owned, the first use leaves
// the stock at 3 and the second takes it to 2 through PropDataManager.
void InGamePage::SpendProp(int id) {
  auto temp = tempProp.find(id);
  if (temp != tempProp.end() && temp->second > 0) {
    --temp->second;
  } else {
    PropDataManager::UseProp(id);
  }
}

void InGamePage::LogPropUse(const PropData& prop) { GameLogManager::SendPageLog(prop.Name, "USE"); }

// Takes an index into slots, not a button number. The result tells the caller whether the prop was
// really used, so a lesson step is reported only after a success.
bool InGamePage::UsePropSlot(int slot) {
  Slot& held = slots[slot];
  if (!held.prop || held.usesLeft <= 0 || !player || !player->IsFullBodyActionOver()) return false;
  // Nothing is spent for a prop that the player cannot use from here.
  if (!player->DoSkill(held.prop->ID)) return false;
  // The cool-down starts only after DoSkill has succeeded. It is not tested in this method: the
  // locked button is what holds back a second press.
  held.coolDown = kPropCoolDown;
  SpendProp(held.prop->ID);
  --held.usesLeft;
  RefreshProps();
  LogPropUse(*held.prop);
  return true;
}

void InGamePage::OnclickProp() {
  // A refused use ends here and leaves the open lesson at its step.
  if (!UsePropSlot(kSlot1)) return;
  if (TeachPage* teach = OpenTeachPage()) teach->OnclickShouLei();
}

void InGamePage::OnclickProp2() {
  if (!UsePropSlot(kSlot2)) return;
  if (TeachPage* teach = OpenTeachPage()) teach->OnclickMedic();
}

void InGamePage::OnClickProp5() {
  Slot& held = slots[kSlot5];
  // Like the other prop buttons it waits for a throw or a strike to end.
  if (!held.prop || held.usesLeft <= 0 || !player || !player->IsFullBodyActionOver()) return;
  if (!player->DoSkill(kAdrenaline)) return;
  // From here on it follows the same steps as UsePropSlot: cool-down, spending, count, redraw and
  // log.
  held.coolDown = kPropCoolDown;
  SpendProp(kAdrenaline);
  --held.usesLeft;
  RefreshProps();
  LogPropUse(*held.prop);
}

// Only loads or unloads the special bullet and spends nothing. OnSnipeFirePressed does the
// spending when the shot is fired. Unloading is possible at any time, loading only with uses left.
void InGamePage::OnClickProp4() {
  Object* selectedMark =
      propBtn.size() > 3 && propBtn[3] ? propBtn[3]->Owner().Find("PropSelected") : nullptr;
  if (isSnipeModeSpecialBulletUsed) {
    isSnipeModeSpecialBulletUsed = false;
  } else if (slots[kSlot4].usesLeft > 0) {
    isSnipeModeSpecialBulletUsed = true;
  }
  // The mark follows the flag after the toggle, so a press without uses left leaves it off.
  if (selectedMark) selectedMark->SetActive(isSnipeModeSpecialBulletUsed);
}

void InGamePage::OnSnipeFirePressed() {
  Weapon* weapon = player ? player->GetWeapon() : nullptr;
  // With an empty magazine nothing happens, and a loaded special bullet stays loaded for the next
  // press.
  if (!weapon || weapon->BulletCount() <= 0) return;
  weapon->Fire(0, isSnipeModeSpecialBulletUsed);
  if (SnipeUI* sniper = Sniper()) sniper->DoShakeScope();
  if (!isSnipeModeSpecialBulletUsed) return;
  // Unloads through the toggle, which also clears the mark. This works only because the flag is
  // known to be true here; with it false the call would load a bullet.
  OnClickProp4();
  Slot& held = slots[kSlot4];
  held.coolDown = kSpecialBulletCoolDown;
  SpendProp(kSpecialBullet);
  --held.usesLeft;
  RefreshProps();
  if (held.prop) LogPropUse(*held.prop);
}

void InGamePage::OnclickChangeWeapon() {
  PlayConfirm();
  // ChangeWeapon comes last in the chain, so it runs only when both guns exist and no full-body
  // action is going on. If it returns false, the index stays in step with the gun still held.
  if (!curSecondWeapon || !curMainWeapon || !player || !player->IsFullBodyActionOver() ||
      !player->ChangeWeapon())
    return;
  weaponIndex = weaponIndex == 0 ? 1 : 0;
  if (TeachPage* teach = OpenTeachPage()) {
    SetGameState(PlayingState::GamePlaying);
    teach->OnclickWeapon();
  }
  // Stored so that the next level's OnCreate starts with the same gun. The picture is not redrawn
  // here; SetUIPlayerWeapon does that.
  GlobalData::Instance()->InGameWeaponIndex = weaponIndex;
}

void InGamePage::ChangeBullet() {
  PlayConfirm();
  if (player && player->IsFullBodyActionOver()) player->DoReload();
}

void InGamePage::OnclickQTE() {
  PlayConfirm();
  if (!player || !player->IsFullBodyActionOver()) return;
  // Only sets the time. StepCoolDowns locks the button and fills its ring from the next frame.
  timeQteCd = kQteCoolDown;
  player->DoQTE();
}

void InGamePage::OnclickPause() {
  // The back key's guard: pausing while the level changes or ends would resume it as playing.
  const PlayingState state = GetGameState();
  if (state == PlayingState::Changing || state == PlayingState::WaitForEnd) return;
  PlayConfirm();
  SetGameState(PlayingState::GamePause);
  if (player) player->SetPlayerIdle(false);
  GameScene* level = Level();
  // In sniper mode the HUD stays open under the pause page. In the other modes, or without a
  // scene, it closes first.
  if (!level || level->PlayingMode() != GamePlayingMode::SnipeMode) GamePage::Close();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::PausePage);
  GameLogManager::SendPageLog("InGamePage", "PausePage");
}

void InGamePage::OnTreasureBoxBtnPressed() {
  if (btnTreasureBox) btnTreasureBox->SetActive(false);
  // The chest is reached by message name, so the page needs no knowledge of its type. The
  // reference is tested because there may be no chest to open.
  if (Component* chest = triggeredTreasureBox.Get()) chest->Owner().Send("DoOpen");
  // Forgetting the chest makes a further press without a new DoShowTreasureBoxBtn call send
  // nothing.
  triggeredTreasureBox = {};
}

// A null box both forgets the chest and hides the button.
void InGamePage::DoShowTreasureBoxBtn(Component* box) {
  triggeredTreasureBox = box;
  SetShown(btnTreasureBox, box != nullptr);
}

void InGamePage::DoCannonShoot(bool isShooting) {
  // Press time is measured only while firstPaoTai is above 0. The shot itself is passed to the
  // scene in either case.
  if (GlobalData::Instance()->firstPaoTai > 0) startPaotai = isShooting;
  if (gameScene) gameScene->DoControlCannonShoot(isShooting);
}

// Hands out marks from a pool: the first inactive one is switched on and returned, and a new one
// is cloned only when all are in use. Making a mark inactive gives it back to the pool.
Object& InGamePage::GetPointTagRectTransform() {
  for (const Ref<Object>& mark : pointTags) {
    if (mark && !mark->IsActiveSelf()) {
      mark->SetActive(true);
      return *mark;
    }
  }
  // The first entry is the template, so pointTags must hold at least one live mark. The reference
  // is to the Object and not to the list entry, so growing the list below does not affect it.
  Object& first = *pointTags.front();
  Object& made = Instantiate(first, first.Parent());
  pointTags.emplace_back(&made);
  made.SetActive(true);
  return made;
}

void InGamePage::SetTargetPointer(Vec2 pos, int num) {
  if (distanceRectTrans) {
    if (RectTransform* rect = RectTransform::Of(*distanceRectTrans)) rect->SetAnchoredPosition(pos);
  }
  SetText(targetDistance, fmt::format("{}m", num));
}

void InGamePage::HideSnipeUIImmediatly() {
  if (SnipeUI* sniper = Sniper()) sniper->HideSnipeUI();
}

void InGamePage::OnclickExit() {
  PlayConfirm();
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  // The current page may be another one than the HUD, so it is closed through the manager here.
  // The HUD itself is closed by the qualified GamePage::Close call below, which bypasses virtual
  // dispatch.
  if (GamePage* current = ui->CurrentPage.Get()) current->Close();
  LeaveLevel();
  ui->ShowLoadingPage("UI", PageName::MainPage);
  GamePage::Close();
  ui->ShowTopBar(true);
}

void InGamePage::OnclickFailed() {
  PlayConfirm();
  GameFalied();
}

void InGamePage::OnclickSuccess() {
  PlayConfirm();
  SetGameState(PlayingState::GameWin);
  if (player) player->SetPlayerIdle(false);
  if (UiManager* ui = UiManager::Instance()) ui->SetLevelFinish(true);
}

void InGamePage::OnclickTeach() {
  PlayConfirm();
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::TeachPage);
}

void InGamePage::ShowSpecial() {
  PlayConfirm();
  SetShown(SpecialKillGo, true);
  if (SpecialKillGo) {
    if (TweenAnimation* tween = SpecialKillGo->Get<TweenAnimation>()) tween->Play();
  }
}

void InGamePage::CloseSpecial() { SetShown(SpecialKillGo, false); }

void InGamePage::CloseHead() {
  SetShown(HeadParticlGo, false);
  SetShown(HeadGo, false);
}

void InGamePage::CloseKills() { SetShown(KillsGo, false); }

// A maximum of 0 or less empties the bar and avoids the division: 50 of 200 gives 0.25, 50 of 0
// gives 0.
void InGamePage::CheckNpcHp(float cur, float max) { SetFill(npcSlider, max > 0 ? cur / max : 0); }

// Despite its name, BossTimeSlider shows the boss's health. The BOSS_DEAD event hides it.
void InGamePage::SetBossHp(float cur, float max) { SetFill(BossTimeSlider, max > 0 ? cur / max : 0); }

void InGamePage::ShowOrHideCanShoot(bool isShow) { SetShown(CanShoot, isShow); }

void InGamePage::SetTaskDescriptionEnable(bool _enable) { SetShown(curTaskGo, _enable); }

// No page is shown from here, unlike in GameFalied: the UI manager is told that the level is
// finished, and then the scene's state is set.
void InGamePage::GameWin() {
  if (UiManager* ui = UiManager::Instance()) ui->SetLevelFinish(true);
  SetGameState(PlayingState::GameWin);
}

}  // namespace Kestrune
