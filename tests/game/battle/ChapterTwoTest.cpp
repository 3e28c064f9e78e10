/*
 * Plays each subway level twice, once to fight through its missions and once to take pictures of
 * it. Both tests are parameterised over kSubwayLevels, and the level under test comes from
 * GetParam. The first runs PlayThrough and then judges the list of missions it returns together
 * with the enemies the fixture noted on the way. The second looks up the level's viewpoints by id
 * and hands them to Pictures. A new level needs a row in kSubwayLevels and an entry in the views
 * map, and one in the promised map only if it has an enemy of its own to show.
 */
#include <map>

#include "CampaignLevel.h"

namespace Kestrune {
namespace {

using Testing::CampaignLevel;
using Testing::View;

// The subway's levels as the chapter plays them, each with the scene that the checkpoint table names.
const CampaignLevel kSubwayLevels[] = {
    {11, "Demo_DiTie_Scene_01_06"}, {12, "Demo_DiTie_Scene_02_03"}, {13, "Demo_DiTie_Scene_02_03"},
    {14, "Demo_DiTie_Scene_04"},    {15, "Demo_DiTie_Scene_05"},    {16, "Demo_DiTie_Scene_01_06"},
    {18, "Demo_DiTie_Scene_07_10"}, {19, "Demo_DiTie_Scene_07_10"}, {20, "Demo_DiTie_Scene_07_10"},
    {32, "Demo_DiTie_Scene_07_10"}, {37, "Demo_DiTie_Scene_04"},    {42, "Demo_DiTie_Scene_02_03"},
    {43, "Demo_DiTie_Scene_05"},    {44, "Demo_DiTie_Scene_01_06"},
};

// Adds nothing to the shared fixture, but its own type gives these tests a suite name and an
// instantiation apart from other chapters that use the same base.
class ChapterTwoTest : public Testing::CampaignLevelTest {};

TEST_P(ChapterTwoTest, EveryMissionHasAReachableGoalAndHandsOverToTheNext) {
  GameScene& level = PlayLevel(GetParam());
  // Must run before the checks below, which read what was met during the play.
  const std::vector<int> played = PlayThrough(level);
  // A sniping level may consist of a single mission, while the others need at least two.
  EXPECT_GE(played.size(), level.IsSnipeMode() ? 1u : 2u) << "a level is more than one errand";
  EXPECT_GE(checkedEnemies.size(), 6u) << "a level has a fight in it";
  // Each level meets the enemy it is built around: the boss level its bloated king, and the elites a few at
  // a time, the spitter first, from the footbridge, then the bomber and the butcher.
  const std::map<int, EnemyType> promised = {
      {14, EnemyType::E_SPITTER},  {15, EnemyType::E_SPITTER}, {16, EnemyType::E_BOMBER},
      {18, EnemyType::E_BOMBER},   {19, EnemyType::E_BUTCHER}, {20, EnemyType::E_BUTCHER},
      {32, EnemyType::E_BOSS_FAT}, {42, EnemyType::E_BOMBER},  {44, EnemyType::E_BUTCHER}};
  // Levels without an entry, namely 11, 12, 13, 37 and 43, skip this check. The rest must have met
  // the listed kind at least once.
  if (const auto kind = promised.find(GetParam().id); kind != promised.end()) {
    EXPECT_TRUE(metKinds.contains(kind->second)) << "the checkpoint's own enemy is met";
  }
}

// Where each level's pictures are taken from: its start, its middle and its goal.
TEST_P(ChapterTwoTest, TheLevelIsLitAndFurnishedFromStartToEnd) {
  const CampaignLevel wanted = GetParam();
  GameScene& level = PlayLevel(wanted);
  // Keyed by level id and not by scene, since several levels share a scene but are seen from
  // different places: 12, 13 and 42 all play in Demo_DiTie_Scene_02_03.
  const std::map<int, std::vector<View>> views = {
      {11,
       {{"street-stairs", {2.1f, 3, -8}, 0},
        {"concourse", {-2.5f, 0, 1.5f}, 40},
        {"gates", {4, 0, 10.5f}, 200},
        {"platform", {0, -4, 24.5f}, 10},
        {"platform-end", {2, -4, 54}, 190}}},
      {12,
       {{"hall-entry", {12, 0, 1.6f}, 0},
        {"hall-kiosks", {20, 0, 6}, -60},
        {"staff-door", {12, 0, 14}, 180}}},
      {13,
       {{"hall-east", {19.5f, 0, 1.6f}, -20},
        {"balcony", {19, 3.5f, 15}, -90},
        {"junction-box", {3, 0, 9}, 100}}},
      {14,
       {{"post", {-2.4f, 6, 5.3f}, 0},
        {"platform", {-2.4f, 0, 30}, 0},
        {"footbridge", {-0.8f, 0, 25}, 180},
        {"tunnels", {-2.4f, 0, 44}, 0}}},
      {15,
       {{"platform-north", {-3, 0, 45.5f}, 180},
        {"control-room", {-7.5f, 0, 9}, -90},
        {"platform-south", {-3, 0, 6}, 0},
        {"cab", {-1.5f, 0, 40}, 20},
        {"carriage", {60, 0, 3}, 0, "Running"}}},
      {16,
       {{"platform-north", {1.2f, -4, 49}, 0},
        {"flooded-passage", {-0.2f, -4, 60}, 0},
        {"pump-room", {2.3f, -4, 74.5f}, -50},
        {"pump-controls", {-1, -4, 80}, 160}}},
      {18, {{"yard", {10, 0, 13}, -120}, {"signal-box", {5.3f, 3, 7}, 90}, {"yard-south", {20, 0, 3}, 0}}},
      {19, {{"box-stairs", {5.3f, 0, 15}, 60}, {"gate-post", {19, 0, 14}, -20}, {"gate", {14, 0, 12}, 0}}},
      {20, {{"shed", {10, 0, 26}, 0}, {"train-side", {17, 0, 30}, 180}, {"cab", {16, 0, 44}, 0}}},
      {32, {{"yard", {14, 0, 4}, 0}, {"shed", {10, 0, 26}, 0}, {"nest", {22, 0, 40}, 40}}},
      {37, {{"post", {-2.4f, 6, 5.3f}, 15}, {"platform-south", {-2.4f, 0, 12}, 0}}},
      {42,
       {{"west-passage", {4.5f, 0, 1.6f}, 20},
        {"kiosk-supplies", {11, 0, 8}, 40},
        {"balcony-supplies", {12, 3.5f, 15.8f}, 90}}},
      {43,
       {{"control-room", {-9.5f, 0, 9}, 90},
        {"passage", {-4.2f, 0, 50}, 0},
        {"signal-post", {-4.5f, 0, 71}, 20}}},
      {44,
       {{"platform-north", {1.2f, -4, 51}, 0},
        {"maintenance-bay", {-1, -4, 76}, 40},
        {"street-stairs", {2.1f, 0, 4}, 180}}},
  };
  // A level added to kSubwayLevels without viewpoints fails at the check below instead of passing
  // with no picture taken.
  const auto found = views.find(wanted.id);
  ASSERT_NE(found, views.end());
  // The id in the prefix keeps levels of the same scene apart, as in subway-12 and subway-13.
  Pictures(level, fmt::format("subway-{}", wanted.id), found->second);
}

// Fourteen levels and two tests give 28 cases. LevelName supplies the suffix of each case, which
// GoogleTest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Subway, ChapterTwoTest, testing::ValuesIn(kSubwayLevels), Testing::LevelName);

}  // namespace
}  // namespace Kestrune
