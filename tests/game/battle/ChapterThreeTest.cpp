#include <algorithm>
#include <map>

#include "CampaignLevel.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {
namespace {

using Testing::CampaignLevel;
using Testing::View;

// The city's levels, the race aside, each with the scene that the checkpoint table names: the main line,
// then the last boss, the chapter's two random missions and its side sniper post.
const CampaignLevel kCityLevels[] = {
    {21, "City_Scene_01"}, {22, "City_Scene_02"}, {23, "City_Scene_03"}, {24, "City_Scene_02"},
    {26, "City_Scene_04"}, {27, "City_Scene_05"}, {28, "City_Scene_03"}, {29, "City_Scene_04"},
    {30, "City_Scene_05"}, {33, "City_Scene_05"}, {45, "City_Scene_02"}, {46, "City_Scene_04"},
    {38, "City_Scene_03"},
};

class ChapterThreeTest : public Testing::CampaignLevelTest {};

TEST_P(ChapterThreeTest, EveryMissionHasAReachableGoalAndHandsOverToTheNext) {
  GameScene& level = PlayLevel(GetParam());
  const std::vector<int> played = PlayThrough(level);
  EXPECT_GE(played.size(), level.IsSnipeMode() ? 1u : 2u) << "a level is more than one errand";
  EXPECT_GE(checkedEnemies.size(), 6u) << "a level has a fight in it";
  // The last boss level meets the brute, and each special level plays as its kind asks: the repairs are
  // stands at the cabinets, and the defence is fought from the gun.
  const std::map<int, EnemyType> promised = {{33, EnemyType::E_DESPOT}, {46, EnemyType::E_BUTCHER}};
  if (const auto kind = promised.find(GetParam().id); kind != promised.end()) {
    EXPECT_TRUE(metKinds.contains(kind->second)) << "the checkpoint's own enemy is met";
  }
  const DataCenter::CheckpointType type =
      DataCenter::CheckpointDataManager::GetCheckpointData(GetParam().id)->Type;
  if (type == DataCenter::CheckpointType::REPAIR) {
    EXPECT_TRUE(std::ranges::any_of(level.sceneMissions()->missions, [&](const Mission& mission) {
      return std::ranges::find(played, mission.mID) != played.end() &&
             mission.mType == EMission::HOLD_IN_POSITION && mission.missionItems.size() >= 2u &&
             std::ranges::all_of(mission.missionItems, &MissionItemInfo::forceStay);
    })) << "a repair is a round of stands at broken things";
  }
  if (type == DataCenter::CheckpointType::BATTERY) {
    EXPECT_EQ(level.PlayingMode(), GamePlayingMode::Cannon) << "a defence ends at the gun";
  }
}

// Where each level's pictures are taken from: its start, its middle and its goal.
TEST_P(ChapterThreeTest, TheLevelIsLitAndFurnishedFromStartToEnd) {
  const CampaignLevel wanted = GetParam();
  GameScene& level = PlayLevel(wanted);
  const std::map<int, std::vector<View>> views = {
      {21, {{"station", {4.5f, 0, -3}, 0}, {"crossing", {4.5f, 0, 24}, 60}, {"barricade", {4.6f, 0, 54}, 0}}},
      {22, {{"avenue-south", {4, 0, 3}, 10}, {"sandbags", {7, 0, 47}, 0}, {"avenue-north", {7, 0, 70}, 0}}},
      {24, {{"park-gate", {11.5f, 0, 21}, 30}, {"park", {30, 0, 38}, 30}, {"van", {8, 0, 12}, 160}}},
      {23,
       {{"post", {20, 13.6f, -0.7f}, 0},
        {"square-west", {20, 13.6f, -0.7f}, -45},
        {"square-east", {20, 13.6f, -0.7f}, 45}}},
      {38,
       {{"post", {20, 13.6f, -0.7f}, 10},
        {"clinic-door", {20, 13.6f, -0.7f}, 25},
        {"east-street", {20, 13.6f, -0.7f}, 50}}},
      {28, {{"west-street", {-10, 0, 6}, 90}, {"clinic", {27, 0, 34}, 0}, {"van", {-4, 0, 6}, -90}}},
      {26, {{"street-south", {6, 0, 6}, 0}, {"yard", {19, 0, 45}, 60}, {"repair-van", {6, 0, 82}, 0}}},
      {29, {{"yard", {20, 0, 46}, -60}, {"dark-stretch", {6, 0, 64}, 0}, {"north-end", {6, 0, 94}, 180}}},
      {27, {{"barricade", {7, 0, 10}, 0}, {"gun", {5.5f, 0, 21.5f}, 0}, {"side-street", {12, 0, 60}, 90}}},
      {30,
       {{"street", {7, 0, 30}, 0},
        {"steps", {7, 0, 72}, 0},
        {"helipad", {7, 4, 86}, 0},
        {"roof", {7, 4, 94}, 180}}},
      {33,
       {{"barricade", {7, 0, 8}, 0},
        {"crossing", {7, 0, 42}, 20},
        {"side-street", {12, 0, 58}, 80, "Inferno33"},
        {"hall", {7, 0, 66}, 0, "Helicopter"}}},
      {45,
       {{"van", {10.5f, 0, 10}, 0},
        {"first-cabinet", {13, 0, 18}, 60},
        {"west-cabinet", {2, 0, 44}, -90},
        {"lit-avenue", {7, 0, 30}, 0, "Floods45"}}},
      {46,
       {{"yard", {25.5f, 0, 45}, -75}, {"street-north", {8, 0, 50}, 0}, {"street-south", {8, 0, 50}, 180}}},
  };
  const auto found = views.find(wanted.id);
  ASSERT_NE(found, views.end());
  Pictures(level, fmt::format("city-{}", wanted.id), found->second);
}

// The special levels seen at their height and their end, as the missions bring them there: the cabinets and
// the lit avenue, the brute's pack and the helicopter down by the pad, the gun's view of the butcher's pack.
class ChapterThreeSpecialTest : public Testing::CampaignLevelTest {};

TEST_P(ChapterThreeSpecialTest, TheLevelLooksRightAtItsHeightAndItsEnd) {
  struct Moment {
    int mission;
    float seconds;
    std::vector<View> views;
  };
  const std::map<int, std::vector<Moment>> moments = {
      {33,
       {{333, 5, {{"brute", {9, 0, 44}, 30}}},
        {334, 5, {{"helicopter", {5, 4, 86}, 40}, {"pad-from-street", {7, 0, 62}, 0}}}}},
      {45,
       {{451, 0, {{"start", {10.5f, 0, 10}, 0}, {"cabinet", {13.6f, 0, 17}, 45}}},
        {452, 4, {{"lights-on", {9, 0, 50}, 20}}}}},
      {46,
       {{461, 0, {{"start", {21.2f, 0, 45.8f}, -90}}},
        {461, 6, {{"gun", {21.2f, 0, 45.8f}, -90}}},
        {462, 4, {{"pack", {21.2f, 0, 45.8f}, -90}}}}},
  };
  const CampaignLevel wanted = GetParam();
  GameScene& level = PlayLevel(wanted);
  for (const Moment& moment : moments.at(wanted.id)) {
    PlayMissions(level, moment.mission);
    ASSERT_EQ(level.sceneMissions()->CurMission() ? level.sceneMissions()->CurMission()->mID : -1,
              moment.mission);
    StepFor(moment.seconds);
    Pictures(level, fmt::format("city-{}-{}", wanted.id, moment.mission), moment.views);
  }
}

const CampaignLevel kCitySpecials[] = {{33, "City_Scene_05"}, {45, "City_Scene_02"}, {46, "City_Scene_04"}};
INSTANTIATE_TEST_SUITE_P(City, ChapterThreeSpecialTest, testing::ValuesIn(kCitySpecials), Testing::LevelName);

INSTANTIATE_TEST_SUITE_P(City, ChapterThreeTest, testing::ValuesIn(kCityLevels), Testing::LevelName);

}  // namespace
}  // namespace Kestrune
