#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Node.h"
#include "engine/net/Package.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/AssetBundleManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/publisher/JavaBridge.h"
#include "support/Folders.h"
#include "support/RunTest.h"

namespace {

using DataCenter::CheckpointDataManager;

// The saved records that are JSON text, and the texts beside them.
const std::vector<std::string> kSavedTexts = {
    "SAVE_KEY_PLAYER", "CommonItemDatas",  "WeaponDatas",        "EquipmentDatas",        "PropDatas",
    "DebrisDatas",     "AchievementDatas", "RoleDatas",          "TalentDatas",           "CheckpointDatas",
    "StoreDatas",      "BoxDatas",         "LevelPassGiftDatas", "SAVE_KEY_DAILYMISSION", "SAVE_KEY_DATE",
    "GameEnergyTimer", "MEMBER_INDEX",     "SAVE_KEY_VIPGIFT",   "SAVE_KEY_TIMEVIPGIFT",  "DayMainSaveKey"};

// Damages a saved text in one of the ways a disk, an old version or a meddling player would.
std::string Mutate(const std::string& text, std::mt19937& random) {
  const auto pick = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
  std::string out = text;
  switch (pick(5)) {
    case 0:  // cut short
      return out.substr(0, out.empty() ? 0 : pick(out.size()));
    case 1:  // a few bits flipped
      for (int i = 0, flips = 1 + static_cast<int>(pick(4)); i < flips && !out.empty(); ++i)
        out[pick(out.size())] ^= static_cast<char>(1 << pick(8));
      return out;
    default: {  // a number replaced by one out of range or by another type
      static const std::regex number(R"(-?\d+(\.\d+)?)");
      std::vector<std::smatch> numbers;
      for (auto it = std::sregex_iterator(out.begin(), out.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(*it);
      static const std::vector<std::string> others = {
          "99999999999999999999", "-2147483649", "2147483648", "1e309", "-1e40", "NaN",
          "\"garbage\"",          "null",        "[]",         "{}",    "true",  "-0.5"};
      const std::string other = others[pick(others.size())];
      if (numbers.empty()) return other;
      const std::smatch& chosen = numbers[pick(numbers.size())];
      return out.replace(chosen.position(), chosen.length(), other);
    }
  }
}

// Damages an XML file: cut short, a few bits flipped, an attribute dropped, or an attribute's value made
// into garbage, an empty text or a number out of range.
std::string MutateXml(const std::string& text, std::mt19937& random) {
  const auto pick = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
  static const std::regex attribute(R"re( (\w+)="([^"]*)")re");
  std::vector<std::smatch> attributes;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute); it != std::sregex_iterator();
       ++it)
    attributes.push_back(*it);
  const size_t kind = pick(5);
  if (kind < 2 || attributes.empty()) return Mutate(text, random);
  std::string out = text;
  const std::smatch& chosen = attributes[pick(attributes.size())];
  if (kind == 2) return out.erase(chosen.position(), chosen.length());
  static const std::vector<std::string> values = {
      "", "~garbage~", "99999999999999999999", "-1e40", "NaN", "@Nowhere", "-1", "0"};
  return out.replace(chosen.position(2), chosen.length(2), values[pick(values.size())]);
}

std::string ReadShipped(const std::filesystem::path& path) {
  std::ifstream file(Testing::ShippedContentFolder() / path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class SturdyTest : public Testing::RunTest {
 protected:
  // The game started on a damaged content file: it starts, or it stops with an error.
  void StartOnDamaged(const std::string& file, const std::string& text) {
    const std::string shipped = ReadShipped(file);
    const size_t from = std::ranges::mismatch(shipped, text).in1 - shipped.begin();
    SCOPED_TRACE(fmt::format("{} from byte {}: {}", file, from, text.substr(from > 40 ? from - 40 : 0, 120)));
    AddFile(file, text);
    bool started = false;
    std::vector<std::string> errors;
    try {
      Restart();
      started = TryStart();
      errors = TakeErrors();
    } catch (const Engine::ContentError& error) {
      errors = {error.what()};
    }
    EXPECT_TRUE(started || !errors.empty())
        << "stuck in " << Engine::Scenes::ActiveName() << " with no error";
  }

  // From the first scene to the title page, or to the first level for a save that no longer holds a
  // returning player. False if neither came.
  bool TryStart() {
    Engine::Scenes::Load("MainScene");
    const bool started = StepUntil(
        [] {
          const UiManager* ui = UiManager::Instance();
          return Engine::Scenes::ActiveName() == "Demo_YiYuan" ||
                 (Engine::Scenes::ActiveName() == "UI" && ui && ui->IsCurrentPage(PageName::CoverPage));
        },
        15);
    Step(5);
    return started;
  }
  void StartTheGame() { ASSERT_TRUE(TryStart()) << "in " << Engine::Scenes::ActiveName(); }

  // A returning player's save, past the first two levels, with gold and diamonds and a day played.
  void PlayASave() {
    StartTheGame();
    CheckpointDataManager::SetCheckpointPassed(DataCenter::ChapterEnum::CHAPTERNAME_01, 1);
    CheckpointDataManager::SetCheckpointPassed(DataCenter::ChapterEnum::CHAPTERNAME_01, 2);
    DataCenter::ItemDataManager::CollectItem(1, 1200);
    DataCenter::ItemDataManager::CollectItem(2, 30);
    Step();
    Restart();
    StartTheGame();
    TakeErrors();
  }
};

// Each of many damaged saves, one text at a time, still starts the game: to the title page, or to the
// first level as a new player when what was damaged was the record of the levels.
TEST_F(SturdyTest, DamagedSavesStillStartTheGame) {
  PlayASave();
  const Testing::TemporaryFolder base;
  std::filesystem::copy(saveFolder.Path(), base.Path(), std::filesystem::copy_options::recursive);
  std::vector<std::string> present;
  for (const std::string& key : kSavedTexts) {
    if (Engine::Prefs::HasKey(key)) present.push_back(key);
  }
  ASSERT_GE(present.size(), 10u) << "the save holds most of its records";

  std::mt19937 random(16);
  // The run being ended writes to its own folder, so each folder outlives the next start.
  std::unique_ptr<Testing::TemporaryFolder> folder;
  for (int round = 0; round < 24; ++round) {
    auto next = std::make_unique<Testing::TemporaryFolder>();
    std::filesystem::copy(base.Path(), next->Path(), std::filesystem::copy_options::recursive);
    settings.saveFolder = next->Path();
    Restart();
    folder = std::move(next);
    const std::string& key = present[std::uniform_int_distribution<size_t>(0, present.size() - 1)(random)];
    const std::string damaged = Mutate(Engine::Prefs::GetString(key), random);
    Engine::Prefs::SetString(key, damaged);
    Restart();
    SCOPED_TRACE(key + " = " + damaged.substr(0, 200));
    StartTheGame();
    EXPECT_GE(CheckpointDataManager::GetCurrentCheckpointIndex(), 1);
    TakeErrors();
    if (HasFatalFailure()) return;
  }
  settings.saveFolder = saveFolder.Path();
  Restart();
}

// Each shipped table in turn, damaged in one row many ways, on the way to the title page.
TEST_F(SturdyTest, DamagedTablesStopWithAnErrorOrStart) {
  PlayASave();
  std::vector<std::string> tables;
  for (const auto& entry :
       std::filesystem::directory_iterator(Testing::ShippedContentFolder() / "DataConfig")) {
    if (entry.path().extension() == ".xml")
      tables.push_back("DataConfig/" + entry.path().filename().string());
  }
  std::sort(tables.begin(), tables.end());
  std::mt19937 random(16);
  for (int round = 0; round < 30; ++round) {
    const std::string& table = tables[round % tables.size()];
    StartOnDamaged(table, MutateXml(ReadShipped(table), random));
    if (HasFatalFailure()) return;
    AddFile(table, ReadShipped(table));
  }
}

// The templates the game builds on its way to the title page and the first zombie, damaged many ways.
TEST_F(SturdyTest, DamagedTemplatesStopWithAnErrorOrStart) {
  PlayASave();
  const std::vector<std::string> templates = {
      "UiManager.xml",        "GlobalData.xml", "UI/CoverPage.xml",   "UI/LoadingPage.xml",
      "GameAudioManager.xml", "UI/TopBar.xml",  "Physics/Layers.xml", "ResourceConfigScript.xml"};
  std::mt19937 random(16);
  for (int round = 0; round < 24; ++round) {
    const std::string& file = templates[round % templates.size()];
    ASSERT_TRUE(std::filesystem::exists(Testing::ShippedContentFolder() / file)) << file;
    StartOnDamaged(file, MutateXml(ReadShipped(file), random));
    if (HasFatalFailure()) return;
    AddFile(file, ReadShipped(file));
  }
}

// A package kept in the cache, damaged many ways, is loaded for a level and its scene opened: it mounts or
// it is refused, and what it holds loads or stops with an error.
TEST_F(SturdyTest, DamagedPackagesAreRefusedOrLoad) {
  const std::string package = Engine::Net::WritePackage({
      {"Scenes/Annex.xml",
       R"(<Scene><Object name="Annex" position="1 2 3"><BoxCollider size="1 1 1" /></Object></Scene>)"},
      {"UI/Pictures/Annex.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)"},
  });
  AssetBundleManager::SetResourceServer("http://127.0.0.1:9/");
  const std::filesystem::path cached = saveFolder.Path() / "Packages" /
                                       fmt::format("v{}", AssetBundleManager::version) / "annex" /
                                       fmt::format("{}.zip", AssetBundleManager::GetCacheVersion("annex"));
  std::filesystem::create_directories(cached.parent_path());
  std::mt19937 random(16);
  for (int round = 0; round < 60; ++round) {
    std::string damaged = package;
    const auto pick = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(random); };
    if (round % 3 == 0) {
      damaged.resize(pick(damaged.size()));
    } else {
      for (int i = 0, flips = 1 + static_cast<int>(pick(6)); i < flips; ++i)
        damaged[pick(damaged.size())] ^= static_cast<char>(1 << pick(8));
    }
    std::ofstream(cached, std::ios::binary | std::ios::trunc) << damaged;
    bool loaded = false;
    AssetBundleManager::Instance()->LoadABFromCatch("annex", [&] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 2)) << "round " << round;
    if (Engine::Content::Exists("Scenes/Annex.xml")) {
      try {
        Engine::Scenes::Load("Annex");
        Step();
      } catch (const Engine::ContentError&) {
      }
    }
  }
  AssetBundleManager::SetResourceServer({});
  TakeErrors();
}

// Messages from the publisher's services, damaged many ways, reach a game on its title page: it takes what
// it can read and goes on.
TEST_F(SturdyTest, DamagedPublisherMessagesAreTakenOrIgnored) {
  PlayASave();
  struct Message {
    std::string receiver, method, argument;
  };
  const std::vector<Message> messages = {
      {"SDKLinkUI", "VantorMissionOrders", "MO45"},
      {"SDKLinkUI", "giveUserReward", R"({"status":1,"data":["1_2_100","3_1_5"]})"},
      {"SDKLinkUI", "AddItem", R"({"status":1,"data":["1_1_50"]})"},
      {"SDKLinkUI", "reduceUserItems", "1_2_100"},
      {"SDKLinkUI", "getNeverReadMailNum", "3"},
      {"SDKLinkUI", "OnGotRankList", R"({"status":1,"data":[{"name":"A","score":10}]})"},
      {"SDKLinkUI", "OnSetRankScore", R"({"status":1})"},
      {"JavaCallback11", "onMailCountChanged", "2"},
      {"JavaCallback11", "giveUserReward", R"({"status":1,"data":["1_2_100"]})"},
      {"JavaCallback11", "commonMethod", R"({"method":"jumpPage","param":"StorePage"})"},
      {"JavaCallback11", "onGotPackListData", R"({"param":{"REMOTE":"dyn","STORE_PAGE":"1_5","N":3}})"},
      {"JavaCallback11", "onGotCDKey", R"({"status":1,"data":["1_1_50"]})"},
      {"JavaCallback11", "jumpPage", "StorePage"},
      {"JavaCallback11", "UseUIMode", "1"},
  };
  std::mt19937 random(16);
  for (int round = 0; round < 300; ++round) {
    const Message& message = messages[round % messages.size()];
    JavaMessages::Post(message.receiver, message.method, Mutate(message.argument, random));
    if (round % 7 == 0) Step();
  }
  Step(30);
  EXPECT_NE(UiManager::Instance()->GetCurrentPage(), nullptr);
  EXPECT_GE(DataCenter::ItemDataManager::GetCurrency(DataCenter::CommonDataType::GOLD), 0);
  TakeErrors();
}

// Seconds of a "hh:mm:ss" count-down; 0 for one that has run out and shows nothing; -1 for anything else.
int CountDownSeconds(const std::string& text) {
  if (text.empty()) return 0;
  static const std::regex clock(R"((\d+):(\d\d):(\d\d))");
  std::smatch parts;
  if (!std::regex_match(text, parts, clock)) return -1;
  return std::stoi(parts[1]) * 3600 + std::stoi(parts[2]) * 60 + std::stoi(parts[3]);
}

// The day's tasks, the log-on award, the membership, the energy and the free offers' count-downs all running,
// then the wall clock moved while the game is closed: the game starts, and every count stays within its
// bounds.
TEST_F(SturdyTest, AClockSetBackOrFarAheadBreaksNothing) {
  struct Case {
    const char* name;
    int64_t seconds;
  };
  constexpr int64_t kDay = 86400;
  const std::vector<Case> cases = {
      {"a minute back", -60},          {"a day back", -kDay},
      {"a year back", -365 * kDay},    {"back before 2000", -9000 * kDay},
      {"an hour ahead", 3600},         {"a day ahead", kDay},
      {"forty days ahead", 40 * kDay}, {"thirty years ahead", 30 * 365 * kDay},
  };
  std::unique_ptr<Testing::TemporaryFolder> folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto next = std::make_unique<Testing::TemporaryFolder>();
    settings.saveFolder = next->Path();
    SetWallClock({.year = 2024, .month = 5, .day = 6, .hour = 12});
    Restart();
    folder = std::move(next);
    StartTheGame();
    GlobalData::Instance()->SetEnergy(1);
    UITick::setManufactureSec();
    UITick::setLotterySec();
    UITick::setVideoBoxSec();
    UITick::SetVipTime();
    // An item an hour in the making, as the hangar builds them.
    UITick::setItemSec(7, 1);
    DataCenter::LogonAwardSystem::SetLogon();
    Step();

    AdvanceWallClock(c.seconds);
    Restart();
    StartTheGame();
    Step(60);
    GlobalData& global = *GlobalData::Instance();
    EXPECT_GE(global.GetEnergy(), 0);
    EXPECT_LE(global.GetEnergy(), std::max(global.GetMaxEnergy(), GlobalData::BaseEnergy));
    EXPECT_GE(global.GetEnergyRecoveryTime(), 0);
    EXPECT_LE(global.GetEnergyRecoveryTime(), GlobalData::EnergyRecoveryTime);
    const int logonDays = DataCenter::LogonAwardSystem::GetLogonDays();
    EXPECT_GE(logonDays, 0);
    EXPECT_LE(logonDays, DataCenter::LogonAwardSystem::MaxLogonDays);
    for (const auto& [text, length] : std::vector<std::pair<std::string, int>>{
             {UITick::getFreeManufacNeedSec(), UITick::manuFactureNeedSec},
             {UITick::getLotteryNeedSec(), UITick::lotteryNeedSec},
             {UITick::getFreeBoxNeedSec(), UITick::videoBoxNeedSec},
             {UITick::getItemNeedSec(7, 3600), 3600}}) {
      const int left = CountDownSeconds(text);
      EXPECT_GE(left, 0) << text;
      EXPECT_LE(left, length) << text;
    }
    TakeErrors();
    if (HasFatalFailure()) return;
  }
  settings.saveFolder = saveFolder.Path();
  Restart();
}

}  // namespace
