#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/FadeAnimationScript.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/player/Player.h"
#include "game/ui/ingame/DialoguePage.h"
#include "game/ui/ingame/EndOfLevelPages.h"
#include "game/ui/ingame/EnemyRadar.h"
#include "game/ui/ingame/HudControlSets.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/PausePage.h"
#include "game/ui/ingame/PlayerShootBtn.h"
#include "game/ui/ingame/Reticle.h"
#include "game/ui/ingame/TeachPage.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using namespace DataCenter;

// A ward of one level: walking in from the spawn point starts a kill mission of ten.
std::string WardScene() {
  return R"(<Scene>
  <Object name="Level">
    <GameScript />
    <SceneLoader scenePrefab="@Prefabs" allLoaders="@Batches" />
    <EnemySpawnManager />
    <PlayerSpawnScript><allPlayerSpawn><Spawn levels="2" bindObject="@Spawn0" /></allPlayerSpawn></PlayerSpawnScript>
  </Object>
  <Object name="Prefabs">
    <ScenePrefabs><lightInfos><Light levels="2" childname="Ward" /></lightInfos></ScenePrefabs>
  </Object>
  <Object name="Batches">
    <SceneObjects><allObjects /></SceneObjects>
  </Object>
  <Object name="Spawn0" position="0 0 0" />
  <Object name="Camera"><TPSSimpleCameraScript /></Object>
  <Object name="Missions">
    <SceneMissions xmlPathPrefix="Ward"><missions>
      <Mission mID="1" plotID="-1" mType="KILL_ENEMY" targetIcon="KILL_ENEMY" targetAmount="10" />
    </missions></SceneMissions>
  </Object>
  <Object name="GamePlots"><GamePlotManager /></Object>
</Scene>)";
}

class HudTest : public Testing::RunTest {
 protected:
  // Opens the ward as level 1-2, after 1-1 and past the grenade trigger that reveals props and pause, and
  // plays until the first mission begins.
  GameScene& Open() {
    GlobalData::Instance()->SetFirstShouLei(0);
    AddFile("Scenes/TestWard.xml", WardScene());
    for (const char* language : {"CH", "EN"}) {
      AddFile(fmt::format("DataConfig/Ward_MissionDescription_{}.xml", language),
              R"(<MissionData><Data MissionID="1">Kill the infected: {0}/{1}</Data></MissionData>)");
    }
    CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(1));
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(2));
    Scenes::Load("TestWard");
    FindComponent<GameScript>()->DoLoadScene("TestWard");
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 6));
    // The opening plot's part: the level's first mission begins.
    level.sceneMissions()->ActiveMission(1);
    Step();
    return level;
  }

  UiManager& Ui() { return *UiManager::Instance(); }
  InGamePage& Hud() { return *InGamePage::Current(); }
  template <class T>
  T& Page(PageName name) {
    return Ui().GetPage(name)->Owner().Require<T>();
  }
  bool Shown(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }

  using RunTest::Tap;
  void Tap(const std::string& path, PageName page) {
    Object* found = Ui().GetPage(page)->Owner().Find(path);
    ASSERT_TRUE(found) << path;
    Tap(*found);
  }
};

TEST_F(HudTest, TheLevelBindsTheHudAndItShowsTheMission) {
  GameScene& level = Open();
  ASSERT_TRUE(InGamePage::Current());
  EXPECT_EQ(level.GameUI(), &Hud());
  EXPECT_TRUE(Hud().curTaskGo->IsActive());
  EXPECT_EQ(Hud().taskCotent2Txt->GetText(), "Kill the infected: 0/10");
  EXPECT_EQ(Hud().currentNumTxt->GetText(), "10");
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, false, false);
  EXPECT_EQ(Hud().currentNumTxt->GetText(), "9");
}

// The mission card hugs its description, however long, in either language; a kill mission's count of
// those left has a column of its own that the words never reach.
TEST_F(HudTest, TheMissionCardFitsItsTextAndItsCount) {
  Open();
  Mission& mission = *Hud().CurMission();
  struct Case {
    EMission type;
    EMissionIcon icon;
    std::string english, chinese;
    bool count;
  };
  const Case cases[] = {
      {EMission::REACH_POSITION, EMissionIcon::REACH_POSITION, "Get to Ward 3", "前往3号病房", false},
      {EMission::KILL_ENEMY, EMissionIcon::KILL_ENEMY, "Hold the yard with the gun: {0}/{1}",
       "用机炮守住货场：{0}/{1}", true},
      {EMission::KILL_ENEMY, EMissionIcon::KILL_ENEMY,
       "Keep the dead off the platform until the survivors are aboard the train: {0}/{1}",
       "在最后一名幸存者登上列车之前，不要让丧尸靠近站台：{0}/{1}", true},
      {EMission::PROTECT_NPC, EMissionIcon::PROTECT_NPC, "Keep Johnson alive while he mends the signal box",
       "约翰逊修理信号箱时保护他", false},
  };
  auto rect = [](const Object& object) { return object.Require<RectTransform>().ScreenRect(); };
  for (LanguageEnum language : {LanguageEnum::English, LanguageEnum::Chinese}) {
    GlobalData::Instance()->SetGameLanguage(language);
    for (const Case& shown : cases) {
      SCOPED_TRACE(shown.english + (language == LanguageEnum::Chinese ? " (zh)" : " (en)"));
      mission.mType = shown.type;
      mission.targetIcon = shown.icon;
      mission.description_en = shown.english;
      mission.description_ch = shown.chinese;
      Hud().MissionStart(mission);
      Step();
      const Text& words = *Hud().taskCotent2Txt;
      const Rect card = rect(*Hud().curTaskGo), text = rect(words.Owner());
      EXPECT_EQ(words.ShownSize(), words.FontSize()) << "the words are shrunk to fit";
      EXPECT_GE(text.x, card.x);
      EXPECT_LE(text.Max().x, card.Max().x);
      EXPECT_GE(text.y, card.y);
      EXPECT_LE(text.Max().y, card.Max().y);
      // No more than the inset above and below the taller of the icon and the words.
      EXPECT_LE(card.height, std::max(52.f, words.PreferredSize(text.width).y) + 2 * 16 + 1);
      EXPECT_GE(text.height, words.PreferredSize(text.width).y);
      const Object& count = Hud().currentNumTxt->Owner();
      ASSERT_EQ(count.IsActive(), shown.count);
      if (!shown.count) continue;
      const Rect number = rect(count);
      EXPECT_LE(text.Max().x, number.x) << "the words run into the count";
      EXPECT_LE(number.Max().x, card.Max().x);
      EXPECT_GE(number.y, card.y);
      EXPECT_LE(number.Max().y, card.Max().y);
      EXPECT_EQ(count.Find("Caption")->Require<Text>().GetText(), GlobalData::GetText("MISSION_LEFT"));
    }
  }
}

// Radio subtitles leave play going on, so they cover none of the controls that take touches, in the normal,
// the cannon's and the sniper's control sets alike.
TEST_F(HudTest, TheSubtitlesCoverNoControlOfAnyHud) {
  Open();
  Ui().ShowDialogue(2, 1, 0);
  Step();
  auto* dialogue = Ui().GetPage(PageName::DialoguePage);
  ASSERT_TRUE(dialogue);
  const Object& subtitles = *dialogue->Owner().Require<DialoguePage>().DialogueInGame;
  ASSERT_TRUE(subtitles.IsActive());
  const Rect bar = subtitles.Require<RectTransform>().ScreenRect();
  for (const Graphic* part : subtitles.GetAllInChildren<Graphic>()) EXPECT_FALSE(part->raycastTarget);
  InGamePage& hud = Hud();
  Testing::ForEachControlSet(hud, [&](std::string_view set) {
    SCOPED_TRACE(set);
    Testing::ExpectClearOfControls(hud.Owner(), bar);
  });
}

TEST_F(HudTest, TheReticleIsPartOfTheHudSoPopupsLieOverIt) {
  Open();
  StepFor(0.2f);
  ASSERT_TRUE(Hud().reticle);
  EXPECT_TRUE(Hud().reticle->Owner().IsActive()) << "a gun in hand in a running level shows its sights";
  const Canvas* drawnBy = Hud().reticle->Owner().Require<RectTransform>().GetCanvas();
  const Canvas* popups = Ui().PopupRoot->Get<Canvas>();
  ASSERT_TRUE(drawnBy && popups);
  EXPECT_LT(drawnBy->order, popups->order);
  Tap(*Hud().PauseBtn);
  EXPECT_FALSE(Hud().reticle->Owner().IsActive());
}

TEST_F(HudTest, PauseAndResumeByTapsButNotWhileTheLevelChanges) {
  GameScene& level = Open();
  Tap(*Hud().PauseBtn);
  EXPECT_TRUE(Shown(PageName::PausePage));
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePause);
  EXPECT_FALSE(Hud().Owner().IsActive()) << "outside sniper mode the pause closes the HUD";
  EXPECT_EQ(Page<PausePage>(PageName::PausePage).contentTxt->GetText(), "Kill the infected: 0/10");

  Tap("Panel/Continue", PageName::PausePage);
  EXPECT_FALSE(Shown(PageName::PausePage));
  EXPECT_TRUE(Hud().Owner().IsActive());
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);

  level.SetPlayingState(PlayingState::WaitForEnd);
  Tap(*Hud().PauseBtn);
  EXPECT_FALSE(Shown(PageName::PausePage)) << "a pause now would resume the ending level as playing";
  EXPECT_EQ(level.GetPlayingState(), PlayingState::WaitForEnd);
}

// In manual fire a finger that lands within the fire button's width of its middle holds the trigger and
// darkens the button; no other control of the HUD lies within that reach, so a tap on reload never fires.
TEST_F(HudTest, TheFireButtonTakesAFingerWithinItsWidthAndNoOtherControlLiesThere) {
  GameScene& level = Open();
  level.SetControlMode(GameControlMode::MANUALFIRE);
  Step();
  ASSERT_TRUE(Hud().playerShootBtn && Hud().playerShootBtn->IsActive());
  const PlayerShootBtn& fire = Hud().playerShootBtn->Require<PlayerShootBtn>();
  const Rect button = Hud().playerShootBtn->Require<RectTransform>().ScreenRect();
  const Vec2 middle = button.Center();
  const Vec2 reload =
      Hud().Owner().Find("Normal/Controls/Reload")->Require<RectTransform>().ScreenRect().Center();
  const struct {
    Vec2 at;
    bool fires;
  } fingers[] = {
      {middle, true},
      {middle - Vec2(button.width * 0.95f, 0), true},
      {middle + Vec2(0, button.width * 1.05f), false},
      {reload, false},
  };
  for (const auto& finger : fingers) {
    SCOPED_TRACE(fmt::format("finger at {} {}", finger.at.x, finger.at.y));
    Input::QueuePointer(Input::PointerAction::Down, 0, finger.at);
    Step();
    EXPECT_EQ(fire.isPressed, finger.fires);
    Input::QueuePointer(Input::PointerAction::Up, 0, finger.at);
    Step(2);
    EXPECT_FALSE(fire.isPressed);
  }

  for (const Graphic* part : Hud().Owner().GetAllInChildren<Graphic>()) {
    if (!part->raycastTarget || !part->Owner().IsActive() || &part->Owner() == &fire.Owner()) continue;
    const Rect area = part->Owner().Require<RectTransform>().ScreenRect();
    const Vec2 nearest = glm::clamp(middle, area.Min(), area.Max());
    EXPECT_GE(glm::distance(nearest, middle), button.width) << part->Owner().Path();
  }
}

// The level reports the escort's and the boss's health; their bars show the share left, and an unknown
// maximum shows an empty bar rather than no number.
TEST_F(HudTest, TheEscortAndBossBarsShowTheShareOfHealthLeft) {
  GameScene& level = Open();
  const struct {
    UIDisplayEvnt event;
    const Image* bar;
  } bars[] = {{UIDisplayEvnt::FOCUS_NPC_HP, Hud().npcSlider.Get()},
              {UIDisplayEvnt::BOSS_HP_PERCENT, Hud().BossTimeSlider.Get()}};
  for (const auto& [event, bar] : bars) {
    ASSERT_TRUE(bar);
    level.SetUIDisplayEvnt(event, {30, 120});
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    level.SetUIDisplayEvnt(event, {30, 0});
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0);
  }
}

TEST_F(HudTest, DeathReviveForACoinThenGivingUpCreditsNothing) {
  GameScene& level = Open();
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  ItemDataManager::SetCurrency(CommonDataType::REVIVE_COIN,
                               1 - ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN));
  Hud().ShowPickup(static_cast<int>(PickUpKind::GOLD), 1);
  level.LoseGame();
  ASSERT_TRUE(Shown(PageName::FailedNoticePage));
  EXPECT_TRUE(Hud().Owner().IsActive()) << "the failure page lies over the HUD";
  auto revive = [&] {
    return Ui().GetPage(PageName::FailedNoticePage)->Owner().Find("Panel/Revive")->Get<Engine::Selectable>();
  };
  EXPECT_TRUE(revive()->IsInteractable());

  Tap("Panel/Revive", PageName::FailedNoticePage);
  EXPECT_FALSE(Shown(PageName::FailedNoticePage));
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::REVIVE_COIN), 0);
  EXPECT_EQ(level.reviveCount, 1);

  level.LoseGame();
  Tap("Panel/Revive", PageName::FailedNoticePage);
  EXPECT_TRUE(Shown(PageName::FailedNoticePage)) << "no coin left: the revive does nothing";
  EXPECT_FALSE(revive()->IsInteractable()) << "and looks it";

  Tap("Panel/End", PageName::FailedNoticePage);
  EXPECT_EQ(Ui().GameSuccess, -1);
  ASSERT_TRUE(Shown(PageName::GameOverPage));
  EXPECT_FALSE(Hud().Owner().IsActive());
  Tap(Ui().GetPage(PageName::GameOverPage)->Owner());
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 1));
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold);
  EXPECT_FALSE(CheckpointDataManager::GetCheckpointData(2)->Passed);
}

TEST_F(HudTest, AWinCreditsGoldDnaAndExperienceOnceAndTheyStayAfterARestart) {
  GameScene& level = Open();
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  const int dna = ItemDataManager::GetCurrency(CommonDataType::DNA);
  const int experience = PlayerDataManager::Player().Experience;
  // Level 1-2 awards 120 gold and 7 DNA; a gold drop gives 120 / 80 = 1, a DNA drop 10.
  Hud().ShowPickup(static_cast<int>(PickUpKind::GOLD), 1);
  Hud().ShowPickup(static_cast<int>(PickUpKind::DNA), 1);
  level.SetUIDisplayEvnt(UIDisplayEvnt::HEADSHOT);
  Ui().SetLevelFinish(true);
  ASSERT_TRUE(Shown(PageName::GameOverPage));
  Tap(Ui().GetPage(PageName::GameOverPage)->Owner());
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 1));

  CommonFinishPage& result = Page<CommonFinishPage>(PageName::CommonFinishPage);
  EXPECT_EQ(result.goldNum, 1 + 3 + 120);
  EXPECT_EQ(result.dnaNum, 10 + 7);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + 124);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DNA), dna + 17);
  EXPECT_EQ(PlayerDataManager::Player().Experience, experience + 10);
  EXPECT_TRUE(CheckpointDataManager::GetCheckpointData(2)->Passed);
  EXPECT_EQ(result.rewardNumTxt[2]->GetText(), "124");

  result.Refresh();
  Ui().ShowAward({1}, {5});
  Step();
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + 124) << "credited once per showing";

  Restart();
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + 124);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DNA), dna + 17);
  EXPECT_EQ(PlayerDataManager::Player().Experience, experience + 10);
  EXPECT_TRUE(CheckpointDataManager::GetCheckpointData(2)->Passed);
}

TEST_F(HudTest, AWinUnderAnOpenOverlayStillCreditsThisLevelsTotals) {
  GameScene& level = Open();
  GlobalData::Instance()->GameGoldCoins = 999;  // left over from an earlier level
  GlobalData::Instance()->SetFirstPaoTai(1);
  Hud().ShowPickup(static_cast<int>(PickUpKind::GOLD), 2);
  // The cannon tutorial does not pause and lies over the HUD, so it is the current page at the end.
  Hud().SetUIDisplayMode(GamePlayingMode::Cannon);
  ASSERT_TRUE(Hud().OpenTeachPage());
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  level.SetPlayingState(PlayingState::GameWin);
  Ui().SetLevelFinish(true);
  Tap(Ui().GetPage(PageName::GameOverPage)->Owner());
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 1));
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + 3 + 120);

  Tap("Panel/Return", PageName::CommonFinishPage);
  EXPECT_FALSE(InGamePage::Current());
  EXPECT_FALSE(TeachPage::Live() && TeachPage::Live()->IsOpen()) << "the overlay leaves with the level";
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(HudTest, APausingTutorialOpensOnlyWhenItsControlCanBeUsed) {
  Open();
  GlobalData& global = *GlobalData::Instance();
  global.SetFirstWeapon(1);
  // The new player carries one gun: switching is impossible, so the weapon tutorial must wait.
  Hud().CheckTeach(TeachType::WEAPON);
  EXPECT_FALSE(Hud().OpenTeachPage());
  EXPECT_EQ(global.firstWeapon, 1);
  EXPECT_EQ(GameApp::GetInstance().GetGameScene()->GetPlayingState(), PlayingState::GamePlaying);
}

// A level its scene has no spawn point for is refused: the error names scene and level, and the player is
// taken back to the lobby with a word why and the touches and back key that the level's start took away.
TEST_F(HudTest, ALevelItsSceneCannotRunGoesBackToTheLobbyWithInputOn) {
  AddFile("Scenes/TestWard.xml", WardScene());
  // The black cover is up from the game's start, as it is before any level is chosen.
  ASSERT_TRUE(FadeAnimationScript::GetInstance());
  Step();
  CheckpointData& level = *CheckpointDataManager::GetCheckpointData(3);
  ASSERT_NE(level.SceneID, 2) << "the ward has a spawn point for its level 2 only";
  CheckpointDataManager::SelectCheckpoint(&level);
  // Started as the map starts it, through the loading page.
  Ui().ShowLoadingPage("TestWard", PageName::InGamePage);
  ASSERT_TRUE(StepUntil([&] { return Scenes::ActiveName() == "TestWard"; }, 10));
  Step();
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], testing::HasSubstr("TestWard"));
  EXPECT_THAT(errors[0], testing::HasSubstr(fmt::format("level {}", level.SceneID)));
  EXPECT_TRUE(Pointers::IsEnabled());
  ASSERT_TRUE(StepUntil([&] { return Ui().IsCurrentPage(PageName::MainPage); }, 10));
  EXPECT_FALSE(InGamePage::Current());
  EXPECT_TRUE(Pointers::IsEnabled());
  EXPECT_TRUE(Ui().CanBack);
  FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->MatColor().a, 0) << "the lobby shows, not the level's black cover";
  TakeErrors();
}

TEST_F(HudTest, ExitFromThePauseCreditsNothing) {
  Open();
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  Hud().ShowPickup(static_cast<int>(PickUpKind::GOLD), 3);
  Tap(*Hud().PauseBtn);
  Tap("Panel/Exit", PageName::PausePage);
  EXPECT_FALSE(InGamePage::Current());
  EXPECT_EQ(GlobalData::Instance()->GameGoldCoins, 0);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold);
}

// Buttons 1 and 2 hold a grenade and the sniper's special bullet, button 5 adrenaline: a press spends only
// what the player really uses.
TEST_F(HudTest, APropIsSpentOnlyWhenThePlayerUsesIt) {
  PlayerData& record = PlayerDataManager::Player();
  record.Prop1 = 4003;
  record.Prop2 = 4008;
  for (int id : {4002, 4003, 4008}) PropDataManager::GetPropData(id)->Count = 3;
  Open();
  ASSERT_EQ(Hud().PropUsesLeft(1), 3);
  ASSERT_EQ(Hud().PropUsesLeft(2), 3);
  Hud().OnclickProp2();
  EXPECT_EQ(Hud().PropUsesLeft(2), 3) << "the special bullet is not a prop to use here";
  EXPECT_EQ(PropDataManager::GetPropData(4008)->Count, 3);
  TakeErrors();

  Hud().OnclickProp();
  EXPECT_EQ(Hud().PropUsesLeft(1), 2);
  EXPECT_EQ(PropDataManager::GetPropData(4003)->Count, 2);
  // While the grenade is in the hand the other buttons wait.
  const int adrenaline = Hud().PropUsesLeft(5);
  ASSERT_GT(adrenaline, 0);
  Hud().OnClickProp5();
  EXPECT_EQ(Hud().PropUsesLeft(5), adrenaline);
  EXPECT_EQ(PropDataManager::GetPropData(4002)->Count, 3);
  Player& player = *GameApp::GetInstance().GetGameScene()->GetPlayer();
  ASSERT_TRUE(StepUntil([&] { return player.IsFullBodyActionOver(); }, 3));
  Hud().OnClickProp5();
  EXPECT_EQ(Hud().PropUsesLeft(5), adrenaline - 1);
  EXPECT_EQ(PropDataManager::GetPropData(4002)->Count, 2);
}

// A new player's slot 1 holds nothing and shows no picture; a slot whose last prop is spent looks spent.
TEST_F(HudTest, AnEmptySlotShowsNoPictureAndASpentOneIsDimmed) {
  PlayerData& record = PlayerDataManager::Player();
  record.Prop1 = 0;
  record.Prop2 = 4003;
  PropDataManager::GetPropData(4003)->Count = 1;
  Open();
  auto icon = [&](const char* slot) {
    return Hud().Owner().Find(fmt::format("Normal/Controls/Props/{}/Icon", slot))->Get<Image>();
  };
  EXPECT_FALSE(icon("Prop1")->IsEnabled());
  ASSERT_TRUE(icon("Prop2")->IsEnabled());
  EXPECT_EQ(icon("Prop2")->Alpha(), 1);
  Hud().OnclickProp2();
  ASSERT_EQ(Hud().PropUsesLeft(2), 0);
  EXPECT_TRUE(icon("Prop2")->IsEnabled()) << "the grenade is still shown, with none left";
  EXPECT_LT(icon("Prop2")->Alpha(), 0.5f);
}

}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

// The HUD in a fight and the pages over it, drawn for real in both languages.
class HudScreensTest : public HudTest, public testing::WithParamInterface<LanguageEnum> {
 protected:
  HudScreensTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }

  void Draw(std::string_view name) {
    Step();
    ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), fmt::format("{}-{}", name, EnumName(GetParam()))));
  }
  static void ExpectReadable(const Object& page) { Testing::ExpectReadable(page); }

  std::unique_ptr<Window> window;
};

TEST_P(HudScreensTest, TheHudInAFightAndThePagesOverIt) {
  GlobalData::Instance()->SetGameLanguage(GetParam());
  GameScene& level = Open();
  level.SetUIDisplayEvnt(UIDisplayEvnt::PLAYER_HP, {9, 40});
  level.SetUIDisplayEvnt(UIDisplayEvnt::BULLET_COUNT, {7, 12, 48});
  level.SetUIDisplayEvnt(UIDisplayEvnt::NOARMOR, {0});
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, true, false);
  Hud().ShowPickup(static_cast<int>(PickUpKind::DNA), 1);
  StepFor(0.5f);
  Draw("hud");
  ExpectReadable(Hud().Owner());

  Tap(*Hud().PauseBtn);
  StepFor(1.1f);
  Draw("pause");
  ExpectReadable(Ui().GetPage(PageName::PausePage)->Owner());
  Tap("Panel/Continue", PageName::PausePage);

  level.LoseGame();
  Draw("failed");
  ExpectReadable(Ui().GetPage(PageName::FailedNoticePage)->Owner());
  Tap("Panel/End", PageName::FailedNoticePage);
  Draw("lost-banner");
  Tap(Ui().GetPage(PageName::GameOverPage)->Owner());
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 1));
  StepFor(1);
  Draw("result-lost");
  ExpectReadable(Ui().GetPage(PageName::CommonFinishPage)->Owner());
  // A loss reads in the same danger red as the failure page, never in the amber of a win.
  const Color lost = Page<CommonFinishPage>(PageName::CommonFinishPage).TitleName->GetColor();
  EXPECT_EQ(lost, Page<FailedNoticePage>(PageName::FailedNoticePage).TitleNameTxt->GetColor());
  EXPECT_GT(lost.r, lost.g * 2);
}

TEST_P(HudScreensTest, TheRadarWarnsOfTheDeadBesideAndBehindOnly) {
  GlobalData::Instance()->SetGameLanguage(GetParam());
  GameScene& level = Open();
  Object& body = *level.GetPlayer()->GetTransform();
  auto spawn = [&](Vec3 offset) -> Enemy& {
    const Vec3 at = body.TransformPoint(offset);
    Object& made = Instantiate("Prefabs/zombies/E_TSHIRT", at, body.Rotation() * Euler({0, 180, 0}));
    Enemy& enemy = level.KeepEnemy(BaseEnemySpawn::GetEnemy(EnemyType::E_TSHIRT));
    enemy.enemyType = EnemyType::E_TSHIRT;
    enemy.Init(made, Enemy::IDLE_STATE, 0, false, false, false);
    enemy.SetName("E_" + std::to_string(level.GetNextEnemyID()));
    level.RegisterEnemy(enemy);
    return enemy;
  };
  spawn({3, 0, -2});    // behind on the right
  spawn({-5, 0, 0});    // on the left
  spawn({0.5f, 0, 6});  // ahead: no warning
  // Each arrow looks for the player half a second after it is first shown.
  StepFor(1);
  std::vector<EnemyRadar*> shown;
  for (EnemyRadar* arrow : Hud().radar->GetAllInChildren<EnemyRadar>()) shown.push_back(arrow);
  ASSERT_EQ(shown.size(), 2u);
  const float middle = Hud().radar->Require<RectTransform>().ScreenRect().Center().x;
  int right = 0, left = 0;
  for (EnemyRadar* arrow : shown) {
    const float x = arrow->Icon->Owner().Require<RectTransform>().ScreenRect().Center().x;
    (x > middle ? right : left) += 1;
  }
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 1);
  Draw("radar");
}

TEST_P(HudScreensTest, TheBannerAndResultOfAWin) {
  GlobalData::Instance()->SetGameLanguage(GetParam());
  GameScene& level = Open();
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, true, false);
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, false, false);
  level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, false, false);
  Hud().ShowPickup(static_cast<int>(PickUpKind::GOLD), 3);
  Ui().SetLevelFinish(true);
  StepFor(0.6f);
  Draw("won-banner");
  Tap(Ui().GetPage(PageName::GameOverPage)->Owner());
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 1));
  StepFor(1);
  Draw("result-won");
  ExpectReadable(Ui().GetPage(PageName::CommonFinishPage)->Owner());
  EXPECT_EQ(Page<CommonFinishPage>(PageName::CommonFinishPage).rewardNumTxt[1]->GetText(), "33.3%");
  const Color won = Page<CommonFinishPage>(PageName::CommonFinishPage).TitleName->GetColor();
  EXPECT_TRUE(won.r > 0.9f && won.g > 0.5f && won.b < 0.3f) << "a win's title in amber";
  // A single piece found sits in the middle of the card, not at the start of its row.
  const Object& result = Ui().GetPage(PageName::CommonFinishPage)->Owner();
  Object* piece = result.Find("Panel/Debris/Slot0");
  ASSERT_TRUE(piece && !piece->IsActiveSelf() && !result.Find("Panel/Debris/Slot1")->IsActiveSelf());
  piece->SetActive(true);
  EXPECT_NEAR(RectTransform::Of(*piece)->ScreenRect().Center().x,
              RectTransform::Of(*result.Find("Panel"))->ScreenRect().Center().x, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudScreensTest,
                         testing::Values(LanguageEnum::English, LanguageEnum::Chinese),
                         [](const testing::TestParamInfo<LanguageEnum>& info) {
                           return EnumName(info.param);
                         });

}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

// The hangar talents that reach the HUD: the radar's reach and the gold of a kill streak.
class HudTalentTest : public HudTest {
 protected:
  // Buys every level of the talent of that kind in the role's tree.
  static void Max(DataCenter::Talent kind) {
    for (const DataCenter::TalentData* talent : DataCenter::TalentDataManager::GetTalentTree(1)) {
      if (talent->Type != kind) continue;
      while (talent->Level < talent->MaxLevel) DataCenter::TalentDataManager::Upgrade(talent->ID);
    }
  }
  // Gold of a streak of three kills, each a second after the last.
  int StreakGold(GameScene& level) {
    const int before = Hud().RunGold();
    for (int i = 0; i < 3; ++i) {
      level.DoKillEnemy(EnemyType::E_TSHIRT, WeaponType::HandGun, false, false);
      StepFor(1);
    }
    return Hud().RunGold() - before;
  }
};

TEST_F(HudTalentTest, TheRadarTalentReachesFarther) {
  Open();
  const float plain = Hud().radar->Require<EnemyRadarPart>().WarnRange;
  Restart();
  Max(DataCenter::Talent::RADAR_RANGE);
  const float value = DataCenter::TalentDataManager::GetTalentValue(DataCenter::Talent::RADAR_RANGE);
  ASSERT_GT(value, 0);
  Open();
  EXPECT_FLOAT_EQ(Hud().radar->Require<EnemyRadarPart>().WarnRange, plain * (1 + value));
}

TEST_F(HudTalentTest, TheStreakTalentAddsItsShareToAStreaksGold) {
  const int plain = StreakGold(Open());
  ASSERT_GT(plain, 0);
  Restart();
  Max(DataCenter::Talent::CONTINUOUS_KILL_COIN);
  const float value = DataCenter::TalentDataManager::GetTalentValue(DataCenter::Talent::CONTINUOUS_KILL_COIN);
  ASSERT_GT(value, 0);
  EXPECT_GT(StreakGold(Open()), plain);
}

}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

// The mission arrow under the card, at the start of a level whose guide path leads off ahead and to one
// side: it turns straight there from pointing up, never swinging round by the other side, and settles the
// way the path leaves the player in the picture.
class MissionArrowTest : public HudTest, public testing::WithParamInterface<int> {};

TEST_P(MissionArrowTest, TheArrowTurnsTheShortWayToWhereThePathLeavesOnScreen) {
  const std::string scene = CheckpointDataManager::GetScene(GetParam());
  CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(GetParam()));
  Scenes::Load(scene);
  FindComponent<GameScript>()->DoLoadScene(scene);
  GameScene& level = *GameApp::GetInstance().GetGameScene();
  ASSERT_TRUE(StepUntil(
      [&] {
        InGamePage* hud = InGamePage::Current();
        return hud && hud->missionGuideObj && hud->missionGuideObj->IsActive();
      },
      12));
  const std::vector<Vec3>* path = level.GetPlayerMissionPath();
  Camera* camera = Camera::Main();
  ASSERT_TRUE(path && path->size() >= 2 && camera);
  const Vec3 feet = level.GetPlayer()->GetTransform()->Position();
  Vec3 way = (*path)[1] - feet;
  way.y = 0;
  const Vec3 from = camera->WorldToScreen(feet), to = camera->WorldToScreen(feet + glm::normalize(way) * 2.f);
  // Screen pixels may run either way up: the pause button at the top tells which.
  const Rect pause = Hud().PauseBtn->Require<RectTransform>().ScreenRect();
  const float up = pause.Center().y > Device().screenSize.y / 2 ? 1.f : -1.f;
  const Vec2 expected = glm::normalize(Vec2(to.x - from.x, (to.y - from.y) * up));
  ASSERT_GT(std::abs(expected.x), 0.2f) << "the path should leave to one side for this to tell";
  ASSERT_GT(expected.y, 0) << "and ahead";
  auto shown = [&] {
    const auto corners = Hud().missionGuideObj->Require<RectTransform>().WorldCorners();
    const Vec2 middle = (Vec2(corners[0]) + Vec2(corners[2])) / 2.f;
    const Vec2 tip = (Vec2(corners[1]) + Vec2(corners[2])) / 2.f;
    return glm::normalize(Vec2(tip.x - middle.x, (tip.y - middle.y) * up));
  };
  for (float waited = 0; waited < 1.5f; waited += Testing::kFrame) {
    Step();
    const Vec2 now = shown();
    ASSERT_GT(now.x * expected.x, -0.05f) << "it leans the wrong way " << waited << " s in";
    ASSERT_GT(now.y, 0) << "it points back " << waited << " s in";
  }
  // The arrow gives the heading on the ground, which the camera's tilt spreads sideways in the picture.
  const Vec2 settled = shown();
  EXPECT_GT(settled.x * expected.x, 0.15f) << "arrow (" << settled.x << ", " << settled.y << "), path ("
                                           << expected.x << ", " << expected.y << ")";
  EXPECT_LT(std::abs(settled.x), std::abs(expected.x) + 0.05f);
  TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionArrowTest, testing::Values(33, 45));

}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

using Testing::Overlap;

// The smallest screen rectangle round every shown part of `object`, itself included.
Rect ShownBounds(const Object& object) {
  Rect bounds = object.Require<RectTransform>().ScreenRect();
  Vec2 low{bounds.x, bounds.y}, high = bounds.Max();
  for (const RectTransform* part : object.GetAllInChildren<RectTransform>()) {
    if (!part->Owner().IsActive()) continue;
    const Rect rect = part->ScreenRect();
    low = glm::min(low, Vec2{rect.x, rect.y});
    high = glm::max(high, rect.Max());
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The top of the HUD on the narrowest, the usual and the widest screens the game fits.
class HudLayoutTest : public HudTest, public testing::WithParamInterface<Vec2> {
 protected:
  HudLayoutTest() {
    settings.device.screenSize = GetParam();
    Restart();
    window = Window::Open({.size = GetParam(), .resizable = false});
  }
  std::unique_ptr<Window> window;
};

// A boss fight against the clock, while an escort's card is at its largest: long words, the escort's bar,
// the progress bar and the arrow under it, and the warning that the escort is under attack.
TEST_P(HudLayoutTest, TheBossBarTheClockAndTheMissionCardLieClearOfEachOther) {
  GameScene& level = Open();
  Mission escort = *level.sceneMissions()->CurMission();
  escort.mType = EMission::PROTECT_NPC;
  escort.targetIcon = EMissionIcon::PROTECT_NPC;
  escort.description_en =
      "Keep the orderly alive while she carries the blood bags down the east stairs to the lobby {0}/{1}";
  Hud().MissionStart(escort);
  level.SetUIDisplayEvnt(UIDisplayEvnt::MISSION_ITEM_PERCENT, {1, 3});
  SetActive(Hud().missionGuideObj.Get(), true);
  level.SetUIDisplayEvnt(UIDisplayEvnt::BOSS_APPEAR, {});
  level.SetUIDisplayEvnt(UIDisplayEvnt::BOSS_HP_PERCENT, {70, 100});
  level.SetUIDisplayEvnt(UIDisplayEvnt::MISSION_TIME_LIMITED, {1});
  level.SetUIDisplayEvnt(UIDisplayEvnt::COUNTDOWN_PERCENT, {95, 120});
  level.SetUIDisplayEvnt(UIDisplayEvnt::NPC_ONHIT, {});
  Step();
  ASSERT_TRUE(Hud().BossLevel->IsActive() && Hud().LimitLevel->IsActive() && Hud().curTaskGo->IsActive());
  ASSERT_TRUE(Hud().NpcHurtGo && Hud().NpcHurtGo->IsActive());
  ASSERT_TRUE(Hud().npcSlider && Hud().npcSlider->Owner().IsActive());

  const std::pair<const char*, Rect> parts[] = {
      {"boss bar", ShownBounds(*Hud().BossLevel)},
      {"clock", ShownBounds(*Hud().LimitLevel)},
      {"mission card", ShownBounds(*Hud().curTaskGo)},
      {"health bar", ShownBounds(*Hud().Owner().Find("Normal/Health"))},
      {"pause", ShownBounds(*Hud().PauseBtn)},
      {"escort's warning", ShownBounds(*Hud().NpcHurtGo)},
      {"minimap", ShownBounds(*Hud().Owner().FindDescendant("MiniMap"))},
  };
  const Vec2 screen = Device().screenSize;
  for (size_t i = 0; i < std::size(parts); ++i) {
    const Rect& rect = parts[i].second;
    EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.Max().x <= screen.x && rect.Max().y <= screen.y)
        << parts[i].first << " leaves the screen";
    for (size_t j = i + 1; j < std::size(parts); ++j)
      EXPECT_FALSE(Overlap(rect, parts[j].second)) << parts[i].first << " and " << parts[j].first;
  }
  EXPECT_FALSE(Overlap(ShownBounds(*Hud().curTaskGo->Find("Escort")), ShownBounds(*Hud().missionGuideObj)))
      << "the arrow lies over the escort's bar";
  ASSERT_TRUE(
      Testing::DrawAndKeep(saveFolder.Path(), fmt::format("hud-boss-{}x{}", GetParam().x, GetParam().y)));
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         testing::Values(Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2560, 1080}),
                         [](const testing::TestParamInfo<Vec2>& info) {
                           return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Kestrune
