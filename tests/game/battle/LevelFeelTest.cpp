#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "BattleFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageEffects.h"
#include "engine/scene/Scenes.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/GamePropManager.h"
#include "game/battle/plot/GamePlot.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/camera/ShakeCamera.h"
#include "game/ui/hangar/FunctionPage.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using DataCenter::PlayerData;
using DataCenter::PlayerDataManager;

constexpr std::string_view kPlotSound = R"(
<Object name="RadioPlot" active="false">
  <GamePlot ID="90" TotalTime="3">
    <ActionList>
      <Radio Type="音效" BeginTime="0" EndedTime="2" SoundClip="Audio/Level/MissionComplete" />
    </ActionList>
  </GamePlot>
</Object>)";

// The first hospital level, played with the survivor's real gun and the shipped camera rig.
class LevelFeelTest : public Testing::BattleTest {
 protected:
  GameScene& Level() {
    GameScene& level = PlayCheckpoint(1);
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopMusic();
    return level;
  }

  static Object& View() { return *FindObject("Main Camera"); }

  // A shipped zombie, with its sounds, standing at `position`.
  static Enemy& Zombie(GameScene& level, Vec3 position) {
    Object& body = Instantiate("Prefabs/zombies/E_MAN1", position, Quat{1, 0, 0, 0});
    Enemy& enemy = level.KeepEnemy(BaseEnemySpawn::GetEnemy(EnemyType::E_MAN1));
    enemy.enemyType = EnemyType::E_MAN1;
    enemy.Init(body, Enemy::IDLE_STATE, 0, false, false, false);
    enemy.SetName("E_" + std::to_string(level.GetNextEnemyID()));
    level.RegisterEnemy(enemy);
    return enemy;
  }

  // Turns the view onto `target` from a little behind the survivor, as the camera would, and fires once;
  // the view is put straight before the shot, so no frame's kick moves it.
  static void FireAt(Player& player, Vec3 target) {
    Object& view = View();
    Vec3 from = player.GetTransform()->Position() + Vec3{0.4f, 1.7f, -1.5f};
    view.SetPose(from, LookRotation(glm::normalize(target - from)));
    player.GetWeapon()->Fire(0);
  }

  // Keeps a picture of the frame, when pictures are asked for.
  void Picture(const std::string& name) {
    if (!std::getenv("KESTRUNE_KEEP_SCREENSHOTS")) return;
    static Window* const window = Window::Open({.resizable = false}).release();
    (void)window;
    ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), name));
  }

  // Sounds heard beyond those that were already sounding.
  int HeardAfter(const std::function<void()>& act) {
    // The sounds of what came before die away first: one that ends on the very frame of the act would
    // cancel the new one out of the count.
    StepFor(1.5f);
    (void)StepUntil([] { return Audio::HeardVoiceCount() == 0; }, 3);
    const int before = Audio::HeardVoiceCount();
    act();
    Step();
    return Audio::HeardVoiceCount() - before;
  }
};

// With the sound switch off nothing in a level is heard, whatever makes it; with it on, each is.
TEST_F(LevelFeelTest, TheSoundSwitchSilencesEverySoundOfTheLevel) {
  for (bool soundOn : {false, true}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    Restart();
    GameAudioManager::Instance()->SetGameSound(soundOn);
    GameScene& level = Level();
    Player& player = *level.GetPlayer();
    const Vec3 ahead = player.GetTransform()->Position() + Vec3{0, 0, 3};
    Enemy& zombie = Zombie(level, ahead);
    Step(2);
    const struct {
      const char* what;
      std::function<void()> act;
    } sources[] = {
        {"a zombie's hurt",
         [&] {
           zombie.OnHit(DamageProperty(1), WeaponType::AssaultRifle, ahead + Vec3{0, 1.2f, 0},
                        Bone::MiddleSpine);
         }},
        {"a shot",
         [&] {
           FireAt(player, ahead + Vec3{0, 1.2f, 0});
         }},
        {"a mine's warning",
         [&] {
           GamePropManager::Instance()->UseProp(4004, ahead + Vec3{1, 0, 0}, Vec3{0});
         }},
        {"a pick-up", [&] { DropItemManager::Instance()->PlayPickUpClip(); }},
        {"a plot's sound", [&] { Make(kPlotSound).Require<GamePlot>().DoPlot({}); }},
    };
    for (const auto& source : sources) {
      const int heard = HeardAfter(source.act);
      if (soundOn)
        EXPECT_GT(heard, 0) << source.what << " was not heard";
      else
        EXPECT_EQ(heard, 0) << source.what << " was heard with sound off";
    }
    if (!soundOn) {
      EXPECT_EQ(Audio::HeardVoiceCount(), 0);
    }
  }
  GameAudioManager::Instance()->SetGameSound(true);
}

// A level starts its own music as it begins, and a sniper post the sniper's music.
TEST_F(LevelFeelTest, ALevelStartsItsMusicAndASniperPostItsOwn) {
  const struct {
    int checkpoint;
    bool sniper;
  } levels[] = {{1, false}, {5, true}};
  for (const auto& played : levels) {
    SCOPED_TRACE("level " + std::to_string(played.checkpoint));
    Restart();
    GameAudioManager& audio = *GameAudioManager::Instance();
    audio.StopMusic();
    PlayCheckpoint(played.checkpoint);
    Step();
    ASSERT_TRUE(audio.MusicSource);
    EXPECT_TRUE(audio.MusicSource->IsPlaying());
    EXPECT_EQ(audio.MusicSource->clip, played.sniper ? audio.SnipeBG : audio.GameBgm);
  }
}

// The survivor walks to the sound of boots, which stop when the walk does, and falls silent while paused.
TEST_F(LevelFeelTest, TheSurvivorsOwnSoundsFollowTheWalkAndThePause) {
  GameScene& level = Level();
  Player& player = *level.GetPlayer();
  const AudioSource* walk = player.Sounds()->GetSource("Walk");
  ASSERT_NE(walk, nullptr) << "the survivor has no sound table";
  player.SetState(Player::RUN_STATE);
  EXPECT_TRUE(walk->IsPlaying());
  level.SetPlayingState(PlayingState::GamePause);
  EXPECT_TRUE(walk->IsPaused());
  level.SetPlayingState(PlayingState::GamePlaying);
  EXPECT_TRUE(walk->IsPlaying());
  player.SetState(Player::IDLE_STATE);
  EXPECT_FALSE(walk->IsPlaying());
}

// Every shot, hit and killing head shot of the real gun counts toward the career page's rates.
TEST_F(LevelFeelTest, TheRealGunCountsShotsHitsAndHeadShotsForTheCareerPage) {
  GameScene& level = Level();
  Player& player = *level.GetPlayer();
  ASSERT_NE(player.GetWeapon(), nullptr);
  ASSERT_NE(player.GetWeapon()->GetGunAtt(), nullptr);
  // Only the shots below: the gun does not fire by itself at what it sees.
  level.SetControlMode(GameControlMode::MANUALFIRE);
  // A steady hand: every round goes where the view points.
  player.GetWeapon()->GetGunAtt()->legOfRightTriangle_sin = 0;
  const PlayerData before = PlayerDataManager::Player();
  const Vec3 at = player.GetTransform()->Position() + Vec3{0, 0, 4};
  Enemy& zombie = Spawn(at);
  Step(2);
  Object* head = FindObject(zombie.Name() + "|Head");
  ASSERT_NE(head, nullptr);

  int shots = 0, hits = 0;
  // Into the floor at the survivor's feet: a shot and no hit.
  FireAt(player, player.GetTransform()->Position() + Vec3{0, 0, 1});
  ++shots;
  while (!zombie.IsDead() && shots < 60) {
    if (player.GetWeapon()->BulletCount() == 0) player.GetWeapon()->ReloadBullet();
    const float hp = zombie.HP();
    // At the head where it sways now.
    FireAt(player, head->Require<Collider>().WorldBounds().Center());
    ++shots;
    hits += zombie.HP() < hp ? 1 : 0;
    Step();
  }
  ASSERT_TRUE(zombie.IsDead()) << "the head shots never killed";
  const PlayerData& after = PlayerDataManager::Player();
  EXPECT_EQ(after.TotalShootTimes - before.TotalShootTimes, shots);
  EXPECT_EQ(after.ShootHitTimes - before.ShootHitTimes, hits);
  EXPECT_GT(hits, 0);
  EXPECT_EQ(after.ShootHeadTimes - before.ShootHeadTimes, 1);
  EXPECT_NE(PlayerInfoPage::Rate(after.ShootHitTimes, after.TotalShootTimes), "0");
  EXPECT_NE(PlayerInfoPage::Rate(after.ShootHeadTimes, after.TotalShootTimes), "0");
}

// The killing head shot sprays the head-shot effects and the headless body bleeds; a zombie climbing out of
// the ground raises dust.
TEST_F(LevelFeelTest, AKillingHeadShotAndAComeOutFromTheGroundShowTheirEffects) {
  GameScene& level = Level();
  const Vec3 ahead = level.GetPlayer()->GetTransform()->Position() + Vec3{0, 0, 3};
  Enemy& zombie = Spawn(ahead);
  Step();
  zombie.OnHit(DamageProperty(1), WeaponType::AssaultRifle, ahead + Vec3{0, 1.7f, 0}, Bone::Head);
  EXPECT_EQ(FindObject("HeadShootParticle"), nullptr) << "a head shot that does not kill sprays";
  zombie.OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::AssaultRifle,
               ahead + Vec3{0, 1.7f, 0}, Bone::Head);
  EXPECT_NE(FindObject("HeadShootParticle"), nullptr);
  EXPECT_NE(FindObject("HeadShotEffect"), nullptr);
  Step(2);
  ASSERT_TRUE(zombie.IsDead());
  EXPECT_NE(FindObject("HeadShotBlood"), nullptr) << "the headless body does not bleed";

  Object& body = Instantiate("Prefabs/zombies/E_TSHIRT", ahead + Vec3{2, 0, 0}, Quat{1, 0, 0, 0});
  Enemy& climber = level.KeepEnemy(BaseEnemySpawn::GetEnemy(EnemyType::E_TSHIRT));
  climber.enemyType = EnemyType::E_TSHIRT;
  climber.Init(body, Enemy::COMEOUT_STATE, Enemy::kGroundComeOut, false, false, false);
  Object* dust = FindObject("EnemyComeOutParticle");
  ASSERT_NE(dust, nullptr);
  EXPECT_LT(glm::distance(dust->Position(), body.Position()), 0.01f);
  StepFor(2.5f);
  EXPECT_EQ(FindObject("EnemyComeOutParticle"), nullptr) << "the dust stays for good";
}

// The rig shakes on a blast and kicks on a shot; bullet time greys the view and slows the blood; the
// sniper's blur is there to switch on; the fallen survivor sees blood.
TEST_F(LevelFeelTest, TheCameraRigShakesKicksGreysAndBleeds) {
  GameScene& level = Level();
  ShakeCamera* shaker = ShakeCamera::Instance();
  ASSERT_NE(shaker, nullptr) << "the level's rig has no shaker";
  Object& view = View();
  ASSERT_EQ(shaker->ChildTransform.Get(), &view);

  Player& player = *level.GetPlayer();
  const Vec3 ahead = player.GetTransform()->Position() + Vec3{0, 0, 5};
  Spawn(ahead + Vec3{-1, 0, 2});
  StepFor(0.5f);
  Picture("rig_normal");
  // A grenade rolled ahead: its blast rocks the rig.
  GamePropManager::Instance()->UseProp(4003, ahead - Vec3{0, 0, 2}, Vec3{0, 0, 1});
  ASSERT_TRUE(StepUntil([&] { return shaker->IsShaking(); }, 4)) << "a blast does not shake the camera";
  Step();
  EXPECT_GT(glm::length(shaker->Owner().LocalEuler()), 0.01f) << "a blast does not rock the rig";
  Picture("rig_blast");
  StepFor(1);
  EXPECT_FALSE(shaker->IsShaking());

  FireAt(player, player.GetTransform()->Position() + Vec3{0, 1.5f, 10});
  Step(2);
  EXPECT_GT(view.LocalPosition().z, 0.001f) << "a shot does not kick the camera back";

  auto* colour = view.Get<SaturationEffect>();
  ASSERT_NE(colour, nullptr);
  EXPECT_FLOAT_EQ(colour->saturation, 1);
  level.DoBulletTime(1);
  EXPECT_FLOAT_EQ(colour->saturation, GameScene::kBulletTimeSaturation);
  Picture("rig_bullet_time");
  Object* blood = level.ShowHitBlood(Vec3{0, 1, 3}, Quat{1, 0, 0, 0});
  ASSERT_NE(blood, nullptr);
  EXPECT_FLOAT_EQ(blood->GetInChildren<ParticleSystem>(Search::IncludeInactive)->playbackSpeed,
                  GameScene::kBulletTimeBloodSpeed);
  StepFor(1.2f);
  EXPECT_FLOAT_EQ(colour->saturation, 1) << "the grey outlives bullet time";
  blood = level.ShowHitBlood(Vec3{0, 1, 3}, Quat{1, 0, 0, 0});
  ASSERT_NE(blood, nullptr);
  EXPECT_FLOAT_EQ(blood->GetInChildren<ParticleSystem>(Search::IncludeInactive)->playbackSpeed, 1);

  auto* blur = view.Get<RadialBlurEffect>();
  ASSERT_NE(blur, nullptr);
  EXPECT_FALSE(blur->IsEnabled());
  level.GetCamera()->SetRadialBlurEnable(true);
  level.GetCamera()->SetRadialBlurFactor(0.8f);
  EXPECT_TRUE(blur->IsEnabled() && blur->IsActive());

  Object* overlay = view.Find("Screen_Blood_Dead");
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->IsActiveSelf());
  player.OnHit(std::numeric_limits<float>::infinity(), false, AttackType::NORMAL_UNDODGGE);
  EXPECT_TRUE(overlay->IsActiveSelf());
  StepFor(0.5f);
  Picture("rig_dead");
  player.DoRevive();
  EXPECT_FALSE(overlay->IsActiveSelf());
}

// Every shipped level scene carries the whole rig.
TEST_F(LevelFeelTest, EveryLevelSceneCarriesTheWholeCameraRig) {
  for (const char* scene :
       {"Demo_YiYuan", "YiYuan_Scene_2", "YiYuan_Scene_4", "YiYuan_Scene_5", "YiYuan_Scene_6",
        "YiYuan_Scene_7", "Demo_DiTie_Scene_01_06", "Demo_DiTie_Scene_02_03", "Demo_DiTie_Scene_04",
        "Demo_DiTie_Scene_05", "Demo_DiTie_Scene_07_10", "City_Scene_01", "City_Scene_02", "City_Scene_03",
        "City_Scene_04", "City_Scene_05"}) {
    SCOPED_TRACE(scene);
    Restart();
    Scenes::Load(scene);
    Step();
    Object* rig = FindObject("CameraRig");
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->Get<TPSSimpleCameraScript>(), nullptr);
    Object* view = rig->Find("Root/Main Camera");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(rig->Find("Root")->Get<ShakeCamera>(), nullptr);
    EXPECT_NE(view->Get<SaturationEffect>(), nullptr);
    EXPECT_NE(view->Get<RadialBlurEffect>(), nullptr);
    EXPECT_NE(view->Find("Screen_Blood_Dead"), nullptr);
  }
}

}  // namespace
}  // namespace Kestrune
