#pragma once

#include <vector>

#include "game/battle/props/GameProp.h"
#include "game/foundation/Singleton.h"

// The run's pool of usable props. A use takes an idle prop of that id or makes one from its template.
class GamePropManager : public Singleton<GamePropManager> {
 public:
  static void Reflect(Schema<GamePropManager>& schema);

  Kestrune::GameProp* UseProp(int id, Vec3 position, Vec3 dir);
  Kestrune::GameProp* GetIdleProp(int id) const;
  // Hides every prop, as when the level is left.
  void Recycle();

  std::vector<Ref<Kestrune::GameProp>> PropPool;

 private:
  void OnFrame() override;
};
