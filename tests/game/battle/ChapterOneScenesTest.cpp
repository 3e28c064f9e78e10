#include "LevelWalkthrough.h"

namespace Kestrune {
namespace {

using Testing::ChapterLevel;

// The hospital's levels after the first scene, each with the scene that the checkpoint table names, and
// where each level's pictures are taken from: its start, its middle and its goal.
const ChapterLevel kHospitalLevels[] = {
    {3,
     "YiYuan_Scene_2",
     {{"stairwell-door", {2.6f, 0, 3.4f}, 10},
      {"hatch", {10.1f, 0, 11}, -20},
      {"gallery", {12.6f, 1.6f, 12}, 0}}},
    {4,
     "YiYuan_Scene_4",
     {{"wing", {6, 0, 4}, 0}, {"station", {6, 0, 12}, 20}, {"shutter", {6, 0, 16}, 180}}},
    {6,
     "YiYuan_Scene_6",
     {{"corridor", {4.2f, 0, 2}, 90},
      {"boiler-room", {8.2f, 0, 5.4f}, -20},
      {"generator", {15, 0, 14.6f}, 30}}},
    {9,
     "YiYuan_Scene_4",
     {{"dark-wing", {6, 0, 4}, 0}, {"morgue", {6, -2.4f, 30.4f}, 0}, {"dock", {7.6f, -1.2f, 42.2f}, 30}}},
    {10,
     "YiYuan_Scene_7",
     {{"lifts", {11, 3.2f, 26.4f}, 180}, {"desk", {15.5f, 0, 13}, -90}, {"front-doors", {12, 0, 4.6f}, 180}}},
};

using ChapterOneScenesTest = Testing::LevelWalkthroughTest;

TEST_P(ChapterOneScenesTest, EveryMissionHasAReachableGoalAndHandsOverToTheNext) {
  GameScene& level = PlayLevel();
  PlayThrough(level);
}

TEST_P(ChapterOneScenesTest, TheLevelIsLitAndFurnishedFromStartToEnd) {
  GameScene& level = PlayLevel();
  Pictures(level, "hospital");
}

INSTANTIATE_TEST_SUITE_P(Hospital, ChapterOneScenesTest, testing::ValuesIn(kHospitalLevels),
                         Testing::LevelTestName);

}  // namespace
}  // namespace Kestrune
