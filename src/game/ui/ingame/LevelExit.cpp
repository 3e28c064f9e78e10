#include "game/ui/ingame/LevelExit.h"

#include <algorithm>

#include "game/Prelude.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/GamePropManager.h"
#include "game/foundation/GameAudioManager.h"
#include "game/ui/ingame/InGameTypes.h"
#include "game/ui/ingame/TeachPage.h"

namespace Kestrune {

namespace {

// The drop and prop services gain their level records with the level's drops; until then there is nothing
// of theirs to clear or count.
template <class Manager>
void Recycle(Manager* manager) {
  if constexpr (requires { manager->Recycle(); }) {
    if (manager) manager->Recycle();
  }
}

template <class Manager>
int CountDebris(Manager* manager) {
  if constexpr (requires { manager->GetDropList(); }) {
    if (!manager) return 0;
    const auto& drops = manager->GetDropList();
    return static_cast<int>(std::count_if(drops.begin(), drops.end(), [](auto kind) {
      return static_cast<int>(kind) == static_cast<int>(PickUpKind::DEBRIS);
    }));
  } else {
    return 0;
  }
}

}  // namespace

void LeaveLevel() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->ClearAudio();
  TeachPage::CloseForLevelEnd();
  Time::SetScale(1);
  Recycle(DropItemManager::Instance());
  Recycle(GamePropManager::Instance());
}

int DebrisDropsCreated() { return CountDebris(DropItemManager::Instance()); }

}  // namespace Kestrune
