#include "LevelWalkthrough.h"

namespace Kestrune {
namespace {

using Testing::ChapterLevel;

// The subway's levels as the chapter plays them, each with the scene that the checkpoint table names, and
// where each level's pictures are taken from: its start, its middle and its goal.
const ChapterLevel kSubwayLevels[] = {
    {11,
     "Demo_DiTie_Scene_01_06",
     {{"street-stairs", {2.1f, 3, -8}, 0},
      {"concourse", {-2.5f, 0, 1.5f}, 40},
      {"gates", {4, 0, 10.5f}, 200},
      {"platform", {0, -4, 24.5f}, 10},
      {"platform-end", {2, -4, 54}, 190}}},
    {12,
     "Demo_DiTie_Scene_02_03",
     {{"hall-entry", {12, 0, 1.6f}, 0}, {"hall-kiosks", {20, 0, 6}, -60}, {"staff-door", {12, 0, 14}, 180}}},
    {13,
     "Demo_DiTie_Scene_02_03",
     {{"hall-east", {19.5f, 0, 1.6f}, -20},
      {"balcony", {19, 3.5f, 15}, -90},
      {"junction-box", {3, 0, 9}, 100}}},
    {16,
     "Demo_DiTie_Scene_01_06",
     {{"platform-north", {1.2f, -4, 49}, 0},
      {"flooded-passage", {-0.2f, -4, 60}, 0},
      {"pump-room", {2.3f, -4, 74.5f}, -50},
      {"pump-controls", {-1, -4, 80}, 160}}},
    {18,
     "Demo_DiTie_Scene_07_10",
     {{"yard", {10, 0, 13}, -120}, {"signal-box", {5.3f, 3, 7}, 90}, {"yard-south", {20, 0, 3}, 0}}},
    {19,
     "Demo_DiTie_Scene_07_10",
     {{"box-stairs", {5.3f, 0, 15}, 60}, {"gate-post", {19, 0, 14}, -20}, {"gate", {14, 0, 12}, 0}}},
    {20,
     "Demo_DiTie_Scene_07_10",
     {{"shed", {10, 0, 26}, 0}, {"train-side", {17, 0, 30}, 180}, {"cab", {16, 0, 44}, 0}}},
};

using ChapterTwoTest = Testing::LevelWalkthroughTest;

TEST_P(ChapterTwoTest, EveryMissionHasAReachableGoalAndHandsOverToTheNext) {
  GameScene& level = PlayLevel();
  PlayThrough(level);
}

TEST_P(ChapterTwoTest, TheLevelIsLitAndFurnishedFromStartToEnd) {
  GameScene& level = PlayLevel();
  Pictures(level, "subway");
}

INSTANTIATE_TEST_SUITE_P(Subway, ChapterTwoTest, testing::ValuesIn(kSubwayLevels), Testing::LevelTestName);

}  // namespace
}  // namespace Kestrune
