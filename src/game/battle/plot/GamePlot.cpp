/*
 * Plays scripted plots: timed lists of actions such as sounds, cut scenes, dialogue and slow
 * motion. GamePlotManager finds a plot by ID and calls DoPlot, which resets the actions and starts
 * the clock. OnFrame then lets each action begin and end at its times, and Finish restores what
 * the plot changed, calls the callback and may start a mission. Actions act on the level through
 * Level(), asked for anew because a fade can outlast the call that began it. A plot with a 关卡结束
 * action keeps the level in WaitForEnd from its start.
 */
#include "game/battle/plot/GamePlot.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/battle/Cannon.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/ScreenFade.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/UiManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {

REGISTER_COMPONENT(GamePlot);
REGISTER_COMPONENT(GamePlotManager);

namespace {
constexpr float kCutSceneIn = 1, kCutSceneOut = 0.5f;

GameScene* Level() { return GameApp::GetInstance().GetGameScene(); }

bool IsOver(const GameScene& scene) {
  return scene.GetPlayingState() == PlayingState::GameWin ||
         scene.GetPlayingState() == PlayingState::GameLose;
}
}  // namespace

void PlotAction::Reflect(Schema<PlotAction>& schema) {
  schema.Field("Type", &PlotAction::Type)
      .Field("BeginTime", &PlotAction::BeginTime)
      .Field("EndedTime", &PlotAction::EndedTime)
      .Field("IsLoop", &PlotAction::IsLoop)
      .Field("TargetObject", &PlotAction::TargetObject)
      .Field("Display", &PlotAction::Display)
      .Field("SoundClip", &PlotAction::SoundClip)
      .Field("TargetPoint", &PlotAction::TargetPoint)
      .Field("PlotAnimator", &PlotAction::PlotAnimator)
      .Field("ActionName", &PlotAction::ActionName)
      .Field("isCamera", &PlotAction::isCamera)
      .Field("isNeedBlackScreen", &PlotAction::isNeedBlackScreen)
      .Field("DialogueTag", &PlotAction::DialogueTag)
      .Field("Particle", &PlotAction::Particle)
      .Field("cannonCreater", &PlotAction::cannonCreater)
      .Field("SetPause", &PlotAction::SetPause)
      .Field("TargetValue", &PlotAction::TargetValue);
}

// An action begins once per run, up to kWindow before its time. hasBegun stays set after the end,
// while isAction is true only in between.
void PlotAction::OnActionBegin(GamePlot& plot, float t) {
  if (hasBegun || isAction || t < BeginTime - kWindow) return;
  hasBegun = true;
  isAction = true;
  Begin(plot);
}

void PlotAction::OnActionEnded(GamePlot& plot, float t) {
  if (!isAction || hasEnded || !EndReachable() || t < EndedTime - kWindow) return;
  hasEnded = true;
  isAction = false;
  End(plot);
}

void PlotAction::Begin(GamePlot& plot) {
  GameScene* scene = Level();
  switch (Type) {
    case PlotActionType::角色移动: Log::Info("角色移动..."); break;
    case PlotActionType::音效: {
      GameAudioManager* audio = GameAudioManager::Instance();
      PlotAudioSource = audio ? audio->PlaySoundInGame(SoundClip, IsLoop) : nullptr;
      // The play id tells this sound from a later one on the same source, so End does not stop a
      // sound that is not its own.
      plotAudioPlay = PlotAudioSource ? PlotAudioSource->PlayId() : 0;
      break;
    }
    case PlotActionType::动画: BeginCutScene(plot); break;
    case PlotActionType::对话:
      if (UiManager* ui = UiManager::Instance()) ui->ShowDialogue(2, DialogueTag, 0);
      break;
    case PlotActionType::特效:
      if (Particle) {
        // Switching off and on restarts an effect that is already active.
        Particle->SetActive(false);
        Particle->SetActive(true);
      }
      break;
    case PlotActionType::显隐:
      // With a target the change is lasting and End leaves it alone. Without one the player and
      // all enemies are hidden until the action ends.
      if (TargetObject) {
        TargetObject->SetActive(Display);
      } else if (scene) {
        scene->SetAllEnemyAndPlayerVisiable(false);
      }
      break;
    case PlotActionType::关卡结束:
      if (!scene) break;
      scene->SetPlayingState(PlayingState::GameWin);
      if (Player* player = scene->GetPlayer()) player->SetPlayerIdle(false);
      if (UiManager* ui = UiManager::Instance()) ui->SetLevelFinish(true);
      break;
    case PlotActionType::切至炮台:
      if (scene && cannonCreater && cannonCreater->cannon)
        scene->SetPlayer2CannonAfterPlotAction(*cannonCreater->cannon);
      break;
    case PlotActionType::爆炸:
      if (scene) scene->ShakeMainCamera(CameraShakeType::DRASTIC);
      break;
    case PlotActionType::移除场景怪物:
      if (scene) scene->RemoveAllEnemiesInSceneWithCallback();
      break;
    case PlotActionType::禁用触发器:
      if (scene) scene->RemoveAllEnemySpawnCurrentlyTriggered();
      break;
    case PlotActionType::快_慢动作:
      Time::SetScale(TargetValue);
      // Lets Finish put the time scale back when the plot is over before this action's end.
      plot.slowMotionActive = true;
      break;
    case PlotActionType::改变角色位置:
      if (scene && TargetPoint) scene->SetPlayerAndCameraToTarget(*TargetPoint);
      break;
    default: break;
  }
}

void PlotAction::End(GamePlot& plot) {
  GameScene* scene = Level();
  switch (Type) {
    case PlotActionType::音效:
      if (AudioSource* held = PlotAudioSource.Get(); held && held->PlayId() == plotAudioPlay) held->Stop();
      PlotAudioSource = nullptr;
      break;
    case PlotActionType::动画: EndCutScene(plot); break;
    case PlotActionType::显隐:
      if (!TargetObject && scene) scene->SetAllEnemyAndPlayerVisiable(true);
      break;
    case PlotActionType::快_慢动作:
      Time::SetScale(1);
      plot.slowMotionActive = false;
      break;
    default: break;
  }
}

void PlotAction::BeginCutScene(GamePlot& plot) {
  // Without isCamera the action only plays a state on its animator, and EndCutScene has nothing to
  // undo.
  if (!isCamera) {
    if (PlotAnimator && !ActionName.empty()) PlotAnimator->Play(ActionName);
    return;
  }
  GameScene* scene = Level();
  if (!scene) return;
  // The pause starts at once, before the fade. The plot's own OnFrame does not test the playing
  // state.
  if (SetPause) scene->SetPlayingState(PlayingState::GamePause);
  if (Player* player = scene->GetPlayer()) player->SetPlayerIdle(false);
  Ref<Animator> animator = PlotAnimator;
  std::string state = ActionName;
  // Captures copies, because with a black screen it runs after this function has returned. The
  // level is looked up again, and the animator tested, at that time.
  auto show = [animator, state] {
    GameScene* level = Level();
    if (level && level->GetCamera()) level->GetCamera()->Owner().SetActive(false);
    if (animator) {
      animator->Owner().SetActive(true);
      if (!state.empty()) animator->Play(state);
    }
  };
  if (!isNeedBlackScreen) {
    show();
    return;
  }
  Ref<GamePlot> host = &plot;
  // The switch of cameras happens while the screen is black. The host is tested because the plot
  // may be gone by then.
  ScreenFade::ToBlack(plot, kCutSceneIn, [host, show] {
    show();
    if (host) ScreenFade::FromBlack(*host, kCutSceneOut, {});
  });
}

void PlotAction::EndCutScene(GamePlot& plot) {
  if (!isCamera) return;
  GameScene* scene = Level();
  if (!scene) return;
  // A level already won or lost must not be set back to playing by a cut scene that ends late.
  if (!IsOver(*scene)) {
    scene->SetPlayingState(PlayingState::GamePlaying);
    // A closing plot keeps the level waiting for its end, or spawners, the clock and damage would restart.
    if (plot.HoldsLevelEnd()) scene->SetPlayingState(PlayingState::WaitForEnd);
  }
  Ref<Animator> animator = PlotAnimator;
  Ref<Object> target = TargetPoint;
  // Moves the player and camera to the target before the level's camera is shown again, so the old
  // view does not appear first.
  auto back = [animator, target] {
    GameScene* level = Level();
    if (!level) return;
    if (target) level->SetPlayerAndCameraToTarget(*target);
    if (level->GetCamera()) level->GetCamera()->Owner().SetActive(true);
    if (animator) animator->Owner().SetActive(false);
  };
  if (!isNeedBlackScreen) {
    back();
    return;
  }
  Ref<GamePlot> host = &plot;
  ScreenFade::ToBlack(plot, kCutSceneOut, [host, back] {
    back();
    if (host) ScreenFade::FromBlack(*host, kCutSceneOut, {});
  });
}

void GamePlot::Reflect(Schema<GamePlot>& schema) {
  schema.Field("ID", &GamePlot::ID)
      .Field("ActionList", &GamePlot::ActionList)
      .Field("TotalTime", &GamePlot::TotalTime)
      .Field("isTriggerMission", &GamePlot::isTriggerMission)
      .Field("MissionID", &GamePlot::MissionID)
      .Field("PlotCollider", &GamePlot::PlotCollider)
      .Field("bindLevelInfo", &GamePlot::bindLevelInfo);
}

bool GamePlot::HoldsLevelEnd() const {
  return std::any_of(ActionList.begin(), ActionList.end(),
                     [](const PlotAction& action) { return action.Type == PlotActionType::关卡结束; });
}

// Activating the object lets OnFrame run, since Finish switches it off. Clearing the flags allows
// a plot to be played again. Starting a running plot anew replaces its callback, and the earlier
// one is not called.
void GamePlot::DoPlot(Action end) {
  Owner().SetActive(true);
  GameScene* scene = Level();
  for (PlotAction& action : ActionList) {
    action.isAction = action.hasBegun = action.hasEnded = false;
    // Done at the start and not when the action's time comes, so the level is held for the whole
    // plot.
    if (action.Type == PlotActionType::关卡结束 && scene) scene->SetPlayingState(PlayingState::WaitForEnd);
  }
  current = 0;
  isPlot = true;
  if (UiManager* ui = UiManager::Instance()) ui->CanBack = false;
  EndedAction = std::move(end);
}

// Beginnings go before ends, so an action that fits between two frames still gets both. One from
// 1.0 to 1.1 seconds, with frames at 0.9 and 1.3, begins and ends at 1.3.
void GamePlot::RunActions(float t) {
  for (PlotAction& action : ActionList) action.OnActionBegin(*this, t);
  for (PlotAction& action : ActionList) action.OnActionEnded(*this, t);
}

void GamePlot::OnFrame() {
  if (!isPlot) return;
  // Runs before the clock moves, so actions at time 0 happen on the first frame.
  RunActions(current);
  current += Time::Delta();
  if (current <= TotalTime) return;
  // Whatever a long last frame stepped over, up to the plot's length, still happens.
  RunActions(TotalTime);
  Finish();
}

void GamePlot::Finish() {
  current = 0;
  isPlot = false;
  if (slowMotionActive) {
    Time::SetScale(1);
    slowMotionActive = false;
  }
  if (UiManager* ui = UiManager::Instance()) ui->CanBack = true;
  // The callback is taken out before it is called, so it cannot run twice. The level is read after
  // it, as the callback may change it.
  if (Action end = std::exchange(EndedAction, {})) end();
  GameScene* scene = Level();
  if (isTriggerMission && scene && scene->sceneMissions()) scene->sceneMissions()->ActiveMission(MissionID);
  Owner().SetActive(false);
}

// Goes through the manager by ID, so the plot must be in its Plots list. Switching off
// PlotCollider keeps the player from starting it again.
void GamePlot::OnTriggerEnter(Collider& other) {
  if (!other.HasTag("Player")) return;
  GameScene* scene = Level();
  if (scene && scene->gamePlotManager()) scene->gamePlotManager()->ShowPlot(ID, {});
  if (PlotCollider) PlotCollider->SetEnabled(false);
}

void GamePlotManager::Reflect(Schema<GamePlotManager>& schema) {
  schema.Field("Plots", &GamePlotManager::Plots);
}

// The callback is kept only when a plot is found. For -1 or an unknown ID it is dropped uncalled,
// so a caller cannot count on it.
void GamePlotManager::ShowPlot(int id, Action callback) {
  if (id == -1) return;
  if (GamePlot* plot = GetGamePlot(id)) {
    plot->DoPlot(std::move(callback));
    return;
  }
  Log::Info("剧情ID不匹配");
}

// When two plots share an ID, the first in the list wins.
GamePlot* GamePlotManager::GetGamePlot(int id) const {
  for (const Ref<GamePlot>& plot : Plots) {
    if (plot && plot->ID == id) return plot.Get();
  }
  return nullptr;
}

// Plots of other levels are switched off.
void GamePlotManager::SetPlotEnableByLevel(int levelIndex) {
  for (const Ref<GamePlot>& plot : Plots) {
    if (plot) plot->Owner().SetActive(plot->CanUse(levelIndex));
  }
}

bool GamePlotManager::isPlot() const {
  return std::any_of(Plots.begin(), Plots.end(),
                     [](const Ref<GamePlot>& plot) { return plot && plot->IsPlot(); });
}

// True only while a running plot has a dialogue action, whether or not that action has begun. It
// is false when no plot runs at all.
bool GamePlotManager::CanPause() const {
  for (const Ref<GamePlot>& plot : Plots) {
    if (!plot || !plot->IsPlot()) continue;
    for (const PlotAction& action : plot->ActionList) {
      if (action.Type == PlotActionType::对话) return true;
    }
  }
  return false;
}

// Only logs the object names of plots that use the checked dialogue tag; a plot with several such
// actions is logged for each.
void GamePlotManager::Test() const {
  constexpr int kCheckedTag = 5007;
  for (const Ref<GamePlot>& plot : Plots) {
    if (!plot) continue;
    for (const PlotAction& action : plot->ActionList) {
      if (action.Type == PlotActionType::对话 && action.DialogueTag == kCheckedTag) {
        Log::Error("{}", plot->Owner().Name());
      }
    }
  }
}

}  // namespace Kestrune
