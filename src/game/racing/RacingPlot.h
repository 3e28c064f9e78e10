#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Animator;
}

namespace RacingMode {

enum class RacingPlotType { Dialogue = 0, Action = 1, Visible = 2 };

// One step of a race's opening scene, on the scene's clock.
class RacingPlotAction : public Component {
 public:
  static constexpr int kRacingDialogue = 2;
  static void Reflect(Schema<RacingPlotAction>& schema);

  RacingPlotType Type = RacingPlotType::Dialogue;
  float StartTime = 0;
  float EndTime = 0;
  int DialogueTag = 0;
  Ref<Animator> PlotAnimator;
  std::string ActionName;
  bool isCamera = false;
  Ref<Object> TargetObject;
  bool isVisible = true;
  // 0 waiting, 1 running, 2 done.
  int ActionState = 0;

  void Tick(float plotTime);

 private:
  void OnEnable() override { ActionState = 0; }
};

// A race's opening scene: its own camera and a list of timed steps, after which the race begins.
class RacingPlot : public Component {
 public:
  static void Reflect(Schema<RacingPlot>& schema);
  // The last one made.
  static RacingPlot* Instace();

  int ID = 0;
  std::vector<Ref<RacingPlotAction>> Actions;
  Ref<Object> PlotCamera;
  float TotalTime = 0;
  float PlotTimer = 0;
  Action CallBack;
  bool isPlot = false;

  void ShowPlot(Action callback);

 private:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace RacingMode
