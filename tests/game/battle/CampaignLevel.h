#pragma once

#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"

namespace Kestrune::Testing {

// A row of the checkpoint table and the scene that it should open.
struct CampaignLevel {
  int id;
  const char* scene;
};

void PrintTo(const CampaignLevel& level, std::ostream* out);
std::string LevelName(const testing::TestParamInfo<CampaignLevel>& info);

// Where a level's picture is taken from.
struct View {
  const char* name;
  Vec3 at;
  float bearing;
  // A part that the level's plots would have switched on by then, if any.
  const char* shown = nullptr;
};

// How a level went for a player left to it.
struct Outcome {
  bool won = false;
  bool died = false;
  float seconds = 0;
  float hpLeft = 0;
  float maxHp = 0;
  int kills = 0;
  int medkits = 0;
};

// The guns a player goes in with: the survivor's own pistol, or what the first two chapters' pay buys.
enum class Loadout { Starting, Upgraded };

// Loads a level of the campaign from the shipped content and follows its missions to the end, as far as
// content can be checked: every goal must be on the navigation mesh and reachable from where the player
// stands, every spawned zombie must be able to reach the player, every conversation must have its lines in
// both languages, and each mission's closing plot must start the next one. The zombies are struck down
// where they stand and the player is moved onto each goal, so that what is checked is the level's wiring
// and ground, not anyone's aim.
class CampaignLevelTest : public BattleTest, public testing::WithParamInterface<CampaignLevel> {
 protected:
  GameScene& PlayLevel(const CampaignLevel& wanted);
  // Plays the level from its spawn point to its win; the missions played, in order.
  std::vector<int> PlayThrough(GameScene& level);
  // Plays the level's missions on from where it stands, up to the start of mission `stopAt` (to the end
  // with -1); all the missions played so far, in order.
  std::vector<int> PlayMissions(GameScene& level, int stopAt = -1);
  // Draws each view as the level's camera sees it, kept when pictures are asked for.
  void Pictures(GameScene& level, const std::string& prefix, const std::vector<View>& views);

  // Along the mesh, by the dead's ledges and gaps too unless on foot.
  static bool Reachable(Vec3 from, Vec3 to, bool onFoot = false);

  // Arms the save before the level loads. The upgraded loadout is the rifle that the gold of chapters 1
  // and 2 buys and upgrades, the pistol beside it; its part's level is returned (1 for the pistol alone).
  static int Equip(Loadout loadout);
  // A player who never touches the screen and has the gun fire only when its button is pressed.
  Outcome StandIdle(GameScene& level, float seconds);
  // A survivor who goes where each mission sends them and fights with the real gun: each zombie is turned
  // to at a person's pace, and the gun fires by itself when the reticle lies on it. A kill mission with
  // nothing in reach takes them up to the nearest zombie.
  Outcome FightThrough(GameScene& level, float seconds);

  // A boss reports its health in the log as it spawns; anything else logged still fails.
  void TearDown() override;

  std::set<std::string> checkedEnemies;
  std::set<EnemyType> metKinds;

 private:
  void CheckDialogues(GameScene& level);
  void CheckSpawnersArmed(GameScene& level);
  void CheckBeats(GameScene& level);
  int StrikeDown(GameScene& level);
  void WalkTo(GameScene& level, Vec3 goal, const std::string& what);
  bool FinishMission(GameScene& level, Mission& mission);
  void Picture(GameScene& level, const std::string& name, Vec3 at, float bearing);

  bool escortChecked = false;
  std::vector<int> playedMissions;
  bool missionsStuck = false;
};

}  // namespace Kestrune::Testing
