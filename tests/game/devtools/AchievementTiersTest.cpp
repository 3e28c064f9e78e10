/*
 * Takes the tiered achievements from loading to payout. The fixture looks up the manager and its
 * coin group anew on each call, so every check reads live state. Progress goes in through the
 * system, which marks the current tier complete; a claim then moves the group to its next tier.
 * The row test goes through the same claim from a UI item, and the last test covers the range of
 * the Roman numerals.
 */
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/devtools/legacy/TieredAchievements.h"
#include "support/RunTest.h"

namespace {

using Testing::RunTest;

class AchievementTiersTest : public RunTest {
 protected:
  AchievementInfoManager& Manager() { return *AchievementInfoManager::Instance(); }
  // The lookup gives null for a kind with no records, so this holds only while the list has a coin
  // record.
  AchievementGroup& Coins() { return *Manager().GetAchieveGroup(AchievementType::Achievement_GetCoin); }
};

TEST_F(AchievementTiersTest, TheListLoadsWithTheFirstRecordOfEachKind) {
  EXPECT_EQ(Manager().achievementInfoList.size(), 3u);
  ASSERT_EQ(Manager().achieveDic.size(), 2u);
  EXPECT_EQ(Coins().achievementInfo.Name, "Saver");
  // Three records in two groups leave two tiers for coins; this is the index of the last tier, not
  // the number of tiers.
  EXPECT_EQ(Coins().totalProcess, 1);
  EXPECT_EQ(Coins().nextItem.Rewards, "Coin_100,Diamond_5");
  EXPECT_EQ(Manager().GetAchieveGroup(AchievementType::Achievement_OwnGuns), nullptr);
  // No game state: the counts it would give read 0.
  EXPECT_EQ(Manager().GetNumByAchieveType(AchievementType::Achievement_GetCoin), 0);

  AddFile("data/AchievementConfig", "<AchievementConfig><Achievements><Item><Count>x</Count>");
  EXPECT_THROW(Manager().LoadXML(), ContentError);
}

TEST_F(AchievementTiersTest, TiersCompleteAndAreClaimedInTurn) {
  AchievementSystem& system = AchievementSystem::Instance();
  // The first tier's limit of 100 is inclusive: 99 leaves it open and 100 completes it.
  system.CalculateAchievement(AchievementType::Achievement_GetCoin, 99);
  EXPECT_FALSE(Coins().isComplete());
  system.CalculateAchievement(AchievementType::Achievement_GetCoin, 100);
  EXPECT_TRUE(Coins().isComplete());
  EXPECT_TRUE(system.isShow);
  EXPECT_TRUE(Manager().IsAchievementComplete());
  EXPECT_TRUE(Prefs::HasKey("Achievement_GetCoin_isComplete"));

  system.OnReceive(Coins());
  EXPECT_EQ(Coins().currentIndex(), 1);
  EXPECT_FALSE(Coins().isComplete());
  EXPECT_FALSE(system.isShow);
  system.CalculateAchievement(AchievementType::Achievement_GetCoin, 1000);
  system.OnReceive(Coins());
  // The last tier claimed: the kind is finished and stays on its last tier.
  EXPECT_EQ(Coins().currentIndex(), 1);
  EXPECT_TRUE(Coins().isReceive());
  EXPECT_TRUE(Coins().isComplete());
  EXPECT_EQ(Prefs::GetInt("Achievement_GetCoinAchievement_GetCoin"), 1);
  // The finished kind still reads as complete, but with nothing left to claim the manager must
  // stop reporting it.
  EXPECT_FALSE(Manager().IsAchievementComplete());

  // Progress from a longer list reads as the last tier.
  AchievementGroup& kills = *Manager().GetAchieveGroup(AchievementType::Achievement_KillZombie);
  // This kind has a single tier, so the 7 has to fall back to index 0.
  kills.SetCurrentIndex(7);
  system.CalculateAchievement(AchievementType::Achievement_KillZombie, 50);
  EXPECT_TRUE(kills.isComplete());
  // With no pop-up, nothing is announced and the tier waits.
  system.AchievementPopUI(AchievementType::Achievement_KillZombie, 50);
  EXPECT_EQ(kills.showIndex(), 0);
}

TEST_F(AchievementTiersTest, ARowShowsItsTierAndPaysItsReward) {
  Object& row = Make(R"(<Object>
    <AchievementUIItem nameText="@Name" buttonText="@Label" processText="@Progress" descText="@Desc" />
    <Object name="Name"><Text /></Object>
    <Object name="Label"><Text /></Object>
    <Object name="Progress"><Text /></Object>
    <Object name="Desc"><Text /></Object>
  </Object>)");
  auto& item = row.Require<AchievementUIItem>();
  item.Init(Coins(), 250);
  EXPECT_EQ(item.nameText->GetText(), "Saver I");
  // Shown progress is capped at the tier's limit: 250 held reads 100/100 here and 250/1000 once
  // the next tier is up.
  EXPECT_EQ(item.processText->GetText(), "100/100");
  EXPECT_EQ(item.descText->GetText(), "Hold 100 coins at once.");
  EXPECT_EQ(item.buttonText->GetText(), "UnReceive");
  EXPECT_EQ(TakeErrors().size(), 1u);

  std::vector<std::pair<std::string, double>> paid;
  // Entries split at the commas, then at the underscore; the unknown name Gem and the Coin with no
  // amount pay nothing.
  AchievementUIItem::GetAchieveReward(
      "Coin_100,Diamond_5,Gem_3,Coin", [&](double n) { paid.emplace_back("coin", n); },
      [&](double n) { paid.emplace_back("diamond", n); });
  EXPECT_EQ(paid, (std::vector<std::pair<std::string, double>>{{"coin", 100}, {"diamond", 5}}));

  item.OnReceiveClick();
  EXPECT_EQ(item.nameText->GetText(), "Saver II");
  EXPECT_EQ(item.buttonText->GetText(), "UnDone");
  EXPECT_EQ(item.processText->GetText(), "250/1000");
}

TEST_F(AchievementTiersTest, RomanNumeralsCoverOneToThreeThousandNineHundredNinetyNine) {
  // Numbers outside 1 to 3999 give the text -1; 3999 is built up as MMM, CM, XC and IX.
  const std::vector<std::pair<int, std::string>> cases{{0, "-1"}, {4000, "-1"},        {-3, "-1"},
                                                       {4, "IV"}, {3999, "MMMCMXCIX"}, {14, "XIV"}};
  for (const auto& [number, roman] : cases) EXPECT_EQ(ArabitToRoman::Exchange(number), roman) << number;
}

}  // namespace
