/*
 * Plays a timed opening scene and then hands control back through a callback. ShowPlot rewinds the
 * clock and the steps, and OnFrame advances the clock and passes it to each step's Tick. When the
 * time is up the scene's camera goes off, the callback runs and the scene's object is switched
 * off.
 */
#include "game/racing/RacingPlot.h"

#include "engine/animation/Animator.h"
#include "game/foundation/UiManager.h"

namespace RacingMode {

REGISTER_COMPONENT(RacingPlotAction);
REGISTER_COMPONENT(RacingPlot);

namespace {

Ref<RacingPlot>& Latest() {
  static Ref<RacingPlot> latest;
  return latest;
}

}  // namespace

void RacingPlotAction::Reflect(Schema<RacingPlotAction>& schema) {
  schema.Field("Type", &RacingPlotAction::Type)
      .Field("StartTime", &RacingPlotAction::StartTime)
      .Field("EndTime", &RacingPlotAction::EndTime)
      .Field("DialogueTag", &RacingPlotAction::DialogueTag)
      .Field("PlotAnimator", &RacingPlotAction::PlotAnimator)
      .Field("ActionName", &RacingPlotAction::ActionName)
      .Field("isCamera", &RacingPlotAction::isCamera)
      .Field("TargetObject", &RacingPlotAction::TargetObject)
      .Field("isVisible", &RacingPlotAction::isVisible);
}

// A call moves a step on by one state at most, so a step whose start and end fall within one frame
// starts in that frame and ends in the next.
void RacingPlotAction::Tick(float plotTime) {
  if (ActionState == 0 && plotTime > StartTime) {
    ActionState = 1;
    switch (Type) {
      case RacingPlotType::Dialogue:
        if (UiManager* ui = UiManager::Instance()) ui->ShowDialogue(kRacingDialogue, DialogueTag, 0);
        break;
      case RacingPlotType::Visible:
        if (TargetObject) TargetObject->SetActive(isVisible);
        break;
      case RacingPlotType::Action:
        if (PlotAnimator) PlotAnimator->Play(ActionName);
        break;
    }
  } else if (ActionState == 1 && plotTime > EndTime) {
    ActionState = 2;
    // Dialogue, visibility and camera steps leave their result in place when they end.
    if (Type == RacingPlotType::Action && !isCamera && PlotAnimator) PlotAnimator->Play("Idle");
  }
}

void RacingPlot::Reflect(Schema<RacingPlot>& schema) {
  schema.Field("ID", &RacingPlot::ID)
      .Field("Actions", &RacingPlot::Actions)
      .Field("PlotCamera", &RacingPlot::PlotCamera)
      .Field("TotalTime", &RacingPlot::TotalTime);
}

RacingPlot* RacingPlot::Instace() { return Latest().Get(); }

void RacingPlot::OnCreate() { Latest() = this; }

void RacingPlot::ShowPlot(Action callback) {
  PlotTimer = 0;
  isPlot = true;
  if (PlotCamera) PlotCamera->SetActive(true);
  for (const Ref<RacingPlotAction>& action : Actions) {
    if (!action) continue;
    action->Owner().SetActive(true);
    // Set here as well because a step that was already active gets no OnEnable from the call
    // above.
    action->ActionState = 0;
  }
  CallBack = std::move(callback);
}

void RacingPlot::OnFrame() {
  if (!isPlot) return;
  // The clock may overshoot by a frame: with TotalTime 5, a frame of 0.02 takes 4.99 to 5.01, the
  // steps still see 5.01, and the scene ends on the next frame.
  if (PlotTimer < TotalTime) {
    PlotTimer += Time::Delta();
  } else {
    isPlot = false;
    PlotTimer = TotalTime;
    if (PlotCamera) PlotCamera->SetActive(false);
    // Moved out and cleared before the call, so that a callback set during the call is not wiped
    // afterwards.
    Action done = std::move(CallBack);
    CallBack = nullptr;
    if (done) done();
    Owner().SetActive(false);
    return;
  }
  for (const Ref<RacingPlotAction>& action : Actions) {
    if (action) action->Tick(PlotTimer);
  }
}

}  // namespace RacingMode
