/*
 * Follows one marker of the mission guide along a path with a corner, from setting off to its
 * disappearance. The guide is given a walker, shown for a mission and then handed the corners by
 * Reset; after that only time moves it. Hiding it must stop new markers.
 */
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Templates.h"
#include "game/battle/missions/Mission.h"
#include "game/battle/missions/MissionPath.h"
#include "support/RunTest.h"

namespace Kestrune {
namespace {

class MissionPathTest : public Testing::RunTest {};

TEST_F(MissionPathTest, MarkersSetOffFromThePlayerEachRedrawShowOnTheWayAndGoAtTheEnd) {
  Object& walker = Make(R"(<Object name="Walker" position="0 0 0" />)");
  MissionPath& guide = Instantiate("MissionItems/MissionPathManager").Require<MissionPath>();
  guide.Init(walker);
  Mission mission;
  guide.Show(mission);
  ASSERT_TRUE(guide.CanDraw()) << "the first checkpoints are guided";
  // Four metres along z, then six along x, so the axis that changes tells which leg the marker is
  // on.
  const std::vector<Vec3> corners{{0, 0, 0}, {0, 0, 4}, {6, 0, 4}};
  guide.Reset(&corners);

  ASSERT_TRUE(StepUntil([&] { return !guide.Elfs.empty(); }, 1.2f)) << "a redraw sends a marker";
  MissionPathElf& first = *guide.Elfs.front();
  Object& chevron = *first.Child;
  EXPECT_TRUE(first.Owner().IsActiveSelf());
  EXPECT_FALSE(chevron.IsActiveSelf()) << "it shows only once under way";
  StepFor(0.6f);
  EXPECT_TRUE(chevron.IsActiveSelf());
  EXPECT_NEAR(first.Position().x, 0, 0.01f);
  EXPECT_GT(first.Position().z, 2) << "it runs along the first leg";
  // The drawn line has one point for each corner of the path.
  ASSERT_EQ(guide.PathRender->points.size(), 3u);

  ASSERT_TRUE(StepUntil([&] { return first.Position().x > 1; }, 1.5f)) << "and turns at the corner";
  EXPECT_NEAR(first.Position().z, 4, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return !first.Owner().IsActiveSelf(); }, 2)) << "past the last corner it goes";
  EXPECT_FALSE(first.HasPath());
  EXPECT_LE(guide.Elfs.size(), 3u) << "one sets off about each second, and a spent one goes again";

  guide.Hide();
  // Counted after Hide, so the markers made before it do not matter.
  const size_t made = guide.Elfs.size();
  StepFor(3);
  EXPECT_EQ(guide.Elfs.size(), made) << "a hidden guide sends none";
}

}  // namespace
}  // namespace Kestrune
