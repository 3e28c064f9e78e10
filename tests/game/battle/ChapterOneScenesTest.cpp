#include <algorithm>
#include <map>

#include "CampaignLevel.h"
#include "game/battle/missions/SceneMissions.h"

namespace Kestrune {
namespace {

using Testing::CampaignLevel;
using Testing::Outcome;
using Testing::View;

// The hospital's levels after the first scene, the main line's sniper post and the race aside, each with the
// scene that the checkpoint table names: the main line, then the boss, the gold run, the weapon trial, the
// chapter's three random missions and its side sniper post.
const CampaignLevel kHospitalLevels[] = {
    {3, "YiYuan_Scene_2"},  {4, "YiYuan_Scene_4"},  {6, "YiYuan_Scene_6"},  {8, "YiYuan_Scene_7"},
    {9, "YiYuan_Scene_4"},  {10, "YiYuan_Scene_7"}, {31, "YiYuan_Scene_7"}, {34, "YiYuan_Scene_6"},
    {35, "YiYuan_Scene_4"}, {39, "YiYuan_Scene_2"}, {40, "YiYuan_Scene_6"}, {41, "YiYuan_Scene_4"},
    {36, "YiYuan_Scene_5"},
};

// Long enough for a level's title and its opening lines of radio.
constexpr float kFairStartSeconds = 8;

class ChapterOneScenesTest : public Testing::CampaignLevelTest {};

TEST_P(ChapterOneScenesTest, EveryMissionHasAReachableGoalAndHandsOverToTheNext) {
  GameScene& level = PlayLevel(GetParam());
  const std::vector<int> played = PlayThrough(level);
  EXPECT_GE(played.size(), level.IsSnipeMode() ? 1u : 2u) << "a level is more than one errand";
  EXPECT_GE(checkedEnemies.size(), 6u) << "a level has a fight in it";
  // The boss level is fought against the chapter's own boss.
  if (GetParam().id == 31) {
    EXPECT_TRUE(metKinds.contains(EnemyType::E_BOSS_BUTCHER));
  }
}

// A player who has just come in and stands still while the radio talks is not set upon: no zombie is
// woken, or sent, onto the spot where a level begins.
TEST_P(ChapterOneScenesTest, NoZombieReachesAPlayerStandingWhereTheLevelBegins) {
  GameScene& level = PlayLevel(GetParam());
  const Outcome outcome = StandIdle(level, kFairStartSeconds);
  EXPECT_FALSE(outcome.died);
  EXPECT_EQ(outcome.hpLeft, outcome.maxHp);
}

// The timed level is lost when its clock runs out with the valves still open, however well the player
// fights meanwhile.
TEST_F(ChapterOneScenesTest, TheValvesLevelIsLostWhenItsClockRunsOut) {
  GameScene& level = PlayLevel({40, "YiYuan_Scene_6"});
  SceneMissions& missions = *level.sceneMissions();
  ASSERT_TRUE(StepUntil([&] { return missions.CurMission() != nullptr; }, 8));
  Mission& valves = *missions.CurMission();
  EXPECT_TRUE(valves.isTimeLimited);
  EXPECT_TRUE(StepUntil(
      [&] {
        StrikeDownEnemies(level);
        return level.GetPlayingState() != PlayingState::GamePlaying;
      },
      valves.limitTime + 5));
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GameLose);
  EXPECT_EQ(valves.countDown, 0);
  EXPECT_EQ(valves.curAmount, 0);
  EXPECT_GT(level.GetPlayer()->Hp(), 0);
  EXPECT_NE(std::find(hud.calls.begin(), hud.calls.end(), "failed"), hud.calls.end());
}

// Where each level's pictures are taken from: its start, its middle and its goal.
TEST_P(ChapterOneScenesTest, TheLevelIsLitAndFurnishedFromStartToEnd) {
  const CampaignLevel wanted = GetParam();
  GameScene& level = PlayLevel(wanted);
  const std::map<int, std::vector<View>> views = {
      {3,
       {{"stairwell-door", {2.6f, 0, 3.4f}, 10},
        {"hatch", {10.1f, 0, 11}, -20},
        {"gallery", {12.6f, 1.6f, 12}, 0}}},
      {4, {{"wing", {6, 0, 4}, 0}, {"station", {6, 0, 12}, 20}, {"shutter", {6, 0, 16}, 180}}},
      {6,
       {{"corridor", {4.2f, 0, 2}, 90},
        {"boiler-room", {8.2f, 0, 5.4f}, -20},
        {"generator", {15, 0, 14.6f}, 30}}},
      {8,
       {{"front-doors", {12, 0, 3.4f}, 0},
        {"mezzanine-gun", {12, 3.2f, 25.8f}, 180},
        {"supplies", {12, 0, 5}, 180, "Level8"}}},
      {9,
       {{"dark-wing", {6, 0, 4}, 0}, {"morgue", {6, -2.4f, 30.4f}, 0}, {"dock", {7.6f, -1.2f, 42.2f}, 30}}},
      {10,
       {{"lifts", {11, 3.2f, 26.4f}, 180},
        {"desk", {15.5f, 0, 13}, -90},
        {"front-doors", {12, 0, 4.6f}, 180}}},
      {31,
       {{"shutter", {12, 0, 3}, 0},
        {"surgery-door", {6, 0, 12}, -80},
        {"lobby-from-lifts", {12, 3.2f, 26}, 180}}},
      {34,
       {{"corridor", {4.2f, 0, 2}, 90}, {"safe", {16.5f, 0, 6}, 90}, {"boiler-room", {8.2f, 0, 5.4f}, -20}}},
      {36,
       {{"post", {0, 13.6f, 0.55f}, 0},
        {"east-wing-doors", {0, 13.6f, 0.55f}, -20},
        {"drive", {0, 13.6f, 0.55f}, 40}}},
      {35, {{"wing", {6, 0, 4}, 0}, {"station", {6, 0, 12}, 20}, {"north-rooms", {6, 0, 18}, 180}}},
      {39,
       {{"waiting-area", {2.6f, 0, 3.4f}, 30},
        {"dispensary", {9.5f, 0, 11}, -60},
        {"gallery", {12.6f, 1.6f, 12}, 0}}},
      {40,
       {{"corridor", {4.2f, 0, 2}, 90},
        {"boilers", {8.2f, 0, 5.4f}, -20},
        {"generator", {15, 0, 14.6f}, 30}}},
      {41,
       {{"wing-door", {6, 0, 4}, 0}, {"morgue", {6, -2.4f, 30.4f}, 0}, {"dock", {7.6f, -1.2f, 42.2f}, -120}}},
  };
  const auto found = views.find(wanted.id);
  ASSERT_NE(found, views.end());
  Pictures(level, fmt::format("hospital-{}", wanted.id), found->second);
}

INSTANTIATE_TEST_SUITE_P(Hospital, ChapterOneScenesTest, testing::ValuesIn(kHospitalLevels),
                         Testing::LevelName);

}  // namespace
}  // namespace Kestrune
