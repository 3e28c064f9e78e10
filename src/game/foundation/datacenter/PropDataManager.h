#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// Locked, ready to produce, producing, produced and waiting to be collected. A collected run returns the prop
// to 待制作.
enum class PropState { 未解锁 = 0, 待制作 = 1, 制作中 = 2, 待领取 = 3 };

enum class PropType {
  NONE = 0,
  MEDKIT = 1,
  ADRENALINE = 2,
  LANDMINE = 3,
  GRENADE = 4,
  TURRET = 5,
  SNEER_BOMB = 6,
  EXPLOSION_BULLET = 7,
};

// A usable prop. The inherited `Count` is the stock owned, `Prefab` its template under "GameProp/".
struct PropData : ItemData {
  static void Reflect(Schema<PropData>& schema);

  PropType Type = PropType::NONE;
  // The sprite shown in a level.
  std::string IconInGame;
  int DebrisID = 0;
  int RequiredDebris = 0;
  // Props added by one production run, its gold price and seconds.
  int FabricateNumber = 0;
  int FabricatePrice = 0;
  int FabricateTime = 0;
  // Production is offered only while the stock is below this.
  int LimitCount = 0;
  // How many a level takes along.
  int MaxCarryCount = 0;
  // What the prop does in a level.
  int Value = 0;
  float Range = 0;
  float Delay = 0;
  float Duration = 0;
  float Rate = 0;
  bool isNew = false;
  PropState State = PropState::未解锁;
};

struct PropSaveData {
  static void Reflect(Schema<PropSaveData>& schema);

  int ID = 0;
  bool isNew = false;
  PropState State = PropState::未解锁;
  int Count = 0;
};

// The props and their stock, saved under "PropDatas".
class PropDataManager {
 public:
  static const std::vector<std::unique_ptr<PropData>>& Props();

  static PropData* GetPropData(int id);
  static void Unlock(PropData* prop);
  static void Unlock(int id);
  static void StartFabricate(int id);
  static void FinishFabricate(int id);
  static void RemoveNewTag(int id);
  // Adds to the stock: the end of a production run, or a reward.
  static void CollectProp(int id, int num);
  // One used in a level; nothing at an empty stock.
  static void UseProp(int id);
  static void GetSameStateProp(std::vector<PropData*>& list, PropState state);
};

}  // namespace DataCenter
