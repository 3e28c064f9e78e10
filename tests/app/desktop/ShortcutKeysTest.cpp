#include "app/desktop/DesktopControls.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/player/Player.h"
#include "support/RunTest.h"

namespace {

using namespace Kestrune;
using namespace DataCenter;
using Engine::Key;

constexpr int kMedkit = 4001, kGrenade = 4003;

// The number keys press the HUD's prop buttons in a level past the first lessons, as a finger would.
class ShortcutKeysTest : public Testing::RunTest, public testing::WithParamInterface<int> {
 protected:
  // A player who has come through the lessons with grenades on button 1 and medkits on button 2,
  // in level `id`, playing.
  GameScene& Play(int id) {
    GlobalData& global = *GlobalData::Instance();
    for (auto setter : {&GlobalData::SetFirstMove, &GlobalData::SetFirstShoot, &GlobalData::SetFirstShouLei,
                        &GlobalData::SetFirstMedic, &GlobalData::SetFirstWeapon})
      (global.*setter)(0);
    for (CheckpointData* level : CheckpointDataManager::GetMainLineList())
      if (level->ID < id) CheckpointDataManager::SetCheckpointPassed(level);
    PropDataManager::CollectProp(kGrenade, 3);
    PropDataManager::CollectProp(kMedkit, 2);
    PlayerDataManager::Equip(EquipmentPosition::Prop1, kGrenade);
    PlayerDataManager::Equip(EquipmentPosition::Prop2, kMedkit);
    CheckpointData* row = CheckpointDataManager::GetCheckpointData(id);
    CheckpointDataManager::SelectCheckpoint(row);
    const std::string scene = CheckpointDataManager::GetScene(row->SceneID);
    Engine::Scenes::Load(scene);
    UiManager::Instance()->ShowPage(PageName::InGamePage);
    FindComponent<GameScript>()->DoLoadScene(scene);
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 10));
    return level;
  }

  // A key pressed and let go within one frame, and the button it names tapped: false when it named none.
  bool Press(Key key) {
    Engine::Input::QueueKey(key, true);
    Engine::Input::QueueKey(key, false);
    Step();
    const std::vector<Vec2> taps = App::DesktopControls::ShortcutTaps(false);
    for (Vec2 at : taps) Tap(at);
    return taps.size() == 1;
  }
};

TEST_P(ShortcutKeysTest, OneThrowsAGrenadeAndTwoTakesAMedkit) {
  GameScene& level = Play(GetParam());
  Player& player = *level.GetPlayer();
  // Wait out whatever opens the level, so that nothing covers the buttons.
  ASSERT_TRUE(StepUntil(
      [&] { return level.GetPlayingState() == PlayingState::GamePlaying && player.IsFullBodyActionOver(); },
      3));

  auto count = [](int id) { return PropDataManager::GetPropData(id)->Count; };
  const int grenades = count(kGrenade), medkits = count(kMedkit);
  ASSERT_TRUE(Press(Key::Digit1)) << "key 1 finds the grenade button on screen";
  EXPECT_EQ(count(kGrenade), grenades - 1) << "one grenade is spent";
  EXPECT_FALSE(player.IsFullBodyActionOver()) << "and thrown";
  EXPECT_TRUE(StepUntil([&] { return player.IsFullBodyActionOver(); }, 3)) << "the throw ends";

  player.OnHit(20, false, AttackType::NORMAL);
  const float hurt = player.Hp();
  ASSERT_LT(hurt, player.MaxHp());
  ASSERT_TRUE(Press(Key::Digit2)) << "key 2 finds the medkit button on screen";
  StepFor(0.5f);
  EXPECT_GT(player.Hp(), hurt) << "the medkit heals";
  const Object* glow = player.GetTransform()->Find("HealGlow");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->IsActive() && glow->Require<ParticleSystem>().IsPlaying())
      << "the healing shows on the body";
  EXPECT_EQ(count(kMedkit), medkits - 1);

  // A key for a button that is cooling down presses nothing that spends.
  Press(Key::Digit2);
  StepFor(0.5f);
  EXPECT_EQ(count(kMedkit), medkits - 1) << "the medkit's cool-down holds";
}

INSTANTIATE_TEST_SUITE_P(PastTheLessons, ShortcutKeysTest, testing::Values(4, 6));

}  // namespace
