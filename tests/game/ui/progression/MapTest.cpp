#include <chrono>
#include <thread>

#include "engine/net/Package.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/AssetDownloadManager.h"
#include "game/foundation/GameTimeManager.h"
#include "game/foundation/LoadingPage.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LevelPassGiftSystem.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/ui/frontend/FrontEndRun.h"
#include "game/ui/frontend/MessagePopup.h"
#include "game/ui/frontend/RemindPopup.h"
#include "game/ui/progression/LevelPassGiftPage.h"
#include "game/ui/progression/MapButtons.h"
#include "game/ui/progression/MapsPage.h"
#include "game/ui/progression/ScrollLogic.h"
#include "game/ui/progression/SpecialLevelPopups.h"
#include "support/LoopbackServer.h"

namespace {

using namespace DataCenter;
using Testing::FrontEndTest;
using Testing::LoopbackServer;

// The map, opened from the lobby by its button.
class MapTest : public FrontEndTest {
 protected:
  MapsPage& OpenMap() {
    Tap("Map", Page<MainPage>(PageName::MainPage)->Owner());
    StepFor(0.6f);
    EXPECT_TRUE(Ui().IsCurrentPage(PageName::MapsPage));
    return *MapsPage::instance;
  }
  // Wins the main line up to, not including, level `id`.
  static void PassUpTo(int id) {
    for (CheckpointData* level : CheckpointDataManager::GetMainLineList()) {
      if (level->ID >= id) break;
      CheckpointDataManager::SetCheckpointPassed(level);
    }
  }
  bool IsOpen(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }
  static bool Shown(const Object* object) { return object && object->IsActive(); }
  GlobalData& Global() { return *GlobalData::Instance(); }
};

TEST_F(MapTest, TheMapOpensOnTheCurrentLevelAndItsStartLoadsTheLevel) {
  OpenLobby();
  MapsPage& map = OpenMap();
  Shot("map");
  CheckpointData* current = CheckpointDataManager::GetCurrentCheckpoint();
  ASSERT_EQ(map.SelectData, current);
  EXPECT_EQ(map.PageIndex, 0);
  EXPECT_EQ(map.modelNameTxt->GetText(), GlobalData::GetText(current->Name));
  EXPECT_EQ(map.ChapterScroll->CurIndex(), 0);
  EXPECT_EQ(map.coinsNumTxt->GetText(), std::to_string(current->AwardCount[0]));
  // The third level is current: the fourth shows, locked, the fifth not.
  MapChapter& chapter = *map.MapChapters[0];
  EXPECT_TRUE(chapter.MainLine[3]->Owner().IsActive());
  EXPECT_FALSE(chapter.MainLine[4]->Owner().IsActive());
  EXPECT_TRUE(chapter.MainLine[2]->ImageState[LevelItem::kCurrent]->IsActive());
  EXPECT_TRUE(chapter.MainLine[0]->ImageState[LevelItem::kPassed]->IsActive());

  // A level that asks more than the pistol's 80: the shortage page asks first and spends nothing.
  current->RequireFighting = 120;
  const int energy = Global().GetEnergy();
  Tap(*map.StartBtn);
  auto* shortage = Page<PowerShortagePage>(PageName::PowerShortagePage);
  ASSERT_NE(shortage, nullptr);
  EXPECT_TRUE(IsOpen(PageName::PowerShortagePage));
  EXPECT_EQ(Global().GetEnergy(), energy);
  StepFor(0.6f);
  Shot("power-shortage");
  EXPECT_EQ(shortage->MineText->GetText(), GlobalData::GetText("POWER_SELF") + " : 80");
  // Closed, it leaves the map as it was; started anyway, it spends one point and loads the level.
  Tap("Panel/Close", shortage->Owner());
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MapsPage));
  Tap(*map.StartBtn);
  StepFor(0.6f);
  Tap("Panel/Start", shortage->Owner());
  EXPECT_EQ(Global().GetEnergy(), energy - 1);
  EXPECT_TRUE(map.isScence);
  EXPECT_FALSE(map.Owner().IsActive());
  EXPECT_EQ(CheckpointDataManager::SelectCheckpoint(), current);
  EXPECT_TRUE(IsOpen(PageName::LoadingPage));
  // A second tap on the closed page cannot start it twice.
  Tap("Panel/Start", shortage->Owner());
  EXPECT_EQ(Global().GetEnergy(), energy - 1);
}

TEST_F(MapTest, ALevelWhoseSceneIsMissingSpendsNothingAndKeepsTheMap) {
  OpenLobby();
  MapsPage& map = OpenMap();
  ASSERT_NE(map.SelectData, nullptr);
  map.SelectData->SceneID = 9999;
  const int energy = Global().GetEnergy();
  Tap(*map.StartBtn);
  EXPECT_EQ(Global().GetEnergy(), energy);
  EXPECT_TRUE(map.Owner().IsActive());
  EXPECT_FALSE(map.isScence);
  EXPECT_FALSE(IsOpen(PageName::LoadingPage));
  EXPECT_FALSE(IsOpen(PageName::PowerShortagePage));
}

// A player in the second chapter, on the map.
class ChapterTwoMapTest : public MapTest {
 protected:
  ChapterTwoMapTest() {
    PassUpTo(12);
    OpenLobby();
    map = &OpenMap();
  }
  void Swipe(float dx) {
    const Vec2 at{500, 360};
    Input::QueuePointer(Input::PointerAction::Down, 0, at);
    Step();
    Input::QueuePointer(Input::PointerAction::Move, 0, at + Vec2(dx / 2, 0));
    Step();
    Input::QueuePointer(Input::PointerAction::Up, 0, at + Vec2(dx, 0));
    Step();
  }
  MapsPage* map = nullptr;
};

TEST_F(ChapterTwoMapTest, TheFirstSniperShowingGivesTheRifleOnceAndHoldsThePlayerOnTheMap) {
  EXPECT_TRUE(map->SnipeTeachPart->IsActive());
  EXPECT_FALSE(Ui().CanBack);
  EXPECT_EQ(map->SelectData, CheckpointDataManager::GetSnipeCheckpoint());
  const WeaponData* rifle = WeaponDataManager::GetWeaponData(MapsPage::kSniperRifle);
  ASSERT_NE(rifle, nullptr);
  EXPECT_GE(rifle->State, WeaponState::待升级);
  Shot("map-sniper");
  Back();
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::MapsPage));
  Tap(map->SniperCheckpoint->Owner());
  EXPECT_FALSE(map->SnipeTeachPart->IsActive());
  EXPECT_TRUE(Ui().CanBack);
  EXPECT_EQ(Prefs::GetString("InitSnipeTeach"), "false");

  // Without a rifle in hand the start points to the hangar and spends nothing; the reminder offers the
  // owned rifle, and once it is in the slot the check passes.
  const int energy = Global().GetEnergy();
  Tap(*map->StartBtn);
  EXPECT_TRUE(Ui().IsCurrentPage(PageName::RemindPopup));
  EXPECT_EQ(Global().GetEnergy(), energy);
  Back();
  EXPECT_FALSE(map->RemindWeaponPart->IsActive());
  Tap(map->SniperCheckpoint->Owner());
  ASSERT_TRUE(map->RemindWeaponPart->IsActive());
  StepFor(0.3f);
  Shot("map-remind");
  Tap("Change", *map->RemindWeaponPart);
  EXPECT_EQ(PlayerDataManager::Player().Weapon1, MapsPage::kSniperRifle);
  EXPECT_FALSE(map->RemindWeaponPart->IsActive());
  EXPECT_TRUE(map->isEquipeSniperRifle());
}

TEST_F(ChapterTwoMapTest, ASwipeOfMoreThanAnEighthTurnsTheChapterAndNothingTurnsItDuringTheSlide) {
  Tap(*map->SnipeTeachPart);
  ASSERT_EQ(map->PageIndex, 1);
  EXPECT_TRUE(map->BossCheckpoint->Owner().IsActive());
  EXPECT_TRUE(map->RandomCheckpoint->Owner().IsActive());
  EXPECT_TRUE(map->GoldCheckpoint->Owner().IsActive());
  Shot("map-chapter2");
  const float eighth = map->MapWidth * MapsPage::kSwipeShare;
  Swipe(eighth);
  EXPECT_EQ(map->PageIndex, 1);
  Swipe(eighth + 2);
  EXPECT_EQ(map->PageIndex, 0);
  EXPECT_TRUE(map->IsAction);
  Swipe(eighth + 2);
  Tap(map->Owner().Find("Map/Previous")->Require<Button>().Owner());
  EXPECT_EQ(map->PageIndex, 0);
  StepFor(0.6f);
  EXPECT_FALSE(map->IsAction);
  // In an earlier chapter every level shows and only the boss of the special levels.
  for (const Ref<LevelItem>& level : map->MapChapters[0]->MainLine) EXPECT_TRUE(level->Owner().IsActive());
  EXPECT_TRUE(map->BossCheckpoint->Owner().IsActive());
  EXPECT_FALSE(map->GoldCheckpoint->Owner().IsActive());
  EXPECT_FALSE(map->RandomCheckpoint->Owner().IsActive());
  Swipe(eighth + 2);
  StepFor(0.6f);
  EXPECT_EQ(map->PageIndex, 0);
  Tap(map->Owner().Find("Map/Next")->Require<Button>().Owner());
  StepFor(0.6f);
  Tap(map->Owner().Find("Map/Next")->Require<Button>().Owner());
  StepFor(0.6f);
  EXPECT_EQ(map->PageIndex, 2);
  // A later chapter shows none of its levels.
  for (const Ref<LevelItem>& level : map->MapChapters[2]->MainLine) EXPECT_FALSE(level->Owner().IsActive());
  Swipe(-eighth - 2);
  StepFor(0.6f);
  EXPECT_EQ(map->PageIndex, 2);
}

TEST_F(ChapterTwoMapTest, TheBossCostsTwoEnergyAndItsDiamondPriceDoublesWithEachWinOfTheDay) {
  Tap(*map->SnipeTeachPart);
  EXPECT_EQ(BossLevelPopup::Price(0), 0);
  EXPECT_EQ(BossLevelPopup::Price(1), 10);
  EXPECT_EQ(BossLevelPopup::Price(3), 40);
  Prefs::SetInt("BOSS_CHECKPOINT_1", 2);
  CheckpointData* boss = CheckpointDataManager::GetBossCheckpoint(1);
  ASSERT_NE(boss, nullptr);
  boss->RequireFighting = 0;
  ItemDataManager::SetCurrency(CommonDataType::DIAMOND,
                               20 - ItemDataManager::GetCurrency(CommonDataType::DIAMOND));
  Global().EnergyBackToFull();
  Global().SetEnergy(2 - Global().GetEnergy());
  Tap(map->BossCheckpoint->Owner());
  auto* popup = Page<BossLevelPopup>(PageName::BossLevelPopup);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->data, boss);
  EXPECT_EQ(popup->PriceText->GetText(), "20");
  StepFor(0.5f);
  Shot("boss");
  Tap("Panel/Challenge", popup->Owner());
  EXPECT_EQ(Global().GetEnergy(), 0);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DIAMOND), 0);
  EXPECT_EQ(CheckpointDataManager::SelectCheckpoint(), boss);
  EXPECT_TRUE(map->isScence);
  EXPECT_TRUE(IsOpen(PageName::LoadingPage));
}

TEST_F(ChapterTwoMapTest, TheGoldLevelWaitsAnHourAfterItsFirstPlayAndTheTrialRefusesADayUsedUp) {
  Tap(*map->SnipeTeachPart);
  Prefs::SetInt("GOLD_CHECKPOINT", 1);
  GameTimeManager::RecordTime("GOLD_CHECKPOINT");
  Ui().ShowPage(PageName::GoldLevelPopup);
  auto* gold = Page<GoldLevelPopup>(PageName::GoldLevelPopup);
  StepFor(0.5f);
  EXPECT_FALSE(gold->ChallengeButton->IsInteractable());
  EXPECT_TRUE(gold->Timer->Owner().IsActive());
  EXPECT_GT(gold->dt, 3500);
  Shot("gold");
  const int energy = Global().GetEnergy();
  Tap("Panel/Challenge", gold->Owner());
  EXPECT_EQ(Global().GetEnergy(), energy);
  Tap("Panel/Close", gold->Owner());

  // Past midnight the button opens again, but until the new day is counted at the next start no trial is
  // played on a count of 0.
  Prefs::SetInt("WEAPON_TRY_CHECKPOINT", 0);
  Ui().ShowPage(PageName::WeaponLevelPopup);
  auto* trial = Page<WeaponLevelPopup>(PageName::WeaponLevelPopup);
  StepFor(0.6f);
  Tap("Panel/Start", trial->Owner());
  EXPECT_EQ(Global().GetEnergy(), energy);
  EXPECT_FALSE(map->isScence);
  EXPECT_EQ(Prefs::GetInt("WEAPON_TRY_CHECKPOINT"), 0);

  Prefs::SetInt("WEAPON_TRY_CHECKPOINT", 1);
  Ui().ShowPage(PageName::WeaponLevelPopup);
  StepFor(0.6f);
  Shot("trial");
  Tap("Panel/Start", trial->Owner());
  EXPECT_EQ(Global().GetEnergy(), energy - 1);
  EXPECT_EQ(CheckpointDataManager::SelectCheckpoint()->Type, CheckpointType::WEAPON);
}

TEST_F(ChapterTwoMapTest, TheRandomMissionButtonChoosesTheMissionAndAPassedLevelShowsATenth) {
  Tap(*map->SnipeTeachPart);
  ASSERT_NE(map->RandomData, nullptr);
  Tap(map->RandomCheckpoint->Owner());
  EXPECT_EQ(map->SelectData, map->RandomData);
  EXPECT_EQ(map->modelNameTxt->GetText(), GlobalData::GetText(map->RandomData->Name));
  // A won level of the main line pays a tenth of its gold again.
  LevelItem& first = *map->MapChapters[1]->MainLine[0];
  Tap(first.ImageState[LevelItem::kPassed]->Require<Button>().Owner());
  EXPECT_EQ(map->SelectData, first.checkData);
  EXPECT_EQ(map->coinsNumTxt->GetText(), std::to_string(first.checkData->AwardCount[0] / 10));
  // A locked level takes no tap.
  LevelItem& locked = *map->MapChapters[1]->MainLine[2];
  ASSERT_TRUE(locked.Owner().IsActive());
  Tap(locked.Owner());
  EXPECT_EQ(map->SelectData, first.checkData);
  // With none within reach the random button keeps the chosen level.
  map->RandomData = nullptr;
  Tap(map->RandomCheckpoint->Owner());
  EXPECT_EQ(map->SelectData, first.checkData);
}

TEST_F(ChapterTwoMapTest, TheLevelGiftIsTakenOnceAndOnlyOnceItsLevelIsWon) {
  Tap(*map->SnipeTeachPart);
  LevelPassGiftData* gift = LevelPassGiftSystem::GetCurrentData();
  ASSERT_NE(gift, nullptr);
  ASSERT_TRUE(LevelPassGiftPage::IsDue(*gift));
  EXPECT_TRUE(map->LevelPassGiftTag->IsActive());
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  Tap(*map->LevelPassGiftButton);
  auto* page = Page<LevelPassGiftPage>(PageName::LevelPassGiftPage);
  ASSERT_NE(page, nullptr);
  StepFor(0.6f);
  Shot("level-gift");
  Object& take = page->ReciveButton->Owner();
  Tap(take);
  Tap(take);
  EXPECT_TRUE(gift->Received);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold + gift->AwardCount[0]);
  EXPECT_FALSE(IsOpen(PageName::AwardPopup));
  // The next gift waits for its own level.
  LevelPassGiftData* next = LevelPassGiftSystem::GetCurrentData();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, gift);
  if (!LevelPassGiftPage::IsDue(*next)) {
    Tap(*map->LevelPassGiftButton);
    StepFor(0.6f);
    EXPECT_FALSE(page->ReciveButton->IsInteractable());
  }
}

TEST_F(ChapterTwoMapTest, TheTitleStripPagesByDragsAndSnapsAndTheMapTurnsWithIt) {
  Tap(*map->SnipeTeachPart);
  ScrollLogic& strip = *map->ChapterScroll;
  ScrollRect& view = strip.Owner().Require<ScrollRect>();
  // A finger drawn from the middle of `from` by `dx` pixels, a few frames apart.
  const auto drag = [&](const Object& from, float dx) {
    const Vec2 at = RectTransform::Of(from)->ScreenRect().Center();
    Input::QueuePointer(Input::PointerAction::Down, 0, at);
    Step();
    for (int i = 1; i <= 4; ++i) {
      Input::QueuePointer(Input::PointerAction::Move, 0, at + Vec2(dx * static_cast<float>(i) / 4, 0));
      Step();
    }
    Input::QueuePointer(Input::PointerAction::Up, 0, at + Vec2(dx, 0));
    Step();
  };
  const auto shows = [&](int chapter) {
    EXPECT_EQ(strip.CurIndex(), chapter);
    EXPECT_EQ(map->PageIndex, chapter);
    EXPECT_FALSE(strip.canLerp);
    EXPECT_FLOAT_EQ(view.HorizontalPosition(), strip.Pages()[chapter]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(map->MapChapters[i]->Owner().IsActiveSelf(), i == chapter) << i;
      EXPECT_EQ(map->Maps[i]->Owner().IsActiveSelf(), i == chapter) << i;
      EXPECT_EQ(map->ChapterTags[i]->IsInteractable(), i == chapter) << i;
    }
  };
  Object& names = *strip.Owner().Find("Viewport");
  ASSERT_EQ(strip.CurIndex(), 1);
  EXPECT_FLOAT_EQ(view.HorizontalPosition(), 0.5f);

  // A nudge of under a fiftieth goes back to its page; it is not the map's swipe either.
  drag(names, -12);
  shows(1);

  // A drag to the left glides on to the next chapter and the map slides to it.
  drag(names, -90);
  EXPECT_EQ(map->PageIndex, 2);
  EXPECT_TRUE(map->IsAction);
  EXPECT_TRUE(strip.canLerp);
  StepFor(0.3f);
  EXPECT_GT(view.HorizontalPosition(), 0.5f);
  EXPECT_LT(view.HorizontalPosition(), 1);
  StepFor(1.1f);
  shows(2);
  Shot("map-strip");
  // Past the last page it springs back.
  drag(names, -90);
  StepFor(1.1f);
  shows(2);

  // A drag that begins on a page dot still moves the strip.
  drag(map->ChapterTags[2]->Owner(), 90);
  StepFor(1.1f);
  shows(1);

  // The arrow turns the map and the strip follows; while the map slides a drag turns nothing.
  Tap(map->Owner().Find("Map/Previous")->Require<Button>().Owner());
  EXPECT_EQ(strip.CurIndex(), 0);
  drag(names, -90);
  EXPECT_EQ(strip.CurIndex(), 0);
  StepFor(1.1f);
  shows(0);
  drag(names, 90);
  StepFor(1.1f);
  shows(0);
}

// The map of a game fetching its second chapter's packages from a resource server on this machine.
class MapDownloadTest : public ChapterTwoMapTest {
 protected:
  MapDownloadTest() {
    AssetBundleManager::SetResourceServer(server.Address() + "/");
    std::string picture(200'000, ' ');
    picture.append("<svg/>");
    package = Net::WritePackage({{"UI/Pictures/Annex.svg", std::move(picture)}});
  }
  ~MapDownloadTest() override { AssetBundleManager::SetResourceServer({}); }

  static std::string PathOf(std::string_view name) {
    return fmt::format("{}/v2/{}", AssetBundleManager::kGameFolder, name);
  }
  // Transfers run in real time, beside the stepped game.
  [[nodiscard]] bool WaitFor(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      if (done()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool Downloading() const {
    const DataCenter::AssetDownloadData* record = AssetDownloadManager::GetDownloadData(map->PageIndex + 1);
    return record && record->Downloading;
  }
  std::string Message() {
    auto* popup = Page<MessagePopup>(PageName::MessagePopup);
    return popup && popup->Owner().IsActive() ? popup->Message->GetText() : std::string();
  }
  std::string Count(int done) const {
    return fmt::format("({}/3){}", done, GlobalData::GetText("DOWNLOAD_TIP"));
  }

  LoopbackServer server;
  std::string package;
};

TEST_F(MapDownloadTest, ThePanelFetchesEachPackageCountsThemRetriesAFailureAndCancelsOnlyWhenAsked) {
  Tap(*map->SnipeTeachPart);
  server.Put(PathOf("annex_a"), {.body = package, .pieces = 8, .stall = true});
  server.Put(PathOf("annex_b"), {.status = 500, .body = "down"});
  server.Put(PathOf("annex_c"), {.body = package, .pieces = 8, .stall = true});
  map->AssetPaths = {"annex_a", "annex_b", "annex_c"};
  map->AssetIndex = 0;
  map->RefreshPage();
  Object& panel = *map->DownloadPart;
  ASSERT_TRUE(panel.IsActive());
  EXPECT_FALSE(map->MapChapters[1]->Owner().IsActive());
  EXPECT_FALSE(map->InfoPart->IsActive());
  EXPECT_FALSE(map->BossCheckpoint->Owner().IsActive());
  EXPECT_TRUE(map->ConfirmDownloadButton->IsActive());
  EXPECT_FALSE(map->CancelDownloadButton->IsActive());
  EXPECT_EQ(map->ConfirmDownloadText->GetText(), GlobalData::GetText("DOWNLOAD"));

  // The first package comes in pieces and stops halfway: the bar shows how far it got.
  Tap(*map->ConfirmDownloadButton);
  EXPECT_TRUE(Downloading());
  EXPECT_FALSE(map->ConfirmDownloadButton->IsActive());
  EXPECT_TRUE(map->CancelDownloadButton->IsActive());
  EXPECT_EQ(map->DownProgress->GetText(), Count(1));
  ASSERT_TRUE(WaitFor([&] { return map->DownloadSlider->Value() > 0; }));
  EXPECT_LT(map->DownloadSlider->Value(), 1);
  Shot("map-download");

  // Once it is in, the second is refused by the server: the panel says so and offers it again.
  server.Release();
  ASSERT_TRUE(WaitFor([&] { return !Downloading(); }));
  EXPECT_EQ(map->AssetIndex, 1);
  EXPECT_EQ(Message(), GlobalData::GetText("DOWNLOAD_FAILD"));
  EXPECT_TRUE(map->ConfirmDownloadButton->IsActive());
  EXPECT_FALSE(map->CancelDownloadButton->IsActive());
  EXPECT_TRUE(panel.IsActive());
  EXPECT_TRUE(AssetBundleManager::Instance()->IsAssetBundleExist("annex_a"));

  // Mended on the server, the retry fetches the second and goes on to the third, which stalls until the
  // player cancels it; the cancel asks first.
  server.Put(PathOf("annex_b"), {.body = package});
  server.Hold();
  StepFor(1);
  Tap(*map->ConfirmDownloadButton);
  ASSERT_TRUE(WaitFor([&] { return map->AssetIndex == 2 && map->DownloadSlider->Value() > 0; }));
  EXPECT_EQ(map->DownProgress->GetText(), Count(3));
  Tap(*map->CancelDownloadButton);
  ASSERT_TRUE(Ui().IsCurrentPage(PageName::RemindPopup));
  Tap("Panel/Cancel", Ui().GetPage(PageName::RemindPopup)->Owner());
  EXPECT_TRUE(Downloading());
  Tap(*map->CancelDownloadButton);
  StepFor(0.6f);
  Tap("Panel/Confirm", Ui().GetPage(PageName::RemindPopup)->Owner());
  EXPECT_FALSE(Downloading());
  EXPECT_EQ(map->AssetIndex, 2);
  EXPECT_TRUE(map->ConfirmDownloadButton->IsActive());
  EXPECT_FALSE(AssetBundleManager::Instance()->IsAssetBundleExist("annex_c"));

  // Fetched again, the last package completes the set: the panel goes and the chapter is back.
  server.Put(PathOf("annex_c"), {.body = package});
  server.Release();
  Tap(*map->ConfirmDownloadButton);
  ASSERT_TRUE(WaitFor([&] { return !panel.IsActive(); }));
  EXPECT_EQ(map->AssetIndex, 3);
  EXPECT_EQ(Message(), GlobalData::GetText("DOWNLOAD_COMPLETE"));
  EXPECT_FALSE(Downloading());
  EXPECT_TRUE(map->MapChapters[1]->Owner().IsActive());
  EXPECT_TRUE(map->InfoPart->IsActive());
  EXPECT_TRUE(map->BossCheckpoint->Owner().IsActive());
  EXPECT_TRUE(AssetBundleManager::Instance()->IsAssetBundleExist("annex_c"));
  TakeErrors();
}

}  // namespace
