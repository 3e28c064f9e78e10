/*
 * Plays a small plot twice on one object with long frames. The fixture listens to the log and
 * counts the lines that carry the note's text, which shows how often that action fired. Each run
 * must add one to the count, hide the door and leave the time scale at 1.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/plot/GamePlot.h"
#include "support/RunTest.h"

namespace Kestrune {
namespace {

// A plot that speeds time up fourfold, so that frames of 0.1 s step its clock by 0.4 s, and never ends the
// speed-up itself.
constexpr std::string_view kFastPlot = R"(
<Object name="Plot" active="false">
  <GamePlot ID="7" TotalTime="3">
    <ActionList>
      <Speed Type="快_慢动作" BeginTime="0" EndedTime="10" TargetValue="4" />
      <Note Type="角色移动" BeginTime="1.05" EndedTime="1.05" />
      <Hide Type="显隐" BeginTime="2" EndedTime="2.5" TargetObject="@Door" Display="false" />
    </ActionList>
  </GamePlot>
  <Object name="Door" />
</Object>)";

class PlotTest : public Testing::RunTest {
 protected:
  PlotTest() {
    Log::SetThreshold(Log::Level::Info);
    Log::Written().Subscribe(*this, [this](Log::Level, std::string_view line) {
      if (line.find("角色移动") != std::string_view::npos) ++notes;
    });
  }
  // The threshold is static and outlives the fixture, so it is set back here.
  ~PlotTest() override { Log::SetThreshold(Log::Level::Warning); }

  int notes = 0;
};

TEST_F(PlotTest, LongFramesFireEachActionOncePerRunAndTheEndRestoresTime) {
  Object& holder = Make(kFastPlot);
  auto& plot = holder.Require<GamePlot>();
  Object& door = *holder.Find("Door");
  for (int run = 1; run <= 2; ++run) {
    // The first run leaves the door hidden; unless it is shown again, the second run's check would
    // prove nothing.
    door.SetActive(true);
    plot.DoPlot({});
    ASSERT_TRUE(StepUntil([&] { return !plot.IsPlot(); }, 10, 0.1f));
    EXPECT_EQ(notes, run) << "the note at 1.05 s lies between frames 0.4 s apart, and fires once";
    EXPECT_FALSE(door.IsActiveSelf());
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), 1) << "the speed-up ends with its plot";
  }
}

}  // namespace
}  // namespace Kestrune
