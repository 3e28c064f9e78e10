/*
 * Runs the things a player can collect in a level. A DropItem is thrown when enabled, waits until
 * its body rests, and then either lies there to be touched or collects itself after a time; it is
 * switched off instead of destroyed, so that enabling it starts a new use. CollectItem is a plain
 * pick-up that pays on touch, TreasureBox offers the HUD a button and releases its drops when
 * opened, and ItemScript turns and bobs an object until the player touches it.
 */
#include "game/battle/drops/DropItem.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"

using namespace DataCenter;

namespace {
// Chests and ItemScript test this layer; DropItem and CollectItem test
// DropItem::kPlayerPickupLayer.
constexpr int kPlayerLayer = 8;
constexpr float kChestDelay = 0.5f;
constexpr int kGoldItem = 1;
constexpr int kGrenadeProp = 4003;

Kestrune::GameScene* Level() { return Kestrune::GameApp::GetInstance().GetGameScene(); }
}  // namespace

std::string_view DropItemTypeName(DropItemType type) {
  switch (type) {
    case DropItemType::GOLD: return "GOLD";
    case DropItemType::DNA: return "DNA";
    case DropItemType::BLOOD: return "BLOOD";
    case DropItemType::BULLET: return "BULLET";
    case DropItemType::DEBRIS: return "DEBRIS";
    case DropItemType::GRENADE: return "GRENADE";
  }
  // Reached only by a value outside the enum, such as one cast from a bad number.
  return "GOLD";
}

void DropItem::Reflect(Schema<DropItem>& schema) {
  schema.Field("IsRotate", &DropItem::IsRotate)
      .Field("Type", &DropItem::Type)
      .Field("Duration", &DropItem::Duration)
      .Field("Force", &DropItem::Force)
      .Field("CanPick", &DropItem::CanPick);
}

void DropItem::OnAttach() {}

void DropItem::OnEnable() {
  // A reused pick-up starts again from its template, not from how its last use ended.
  if (!templateRead) {
    // WaitForLanding overwrites Duration, so the template's value is saved at the first enabling
    // and put back at each later one.
    templateDuration = Duration;
    templateRead = true;
  }
  Duration = templateDuration;
  CanPick = true;
  duration = 0;
  landed = false;
  isActive = false;
  // A chest's drops cannot be taken while this runs, as OnTriggerEnter needs isActive.
  // isTreasureChest must therefore be set before the object is enabled.
  delay = isTreasureChest ? kChestDelay : 0;
  if (IsRotate) {
    Owner().SetEulerAngles({float(Random().Range(0, 45)), float(Random().Range(0, 180)), 0});
  } else {
    Owner().SetRotation(Quat{1, 0, 0, 0});
  }
  Run(AddForce());
  Run(WaitForLanding());
}

Routine DropItem::AddForce() {
  co_await NextFrame();
  Rigidbody* body = Owner().Get<Rigidbody>();
  if (!body) co_return;
  // Out of a chest a drop flies mainly upward: with Force 5 it gets 5 up and at most 1 along each
  // ground axis. Any other drop scatters by up to 5 along each and is pressed down by 0.5.
  Vec3 push = isTreasureChest
                  ? Vec3{Random().Range(-0.2f, 0.2f) * Force, Force, Random().Range(-0.2f, 0.2f) * Force}
                  : Vec3{Random().Range(-1.f, 1.f) * Force, -0.1f * Force, Random().Range(-1.f, 1.f) * Force};
  body->AddForce(push, ForceMode::Impulse);
}

// Decides how a drop is collected once it has come to rest. Without a Rigidbody it counts as
// landed after the two frames.
Routine DropItem::WaitForLanding() {
  co_await NextFrame();
  // AddForce pushes after the first frame; this second one keeps a body from being seen asleep
  // before its push has worked.
  co_await NextFrame();
  Rigidbody* body = Owner().Get<Rigidbody>();
  while (body && !body->IsSleeping()) co_await NextFrame();
  CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
  bool gold = selected && selected->Type == CheckpointType::GOLD;
  DropItemManager* manager = DropItemManager::Instance();
  bool cannon = manager && manager->isCannon();
  Kestrune::GameScene* level = Level();
  bool reachable = level && level->CaculatePath2Player(Owner().Position());
  // The player has to fetch a drop only where a path leads to it, outside gold checkpoints and
  // cannon play. All other drops collect themselves.
  if (!gold && !cannon && reachable) {
    Duration = kPickDuration;
    CanPick = true;
  } else {
    Duration = kAutoCollectDuration;
    CanPick = false;
  }
  // The new Duration counts from the landing, not from the throw.
  duration = 0;
  landed = true;
}

void DropItem::OnFrame() {
  if (!isActive) {
    if (delay > 0) {
      delay -= Time::Delta();
      return;
    }
    isActive = true;
  }
  // While the game is paused, no drop runs out.
  if (Time::Scale() == 0) return;
  duration += Time::Delta();
  if (duration < Duration) return;
  isActive = false;
  duration = 0;
  // When time runs out, a drop the player could have fetched is lost, while one marked as not
  // pickable is paid out here.
  if (!CanPick) PickUp();
  Owner().SetActive(false);
}

void DropItem::PickUp() {
  Kestrune::GameScene* level = Level();
  Kestrune::Player* player = level ? level->GetPlayer() : nullptr;
  DropItemManager* manager = DropItemManager::Instance();
  switch (Type) {
    case DropItemType::GOLD:
    case DropItemType::DNA:
      if (manager) manager->AddDropItem(Type);
      break;
    case DropItemType::BLOOD:
      if (player) player->AddHp(5);
      break;
    case DropItemType::BULLET:
      if (player) player->AddBullet();
      break;
    // A debris needs nothing here, as the HUD collects it in ShowPickup below.
    default: break;
  }
  if (manager) manager->PlayPickUpClip();
  if (level && level->GameUI()) level->GameUI()->ShowPickup(static_cast<int>(Type), 1);
}

void DropItem::OnTriggerEnter(Collider& other) {
  // CanPick is not asked: touching a drop that would collect itself takes it early.
  if (!isActive || other.Owner().Layer() != kPlayerPickupLayer) return;
  PickUp();
  // Keeps a further contact from paying the same drop twice.
  isActive = false;
  Owner().SetActive(false);
}

void CollectItem::Reflect(Schema<CollectItem>& schema) {
  schema.Field("type", &CollectItem::type).Field("num", &CollectItem::num);
}

void CollectItem::OnTriggerEnter(Collider& other) {
  if (other.Owner().Layer() != DropItem::kPlayerPickupLayer) return;
  Kestrune::GameScene* level = Level();
  Kestrune::Player* player = level ? level->GetPlayer() : nullptr;
  switch (type) {
    // Gold goes straight to the item data, not through DropItemManager as in DropItem. The cast
    // cuts any fraction of num.
    case DropItemType::GOLD: ItemDataManager::CollectItem(kGoldItem, static_cast<int>(num)); break;
    case DropItemType::BLOOD:
      if (player) player->AddHp(num);
      break;
    case DropItemType::BULLET:
      if (player) player->AddBullet(num);
      break;
    case DropItemType::GRENADE:
      if (level && level->GameUI()) level->GameUI()->AddGrenade(kGrenadeProp, static_cast<int>(num));
      break;
    default: break;
  }
  Owner().SetActive(false);
}

void TreasureBox::Reflect(Schema<TreasureBox>& schema) {
  schema.Field("collider", &TreasureBox::collider).Field("animator", &TreasureBox::animator);
}

void TreasureBox::OnTriggerEnter(Collider& other) {
  if (opened || other.Owner().Layer() != kPlayerLayer) return;
  Kestrune::GameScene* level = Level();
  if (level && level->GameUI()) level->GameUI()->DoShowTreasureBoxBtn(this);
}

void TreasureBox::OnTriggerExit(Collider& other) {
  // An opened chest is not left out here, so the button also goes away after opening.
  if (other.Owner().Layer() != kPlayerLayer) return;
  Kestrune::GameScene* level = Level();
  if (level && level->GameUI()) level->GameUI()->DoShowTreasureBoxBtn(nullptr);
}

void TreasureBox::DoOpen() {
  if (opened) return;
  // Set before the drops are asked for, so a second press of the button yields nothing.
  opened = true;
  if (collider) collider->SetEnabled(false);
  if (DropItemManager* manager = DropItemManager::Instance()) manager->ShowTreasureChestsDrop(Position());
  if (animator) animator->Play("OPEN");
}

void ItemScript::Reflect(Schema<ItemScript>& schema) {
  schema.Field("itemType", &ItemScript::itemType)
      .Field("moveUp", &ItemScript::moveUp)
      .Field("rotationSpeed", &ItemScript::rotationSpeed)
      .Field("enableUpandDown", &ItemScript::enableUpandDown)
      .Field("moveSpeed", &ItemScript::moveSpeed)
      .Field("HighPos", &ItemScript::HighPos)
      .Field("LowPos", &ItemScript::LowPos);
}

void ItemScript::OnFirstFrame() {
  constexpr int kFloorLayer = 15;
  // The ray starts one unit above the object, so that a pivot level with the floor or slightly
  // below it still finds the floor. Without a hit, floorY keeps its initial value.
  Physics::CastFilter floors{LayerMask::Of(kFloorLayer), Physics::Triggers::Ignore};
  if (auto hit = Physics::Raycast(Ray{Position() + Vec3{0, 1, 0}, Vec3{0, -1, 0}}, 100, floors))
    floorY = hit->point.y;
}

void ItemScript::OnFrame() {
  constexpr float kTick = 0.03f;
  deltaTime += Time::Delta();
  // Moves in steps of at least 0.03 s but uses all the time gathered, so speed does not depend on
  // the frame rate. At 60 frames a second, every second frame moves the object by about 0.033 s
  // worth.
  if (deltaTime < kTick) return;
  Owner().Rotate(rotationSpeed * deltaTime);
  if (enableUpandDown) {
    Vec3 at = Position();
    // HighPos and LowPos are heights above the floor, not world heights.
    float goal = floorY + (moveUp ? HighPos : LowPos);
    float step = moveSpeed * deltaTime;
    // A goal within one step is met exactly before turning round, so the object neither overshoots
    // nor drifts.
    if (std::abs(goal - at.y) <= step) {
      at.y = goal;
      moveUp = !moveUp;
    } else {
      at.y += goal > at.y ? step : -step;
    }
    Owner().SetPosition(at);
  }
  deltaTime = 0;
}

void ItemScript::OnTriggerEnter(Collider& other) {
  if (other.Owner().Layer() != kPlayerLayer) return;
  Owner().Destroy();
}

REGISTER_COMPONENT(ItemScript);
REGISTER_COMPONENT(DropItem);
REGISTER_COMPONENT(CollectItem);
REGISTER_COMPONENT(TreasureBox);
