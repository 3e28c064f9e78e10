/*
 * Builds small object trees in memory or from inline XML and checks poses, parenting, lookup and
 * driven positions against hand-computed values. World results come from the chain of parents, so
 * the tests change a parent and then ask the child. Pose versions are compared for equality alone,
 * as a sign that a cached pose is out of date. The last test hands the local position over to a
 * component that changes it without telling the tree.
 */
#include "engine/scene/Object.h"
#include "engine/scene/Scenes.h"
#include "support/RunTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class ObjectTest : public Testing::RunTest {};

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_LT(Distance(actual, expected), 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

std::vector<std::string> NamesOf(const std::vector<Object*>& objects) {
  std::vector<std::string> names;
  for (const Object* object : objects) names.push_back(object->Name());
  return names;
}

TEST_F(ObjectTest, WorldPosesFollowTheParentsAndTheirVersionsChangeOnlyWithThem) {
  Object& arm = Object::Create("Arm");
  Object& hand = Object::Create("Hand", &arm);
  arm.SetPosition({1, 0, 0});
  arm.SetEulerAngles({0, 90, 0});  // Its forward is now +x.
  // The hand's local (0,0,1) is scaled to (0,0,2), turned by the yaw of 90 to (2,0,0) and moved by
  // the arm's (1,0,0), giving (3,0,0). InverseTransformPoint undoes these steps in reverse.
  arm.SetLocalScale(Vec3(2));
  hand.SetLocalPosition({0, 0, 1});
  ExpectNear(hand.Position(), {3, 0, 0});
  ExpectNear(hand.Forward(), {1, 0, 0});
  ExpectNear(hand.WorldScale(), Vec3(2));
  ExpectNear(arm.InverseTransformPoint({3, 0, 0}), {0, 0, 1});

  const uint32_t version = hand.PoseVersion();
  EXPECT_EQ(hand.PoseVersion(), version);
  Object::Create("Other").SetPosition({5, 5, 5});
  EXPECT_EQ(hand.PoseVersion(), version);
  // Moves the arm from x = 1 to x = 2, and the hand from 3 to 4. Had the scale of 2 applied to the
  // step, the hand would be at 5.
  arm.Translate({0, 0, 1});
  EXPECT_NE(hand.PoseVersion(), version);
  ExpectNear(hand.Position(), {4, 0, 0});  // Along its own axes, unscaled.

  hand.SetPosition({0, 3, 0});
  ExpectNear(hand.Position(), {0, 3, 0});
  hand.LookAt({0, 3, 10});
  ExpectNear(hand.Forward(), {0, 0, 1});
  hand.LookAt(hand.Position());  // Already there: nothing changes.
  ExpectNear(hand.Forward(), {0, 0, 1});
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Object& base = Object::Create("Base");
  base.SetPosition({10, 0, 0});
  base.SetEulerAngles({0, 90, 0});
  Object& kept = Object::Create("Kept");
  kept.SetPosition({1, 2, 3});
  kept.SetParent(&base, Keep::WorldPose);
  ExpectNear(kept.Position(), {1, 2, 3});
  ExpectNear(kept.Forward(), {0, 0, 1});
  Object& moved = Object::Create("Moved");
  moved.SetLocalPosition({0, 0, 1});
  moved.SetParent(&base, Keep::LocalPose);
  ExpectNear(moved.Position(), {11, 0, 0});
  // Without a Keep argument the world pose stays, so leaving the base does not bring back the
  // local (0,0,1).
  moved.SetParent(nullptr);
  EXPECT_EQ(moved.Parent(), nullptr);
  ExpectNear(moved.Position(), {11, 0, 0});
  // Nothing may go under itself.
  base.SetParent(&kept);
  EXPECT_EQ(base.Parent(), nullptr);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ObjectTest, FindsByPathAndByNameInSiblingOrder) {
  Object& root = Make(R"(
<Object name="Root">
  <Object name="A"><Object name="Deep" tag="x" /></Object>
  <Object name="B" active="false"><Object name="Deep" /></Object>
  <Object name="Deep" tag="shallow" />
</Object>)");
  EXPECT_EQ(root.Find("B/Deep")->Parent()->Name(), "B");
  EXPECT_EQ(root.Find("A/Nothing"), nullptr);
  // FindDescendant takes the shallower match although A/Deep comes earlier in sibling order, while
  // FindObject below goes down into A first and meets the one tagged "x".
  EXPECT_TRUE(root.FindDescendant("Deep")->HasTag("shallow"));
  EXPECT_EQ(&root.Find("A/Deep")->Root(), &root);
  EXPECT_EQ(root.Find("A/Deep")->Path(), "Root/A/Deep");
  EXPECT_TRUE(FindObject("Deep")->HasTag("x"));  // Parents before children, in sibling order.
  EXPECT_EQ(FindObject("Root/B"), nullptr);      // Inactive.
  EXPECT_THAT(NamesOf(FindObjectsWithTag("shallow")), ElementsAre("Deep"));

  Object& last = *root.Find("Deep");
  last.MoveFirst();
  EXPECT_THAT(NamesOf(root.Children()), ElementsAre("Deep", "A", "B"));
  last.SetSiblingIndex(1);
  EXPECT_THAT(NamesOf(root.Children()), ElementsAre("A", "Deep", "B"));
  last.MoveLast();
  EXPECT_EQ(last.SiblingIndex(), 2);
}

// Places its object from a value that changes behind the tree's back, as interface layout does.
class Slide : public Component, public PositionDriver {
 public:
  Vec3 DrivenPosition() const override { return {offset, 0, 0}; }
  void SetDrivenPosition(Vec3 localPosition) override { offset = localPosition.x; }

  float offset = 0;
};

TEST_F(ObjectTest, ADrivenPositionIsReadWhenAskedFor) {
  Object& panel = Object::Create("Panel");
  Object& label = Object::Create("Label", &panel);
  label.SetLocalPosition({0, 1, 0});
  Slide& slide = panel.Add<Slide>();
  panel.SetPositionDriver(&slide);
  const uint32_t version = label.PoseVersion();
  EXPECT_EQ(label.PoseVersion(), version);
  // A plain field write, with no call into the tree: the label's position and version must still
  // show it at the next read.
  slide.offset = 4;
  ExpectNear(label.Position(), {4, 1, 0});
  EXPECT_NE(label.PoseVersion(), version);
  // The panel has no parent, so world x = 7 is also the local x that the driver receives.
  panel.SetPosition({7, 0, 0});
  EXPECT_EQ(slide.offset, 7);
}

}  // namespace
}  // namespace Engine
