#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "game/Prelude.h"
#include "game/battle/scene/BindLevel.h"

namespace Engine {
class Animator;
class AudioSource;
class BoxCollider;
}  // namespace Engine

namespace Kestrune {

class CannonCreater;
class GamePlot;

enum class PlotActionType {
  无 = 0,
  角色移动 = 1,
  角色动作 = 2,
  目标动作 = 3,
  音效 = 4,
  动画 = 5,
  对话 = 6,
  特效 = 7,
  显隐 = 8,
  关卡结束 = 9,
  切至炮台 = 10,
  爆炸 = 11,
  移除场景怪物 = 12,
  禁用触发器 = 13,
  快_慢动作 = 14,
  改变角色位置 = 15,
};

// One timed step of a plot. Each run of the plot begins it once, on the first frame at most a tenth of a
// second before `BeginTime`, and ends it once, likewise before `EndedTime`, so a long frame never skips it.
struct PlotAction {
  static constexpr float kWindow = 0.1f;
  static void Reflect(Schema<PlotAction>& schema);

  PlotActionType Type = PlotActionType::无;
  float BeginTime = 0;
  float EndedTime = 0;
  bool IsLoop = false;
  Ref<Object> TargetObject;
  bool Display = false;
  Asset<AudioClip> SoundClip;
  Ref<Object> TargetPoint;
  Ref<Animator> PlotAnimator;
  std::string ActionName;
  bool isCamera = false;
  bool isNeedBlackScreen = true;
  int DialogueTag = 0;
  Ref<Object> Particle;
  Ref<CannonCreater> cannonCreater;
  bool SetPause = true;
  float TargetValue = 1;

  // Run state of the current run.
  bool isAction = false;
  bool hasBegun = false;
  bool hasEnded = false;
  // The pooled source the sound took, and which start of it was ours: another sound may take it later.
  Ref<AudioSource> PlotAudioSource;
  uint64_t plotAudioPlay = 0;

  void OnActionBegin(GamePlot& plot, float t);
  void OnActionEnded(GamePlot& plot, float t);
  // An end that lies wholly before the begin never comes.
  bool EndReachable() const { return EndedTime + kWindow >= BeginTime - kWindow; }

 private:
  void Begin(GamePlot& plot);
  void End(GamePlot& plot);
  void BeginCutScene(GamePlot& plot);
  void EndCutScene(GamePlot& plot);
};

// A scripted time line of the level: its actions run as its clock passes their times; at its end it may
// switch a mission on. The player starts it by walking into its trigger, or the level asks for it by id.
class GamePlot : public Component, public IBindAble {
 public:
  static void Reflect(Schema<GamePlot>& schema);

  BindLevel& GetBindInfo() override { return bindLevelInfo; }
  bool CanUse(int index) override { return bindLevelInfo.GetEnable(index); }

  void DoPlot(Action end);
  bool IsPlot() const { return isPlot; }
  float Current() const { return current; }
  bool HoldsLevelEnd() const;
  // The time scale a slow-motion action set, to be undone if the plot ends first.
  bool slowMotionActive = false;

  int ID = 0;
  std::vector<PlotAction> ActionList;
  float TotalTime = 60;
  bool isTriggerMission = false;
  int MissionID = 0;
  Ref<BoxCollider> PlotCollider;
  BindLevel bindLevelInfo;

 private:
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void RunActions(float t);
  void Finish();

  Action EndedAction;
  bool isPlot = false;
  float current = 0;
};

}  // namespace Kestrune
