/*
 * Runs the lobby behind the main page. Each frame first eases the blur and the field of view
 * towards the open or the rest state, as `openBlur` tells, then has MainPage place the station
 * buttons until a character is picked, and last looks for a touch on a character. One station
 * index links a character, its points and its tag throughout. ResetPos leads back to rest: it
 * clears `openBlur` at once, but restores the characters and pointer input only when its move is
 * complete.
 */
#include "game/ui/frontend/NpcScenceControl.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Events.h"
#include "game/foundation/GlobalData.h"
#include "game/ui/frontend/MainPage.h"

REGISTER_COMPONENT(NpcRoleControll);
REGISTER_COMPONENT(NpcScenceControl);

namespace {

// Holds the lobby that instance() returns, set in OnCreate and cleared in OnDestroy; in between it
// may be null, so callers check it.
struct LobbyState {
  Ref<NpcScenceControl> instance;
};

// The blur's size is in steps of this many pixels of the view.
constexpr float kBlurPixelsPerStep = 1.5f;
// At or below this size the blur counts as gone and EaseView turns the component off.
constexpr float kBlurOffBelow = 0.01f;

}  // namespace

void NpcRoleControll::Reflect(Schema<NpcRoleControll>& schema) {
  schema.Field("ChangeAni", &NpcRoleControll::ChangeAni)
      .Field("canLook", &NpcRoleControll::canLook)
      .Field("AniName", &NpcRoleControll::AniName)
      .Field("animator", &NpcRoleControll::animator)
      .Field("canBack", &NpcRoleControll::canBack);
}

void NpcRoleControll::OnCreate() {
  // An animator that is already set is kept; otherwise one is searched for among the children,
  // inactive ones included.
  if (!animator) animator = Owner().GetInChildren<Animator>(Search::IncludeInactive);
  if (animator && !AniName.empty()) animator->Play(AniName[0]);
}

void NpcRoleControll::SetAni(int num) {
  // An index outside the list is ignored: with the two default names, 2 or -1 leaves the current
  // animation running.
  if (animator && num >= 0 && num < static_cast<int>(AniName.size())) animator->Play(AniName[num]);
}

void NpcScenceControl::Reflect(Schema<NpcScenceControl>& schema) {
  schema.Field("RoomGo", &NpcScenceControl::RoomGo)
      .Field("CanShow", &NpcScenceControl::CanShow)
      .Field("techTrans", &NpcScenceControl::techTrans)
      .Field("techEnterTrans", &NpcScenceControl::techEnterTrans)
      .Field("techCamPos", &NpcScenceControl::techCamPos)
      .Field("medicTrans", &NpcScenceControl::medicTrans)
      .Field("medicEnterTrans", &NpcScenceControl::medicEnterTrans)
      .Field("medicCamPos", &NpcScenceControl::medicCamPos)
      .Field("weaponTrans", &NpcScenceControl::weaponTrans)
      .Field("weaponEnterTrans", &NpcScenceControl::weaponEnterTrans)
      .Field("weaponCamPos", &NpcScenceControl::weaponCamPos)
      .Field("propTrans", &NpcScenceControl::propTrans)
      .Field("propEnterTrans", &NpcScenceControl::propEnterTrans)
      .Field("propCamPos", &NpcScenceControl::propCamPos)
      .Field("initPos", &NpcScenceControl::initPos)
      .Field("curMedicGO", &NpcScenceControl::curMedicGO)
      .Field("curPropGO", &NpcScenceControl::curPropGO)
      .Field("curTechGO", &NpcScenceControl::curTechGO)
      .Field("curWeaponGO", &NpcScenceControl::curWeaponGO)
      .Field("curCamer", &NpcScenceControl::curCamer)
      .Field("curBlur", &NpcScenceControl::curBlur)
      .Field("npcCam", &NpcScenceControl::npcCam)
      .Field("speed", &NpcScenceControl::speed)
      .Field("initView", &NpcScenceControl::initView)
      .Field("moveSpeed", &NpcScenceControl::moveSpeed)
      .Handler("OnclickWeapon", &NpcScenceControl::OnclickWeapon)
      .Handler("OnclickEngineer", &NpcScenceControl::OnclickEngineer)
      .Handler("OnclickMedic", &NpcScenceControl::OnclickMedic)
      .Handler("OnclickTech", &NpcScenceControl::OnclickTech);
}

NpcScenceControl* NpcScenceControl::instance() { return RunState<LobbyState>().instance.Get(); }

void NpcScenceControl::OnCreate() {
  RunState<LobbyState>().instance = this;
  if (npcCam) npcCam->Owner().SetLocalRotation(Quat(1, 0, 0, 0));
  checkScreen();
}

void NpcScenceControl::OnDestroy() {
  // Clears the entry only while it still points here, so a new lobby created before this one is
  // destroyed stays registered.
  if (RunState<LobbyState>().instance == this) RunState<LobbyState>().instance = nullptr;
}

void NpcScenceControl::checkScreen() {
  const Vec2 screen = GlobalData::ScreenSize();
  // The factor for the open view: 16:9 gives 1, a 2:1 screen 1.778 / 2 = 0.889, and 4:3 gives
  // 1.333. An `initView` of 50 thus eases to about 44 or 67 on the last two. A height of zero
  // falls back to 1 instead of dividing by it.
  adjustor = screen.y > 0 ? kDesignAspect / (screen.x / screen.y) : 1;
}

Object* NpcScenceControl::Character(int station) const {
  // The order must match the station indexes and `kStationTags`, as in the three lookups below; an
  // index outside 0 to 3 gives null.
  const Ref<Object>* all[kStationCount] = {&curTechGO, &curMedicGO, &curWeaponGO, &curPropGO};
  return station >= 0 && station < kStationCount ? all[station]->Get() : nullptr;
}

Object* NpcScenceControl::StationPoint(int station) const {
  const Ref<Object>* all[kStationCount] = {&techTrans, &medicTrans, &weaponTrans, &propTrans};
  return station >= 0 && station < kStationCount ? all[station]->Get() : nullptr;
}

Object* NpcScenceControl::EntryPoint(int station) const {
  const Ref<Object>* all[kStationCount] = {&techEnterTrans, &medicEnterTrans, &weaponEnterTrans,
                                           &propEnterTrans};
  return station >= 0 && station < kStationCount ? all[station]->Get() : nullptr;
}

Object* NpcScenceControl::CameraPoint(int station) const {
  const Ref<Object>* all[kStationCount] = {&techCamPos, &medicCamPos, &weaponCamPos, &propCamPos};
  return station >= 0 && station < kStationCount ? all[station]->Get() : nullptr;
}

Camera* NpcScenceControl::LobbyCamera() const {
  if (curCamer) {
    // A camera under `curCamer` is preferred even while inactive; the main camera is the fallback.
    if (auto* camera = curCamer->GetInChildren<Camera>(Search::IncludeInactive)) return camera;
  }
  return Camera::Main();
}

void NpcScenceControl::ResetPos() {
  blurIterations = 2;
  downsample = 1;
  openBlur = false;
  if (!initPos) return;
  Tween::Rotate(Owner(), initPos->EulerAngles(), speed);
  // The move and the rotation take the same time, so the end of the move stands for the end of
  // both.
  Tween::Move(Owner(), initPos->Position(), speed).OnComplete(*this, [this] {
    if (curBlur) curBlur->SetEnabled(false);
    openBlur = false;
    blurIterations = 0;
    downsample = 0;
    for (int station = 0; station < kStationCount; ++station) {
      if (Object* character = Character(station)) {
        SetLayer(*character, 0);
        LookNpc(*character, false, false);
      }
    }
    // Pointer input comes back last, once the characters are on layer 0 with their flags cleared.
    Pointers::SetEnabled(true);
  });
}

void NpcScenceControl::LookNpc(Object& go, bool can, bool Back) {
  // Objects without the role component are passed over.
  if (auto* role = go.Get<NpcRoleControll>()) {
    role->canLook = can;
    role->canBack = Back;
  }
}

void NpcScenceControl::SetLayer(Object& go, int num) { go.SetLayerRecursively(num); }

bool NpcScenceControl::CheckGuiRaycastObjects() const {
  return Pointers::IsOverInterface(Input::MousePosition());
}

void NpcScenceControl::OnFrame() {
  EaseView();
  // Once a pick has set `CanShow`, buttons are no longer placed each frame; the picked one gets
  // its call from PickByTouch.
  if (!CanShow) {
    if (MainPage* page = MainPage::instance()) {
      for (int station = 0; station < kStationCount; ++station) {
        page->InitBtnPos(StationPoint(station), EntryPoint(station), station);
      }
    }
  }
  PickByTouch();
}

void NpcScenceControl::EaseView() {
  Camera* lobby = LobbyCamera();
  Camera* character = npcCam.Get();
  const float dt = Time::Delta();
  // With the defaults this is 1 * 0.5, about half a second for the view. The blur size uses
  // `speed` alone, so `moveSpeed` does not affect it.
  const float smoothTime = moveSpeed * speed;
  if (openBlur) {
    blurIterations = 1;
    downsample = 1;
    // `smooth`, `smoothMain` and `smoothNpc` carry the velocity of one eased value each from frame
    // to frame, so they must not be shared or reset midway.
    blurSize = SmoothDamp(blurSize, kOpenBlurSize, smooth, speed, dt);
    const float view = initView * adjustor;
    if (lobby) lobby->fieldOfView = SmoothDamp(lobby->fieldOfView, view, smoothMain, smoothTime, dt);
    if (character)
      character->fieldOfView = SmoothDamp(character->fieldOfView, view, smoothNpc, smoothTime, dt);
    ApplyBlur();
  } else if (blurSize > kBlurOffBelow) {
    // The blur drops to zero in one go, which also makes this branch last a single frame: on the
    // next one the size is below the limit and the last branch runs.
    blurSize = 0;
    // One step back towards the rest view; on a 16:9 screen the view never left it.
    if (lobby) lobby->fieldOfView = SmoothDamp(lobby->fieldOfView, initView, smoothMain, smoothTime, dt);
    if (character && lobby) {
      character->fieldOfView = SmoothDamp(lobby->fieldOfView, initView, smoothNpc, smoothTime, dt);
    }
    ApplyBlur();
  } else {
    // Runs on every frame at rest, so a blur switched on directly is switched off again here;
    // `openBlur` is the way to keep it on.
    if (curBlur) curBlur->SetEnabled(false);
    openBlur = false;
  }
}

void NpcScenceControl::ApplyBlur() {
  if (!curBlur) return;
  // The full open size of 3 gives a radius of 4.5 pixels.
  curBlur->radius = blurSize * kBlurPixelsPerStep;
  curBlur->SetEnabled(true);
}

void NpcScenceControl::PickByTouch() {
  const auto touches = Input::Touches();
  // Only the first frame of a single touch counts, so a held finger does not pick again and a
  // second finger picks nothing.
  if (touches.size() != 1 || touches[0].phase != TouchPhase::Began) return;
  // A touch on the interface belongs to it; without this test, pressing a button could also pick
  // the character behind it.
  if (Pointers::IsOverInterface(touches[0].position)) {
    isPressUI = false;
    return;
  }
  // True here means that the touch missed the interface.
  isPressUI = true;
  Camera* camera = LobbyCamera();
  if (!camera) return;
  const auto hit = Physics::Raycast(camera->ScreenToRay(touches[0].position));
  MainPage* page = MainPage::instance();
  if (!hit || !hit->collider || !page) return;
  const Object& picked = hit->collider->Owner();
  for (int station = 0; station < kStationCount; ++station) {
    // Objects without a station tag fall through the loop and change nothing.
    if (!picked.HasTag(kStationTags[station])) continue;
    CanShow = true;
    page->InitBtnPos(StationPoint(station), EntryPoint(station), station);
    return;
  }
}
