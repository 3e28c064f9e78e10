/*
 * Blows up drums that are shot, touched off by a trip mine or caught in another blast, and ends
 * timed effects. A drum joins the level's list one frame after its creation and leaves it when hit
 * or destroyed. OnHit then takes one of two paths by playing mode: the normal blast looks for its
 * victims at that moment, while the sniper blast hurts only those SimulateKillEnemy has stored
 * beforehand.
 */
#include "engine/physics/Collider.h"
#include "game/battle/BreakAble.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/GlobalMessage.h"

namespace Kestrune {

namespace {
constexpr float kNearZero = 0.00001f;
constexpr std::string_view kExplosion = "Effects/WoodExplode";
}  // namespace

void OilDrum::Reflect(Schema<OilDrum>& schema) {
  schema.Field("radius", &OilDrum::radius)
      .Field("dmg2Normal", &OilDrum::dmg2Normal)
      .Field("dmg2Elite", &OilDrum::dmg2Elite)
      .Field("dmg2Player", &OilDrum::dmg2Player)
      .Field("force", &OilDrum::force);
}

void OilDrum::OnCreate() { Run(Register()); }

Routine OilDrum::Register() {
  co_await NextFrame();
  gameScene = GameApp::GetInstance().GetGameScene();
  // A drum hit during the one-frame wait has already exploded and must not enter the list.
  if (gameScene && !isExplod) gameScene->AddBreakAbleDrum(*this);
}

void OilDrum::OnDestroy() {
  // The level may have gone first; only the one that registered this drum is told.
  if (gameScene && gameScene == GameApp::GetInstance().GetGameScene()) gameScene->RemoveBreakAbleDrum(*this);
}

// The damage, weapon, place and bone are not read, so one hit of any strength sets the drum off.
void OilDrum::OnHit(const DamageProperty& /*dp*/, WeaponType /*weaponType*/, Vec3 /*pos*/, Bone /*bone*/) {
  if (isExplod) return;
  // Set before the blast spreads, so that a hit coming back from a neighbouring drum ends at the
  // check above.
  isExplod = true;
  // A hit can come before Register has run, when the level is not yet known.
  if (!gameScene) gameScene = GameApp::GetInstance().GetGameScene();
  if (gameScene) gameScene->RemoveBreakAbleDrum(*this);
  if (gameScene && gameScene->PlayingMode() == GamePlayingMode::SnipeMode) {
    SnipeExplode();
  } else {
    NormalExplode();
  }
}

void OilDrum::ShowExplosion() {
  Vec3 at = Owner().Position();
  Owner().SetActive(false);
  Owner().Destroy();
  if (TemplateExists(kExplosion)) Instantiate(kExplosion, at, Quat{1, 0, 0, 0});
}

void OilDrum::NormalExplode() {
  // Read before ShowExplosion, which destroys the owner; the blast below is measured from this
  // point.
  Vec3 at = Owner().Position();
  ShowExplosion();
  if (!gameScene) return;
  Player* player = gameScene->GetPlayer();
  if (dmg2Player > 0 && player && player->GetTransform() &&
      glm::distance(player->GetTransform()->Position(), at) < radius) {
    // The damage is a share of full health with no falloff: at 200 MaxHp and dmg2Player 0.25, the
    // player loses 50 anywhere inside the radius.
    player->OnHit(player->MaxHp() * dmg2Player, false, AttackType::BOMB);
  }
  gameScene->Bomb2Enemies(dmg2Normal, dmg2Elite, radius, at, force, WeaponType::PLAYER_BOMBER);
  gameScene->CheckAllBreakableDrums(at, radius, this);
}

// Fixes the victims of a sniper shot before it lands and keeps the list for SnipeExplode. Outside
// snipe mode the result is nullopt; in snipe mode with nobody in range it is an empty list.
std::optional<std::vector<WeaponHitInfo>> OilDrum::SimulateKillEnemy() {
  if (!gameScene) gameScene = GameApp::GetInstance().GetGameScene();
  if (!gameScene || gameScene->PlayingMode() != GamePlayingMode::SnipeMode) return std::nullopt;
  snipeModeLockedEnemy.clear();
  Vec3 at = Owner().Position();
  for (const auto& [name, enemy] : gameScene->GetEnemies()) {
    if (!enemy || glm::distance(enemy->Position(), at) > radius) continue;
    WeaponHitInfo info;
    info.enemy = enemy;
    info.hitBone = Bone::MiddleSpine;
    info.hitPos = enemy->Position();
    bool normal = enemy->GetEnemyProbability() == EnemyProbability::NORMAL;
    // Also a share of full health: a NORMAL enemy with 300 MaxHp and dmg2Normal 0.5 is due 150.
    info.damage = enemy->MaxHp() * (normal ? dmg2Normal : dmg2Elite);
    Vec3 away = enemy->Position() - at;
    // Normalizing a vector of no length would give NaN, so an enemy right at the drum gets no
    // direction.
    info.hitDirection = glm::length(away) < kNearZero ? Vec3{0} : glm::normalize(away);
    info.hitForce = force;
    snipeModeLockedEnemy.push_back(info);
  }
  return snipeModeLockedEnemy;
}

void OilDrum::SnipeExplode() {
  ShowExplosion();
  bool headShot = false, missionKill = false;
  SceneMissions* missions = gameScene ? gameScene->sceneMissions() : nullptr;
  for (const WeaponHitInfo& info : snipeModeLockedEnemy) {
    if (!info.enemy) break;
    // A victim fixed at the shot may have left since; its pooled body could be another enemy's by now.
    if (!gameScene || gameScene->GetEnemyByID(info.enemy->Name()) != info.enemy) continue;
    // Asked before OnHit below, while the enemy is still as it was before the damage.
    bool kills = info.enemy->SimulateHitEnemy(info.damage);
    if (kills && info.hitBone == Bone::Head) headShot = true;
    if (kills && missions &&
        missions->CheckEnemyInMission(info.hitBone == Bone::Head, info.enemy->KeyEnemy()))
      missionKill = true;
    info.enemy->OnHit(DamageProperty(info.damage, info.hitForce, info.hitDirection, false),
                      WeaponType::Sniper, info.hitPos, info.hitBone);
  }
  snipeModeLockedEnemy.clear();
  // One message at most goes out for the whole blast, and a head shot takes precedence over a
  // mission kill.
  if (headShot) {
    if (GlobalMessage* bus = GlobalMessage::Instance()) bus->SendGlobalMessage(MessageType::SniperHeadShot);
  } else if (missionKill) {
    if (GlobalMessage* bus = GlobalMessage::Instance())
      bus->SendGlobalMessage(MessageType::SniperKillMissionTarget);
  }
}

void TripMineTrigger::Reflect(Schema<TripMineTrigger>& schema) {
  schema.Field("selfDrum", &TripMineTrigger::selfDrum);
}

void TripMineTrigger::OnTriggerEnter(Collider& other) {
  int layer = other.Owner().Layer();
  if (layer != 9 && layer != 27 && layer != 8) return;
  // With its collider off, the mine cannot be entered a second time.
  if (Collider* own = Owner().Get<Collider>()) own->SetEnabled(false);
  if (selfDrum)
    selfDrum->OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::NoGun, Vec3{0},
                    Bone::None);
}

void EffectLife::Reflect(Schema<EffectLife>& schema) { schema.Field("life", &EffectLife::life); }

void EffectLife::OnEnable() {
  // A Ref instead of a pointer, since the object may be destroyed by something else before its
  // life is over.
  Ref<Object> self = &Owner();
  Delay(life, [self] {
    if (self) self->Destroy();
  });
}

REGISTER_COMPONENT(EffectLife);
REGISTER_COMPONENT(OilDrum);
REGISTER_COMPONENT(TripMineTrigger);

}  // namespace Kestrune
