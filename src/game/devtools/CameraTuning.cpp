/*
 * Draws buttons that tune the level camera, its input limits and the shot kick while the game
 * runs. The panel component finds the camera each frame and calls its drawing methods, which draw
 * the buttons and act on a press in the same call. A press writes straight to the live field, so
 * the change takes hold at once, and nothing here stores it for a later run.
 */
#include "game/devtools/CameraTuning.h"

#include "engine/render/ImageEffects.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DevGui.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/camera/ShakeCamera.h"
#include "game/player/input/TPSInputController.h"

REGISTER_COMPONENT(CameraTuningPanel);

namespace Kestrune {
namespace {

constexpr float kPanelText = 40;
constexpr float kRowText = 20;

// The panel is laid out from the top left of the interface.
Rect FromTop(float x, float y, float width, float height) {
  // Interface rects count y upwards, so y is flipped: with a reference height of 1000, y 90 and
  // height 75 give 835.
  return {x, kReferenceSize.y - y - height, width, height};
}

// Holds a pointer so a button edits the live field; null marks a row to leave out.
struct Row {
  float y;
  const char* name;
  float* value;
  float step;
};

}  // namespace

void TPSSimpleCameraScript::SetBloomEnable() {
  bloomEnable = !bloomEnable;
  Object* cameraObject = Owner().Find("Root/Main Camera");
  if (!cameraObject) return;
  if (auto* bloom = cameraObject->Get<BloomEffect>()) bloom->SetEnabled(bloomEnable);
  if (auto* colour = cameraObject->Get<SaturationEffect>()) colour->SetEnabled(bloomEnable);
}

void TPSSimpleCameraScript::TestBtn() {
  if (DevGui::Button(FromTop(400, 0, 150, 75), "滤镜", kPanelText)) SetBloomEnable();
  // Looked up on each call, so the rows for the input controller appear only while the player has
  // one.
  InputController* input = player ? player->GetInputController() : nullptr;
  const std::vector<Row> rows{
      {0, "Vertical", &swingSpeedVertical, 0.05f},
      {90, "H", &swingSpeedHorizontal, 0.05f},
      {180, "X", input ? &input->cameraLimitMin : nullptr, 0.1f},
      {270, "Y", input ? &input->cameraLimitMax : nullptr, 0.1f},
      {360, "controlMin", input ? &input->cameraControlRatioMin : nullptr, 0.1f},
      {450, "limitRatio", input ? &input->limitRatio : nullptr, 0.001f},
      {540, "controlRatio", input ? &input->controlRatio : nullptr, 0.001f},
      {630, "limitDegree", input ? &input->limitDegree : nullptr, 1},
      {720, "rSmooth", &rSmooth, 5},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (!row.value) continue;
    // The last two of the nine rows (index 7 and 8) put their plus button further right, at 320.
    // Left-out rows still count, so this holds without an input controller.
    const float plusX = i + 2 >= rows.size() ? 320 : 240;
    if (DevGui::Button(FromTop(0, row.y, 150, 75), fmt::format("{} --", row.name), kPanelText))
      *row.value -= row.step;
    DevGui::Label(FromTop(160, row.y, 100, 50), FormatFloat(*row.value), kPanelText);
    if (DevGui::Button(FromTop(plusX, row.y, 150, 75), fmt::format("{} ++", row.name), kPanelText))
      *row.value += row.step;
  }
}

void TPSSimpleCameraScript::TestGunShoot() {
  // This switch belongs to the camera; the panel's field of the same name decides whether this
  // method runs at all.
  if (DevGui::Button(FromTop(0, 670, 100 * screenXScale, 50 * screenYScale), "--", kRowText))
    showGunShootRows = !showGunShootRows;
  if (!showGunShootRows) return;
  if (ShakeCamera* shake = ShakeCamera::Instance()) {
    // A reference, so the rows below change the kick in use.
    GunShootShakeInfo& kick = shake->ShootCurve();
    DrawGUI(100, kick.backRange, 0.01f, "后移幅度");
    DrawGUI(150, kick.shootRiseAngel, 0.1f, "仰角幅度");
    DrawGUI(200, kick.lerpSpeed2, 0.5f, "位移回归速度");
    DrawGUI(250, kick.lerpSpeed3, 0.5f, "仰角回归速度");
  }
  DrawGUI(300, stability.stabilityHMin, 0.1f, "水平稳定Min");
  DrawGUI(350, stability.stabilityHMax, 0.1f, "水平稳定Max");
  DrawGUI(400, stability.stabilityVMin, 0.1f, "垂直稳定Min");
  DrawGUI(450, stability.stabilityVMax, 0.1f, "垂直稳定Max");
}

// The value is drawn after the minus button and before the plus one, so a minus press shows at
// once and a plus press on the next draw.
void TPSSimpleCameraScript::DrawGUI(float height, float& value, float delta, std::string_view desc) {
  auto scaled = [this](float x, float y, float width, float h) {
    return FromTop(x * screenXScale, y * screenYScale, width * screenXScale, h * screenYScale);
  };
  DevGui::Label(scaled(0, height + 15, 100, 20), desc, kRowText);
  if (DevGui::Button(scaled(130, height, 100, 50), "--", kRowText)) value -= delta;
  DevGui::Label(scaled(230, height + 15, 100, 20), FormatFloat(value), kRowText);
  if (DevGui::Button(scaled(330, height, 100, 50), "++", kRowText)) value += delta;
}

}  // namespace Kestrune

void CameraTuningPanel::Reflect(Schema<CameraTuningPanel>& schema) {
  schema.Field("showCameraRows", &CameraTuningPanel::showCameraRows)
      .Field("showGunShootRows", &CameraTuningPanel::showGunShootRows);
}

void CameraTuningPanel::OnFrame() {
  auto* camera = Stage().GetInChildren<Kestrune::TPSSimpleCameraScript>();
  if (!camera) return;
  if (showCameraRows) camera->TestBtn();
  if (showGunShootRows) camera->TestGunShoot();
}
