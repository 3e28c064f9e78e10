/*
 * Runs the player character in a level: its body, guns, movement, health, reloads, gun changes,
 * props and close-combat moves. `Init` makes the body first, then the guns, then adds the
 * equipment bonuses to the values the body set. One `PlayerState` is current at a time; `DoLogic`
 * runs it each frame and `SetState` replaces it. Longer actions come in two halves: one method
 * sets the state and starts the animation through `PlayerIK`, and a later call such as
 * `OnChargeOver` or `OnFullbodyActionOver` ends it. `weaponList` owns the guns, and `weapon`
 * points at the one in hand.
 */
#include "game/player/Player.h"

#include <cmath>

#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameApp.h"
#include "game/battle/GamePropManager.h"
#include "game/battle/GameScene.h"
#include "game/battle/drops/ArmorBox.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/player/PlayerAnimatorEventListener.h"
#include "game/player/PlayerAttributeData.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/camera/ShakeCamera.h"
#include "game/player/weapons/WeaponFactory.h"

namespace Kestrune {

namespace {
// How far ahead of the chest the player looks for a crate to fill from.
constexpr float kCrateReach = 1;
}  // namespace

// One object per state serves every player. The player is passed into each call, and the current
// state is told by address.
PlayerIdleState Player::IDLE_STATE;
PlayerRunState Player::RUN_STATE;
PlayerShootState Player::SHOOT_STATE;
PlayerRunAndShootState Player::RUNSHOOT_STATE;
PlayerGotHitState Player::GOTHIT_STATE;
PlayerDeadState Player::DEAD_STATE;
PlayerChargerState Player::CHARGER_STATE;
PlayerChangeGunState Player::CHANGEGUN_STATE;
PlayerAimState Player::AIM_STATE;
PlayerCannonState Player::CANNON_STATE;
PlayerFullbodyActionState Player::FULLBODY_ACTION;
PlayerSnipeState Player::SNIPE_STATE;

Player::Player() = default;

Player::~Player() {
  // The guns go first, so that the body still exists while they are destroyed.
  weaponList.clear();
  if (Object* live = body.Get()) live->Destroy();
}

// An empty path means that the role has no character of its own; `CreateAvatar` and `Prepare` both
// test for it.
std::string_view AvatarTemplate(AvatarType type) {
  switch (type) {
    case AvatarType::Sam: return "Prefabs/Player/SAM";
    case AvatarType::Laura: return "Prefabs/Player/LAURA";
    case AvatarType::Johnson: return "Prefabs/Player/JOHNSON";
    default: return {};
  }
}

// Gives back a body in every case, with two fallbacks: a role without a path takes the first
// character, and a path without a template takes a body built here from a capsule, an agent and a
// pick-up trigger.
Object& CreateAvatar(AvatarType type) {
  std::string_view path = AvatarTemplate(type);
  if (path.empty()) {
    Log::Warning("Role model {} has no character; the first one stands in", static_cast<int>(type));
    path = AvatarTemplate(AvatarType::Sam);
  }
  if (TemplateExists(path)) return Instantiate(path);
  // No character shipped: a bare body that still stands, collides and sets off the level's triggers.
  Log::Warning("No character at {}; the player is a bare body", path);
  Object& made = Object::Create("Player");
  auto& capsule = made.Add<CapsuleCollider>();
  capsule.SetRadius(0.35f);
  capsule.SetHeight(1.8f);
  capsule.SetCenter({0, 0.9f, 0});
  // Kinematic, so that physics forces do not push the body about; `Move` and the agent place it.
  made.Add<Rigidbody>().SetKinematic(true);
  auto& agent = made.Add<NavMeshAgent>();
  agent.radius = 0.35f;
  agent.height = 1.8f;
  agent.updateRotation = false;
  agent.SetAvoidancePriority(0);
  // What drops and pick-ups meet.
  Object& pickUp = Object::Create("PickUp", &made);
  pickUp.SetLayer(PhysicsLayer::PLAYER_PICKUP);
  auto& reach = pickUp.Add<SphereCollider>();
  reach.SetIsTrigger(true);
  reach.SetRadius(0.8f);
  reach.SetCenter({0, 0.6f, 0});
  return made;
}

// Loads the character's template ahead of `Init`. It does nothing for an unknown role or a missing
// template, which `CreateAvatar` deals with later.
void Player::Prepare(int role) {
  const std::string_view path = AvatarTemplate(static_cast<AvatarType>(role));
  if (!path.empty() && TemplateExists(path)) LoadTemplate(path);
}

void Player::Init(int role, PlayerPose pose, Object* spawnPoint) {
  avatarType = static_cast<AvatarType>(role);
  Object& made = CreateAvatar(avatarType);
  made.SetName("Player");
  made.SetTag("Player");
  made.SetLayer(kPlayerLayer);
  InitWithBody(GameApp::GetInstance().GetGameScene(), made, pose);
  // `WrapToPosition` goes through `body` and `nav`, so it has to come after `InitWithBody` has set
  // them.
  if (spawnPoint) WrapToPosition(spawnPoint->Position(), spawnPoint->Rotation());
  InitWeapons();
  LoadEquimentData();
}

// Adds to the current values instead of setting them, so it belongs once after `InitWithBody`; a
// second call would add the gear again. A `moveSpeed` of 0.1 turns a normal speed of 4 into 4.4.
void Player::LoadEquimentData() {
  const PlayerAttributeData gear = DataCenter::PlayerDataManager::GetEquipmentAttribute();
  // Both values rise together, so the player starts the level at full health.
  maxHp = hp = hp + gear.attrHP;
  attackPower += gear.attack;
  normalSpeed *= 1 + gear.moveSpeed;
  dodgeProbability = gear.dodge;
  remoteDefense = gear.remoteDefense;
  bombDefense = gear.bombDefense;
  SendUI(UIDisplayEvnt::PLAYER_HP, {hp, maxHp});
}

void Player::InitWeapons() {
  using DataCenter::WeaponDataManager;
  std::vector<DataCenter::WeaponData*> rows;
  DataCenter::CheckpointData* checkpoint = DataCenter::CheckpointDataManager::SelectCheckpoint();
  bool trial = checkpoint && checkpoint->Type == DataCenter::CheckpointType::WEAPON;
  if (trial) {
    // A trial level gives the player the lent weapon alone; the two carried ones stay out. A
    // missing row is skipped in the loop below.
    rows.push_back(WeaponDataManager::GetTryWeapon());
  } else {
    const DataCenter::PlayerData& record = DataCenter::PlayerDataManager::Player();
    rows.push_back(WeaponDataManager::GetWeaponData(record.Weapon1));
    rows.push_back(WeaponDataManager::GetWeaponData(record.Weapon2));
  }
  for (DataCenter::WeaponData* row : rows) {
    if (!row) continue;
    auto made = WeaponFactory::GetInstance().CreateWeapon(row->Prefab);
    if (!made) {
      Log::Error("Weapon {}: {} is no gun; it stays behind", row->ID, row->Prefab);
      continue;
    }
    made->Name = row->Prefab;
    made->SetWeaponData(*row);
    made->IsSelectedForBattle = true;
    made->FightPower = float(WeaponDataManager::GetCurrentFightingStrength(row));
    // The reference is taken before the move, after which `made` is empty. The gun itself keeps
    // its address, so the reference stays good.
    Weapon& kept = *made;
    weaponList.push_back(std::move(made));
    kept.Init(gameScene, this);
  }
  MaxWeaponFightPower = 0;
  for (const auto& each : weaponList) MaxWeaponFightPower = std::max(MaxWeaponFightPower, each->FightPower);
  if (weaponList.empty()) return;
  if (gameScene && gameScene->PlayingMode() == GamePlayingMode::SnipeMode) {
    // `ChangeWeapon` runs for each sniper rifle in turn, so with two of them the later one ends up
    // in hand.
    for (auto& each : weaponList) {
      if (each->GetWeaponType() == WeaponType::Sniper) ChangeWeapon(*each);
    }
    // A sniper post with no rifle carried: the first gun, so that the player holds something.
    if (!weapon) ChangeWeapon(*weaponList.front());
    return;
  }
  size_t slot = 0;
  // A trial carries one lent gun, which sits in slot 0, so the remembered slot is not asked for.
  if (!trial) {
    GlobalData* global = GlobalData::Instance();
    int remembered = global ? global->InGameWeaponIndex : 0;
    // The remembered slot may be the second while only one gun is carried.
    if (remembered > 0 && size_t(remembered) < weaponList.size()) slot = size_t(remembered);
  }
  ChangeWeapon(*weaponList[slot]);
}

void Player::InitWithBody(GameScene* scene, Object& character, PlayerPose pose) {
  gameScene = scene;
  body = &character;
  playerPose = pose;
  playerIK = character.Get<PlayerIK>();
  playerMesh = character.GetInChildren<SkinnedMeshRenderer>(Search::IncludeInactive);
  nav = character.Get<NavMeshAgent>();
  if (NavMeshAgent* agent = nav.Get()) {
    agent->SetEnabled(true);
    // Starts from the agent's own speed; `DoLogic` then eases it towards the walking or aiming
    // speed.
    speed = agent->speed;
  }
  if (PlayerIK* ik = playerIK.Get()) {
    ik->player = this;
    aimDuration = ik->aimDuration;
    if (BaseCameraScript* camera = scene ? scene->GetCamera() : nullptr)
      ik->SetLeanTarget(camera->playerAimTarget.Get());
    SetSpeed(ik->normalSpeed, ik->aimSpeed);
  }
  // The pick-up talent widens the reach that drops and pick-ups meet.
  if (Object* reach = character.Find("PickUp")) {
    reach->SetLocalScale(
        Vec3(1 + DataCenter::TalentDataManager::GetTalentValue(DataCenter::Talent::PICKUP_RANGE)));
  }
  if (auto* listener = character.Get<PlayerAnimatorEventListener>()) listener->SetPlayer(this);
  audioPlayer = std::make_unique<AudioPlayer>();
  const Object* sounds = character.Find("Audio");
  for (const char* name : {"Dead", "Walk", "AimWalk", "HeartBeat", "Hurt", "Critical", "QTE", "Revive"})
    audioPlayer->AddAudio(sounds, name);
  // Base health only; `LoadEquimentData` adds the gear's share afterwards.
  maxHp = hp = kBaseHp;
  SendUI(UIDisplayEvnt::PLAYER_HP, {hp, maxHp});
  // Assigned directly and not through `SetState`, so neither `OnExit` nor `OnEnter` runs for the
  // first state. A player in a fixed pose starts sniping instead of idle.
  playerState = pose != PlayerPose::FREE ? static_cast<PlayerState*>(&SNIPE_STATE) : &IDLE_STATE;
  if (!inputController) inputController = std::make_unique<TPSInputController>();
  inputController->Init(scene, this);
}

// Both speeds are targets that `DoLogic` eases towards. A talent value of 0.2 makes an aiming
// speed of 2 into 2.4.
void Player::SetSpeed(float normal, float aim) {
  normalSpeed = normal;
  // The aiming-speed talent quickens the walk while aiming only.
  aimSpeed = aim * (1 + DataCenter::TalentDataManager::GetTalentValue(DataCenter::Talent::AIM_MOVESPEED));
}

// Takes ownership of the gun. The selection flag has to be set before `ChangeWeapon`, which
// refuses a gun without it. The first gun to arrive goes straight into the hand.
void Player::AddWeapon(std::unique_ptr<Weapon> added) {
  if (!added) return;
  added->IsSelectedForBattle = true;
  added->Init(gameScene, this);
  Weapon& kept = *added;
  weaponList.push_back(std::move(added));
  if (!weapon) ChangeWeapon(kept);
}

// The old state leaves while it is still the current one, and the new one enters once it is.
// Setting the state that is already current also runs both. The aim countdown is refilled before
// `OnEnter`, so the state finds it full.
void Player::SetState(PlayerState& state) {
  playerState->OnExit(*this);
  playerState = &state;
  if (&state == &AIM_STATE) aimCount = aimDuration;
  state.OnEnter(*this);
}

void Player::DoLogic(float deltaTime) {
  // Sends the end of a flash reload that `DoReload` put off to a later frame; a negative number
  // means that none is waiting. It is cleared before the message, so a new frame set by a receiver
  // is not lost.
  if (chargeOverFrame >= 0 && Time::FrameCount() >= chargeOverFrame) {
    chargeOverFrame = -1;
    if (GlobalMessage* messages = GlobalMessage::Instance())
      messages->SendGlobalMessage(MessageType::PlayerChargeOver);
  }
  // The state acts first, so the easing below already uses the direction and state it chose in
  // this frame.
  playerState->NextState(*this, deltaTime);
  // Closes a part of the gap each frame: 0.4 of it at 0.02 seconds. From 0.05 seconds on the clamp
  // closes it fully, so a slow frame cannot overshoot. The speed below follows the same way, but
  // four times slower.
  curDirection += (targetDirection - curDirection) * Clamp01(20 * deltaTime);
  bool aiming = IsInState(AIM_STATE) || IsInState(SHOOT_STATE) || IsInState(RUNSHOOT_STATE);
  speed += ((aiming ? aimSpeed : normalSpeed) - speed) * Clamp01(5 * deltaTime);
  if (NavMeshAgent* agent = nav.Get()) agent->speed = speed;
  if (PlayerIK* ik = playerIK.Get()) ik->SetDirection(curDirection);
  // The guns that are not in hand run as well, as long as they are selected for battle.
  for (auto& each : weaponList) {
    if (each->IsSelectedForBattle) each->DoLogic(deltaTime);
  }
  if (ArmorBox* crate = TriggeredArmorBox.Get(); crate && body) {
    // The crate fills only while the player faces it from close by.
    Physics::CastFilter items{LayerMask::Of(ArmorBox::kItemsLayer)};
    const bool facing =
        Physics::Raycast(Ray{body->Position() + kUp, body->Forward()}, kCrateReach, items).has_value();
    crate->SetFocus(facing);
    if (facing) crate->DoFill(deltaTime);
  }
  if (invincibleTime > 0) invincibleTime -= deltaTime;
  // Asked every frame; the table does not start it again while it may still sound.
  if (hp < kLowHealthShare * maxHp) PlayAudio("HeartBeat");
}

InputInfo Player::ReadInput(float deltaTime) {
  InputInfo info;
  if (inputController) inputController->ProcessInput(deltaTime, info);
  return info;
}

void Player::SetPlayerAnimatorParameter(bool moving, bool isShooting, bool forceIdle) {
  isShoot = isShooting;
  // Shooting raises the aim, and a forced idle without shooting drops it. With neither, the aim
  // stays as it was, so ceasing fire alone does not lower the gun.
  if (isShooting || forceIdle) isAim = isShooting;
  if (PlayerIK* ik = playerIK.Get()) ik->SetPlayerAnimator(moving, isShooting, forceIdle);
  isMoving = moving;
}

void Player::SetPlayerMoveDirection(float directionX, float directionZ) {
  Vec2 direction{directionX, directionZ};
  // Keeps the direction only, so (3, 4) becomes (0.6, 0.8). A near-zero input becomes zero, since
  // normalising it would divide by almost nothing.
  targetDirection = glm::length(direction) > 0.00001f ? glm::normalize(direction) : Vec2(0);
}

void Player::SetIsAim(bool aim) {
  isAim = aim;
  if (PlayerIK* ik = playerIK.Get()) ik->SetIsAim(aim);
}

void Player::Move(Vec3 motion) {
  Object* live = body.Get();
  // A hidden player stays where it is.
  if (!live || !IsVisible()) return;
  if (NavMeshAgent* agent = nav.Get(); agent && agent->IsRunning()) {
    agent->Move(motion);
  } else {
    // No agent to hold the body on the floor: it moves on the level only.
    live->SetPosition(live->Position() + Vec3(motion.x, 0, motion.z));
  }
}

void Player::SetPlayerIdle(bool forceIdle) {
  SetPlayerAnimatorParameter(false, false, forceIdle);
  SetPlayerMoveDirection(0, 0);
}

void Player::Pause() {
  // Without a forced idle, an aim held before the pause is still held after it;
  // `SetPlayerIdle(true)` would drop it.
  SetPlayerAnimatorParameter(false, false, false);
  SetPlayerMoveDirection(0, 0);
  if (audioPlayer) audioPlayer->PauseAllAudios();
}

void Player::Resume() {
  if (audioPlayer) audioPlayer->ResumeAllAudios();
}

void Player::PlayAudio(std::string_view name) {
  if (audioPlayer) audioPlayer->PlayAudio(name);
}

void Player::StopAudio(std::string_view name) {
  if (audioPlayer) audioPlayer->StopAudio(name);
}

void Player::ShowOnUI() {
  SendUI(UIDisplayEvnt::PLAYER_HP, {hp, maxHp});
  if (!weapon) return;
  if (gameScene && gameScene->GameUI()) gameScene->GameUI()->SetPlayerEquipedWeaponData(weapon);
  weapon->GunOn();
}

// With a figure, only its renderers are switched and the body object stays active; a body without
// one is switched as a whole. The agent, the pick-up reach and the gun follow in both cases.
void Player::SetVisible(bool visible) {
  if (SkinnedMeshRenderer* mesh = playerMesh.Get()) {
    // The figure's shadow goes and comes with it.
    for (MeshRenderer* each : mesh->Owner().GetAllInChildren<MeshRenderer>(Search::IncludeInactive))
      each->SetEnabled(visible);
  } else {
    SetActive(body.Get(), visible);
  }
  if (NavMeshAgent* agent = nav.Get()) agent->SetEnabled(visible);
  if (Object* live = body.Get()) SetActive(live->Find("PickUp"), visible);
  if (!weapon) return;
  if (visible)
    weapon->GunOn();
  else
    weapon->GunOff();
}

// Changes only what is drawn: unlike `SetVisible`, it leaves the agent, the pick-up reach and the
// body object on.
void Player::SetFigureShown(bool shown) {
  if (Object* live = body.Get()) {
    for (MeshRenderer* drawn : live->GetAllInChildren<MeshRenderer>(Search::IncludeInactive))
      drawn->SetEnabled(shown);
  }
  if (!weapon) return;
  if (shown)
    weapon->GunOn();
  else
    weapon->GunOff();
}

// Reads back what `SetVisible` switched, the figure's renderer or the bare body. `Move` and
// `OnHit` do nothing while this is false.
bool Player::IsVisible() {
  if (SkinnedMeshRenderer* mesh = playerMesh.Get()) return mesh->IsEnabled();
  Object* live = body.Get();
  return live && live->IsActive();
}

void Player::WrapToPosition(Vec3 position, Quat rotation) {
  Object* live = body.Get();
  if (!live) return;
  live->SetPose(position, rotation);
  // Off the mesh the agent keeps the body where it was put, and takes it up again once it is on.
  if (NavMeshAgent* agent = nav.Get()) agent->Warp(position);
}

void Player::SetPlayerPosition(Vec3 position) {
  if (Object* live = body.Get()) WrapToPosition(position, live->Rotation());
}

void Player::SendUI(UIDisplayEvnt evnt, std::initializer_list<float> values) const {
  if (!gameScene || !gameScene->GameUI()) return;
  // The span looks into the caller's temporary list, so the values can be read only during this
  // call.
  gameScene->GameUI()->SetUIDisplayEvnt(evnt, std::span<const float>(values.begin(), values.size()));
}

void Player::OnHit(float damage, bool isCritical, AttackType type) {
  // Blows count only while the level is being played, so none lands after the level is won or
  // lost.
  if (gameScene && gameScene->GetPlayingState() != PlayingState::GamePlaying) return;
  if (!IsVisible() || invincibleTime > 0) return;
  switch (type) {
    // Defences are shares of the damage: a `bombDefense` of 0.25 turns 40 into 30.
    case AttackType::BOMB: damage *= 1 - bombDefense; break;
    case AttackType::REMOTE: damage *= 1 - remoteDefense; break;
    case AttackType::NORMAL:
      // Only a `NORMAL` blow can be dodged, and a dodge ends the call before any health, sound or
      // shake.
      if (Random().Value() < dodgeProbability) {
        SendUI(UIDisplayEvnt::PLAYER_DODDGE, {});
        return;
      }
      break;
    case AttackType::NORMAL_UNDODGGE: break;
  }
  // Cut to whole points in floating point, so that an endless blow leaves nothing and no cast overflows.
  float left = std::trunc(hp - damage);
  // Infinite damage times a defence of 1 is not a number; it counts as a deadly blow, so that `hp`
  // always stays comparable.
  if (std::isnan(left)) left = 0;
  // Health of 100 less 30.4 is cut from 69.6 to 69. The bounds keep the result from 0 to `maxHp`,
  // even for negative damage.
  hp = std::max(0.f, std::min(left, maxHp));
  // Told after `hp` has dropped, so the state can see whether the blow was deadly. The damage it
  // gets is already reduced by the defence.
  playerState->OnHit(*this, damage, isCritical);
  if (gameScene) gameScene->ShakeMainCamera(0.6f, 0.35f);
  PlayAudio(isCritical ? "Critical" : "Hurt");
  SendUI(UIDisplayEvnt::PLAYER_HP, {hp, maxHp});
  SendUI(UIDisplayEvnt::PLAYER_ONHIT, {});
}

Object* Player::DeathOverlay() const {
  BaseCameraScript* camera = gameScene ? gameScene->GetCamera() : nullptr;
  return camera ? camera->Owner().Find("Root/Main Camera/Screen_Blood_Dead") : nullptr;
}

void Player::OnDead() {
  PlayAudio("Dead");
  if (weapon) weapon->StopFire();
  if (Object* overlay = DeathOverlay()) overlay->SetActive(true);
  // From here on `OnHit` and `Fire` return early, because the level no longer counts as being
  // played.
  if (gameScene) gameScene->SetPlayingState(PlayingState::GameLose);
  if (PlayerIK* ik = playerIK.Get()) ik->OnDead();
  DoFullBodyState(true);
  // The level is lost: the failure page offers the revive.
  if (gameScene) gameScene->DoGameResult(false);
}

void Player::DoHurt() {
  if (PlayerIK* ik = playerIK.Get()) ik->OnHurt();
  DoFullBodyState(true);
}

void Player::DoFullBodyState(bool forceIdle) {
  // Stays false until `OnFullbodyActionOver` or another ending sets it. Until then `DoQTE` and the
  // thrown or placed props refuse to start.
  isFullBodyActionOver = false;
  SetState(FULLBODY_ACTION);
  SetPlayerAnimatorParameter(false, false, forceIdle);
  SetPlayerMoveDirection(0, 0);
  // Clears the last camera turn, so that it does not carry on through the action.
  if (inputController) inputController->cameraRotation = Vec2(0);
  if (PlayerIK* ik = playerIK.Get()) {
    ik->CancelCurrentAction();
    // The animation takes over the whole body; `OnFullbodyActionOver` puts both weights back to 1
    // when the player is still aiming.
    ik->SetIKWeight(0);
    ik->upperBodyLockedWeight = 0;
  }
}

void Player::DoRevive() {
  // Must be read before `hp` is refilled. A dead player still has the rebirth to play, so the
  // action stays open until `OnFullbodyActionOver`; a living one has nothing to wait for.
  isFullBodyActionOver = hp > 0;
  if (hp <= 0) {
    if (PlayerIK* ik = playerIK.Get()) ik->OnRebirth();
  }
  // The overlay of the death would stay over the revived player's view.
  if (Object* overlay = DeathOverlay()) overlay->SetActive(false);
  // Asked before the refill below, which would change the answer. The notice is sent only when
  // there was nothing left to fire.
  bool wasEmpty = BulletEmpty();
  invincibleTime = kReviveInvincibleSeconds;
  hp = maxHp;
  SendUI(UIDisplayEvnt::PLAYER_HP, {hp, maxHp});
  PlayAudio("Revive");
  if (weapon) {
    weapon->FillCapacity();
    if (wasEmpty) SendUI(UIDisplayEvnt::NOARMOR, {0});
  }
}

// The endings of reloads and gun changes ask this first, so that a late one does not pull a dead
// player or a gunner out of their state.
bool Player::IsDeadOrManning() const { return hp <= 0 || IsInState(CANNON_STATE); }

// A fixed pose goes back to sniping whatever the aim; a free player goes back to aiming if the rig
// still aims, else to idle.
PlayerState& Player::StateAfterAction() const {
  if (playerPose != PlayerPose::FREE) return SNIPE_STATE;
  if (playerIK && playerIK->IsAim()) return AIM_STATE;
  return IDLE_STATE;
}

// True only if no gun has a round loaded or in reserve, which also holds when no gun is carried.
bool Player::BulletEmpty() const {
  for (const auto& each : weaponList) {
    if (each->BulletCount() > 0 || each->MaxGunLoad() > 0) return false;
  }
  return true;
}

void Player::Fire(float deltaTime) {
  if (!weapon) return;
  if (gameScene) {
    PlayingState state = gameScene->GetPlayingState();
    // Firing goes on while the level waits for its end, but in no other state besides play.
    if (state != PlayingState::GamePlaying && state != PlayingState::WaitForEnd) return;
  }
  weapon->Fire(deltaTime);
}

AimState Player::GetWeaponAimed() {
  if (IsInState(FULLBODY_ACTION) || !weapon)
    playerAimState = AimState::Miss;
  else
    playerAimState = weapon->HasAimed();
  return playerAimState;
}

void Player::AddBullet() {
  // The flag tells each gun whether it is the one in hand.
  for (auto& each : weaponList) each->AddMaxGunLoad(each.get() == weapon);
}

void Player::AddBullet(float percent) {
  for (auto& each : weaponList) each->AddMaxGunLoad(percent, each.get() == weapon);
}

void Player::AddHp(float add) {
  // 90 of 100 health plus 30 gives 100; what is over is lost.
  hp = std::clamp(hp + add, 0.f, maxHp);
  SendUI(UIDisplayEvnt::PLAYER_HP, {hp, maxHp});
  if (ParticleSystem* glow = playerIK ? playerIK->effectHp.Get() : nullptr) {
    glow->Owner().SetActive(true);
    glow->Play();
  }
  PlayAudio("Medkit");
}

void Player::DoReload() {
  if (!weapon || IsInState(CHARGER_STATE)) return;
  // Nothing in reserve to load from, or a full magazine: no reload starts.
  if (weapon->MaxGunLoad() == 0 || weapon->BulletCount() == weapon->MaxCapacity()) return;
  if (gameScene && gameScene->PlayingMode() == GamePlayingMode::SnipeMode && gameScene->GameUI())
    gameScene->GameUI()->DoSnipeReloadLogic();
  if (Random().Value() <
      DataCenter::TalentDataManager::GetTalentValue(DataCenter::Talent::FLASH_RELOAD_PROBABILITY)) {
    SendUI(UIDisplayEvnt::FLASH_RELOAD, {});
    // A flash reload fills the magazine at once, with no animation and no change of state.
    weapon->ReloadBullet();
    // No reload clip runs to say the reload is over: the word goes out on the next frame, after the scope has
    // gone down, so the scope's zoom comes back.
    if (gameScene && gameScene->PlayingMode() == GamePlayingMode::SnipeMode)
      chargeOverFrame = Time::FrameCount() + 1;
    return;
  }
  PlayerIK* ik = playerIK.Get();
  // A gun loaded round by round needs its number of repeats before the reload animation starts.
  if (weapon->GetGunAtt() && weapon->GetGunAtt()->reloadOneByOne && ik)
    ik->SetReloadTimes(weapon->GetMaxReloadTimes());
  // While this state lasts, a further `DoReload` returns at the top; `OnChargeOver` leaves it.
  SetState(CHARGER_STATE);
  if (ik) {
    ik->upperBodyLockedWeight = 0;
    ik->DoReload();
  }
  if (weapon->ReloadOneByOne()) weapon->OnPreReload();
}

void Player::OnChargeOver() {
  if (!IsDeadOrManning()) SetState(StateAfterAction());
  if (!weapon) return;
  // A gun loaded round by round has already been filled by `DoReloadOnce`, so only the progress
  // display is put away. Any other gun gets its whole magazine here, and not when the reload
  // began, so a reload that is broken off loads nothing.
  if (weapon->ReloadOneByOne()) {
    if (gameScene && gameScene->GameUI()) gameScene->GameUI()->SetProgressEnable(false, false);
  } else {
    weapon->ReloadBullet();
  }
}

void Player::DoReloadOnce() {
  if (PlayerIK* ik = playerIK.Get()) ik->ReloadOnce();
  if (weapon) weapon->ReloadBulletOnce();
}

// Starts a gun change by putting the gun away; `weapon` stays the same until `OnGunOffOver`, and
// `OnGunOnOver` ends the action. With fewer than two guns nothing happens.
bool Player::ChangeWeapon() {
  if (weaponList.size() < 2) return false;
  if (GameAudioManager* audio = GameAudioManager::Instance())
    audio->PlayGlobalEffect(GlobalEffect::ChangeWeapon);
  SetState(CHANGEGUN_STATE);
  if (PlayerIK* ik = playerIK.Get()) ik->DoGunOff();
  isFullBodyActionOver = false;
  return true;
}

// Swaps at once, without animation. Only the address of `w` is kept, so the gun has to be one that
// `weaponList` owns. The old gun is switched off before the pointer moves away from it.
void Player::ChangeWeapon(Weapon& w) {
  if (!w.IsSelectedForBattle) return;
  if (weapon) weapon->GunOff();
  weapon = &w;
  if (PlayerIK* ik = playerIK.Get()) ik->SetGun(w);
  if (ShakeCamera* shaker = ShakeCamera::Instance(); shaker && w.GetGunAtt()) {
    shaker->SetGunShootShakeInfo(w.GetGunAtt()->shootShakeInfo, w.GetWeaponType());
  }
  if (gameScene && gameScene->GameUI()) gameScene->GameUI()->SetPlayerEquipedWeaponData(&w);
  w.GunOn();
}

void Player::OnGunOffOver() {
  if (PlayerIK* ik = playerIK.Get()) ik->SetGunOn();
  for (size_t i = 0; i < weaponList.size(); ++i) {
    if (weaponList[i].get() != weapon) continue;
    // Slot 0 goes to slot 1 and any other slot goes to 0, so two guns take turns.
    size_t other = i == 0 ? 1 : 0;
    if (other < weaponList.size()) ChangeWeapon(*weaponList[other]);
    // `ChangeWeapon` has moved `weapon`, so going on from slot 0 would match slot 1 next and
    // switch straight back.
    return;
  }
}

void Player::DoChangeGun() {
  if (weapon) {
    weapon->changeReticle();
    weapon->GunOn();
  }
}

void Player::OnGunOnOver() {
  if (!IsDeadOrManning()) SetState(StateAfterAction());
  // Set even when the state is left alone, so that a dead player or a gunner does not keep an
  // unfinished action.
  isFullBodyActionOver = true;
}

bool Player::DoQTE() {
  if (!isFullBodyActionOver) return false;
  if (PlayerIK* ik = playerIK.Get()) ik->OnQTE();
  DoFullBodyState(false);
  // The gun stays away and the camera follows the animation until `OnFullbodyActionOver` undoes
  // both.
  if (weapon) weapon->GunOff();
  if (BaseCameraScript* camera = gameScene ? gameScene->GetCamera() : nullptr) camera->SetFollowAnimation();
  PlayAudio("QTE");
  return true;
}

bool Player::DoSkill(int skillID) {
  using DataCenter::PropType;
  const bool wasOver = isFullBodyActionOver;
  const DataCenter::PropData* row = DataCenter::PropDataManager::GetPropData(skillID);
  // An unknown id becomes `NONE` and ends in the default case, which logs it and returns false.
  PropType kind = row ? row->Type : PropType::NONE;
  PlayerIK* ik = playerIK.Get();
  switch (kind) {
    case PropType::MEDKIT: {
      // At full health there is nothing to heal, and a medkit is bought: the press keeps it.
      if (hp >= maxHp) return false;
      Object* from = ik ? ik->throwPoint.Get() : nullptr;
      Object* at = from ? from : body.Get();
      if (GamePropManager* props = GamePropManager::Instance(); props && at)
        props->UseProp(skillID, at->Position(), at->Forward());
      return true;
    }
    // Needs no hands: it starts no full-body action and works at once, even during one.
    case PropType::ADRENALINE:
      if (gameScene) gameScene->DoBulletTime(kAdrenalineSeconds);
      PlayAudio("Adrenaline");
      PlayAudio("Adrenaline_loop");
      return true;
    case PropType::GRENADE:
    case PropType::SNEER_BOMB:
    case PropType::LANDMINE:
    case PropType::TURRET: {
      // These four only start their animation here; the prop itself is used in
      // `OnSpecialSkillKeyFrame`, so they need the body to be free.
      if (!wasOver) return false;
      // Kept only now: a prop pressed while this one is still in the hand must not take its place.
      curUsedPropData = row;
      bool thrown = kind == PropType::GRENADE || kind == PropType::SNEER_BOMB;
      if (ik) ik->OnSkill(thrown ? SkillAction::ACTION_THROW : SkillAction::ACTION_CROUCH);
      DoFullBodyState(false);
      return true;
    }
    default: Log::Error("Invalid PropType When Use Prop!"); return false;
  }
}

// Called at the moment in the animation when the prop leaves the hand. `curUsedPropData`, kept by
// `DoSkill`, says which one it is.
void Player::OnSpecialSkillKeyFrame() {
  using DataCenter::PropType;
  const DataCenter::PropData* row = curUsedPropData;
  Object* live = body.Get();
  GamePropManager* props = GamePropManager::Instance();
  if (!row || !live || !props) return;
  switch (row->Type) {
    case PropType::LANDMINE:
    case PropType::TURRET: {
      Vec3 angles = live->EulerAngles();
      // A placed prop goes `kPlacementReach` ahead of the body and gets the body's angles, whereas
      // a thrown one below gets a direction.
      props->UseProp(row->ID, live->Position() + live->Forward() * kPlacementReach, angles);
      break;
    }
    case PropType::GRENADE:
    case PropType::SNEER_BOMB: {
      PlayerIK* ik = playerIK.Get();
      // Without a throw point the prop leaves from the body's own position.
      Object* from = ik && ik->throwPoint ? ik->throwPoint.Get() : live;
      props->UseProp(row->ID, from->Position(), from->Forward());
      break;
    }
    default: break;
  }
}

void Player::ShowAttackBox() {
  if (PlayerIK* ik = playerIK.Get()) ik->ShowAttackBox();
}

void Player::OnFullbodyActionOver() {
  isFullBodyActionOver = true;
  // A late event neither lifts the dead nor takes a gunner off the cannon; a rebirth brings the dead back.
  bool reborn = IsInState(DEAD_STATE) && hp > 0;
  if (IsInState(CANNON_STATE) || (hp <= 0)) return;
  // Brings back the gun that `DoQTE` put away.
  if (weapon) weapon->GunOn();
  if (weapon && weapon->BulletCount() == 0 && weapon->MaxGunLoad() > 0 && !IsInState(CHARGER_STATE)) {
    DoReload();
  } else if (!reborn && playerIK && playerIK->IsAim()) {
    // The weights that `DoFullBodyState` set to 0 go back to 1, so that the rig aims the upper
    // body again.
    SetState(playerPose != PlayerPose::FREE ? static_cast<PlayerState&>(SNIPE_STATE) : AIM_STATE);
    playerIK->SetIKWeight(1);
    playerIK->upperBodyLockedWeight = 1;
  } else {
    // A player just brought back also lands here, even if the rig still counts as aiming.
    SetState(playerPose != PlayerPose::FREE ? static_cast<PlayerState&>(SNIPE_STATE) : IDLE_STATE);
  }
  BaseCameraScript* camera = gameScene ? gameScene->GetCamera() : nullptr;
  // Only a camera that is following an animation, as `DoQTE` makes it do, has to be handed back;
  // after a throw or a blow it is left alone.
  if (camera && camera->Mode() == FollowMode::Animation) {
    camera->SetFollowPlayer();
    if (PlayerIK* ik = playerIK.Get()) ik->CamerQTEOver();
  }
}

}  // namespace Kestrune
