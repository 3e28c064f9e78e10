/*
 * Selects each of three survivors in turn, starts the first checkpoint and looks at the body the
 * player wears there. The role is chosen before the level is started, and each pass starts the
 * level again, so one survivor's body cannot stand in for the next.
 */
#include <string>

#include "BattleFixture.h"
#include "engine/content/Asset.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

class RoleInLevelTest : public Testing::BattleTest {};

// The survivor chosen in the hangar is the one who walks into the level.
TEST_F(RoleInLevelTest, TheLevelPlaysTheChosenSurvivor) {
  struct Case {
    int role;
    const char* body;
  };
  for (const Case& chosen :
       {Case{1001, "Figures/Survivors/SamBody"}, Case{1002, "Figures/Survivors/LauraBody"},
        Case{1003, "Figures/Survivors/JohnsonBody"}}) {
    SCOPED_TRACE(chosen.role);
    DataCenter::PlayerDataManager::SelectRole(chosen.role);
    GameScene& level = PlayCheckpoint(1);
    ASSERT_NE(level.GetPlayer(), nullptr);
    Object* body = level.GetPlayer()->GetTransform()->Find("Body");
    ASSERT_NE(body, nullptr);
    const auto* skin = body->Get<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_FALSE(skin->pieces.empty());
    // The mesh is compared with what loading the expected path yields, not by name.
    EXPECT_EQ(skin->pieces.front(), LoadAsset<SkinnedMesh>(chosen.body));
  }
}

}  // namespace
}  // namespace Kestrune
