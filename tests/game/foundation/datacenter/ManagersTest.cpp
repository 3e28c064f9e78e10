/*
 * Checks the managers for levels, common items, debris, boxes, enemies and dialogue, partly with
 * the game's own tables and partly with small ones added by a test. Progress tests change rows
 * through a manager, run a Step, restart and read the rows again, which covers storing and loading
 * together. Tests that swap a table also restart, so that the managers read the new rows. Random
 * results are drawn many times, and only what must hold for every draw is checked.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/storage/Prefs.h"
#include "game/foundation/datacenter/BoxDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/DialogueDataManager.h"
#include "game/foundation/datacenter/EnemyDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "support/RunTest.h"

namespace DataCenter {
namespace {

using testing::HasSubstr;
using Testing::RunTest;

using Managers = RunTest;

TEST_F(Managers, FirstRunOpensOnlyTheFirstLevelAndWinsOpenTheNext) {
  const auto line = CheckpointDataManager::GetMainLineList();
  ASSERT_EQ(line.size(), 30u);
  // On a first run a single level is open: the first of chapter one. Every other row, including
  // boss and other kinds of level, has to be locked.
  for (const auto& row : CheckpointDataManager::GetCheckpoints())
    EXPECT_EQ(row->Unlock, row->Chapters == ChapterEnum::CHAPTERNAME_01 && row->Index == 1) << row->ID;
  EXPECT_EQ(CheckpointDataManager::GetCurrentCheckpoint(), line[0]);
  EXPECT_EQ(CheckpointDataManager::GetMaxPassedCheckpoint(), line[0]);
  EXPECT_EQ(CheckpointDataManager::GetCurrentCheckpointIndex(), 1);
  // With no level selected yet, SelectCheckpoint still returns a row to read, marked as empty by
  // -1 in both fields.
  EXPECT_EQ(CheckpointDataManager::SelectCheckpoint()->ID, -1);
  EXPECT_EQ(CheckpointDataManager::SelectCheckpoint()->SceneID, -1);

  // A boss win is kept but opens nothing.
  CheckpointData* boss = CheckpointDataManager::GetBossCheckpoint(0);
  ASSERT_TRUE(boss);
  CheckpointDataManager::SetCheckpointPassed(boss);
  EXPECT_TRUE(boss->Passed);
  EXPECT_FALSE(line[1]->Unlock);

  // Each win opens the next level in the list. The thirtieth has none after it, so the current
  // level has to stay on the last one.
  for (CheckpointData* row : line) CheckpointDataManager::SetCheckpointPassed(row);
  EXPECT_EQ(CheckpointDataManager::GetCurrentCheckpoint(), line.back());
  EXPECT_EQ(CheckpointDataManager::GetCurrentCheckpointIndex(), 30);
  // The ID is copied because the restart loads the rows anew. Afterwards the level is looked up by
  // ID, not through the old pointer.
  const int bossId = boss->ID;
  Step();
  Restart();
  EXPECT_TRUE(CheckpointDataManager::GetCheckpointData(bossId)->Passed);
  EXPECT_TRUE(CheckpointDataManager::GetMainLineList()[29]->Unlock);
  EXPECT_THAT(Prefs::GetString("CheckpointDatas"), HasSubstr(R"({"ID":1,"Unlock":true,"Passed":true})"));
}

TEST_F(Managers, RandomLevelsStayWithinTheChaptersReached) {
  // The choice is random, so it is repeated. Only chapter one has been reached on a first run, and
  // each draw has to stay inside it.
  for (int draw = 0; draw < 50; ++draw) {
    const CheckpointData* level = CheckpointDataManager::GetRandomCheckpoint();
    ASSERT_TRUE(level);
    EXPECT_GT(static_cast<int>(level->Type), 10);
    EXPECT_EQ(level->Chapters, ChapterEnum::CHAPTERNAME_01);
  }
}

TEST_F(Managers, CommonItemsAddOrSetAndTheFirstRunOwnsThreeRevives) {
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN), 3);
  // Item 4 is the revive coin: 3 owned from the start plus 2 makes 5. DOUBLE is set rather than
  // added to, so collecting 1 twice leaves 1.
  ItemDataManager::CollectItem(4, 2);
  ItemDataManager::CollectItem(static_cast<int>(CommonDataType::DOUBLE), 1);
  ItemDataManager::CollectItem(static_cast<int>(CommonDataType::DOUBLE), 1);
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  // These IDs belong to no common item, so collecting 100 of them must leave the balances as they
  // were.
  for (const int ignored : {5000, 7999, 10000}) ItemDataManager::CollectItem(ignored, 100);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN), 5);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DOUBLE), 1);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold);
  Step();
  Restart();
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN), 5);
}

TEST_F(Managers, DamagedItemSaveCostsNoOtherManagerItsProgress) {
  CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetMainLineList()[0]);
  ItemDataManager::SetCurrency(CommonDataType::GOLD, 250);
  Step();
  // The text stops in the middle of a row. The Step after it must not write over the damaged
  // record, because the restart has to find it in this form.
  Prefs::SetString("CommonItemDatas", R"({"CommonItemDatas":[{"ID":1,"Count":)");
  Step();
  Restart();
  EXPECT_TRUE(CheckpointDataManager::GetMainLineList()[0]->Passed);
  // The two ways of reading gold are compared with each other and not with 250, since the damaged
  // record cannot give that count back. The level won earlier is stored under its own key and must
  // survive.
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD),
            ItemDataManager::GetCommonItem(CommonDataType::GOLD)->Count);
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(Prefs::GetString(DataManager::UnreadableKey("CommonItemDatas")),
            R"({"CommonItemDatas":[{"ID":1,"Count":)");
}

TEST_F(Managers, DebrisPairsSavedCountsById) {
  DebrisDataManager::CollcetDebris(8205, 4);
  DebrisDataManager::CollcetDebris(8207, 2);
  Step();
  // A designer inserts a row first and drops another.
  AddFile("DataConfig/DebrisData.xml", R"(<DebrisDatas>
  <DebrisData ID="8299" ItemID="2099" />
  <DebrisData ID="8207" ItemID="2007" />
  <DebrisData ID="8205" ItemID="2005" />
</DebrisDatas>)");
  Restart();
  // The inserted row starts at 0. The other two now stand in reverse order, so counts paired by
  // position would come out wrong.
  EXPECT_EQ(DebrisDataManager::GetDebrisData(8299)->Count, 0);
  EXPECT_EQ(DebrisDataManager::GetDebrisData(8207)->Count, 2);
  EXPECT_EQ(DebrisDataManager::GetDebrisData(8205)->Count, 4);
}

TEST_F(Managers, BoxesGiveFourDifferentCardsWhileTheyCan) {
  // Cards are drawn at random, so each kind is tried 30 times in both forms. Putting the cards in
  // a set drops duplicates, so a size of 4 proves that all four differ. A normal box of kind 2
  // must also hold a card of quality 4.
  for (const int kind : {0, 1, 2}) {
    for (int box = 0; box < 30; ++box) {
      for (const bool special : {false, true}) {
        const auto cards = BoxDataManager::GetBoxDatas(kind, special);
        ASSERT_EQ(cards.size(), 4u) << kind;
        EXPECT_EQ(std::set(cards.begin(), cards.end()).size(), 4u);
        if (kind == 2 && !special) {
          EXPECT_TRUE(BoxDataManager::CheckQuality(cards, 4));
        }
      }
    }
  }
  // Rows of one quality, all in every kind's library and none in a special one.
  const auto table = [&](int rows, std::string_view weights) {
    // Each weight in the list belongs to one kind of box, in order: "0,0,5" gives kinds 0 and 1 no
    // chance and kind 2 a weight of 5.
    std::string text = "<BoxDatas>\n";
    for (int row = 1; row <= rows; ++row)
      text +=
          fmt::format(
              R"(<BoxData ID="{}" LibraryTag="1,1,1" SpecialTag="0,0,0" Weight="{}" ItemID="1" ItemCount="1" Quality="1" />)",
              row, weights) +
          "\n";
    AddFile("DataConfig/BoxData.xml", text + "</BoxDatas>");
    Restart();
  };
  // Five drawable rows fill a box; a table of three gives three, with the error.
  table(5, "1,1,1");
  EXPECT_EQ(BoxDataManager::GetBoxDatas(1, false).size(), 4u);
  table(3, "1,1,1");
  EXPECT_EQ(BoxDataManager::GetBoxDatas(2, false).size(), 3u);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Error: table may be faulty")));
  // Rows without weight are never drawn; a golden box with no best card to swap in keeps what it drew.
  table(4, "0,0,5");
  EXPECT_TRUE(BoxDataManager::GetBoxDatas(0, false).empty());
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Error: table may be faulty")));
  // For kind 2 the four rows have weight 5 and fill the box. All are of quality 1, so there is no
  // quality 4 card to put in, and that alone must not log an error.
  const auto golden = BoxDataManager::GetBoxDatas(2, false);
  EXPECT_EQ(std::set(golden.begin(), golden.end()).size(), 4u);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Managers, EnemyStatisticsFollowTheDifficultyColumn) {
  // dataID returns a reference, so the difficulty can be set directly to the first column.
  // InitEnemyDataByLevel then picks the column for level 29, where normal enemies must have more
  // health.
  EnemyDataManager::dataID() = 0;
  const float easy = EnemyDataManager::GetEnemyHp(EnemyDataType::NORMAL);
  EnemyDataManager::InitEnemyDataByLevel(29);
  EXPECT_GT(EnemyDataManager::GetEnemyHp(EnemyDataType::NORMAL), easy);
  EXPECT_GT(EnemyDataManager::GetEnemyDamage(EnemyDataType::SPITTER), 0);
  // NONE stands for no enemy and has to give 0 rather than another type's value.
  EXPECT_EQ(EnemyDataManager::GetEnemyHp(EnemyDataType::NONE), 0);
  const auto lines = DialogueDataManager::GetDialogue(2, 4);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_LT(lines[0]->Index, lines[2]->Index);
}

}  // namespace
}  // namespace DataCenter
