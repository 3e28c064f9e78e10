/*
 * Gives the foundation tests a fixed time zone and a small set of data tables in place of the full
 * game data. The constructor saves the process's TZ, switches the zone, adds the table files and
 * restarts the game so that it runs on them. The destructor puts the zone back, because TZ belongs
 * to the whole process and would otherwise leak into other tests. Derived tests then set the clock
 * with SetLocalTime() and move it from there.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include <fmt/core.h>

#include "support/RunTest.h"

namespace Testing {

// A run on small tables of its own, in a zone with daylight saving, whose wall clock the test moves.
class FoundationTest : public RunTest {
 protected:
  FoundationTest() {
    const char* zone = std::getenv("TZ");
    // The value is copied because the pointer from getenv() may no longer be valid after setenv().
    // nullopt records that TZ was not set at all.
    savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the new TZ value for local time conversions.
    tzset();
    AddFile("DataConfig/CheckpointData.xml", CheckpointTable());
    // Somewhere for a new player's first level to arrive.
    for (const char* scene : {"Level01", "Level02"})
      AddFile(fmt::format("Scenes/{}.xml", scene), R"(<Scene><Object name="Ward" /></Scene>)");
    AddFile("DataConfig/CheckpointScene.xml", R"(<CheckpointScenes>
  <CheckpointScene ID="1" Scene="Level01" interval="0" />
  <CheckpointScene ID="2" Scene="Level02" interval="0" />
</CheckpointScenes>)");
    AddFile("DataConfig/CommonItemData.xml", R"(<CommonItemDatas>
  <CommonItemData ID="1" ItemTag="0" Name="GOLD" Describe="GOLD" Icon="Gold" DropID="0" Quality="1" Count="0" />
  <CommonItemData ID="2" ItemTag="0" Name="DIAMOND" Describe="DIAMOND" Icon="Diamond" DropID="0" Quality="1" Count="0" />
  <CommonItemData ID="3" ItemTag="0" Name="DNA" Describe="DNA" Icon="DNA" DropID="0" Quality="1" Count="0" />
  <CommonItemData ID="4" ItemTag="0" Name="REVIVE" Describe="REVIVE" Icon="Revive" DropID="0" Quality="1" Count="0" />
  <CommonItemData ID="101" ItemTag="0" Name="VIP" Describe="VIP" Icon="Vip" DropID="0" Quality="1" Count="0" />
  <CommonItemData ID="201" ItemTag="0" Name="DOUBLE" Describe="DOUBLE" Icon="Double" DropID="0" Quality="1" Count="0" />
</CommonItemDatas>)");
    AddFile("DataConfig/BossExtraAward.xml", R"(<BossExtraAwards>
  <BossExtraAward ID="1" Index="13" AwardID="2" AwardCount="30" AwardWeight="40" />
</BossExtraAwards>)");
    // Comes after all the files are added, so that the restarted game finds them.
    Restart();
  }

  ~FoundationTest() override {
    if (savedZone_) {
      setenv("TZ", savedZone_->c_str(), 1);
    } else {
      // TZ was not set before, so it is removed again rather than left with some value.
      unsetenv("TZ");
    }
    tzset();
  }

  // Local time in the test's zone.
  void SetLocalTime(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    SetWallClock(
        {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
  }

 private:
  // Twelve levels of the main line over two chapters, and one boss level.
  static std::string CheckpointTable() {
    std::string rows;
    for (int id = 1; id <= 12; ++id) {
      // Ten levels fill chapter 1 and the rest go to chapter 2, where the index starts again: id
      // 11 becomes chapter 2, index 1.
      const int chapter = id <= 10 ? 1 : 2;
      const int index = id <= 10 ? id : id - 10;
      rows += fmt::format(
          R"(  <CheckpointData ID="{0}" Name="N{0}" Mission="M{0}" Describe="D{0}" Type="1" Chapters="{1}" Index="{2}" SceneID="{3}" DataID="0" RequireFighting="0" TimeLimit="0" AwardItem="1" AwardCount="100" />
)",
          id, chapter, index, id <= 2 ? id : 1);
    }
    // The boss level has Type 2 and takes index 11 of chapter 1, straight after the ten main
    // levels, so no index is used twice within the chapter.
    rows +=
        R"(  <CheckpointData ID="13" Name="B" Mission="B" Describe="B" Type="2" Chapters="1" Index="11" SceneID="1" DataID="0" RequireFighting="0" TimeLimit="600" AwardItem="1" AwardCount="100" />
)";
    return "<CheckpointDatas>\n" + rows + "</CheckpointDatas>";
  }

  std::optional<std::string> savedZone_;
};

}  // namespace Testing
