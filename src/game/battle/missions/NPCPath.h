#pragma once

#include <vector>

#include "game/Prelude.h"
#include "game/enemies/EnemyParts.h"

namespace Kestrune {

// A mission character's state; the same number drives its animator's "ActionID".
enum class NPCSTATE {
  NONE = -1,
  IDLE = 0,
  DEPEND = 1,
  JUMP = 2,
  WALK = 3,
  RUN = 4,
  HURT = 5,
  ATTACK = 6,
  CLIMB = 7,
  STEPOUT = 8,
  OPERATE = 9,
  HELP = 10,
  GETUP = 11,
  DEAD = 12,
  START_AIM = 13,
  START_SHOOT = 14,
  START_OPERATE = 15,
};

// A trigger that fires its action once, on the first touch, and then switches its collider off.
class NPCTrigger : public Component {
 public:
  static void Reflect(Schema<NPCTrigger>& schema);
  void SetOnTriggerEnter(Action action) { onTriggerEnter = std::move(action); }

 private:
  void OnTriggerEnter(Collider& other) override;
  Action onTriggerEnter;
};

// One link of a character's path.
struct NPCPathPoint {
  static void Reflect(Schema<NPCPathPoint>& schema);

  Ref<Object> trans;
  NPCSTATE arriveState = NPCSTATE::NONE;
  int arrivePlot = -1;
  NPCSTATE moveAction = NPCSTATE::NONE;
  int leavePlot = -1;
  // Touched by the player, it sends the character on from this point.
  Ref<NPCTrigger> activeCollider;
  bool autoActive = false;
  bool submitMission = false;
};

}  // namespace Kestrune
