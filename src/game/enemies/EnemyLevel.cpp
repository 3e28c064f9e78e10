/*
 * Holds the current level as a pointer in run state, null until set and not owned here.
 */
#include "game/enemies/EnemyLevel.h"

namespace Kestrune {

namespace {
struct CurrentEnemyLevel {
  EnemyLevel* level = nullptr;
};
}  // namespace

EnemyLevel* EnemyLevel::Current() { return RunState<CurrentEnemyLevel>().level; }
void EnemyLevel::SetCurrent(EnemyLevel* level) { RunState<CurrentEnemyLevel>().level = level; }

}  // namespace Kestrune
