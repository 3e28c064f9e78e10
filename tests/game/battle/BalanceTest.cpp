#include "CampaignLevel.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

using Testing::CampaignLevel;
using Testing::Loadout;
using Testing::Outcome;

// Longer than any level is meant to take.
constexpr float kIdleSeconds = 240;
constexpr float kFightSeconds = 180;

void Report(const char* who, const CampaignLevel& level, const Outcome& outcome) {
  std::printf("%s, level %d: %s after %.0f s, %.0f of %.0f health, %d zombies down, %d medkits\n", who,
              level.id,
              outcome.won    ? "won"
              : outcome.died ? "died"
                             : "held out",
              outcome.seconds, outcome.hpLeft, outcome.maxHp, outcome.kills, outcome.medkits);
}

// A sample of every kind of level in every chapter: the main line, its sniper post and cannon, the bosses,
// the gold run and the weapon trial, a side sniper post and each random mission.
const CampaignLevel kEveryKind[] = {
    {1, "Demo_YiYuan"},
    {5, "YiYuan_Scene_5"},
    {31, "YiYuan_Scene_7"},
    {34, "YiYuan_Scene_6"},
    {35, "YiYuan_Scene_4"},
    {39, "YiYuan_Scene_2"},
    {40, "YiYuan_Scene_6"},
    {41, "YiYuan_Scene_4"},
    {14, "Demo_DiTie_Scene_04"},
    {19, "Demo_DiTie_Scene_07_10"},
    {32, "Demo_DiTie_Scene_07_10"},
    {37, "Demo_DiTie_Scene_04"},
    {42, "Demo_DiTie_Scene_02_03"},
    {43, "Demo_DiTie_Scene_05"},
    {44, "Demo_DiTie_Scene_01_06"},
    {22, "City_Scene_02"},
    {23, "City_Scene_03"},
    {27, "City_Scene_05"},
    {33, "City_Scene_05"},
    {45, "City_Scene_02"},
    {46, "City_Scene_04"},
};

class StandingStillTest : public Testing::CampaignLevelTest {};

TEST_P(StandingStillTest, APlayerWhoNeitherMovesNorFiresWinsNothing) {
  Equip(Loadout::Starting);
  GameScene& level = PlayLevel(GetParam());
  const Outcome outcome = StandIdle(level, kIdleSeconds);
  Report("standing still", GetParam(), outcome);
  EXPECT_FALSE(outcome.won);
  EXPECT_FALSE(DataCenter::CheckpointDataManager::GetCheckpointData(GetParam().id)->Passed);
}

INSTANTIATE_TEST_SUITE_P(Campaign, StandingStillTest, testing::ValuesIn(kEveryKind), Testing::LevelName);

// The levels fought on foot, where a survivor's gun is what decides them.
const CampaignLevel kCityOnFoot[] = {
    {21, "City_Scene_01"}, {22, "City_Scene_02"}, {24, "City_Scene_02"}, {26, "City_Scene_04"},
    {28, "City_Scene_03"}, {29, "City_Scene_04"}, {30, "City_Scene_05"}, {33, "City_Scene_05"},
};
// The ordinary levels of the first two chapters, the second's closing fight among them.
const CampaignLevel kEarlierOnFoot[] = {
    {3, "YiYuan_Scene_2"},          {6, "YiYuan_Scene_6"},          {9, "YiYuan_Scene_4"},
    {12, "Demo_DiTie_Scene_02_03"}, {16, "Demo_DiTie_Scene_01_06"}, {19, "Demo_DiTie_Scene_07_10"},
    {20, "Demo_DiTie_Scene_07_10"},
};

class LoadoutTest : public Testing::CampaignLevelTest {};

// The pistol a survivor starts with, never upgraded, is not enough for the city.
TEST_P(LoadoutTest, TheStartingPistolFallsInTheCity) {
  EXPECT_EQ(Equip(Loadout::Starting), 1);
  GameScene& level = PlayLevel(GetParam());
  const Outcome outcome = FightThrough(level, kFightSeconds);
  Report("starting pistol", GetParam(), outcome);
  EXPECT_FALSE(outcome.won);
  EXPECT_TRUE(outcome.died);
}

INSTANTIATE_TEST_SUITE_P(City, LoadoutTest, testing::ValuesIn(kCityOnFoot), Testing::LevelName);

// What the first two chapters pay, spent on a rifle, carries a survivor through those chapters.
class UpgradedLoadoutTest : public Testing::CampaignLevelTest {};

TEST_P(UpgradedLoadoutTest, TheRifleThatTheFirstChaptersPayForGetsThroughThem) {
  const int rifleLevel = Equip(Loadout::Upgraded);
  EXPECT_GT(rifleLevel, 1) << "the pay stretches past the rifle itself";
  GameScene& level = PlayLevel(GetParam());
  const Outcome outcome = FightThrough(level, kFightSeconds);
  Report(fmt::format("rifle at level {}", rifleLevel).c_str(), GetParam(), outcome);
  EXPECT_FALSE(outcome.died);
  EXPECT_GT(outcome.kills, 0) << "it fought";
}

INSTANTIATE_TEST_SUITE_P(Earlier, UpgradedLoadoutTest, testing::ValuesIn(kEarlierOnFoot), Testing::LevelName);

}  // namespace
}  // namespace Kestrune
