#pragma once

#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace Kestrune::Testing {

// Where a level's picture is taken from: the player stands there facing along the bearing.
struct View {
  std::string name;
  Vec3 at;
  float bearing;
};

// One row of the checkpoint table as a chapter plays it, with the scene that the table must name for it
// and the places its pictures are taken from.
struct ChapterLevel {
  int id;
  std::string scene;
  std::vector<View> views;
};

void PrintTo(const ChapterLevel& level, std::ostream* out);
std::string LevelTestName(const testing::TestParamInfo<ChapterLevel>& info);

// Loads a level from the shipped content and follows its missions to the end, as far as content can be
// checked: every goal must be on the navigation mesh and reachable from where the player stands, every
// spawned zombie must be able to reach the player, and each mission's closing plot must start the next one.
// The zombies are struck down where they stand and the player is moved onto each goal, so that what is
// checked is the level's wiring and ground, not anyone's aim.
class LevelWalkthroughTest : public BattleTest, public testing::WithParamInterface<ChapterLevel> {
 protected:
  // The levels meet the shipped zombies, not the battle tests' stand-in.
  LevelWalkthroughTest();

  // Opens the level of the parameter and checks its spawn point and its conversations.
  GameScene& PlayLevel();
  // Plays the opened level's missions through to its win; the missions' ids in the order played.
  std::vector<int> PlayThrough(GameScene& level);
  // Draws the parameter's views, kept when KESTRUNE_KEEP_SCREENSHOTS names a folder.
  void Pictures(GameScene& level, const std::string& prefix);

  static bool Reachable(Vec3 from, Vec3 to);
  // Strikes down every zombie in the level, after checking that it could have walked to the player.
  int StrikeDown(GameScene& level);
  // Moves the player to a goal, after checking that it can be walked to from where the player is.
  void WalkTo(GameScene& level, Vec3 goal, const std::string& what);
  // Plays the current mission through; false when it never hands over.
  bool FinishMission(GameScene& level, Mission& mission);
  void Picture(GameScene& level, const std::string& name, Vec3 at, float bearing);

  std::set<std::string> checkedEnemies;
  bool escortChecked = false;
};

}  // namespace Kestrune::Testing
