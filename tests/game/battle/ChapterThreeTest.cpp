#include <map>

#include "CampaignLevel.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {
namespace {

using Testing::CampaignLevel;
using Testing::View;

// The city's levels, the race aside, each with the scene that the checkpoint table names.
const CampaignLevel kCityLevels[] = {
    {21, "City_Scene_01"},
    {22, "City_Scene_02"},
    {24, "City_Scene_02"},
};

class ChapterThreeTest : public Testing::CampaignLevelTest {};

TEST_P(ChapterThreeTest, EveryMissionHasAReachableGoalAndHandsOverToTheNext) {
  GameScene& level = PlayLevel(GetParam());
  const std::vector<int> played = PlayThrough(level);
  EXPECT_GE(played.size(), level.IsSnipeMode() ? 1u : 2u) << "a level is more than one errand";
  EXPECT_GE(checkedEnemies.size(), 6u) << "a level has a fight in it";
}

// Where each level's pictures are taken from: its start, its middle and its goal.
TEST_P(ChapterThreeTest, TheLevelIsLitAndFurnishedFromStartToEnd) {
  const CampaignLevel wanted = GetParam();
  GameScene& level = PlayLevel(wanted);
  const std::map<int, std::vector<View>> views = {
      {21, {{"station", {4.5f, 0, -3}, 0}, {"crossing", {4.5f, 0, 24}, 60}, {"barricade", {4.6f, 0, 54}, 0}}},
      {22, {{"avenue-south", {4, 0, 3}, 10}, {"sandbags", {7, 0, 47}, 0}, {"avenue-north", {7, 0, 70}, 0}}},
      {24, {{"park-gate", {11.5f, 0, 21}, 30}, {"park", {30, 0, 38}, 30}, {"van", {8, 0, 12}, 160}}},
  };
  const auto found = views.find(wanted.id);
  ASSERT_NE(found, views.end());
  Pictures(level, fmt::format("city-{}", wanted.id), found->second);
}

INSTANTIATE_TEST_SUITE_P(City, ChapterThreeTest, testing::ValuesIn(kCityLevels), Testing::LevelName);

}  // namespace
}  // namespace Kestrune
