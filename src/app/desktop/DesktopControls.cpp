#include "app/desktop/DesktopControls.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/racing/RacingSceneManager.h"

namespace App {
namespace {

// Set while the mouse turns the view: its own button and motion events then stay away from the game,
// which sees the fingers made from them instead.
bool steeringNow = false;

int DropMouseWhileSteering(void* /*unused*/, SDL_Event* event) {
  if (!steeringNow) return 1;
  switch (event->type) {
    case SDL_MOUSEMOTION: return event->motion.which == SDL_TOUCH_MOUSEID ? 1 : 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event->button.which == SDL_TOUCH_MOUSEID ? 1 : 0;
    default: return 1;
  }
}

struct Shortcut {
  Engine::Key key;
  // Under the HUD's root, on the normal controls and on a sniper post; empty where the key does nothing.
  std::string_view normal;
  std::string_view snipe;
};

constexpr std::array<Shortcut, 6> kShortcuts{{
    {Engine::Key::R, "Normal/Controls/Reload", ""},
    {Engine::Key::E, "Normal/Controls/Switch", ""},
    {Engine::Key::Digit1, "Normal/Controls/Props/Prop1", "Sniper/Prop4"},
    {Engine::Key::Digit2, "Normal/Controls/Props/Prop2", "Sniper/Prop5"},
    {Engine::Key::V, "Normal/Controls/Qte/Move", ""},
    {Engine::Key::F, "Chest", ""},
}};
constexpr std::string_view kRacingRoot = "InRacingPage";
constexpr std::string_view kTitleRoot = "CoverPage";
constexpr std::string_view kTitleStart = "Content/Start";
constexpr std::string_view kSnipeFire = "Sniper/Fire";
constexpr std::string_view kSnipeZoom = "Sniper/Zoom/Slider";
// How far along the zoom slider one step of the wheel moves it.
constexpr float kZoomPerWheelStep = 0.125f;

// Where a thumb would press the zoom slider to move it by `steps` of the wheel; none without a slider on
// screen or with nothing to move.
std::optional<Vec2> ZoomTap(float steps) {
  if (steps == 0) return std::nullopt;
  Engine::Object* hud = Engine::FindObject("InGamePage");
  Engine::Object* found = hud ? hud->Find(kSnipeZoom) : nullptr;
  Engine::Slider* slider = found && found->IsActive() ? found->Get<Engine::Slider>() : nullptr;
  Engine::RectTransform* rect = found ? Engine::RectTransform::Of(*found) : nullptr;
  if (!slider || !rect || !slider->IsInteractable()) return std::nullopt;
  const float fraction = std::clamp(slider->NormalizedValue() + steps * kZoomPerWheelStep, 0.f, 1.f);
  const Engine::Rect area = rect->ScreenRect();
  return Vec2{area.Center().x, area.y + area.height * fraction};
}

bool Held(const Uint8* keys, SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; }

}  // namespace

DesktopControls::DesktopControls() { SDL_SetEventFilter(DropMouseWhileSteering, nullptr); }

DesktopControls::~DesktopControls() {
  fingers_.ReleaseAll();
  steeringNow = false;
  SDL_SetEventFilter(nullptr, nullptr);
  SDL_SetRelativeMouseMode(SDL_FALSE);
}

std::optional<Vec2> DesktopControls::ButtonCentre(std::string_view path, std::string_view page) {
  if (path.empty()) return std::nullopt;
  Engine::Object* hud = Engine::FindObject(page);
  Engine::Object* button = hud ? hud->Find(path) : nullptr;
  if (!button || !button->IsActive()) return std::nullopt;
  Engine::RectTransform* rect = Engine::RectTransform::Of(*button);
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}

std::vector<Vec2> DesktopControls::ShortcutTaps(bool snipe) {
  std::vector<Vec2> taps;
  // Read from the keys' events, not their state: a press that begins and ends between two frames, as a
  // quick tap of a key often does, still presses the button.
  for (const Shortcut& shortcut : kShortcuts) {
    if (!Engine::Input::WasKeyPressed(shortcut.key)) continue;
    if (auto centre = ButtonCentre(snipe ? shortcut.snipe : shortcut.normal)) taps.push_back(*centre);
  }
  return taps;
}

std::optional<Vec2> DesktopControls::TitleTap() {
  if (!Engine::Input::WasKeyPressed(Engine::Key::Enter) && !Engine::Input::WasKeyPressed(Engine::Key::Space))
    return std::nullopt;
  // Only with the title on top: the tap lands mid-screen, where a page or popup over it has buttons.
  const UiManager* ui = UiManager::Instance();
  if (!ui || !ui->IsCurrentPage(PageName::CoverPage) || !ui->PopupStack.empty()) return std::nullopt;
  return ButtonCentre(kTitleStart, kTitleRoot);
}

void DesktopControls::ChooseManualFire() {
  if (GlobalData* global = GlobalData::Instance())
    global->SetShootingMode(static_cast<int>(Kestrune::GameControlMode::MANUALFIRE));
  if (Kestrune::GameScene* scene = Kestrune::GameApp::GetInstance().GetGameScene())
    scene->SetControlMode(Kestrune::GameControlMode::MANUALFIRE);
}

DesktopFrame DesktopControls::ReadFrame() {
  DesktopFrame frame;
  frame.screen = Engine::Device().screenSize;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  bool focused = SDL_GetKeyboardFocus() != nullptr;
  bool alt = keys[SDL_SCANCODE_LALT] || keys[SDL_SCANCODE_RALT];

  Kestrune::GameScene* scene = Kestrune::GameApp::GetInstance().GetGameScene();
  Kestrune::Player* player = scene ? scene->GetPlayer() : nullptr;
  Kestrune::InputController* controller = player ? player->GetInputController() : nullptr;
  bool playing = false;
  if (scene && controller) {
    Kestrune::PlayingState state = scene->GetPlayingState();
    // Pauses, tutorials and dialogues take the level out of these states while they want a tap.
    playing = state == Kestrune::PlayingState::GamePlaying || state == Kestrune::PlayingState::WaitForEnd;
  }
  frame.steering = focused && playing && !alt;
  if (!frame.steering) return frame;

  frame.snipe = scene->PlayingMode() == Kestrune::GamePlayingMode::SnipeMode;
  frame.manualFire = scene->ControlMode() == Kestrune::GameControlMode::MANUALFIRE;
  frame.thumbRadius = controller->thumbRadius;
  frame.fireButton = controller->shootThumbCenterToScreen;
  frame.flatDragSlope = std::tan(glm::radians(controller->limitDegree));
  // Each axis turns by its drag ratio times the camera's swing speed; the vertical pixels are scaled so that
  // a count turns both by the same angle.
  float across = controller->cameraRotationXRatio;
  float up = controller->cameraRotationYRatio;
  if (auto* camera = dynamic_cast<Kestrune::BaseCameraScript*>(scene->GetCamera())) {
    across *= camera->swingSpeedHorizontal;
    up *= camera->swingSpeedVertical;
  }
  frame.pixelsPerCount = {1, up > 0 ? across / up : 1};

  frame.move.x = float(Held(keys, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) -
                 float(Held(keys, SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
  frame.move.y = float(Held(keys, SDL_SCANCODE_W, SDL_SCANCODE_UP)) -
                 float(Held(keys, SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
  int dx = 0, dy = 0;
  Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
  frame.mouseMotion = {static_cast<float>(dx), static_cast<float>(-dy)};
  frame.fireHeld = (buttons & SDL_BUTTON_LMASK) != 0;
  return frame;
}

bool DesktopControls::ReadRace(DesktopFrame& frame) {
  const RacingMode::RacingSceneManager* race = RacingMode::RacingSceneManager::Instance();
  if (!race || race->GameState != RacingMode::RacingState::RACING) return false;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  if (SDL_GetKeyboardFocus() == nullptr) return true;
  const bool left = Held(keys, SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
  const bool right = Held(keys, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT);
  if (left != right) frame.hold = ButtonCentre(left ? "Left" : "Right", kRacingRoot);
  // Read from the key's events, not its state, so that a press shorter than a frame still counts.
  if (Engine::Input::WasKeyPressed(Engine::Key::Space)) {
    if (auto centre = ButtonCentre("Skill", kRacingRoot)) frame.taps.push_back(*centre);
  }
  return true;
}

void DesktopControls::Update() { Play(ReadFrame()); }

void DesktopControls::Play(DesktopFrame frame) {
  if (frame.steering != steering_) {
    steering_ = steeringNow = frame.steering;
    SDL_SetRelativeMouseMode(frame.steering ? SDL_TRUE : SDL_FALSE);
    // Forget the motion gathered while the pointer was free, and any press the plain pointer had begun.
    SDL_GetRelativeMouseState(nullptr, nullptr);
    frame.mouseMotion = Vec2(0);
    if (frame.steering) {
      for (auto button : {Engine::Input::MouseButton::Left, Engine::Input::MouseButton::Middle,
                          Engine::Input::MouseButton::Right}) {
        Engine::Input::QueuePointer(Engine::Input::PointerAction::Cancel, Engine::Input::SourceOf(button),
                                    Engine::Input::MousePosition());
      }
      // A button already down was pressed on something the free pointer showed, the zoom slider or a
      // page's button, not at the view: it fires nothing until it has been let go and pressed again.
      fireWasHeld_ = frame.fireHeld;
    }
  }
  if (!frame.steering) {
    fireWasHeld_ = false;
    ReadRace(frame);
    if (auto start = TitleTap()) frame.taps.push_back(*start);
    fingers_.Step(frame);
    return;
  }
  for (Vec2 tap : ShortcutTaps(frame.snipe)) frame.taps.push_back(tap);
  // On a sniper post the wheel presses the zoom slider a step above or below its handle.
  if (frame.snipe) {
    if (auto at = ZoomTap(Engine::Input::Scroll())) frame.taps.push_back(*at);
  }
  // On a sniper post each press of the left button is a press of the HUD's fire button.
  if (frame.snipe && frame.fireHeld && !fireWasHeld_) {
    if (auto centre = ButtonCentre(kSnipeFire)) frame.taps.push_back(*centre);
  }
  // In automatic fire a touch has no way to fire at will: the gun fires when the sights are on a zombie. A
  // click asks for the fire button, so it picks manual fire, as the settings page would, and the button
  // is held from the next frame.
  if (!frame.snipe && !frame.manualFire && frame.fireHeld && !fireWasHeld_) ChooseManualFire();
  fireWasHeld_ = frame.fireHeld;
  fingers_.Step(frame);
}

}  // namespace App
