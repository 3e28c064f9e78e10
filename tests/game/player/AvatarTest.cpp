#include <set>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/Player.h"
#include "support/RunTest.h"

namespace {

using namespace Kestrune;

class AvatarTest : public Testing::RunTest {};

// Each role the player can take is a character of its own that walks the floor like the others; a role with
// no character of its own takes the first.
TEST_F(AvatarTest, EveryRoleMakesACharacterWithItsOwnFigureOnTheFloorAgent) {
  std::set<const SkinnedMesh*> figures;
  for (int role = 0; role < static_cast<int>(AvatarType::AvatarCount); ++role) {
    SCOPED_TRACE(role);
    Object& made = CreateAvatar(static_cast<AvatarType>(role));
    auto* agent = made.Get<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->updateRotation) << "the view turns the player, not the walk";
    EXPECT_NE(made.Get<PlayerIK>(), nullptr);
    auto* figure = made.GetInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(figure, nullptr);
    const PlayerIK& ik = *made.Get<PlayerIK>();
    ASSERT_TRUE(ik.rightHandGunRoot.Get());
    EXPECT_EQ(ik.rightHandGunRoot->Parent()->Name(), "RightHand");
    EXPECT_TRUE(ik.rightHandGunRoot->IsUnder(figure->Owner())) << "the gun goes where the hand goes";
    if (role <= static_cast<int>(AvatarType::Johnson)) figures.insert(figure->Skin());
  }
  EXPECT_EQ(figures.size(), 3u) << "Sam, Laura and Johnson each look like themselves";
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
