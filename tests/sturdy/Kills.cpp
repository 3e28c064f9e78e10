// The game killed at random moments of play, shopping and result pages, and started again on the same save
// each time: every start must open, and the store's ledger and the goods must agree.
//
// Each life of the game is a process of its own, killed outright from here with SIGKILL: no destructor, no
// last commit. After each kill the shipped program is started on the save (and killed again while it
// starts), then a checking run opens the save, lets the store hand over the orders that were cut off, and
// counts what it finds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/publisher/LocalPublisher.h"
#include "app/publisher/PublisherSheet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/ui/frontend/TopBarPage.h"
#include "game/ui/progression/ShopItem.h"
#include "game/ui/progression/StorePage.h"
#include "playtest/GameRun.h"
#include "playtest/Levels.h"
#include "playtest/Lobby.h"
#include "playtest/Saves.h"

namespace {

using namespace std::chrono_literals;
using DataCenter::CommonDataType;
using DataCenter::ItemDataManager;
using Playtest::GameRun;

// The store's stack of gold: its card on the gold tab, and what one order of it gives.
constexpr int kGoldTab = 1;
constexpr int kGoldPack = 9007;
constexpr int kGoldPerPack = 20000;
// A player past the first chapter's opening, with the store and hangar open.
constexpr int kShopperLevel = 6;
// Game seconds in which a started game must reach a page a player can use.
constexpr float kOpenSeconds = 30;
// Tries in a row that may buy nothing before the shopper gives up and says why: a shopper that cannot buy
// leaves every kill with nothing to test.
constexpr int kFruitlessTries = 8;
constexpr int kExitFailed = 3;

enum class Kind { Shopping, Playing };

const char* NameOf(Kind kind) { return kind == Kind::Shopping ? "shopping" : "playing"; }

// What a chain of lives shares: its save, and what the shopper's gold stood at before the first purchase.
struct Chain {
  Kind kind;
  std::filesystem::path folder;
  std::filesystem::path Save() const { return folder / "save"; }
  std::filesystem::path BaseGold() const { return folder / "base-gold"; }
  // Written by a shopper that could not buy, with what stopped it; the check after its kill reports it.
  std::filesystem::path Stuck() const { return folder / "stuck"; }
  // The campaign bot makes its save inside the temporary folder it is given.
  std::filesystem::path Temporary() const { return folder / "tmp"; }
};

Playtest::RunOptions RunOn(const std::filesystem::path& save, uint64_t seed) {
  Playtest::RunOptions options;
  options.saveFolder = save;
  options.seed = seed;
  return options;
}

int OpenOrders() { return static_cast<int>(App::LocalPublisher::OpenOrders().size()); }
int OrdersEverBought() { return Engine::Prefs::GetInt("LocalStore.NextOrder", 1) - 1; }

// The one save the campaign bot made under the chain's temporary folder, if it made one yet.
std::filesystem::path CampaignSave(const Chain& chain) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(chain.Temporary(), error)) {
    if (entry.is_directory() && entry.path().filename().string().starts_with("kestrune-playtest-"))
      return entry.path();
  }
  return {};
}

std::filesystem::path SaveOf(const Chain& chain) {
  return chain.kind == Kind::Shopping ? chain.Save() : CampaignSave(chain);
}

// Lives, run in a child process until they are killed.

// Buys the stack of gold again and again, by taps: its card in the store, the store's sheet, its answer.
[[noreturn]] void Shop(const Chain& chain, uint64_t seed) {
  GameRun run(RunOn(chain.Save(), seed));
  Engine::Scenes::Load("MainScene");
  Playtest::ReachMainPage(run);
  std::mt19937 chance(static_cast<uint32_t>(seed));
  std::uniform_real_distribution<float> pause(0, 1.5f);
  int bought = OrdersEverBought(), fruitless = 0;
  bool said = false;
  while (true) {
    // Into the store by the gold on the top bar, and to its gold tab, as a player goes.
    UiManager* ui = UiManager::Instance();
    if (!ui->IsCurrentPage(PageName::StorePage)) {
      const TopBarPage* bar = ui->TopBar.Get();
      if (bar && bar->GoldButton && Playtest::Tappable(&bar->GoldButton->Owner())) {
        run.Tap(bar->GoldButton->Owner());
      } else {
        Playtest::ReachMainPage(run);
      }
      run.StepFor(0.5f);
    }
    if (const auto* store = dynamic_cast<StorePage*>(ui->GetPage(PageName::StorePage));
        store && store->Owner().IsActive() && store->PageIndex != kGoldTab &&
        kGoldTab < static_cast<int>(store->PageTags.size()) && store->PageTags[kGoldTab]) {
      run.Tap(store->PageTags[kGoldTab]->Owner());
      run.StepFor(0.5f);
    }
    Engine::Object* buy = nullptr;
    for (ShopItem* card : Engine::FindComponents<ShopItem>()) {
      if (card->Owner().IsActive() && card->Data && card->Data->ID == kGoldPack && card->BuyBtn)
        buy = &card->BuyBtn->Owner();
    }
    if (buy) run.Tap(*buy);
    run.StepFor(0.3f);
    bool sheetShown = false;
    for (App::PublisherSheet* sheet : Engine::FindComponents<App::PublisherSheet>()) {
      if (sheet->Confirm && sheet->Confirm->Owner().IsActive()) {
        run.Tap(sheet->Confirm->Owner());
        sheetShown = true;
      }
    }
    run.StepFor(pause(chance));
    // A grant shows what it gave over the store, and the back key is locked meanwhile: its button puts it
    // away. The first purchase's grant is followed by the first-purchase box's.
    for (int tap = 0; tap < 10; ++tap) {
      Engine::Object* popup = Playtest::Open(PageName::AwardPopup);
      Engine::Object* take = popup ? popup->Find("Panel/Take") : nullptr;
      if (!take) break;
      if (Playtest::Tappable(take)) run.Tap(*take);
      run.StepFor(0.4f);
    }
    if (OrdersEverBought() > bought) {
      bought = OrdersEverBought();
      fruitless = 0;
    } else if (++fruitless >= kFruitlessTries && !said) {
      std::ofstream(chain.Stuck()) << (!buy          ? "no card of the gold pack on "
                                       : !sheetShown ? "no sheet to confirm after tapping the pack on "
                                                     : "no order after confirming the sheet on ")
                                   << (ui->GetCurrentPage() ? ui->GetCurrentPage()->Owner().Name()
                                                            : "no page")
                                   << "\n";
      said = true;
    }
  }
}

// The campaign from the start: levels, their result pages, the map and the hangar between them.
[[noreturn]] void Play(const Chain& chain, uint64_t seed) {
  setenv("TMPDIR", chain.Temporary().c_str(), 1);
  Playtest::CampaignOptions options;
  options.run.seed = seed;
  Playtest::PlayCampaign(options);
  // A campaign that ends before it is killed waits for the kill, keeping its save.
  while (true) std::this_thread::sleep_for(1s);
}

// The checking run, in a child process that ends by itself. Prints what is wrong and exits non-zero.
int Check(const Chain& chain, const std::filesystem::path& save) {
  std::vector<std::string> faults;
  {
    GameRun run(RunOn(save, 1));
    Engine::Scenes::Load("MainScene");
    const bool opened = run.StepUntil(
        [] {
          UiManager* ui = UiManager::Instance();
          return Engine::Scenes::ActiveName() == "Demo_YiYuan" ||
                 (Engine::Scenes::ActiveName() == "UI" && ui && ui->GetCurrentPage() &&
                  !ui->IsCurrentPage(PageName::LoadingPage));
        },
        kOpenSeconds);
    if (!opened) faults.push_back(fmt::format("it did not open: stuck in {}", Engine::Scenes::ActiveName()));
    // Orders cut off by the kill come in as late orders once the lobby listens for them.
    if (opened && Engine::Scenes::ActiveName() == "UI") Playtest::ReachMainPage(run, kOpenSeconds);
    run.StepUntil([] { return OpenOrders() == 0; }, 10);
    if (OpenOrders() != 0) faults.push_back(fmt::format("{} orders were never handed over", OpenOrders()));
    for (auto currency : {CommonDataType::GOLD, CommonDataType::DIAMOND, CommonDataType::DNA}) {
      if (ItemDataManager::GetCurrency(currency) < 0)
        faults.push_back(fmt::format("a balance of {}", ItemDataManager::GetCurrency(currency)));
    }
    if (chain.kind == Kind::Shopping) {
      int base = 0;
      std::ifstream(chain.BaseGold()) >> base;
      const int orders = OrdersEverBought();
      const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
      if (gold != base + orders * kGoldPerPack) {
        faults.push_back(fmt::format("{} orders bought, but the gold is {} where it should be {}", orders,
                                     gold, base + orders * kGoldPerPack));
      }
      if (std::string why; std::getline(std::ifstream(chain.Stuck()), why)) {
        faults.push_back("the shopper could not buy: " + why);
        std::filesystem::remove(chain.Stuck());
      }
      fmt::print("    {} orders so far, gold {}\n", orders, gold);
    }
    run.Step(10);
    for (const std::string& error : run.TakeErrors()) faults.push_back("logged " + error);
  }
  for (const std::string& fault : faults) fmt::print("    {}\n", fault);
  std::fflush(stdout);
  return faults.empty() ? 0 : kExitFailed;
}

// Writes the shopper's save and notes its gold.
int Prepare(const Chain& chain) {
  std::filesystem::create_directories(chain.Save());
  Playtest::PrepareSave(RunOn(chain.Save(), 1), kShopperLevel);
  GameRun run(RunOn(chain.Save(), 1));
  std::ofstream(chain.BaseGold()) << ItemDataManager::GetCurrency(CommonDataType::GOLD);
  return 0;
}

// Processes.

// Runs `life` in a child process; gives its id.
template <typename Life>
pid_t Spawn(Life life) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start a child process");
  if (child == 0) {
    // A life outlives no test that is itself stopped.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int status = 1;
    try {
      status = life();
    } catch (const std::exception& error) {
      fmt::print("    the game stopped: {}\n", error.what());
    }
    std::fflush(stdout);
    _exit(status);
  }
  return child;
}

// The exit status of a child that ends by itself, or -1 if it was killed or crashed.
int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Kills a child after `delay`; false if it ended on its own before then.
bool KillAfter(pid_t child, std::chrono::milliseconds delay) {
  const auto end = std::chrono::steady_clock::now() + delay;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return false;
    std::this_thread::sleep_for(10ms);
  }
  kill(child, SIGKILL);
  WaitFor(child);
  return true;
}

// The shipped program started on the save, windowless, and killed while it starts or just after. False,
// having said why, if it stopped by itself first.
bool StartProgram(const std::filesystem::path& program, const std::filesystem::path& save,
                  std::chrono::milliseconds delay) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start the game");
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    execl(program.c_str(), program.c_str(), "--save-dir", save.c_str(), nullptr);
    _exit(127);
  }
  if (!KillAfter(child, delay)) {
    fmt::print("    {} stopped by itself on the save\n", program.filename().string());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Kills the game at random moments and checks each start after it.");
  int rounds = 20;
  uint64_t seed = 1;
  std::filesystem::path program, keep;
  float shortest = 0.3f, longest = 20;
  cli.add_option("--rounds", rounds, "Kills in all, shared between shopping and playing.");
  cli.add_option("--seed", seed, "Seeds the moments of the kills.");
  cli.add_option("--program", program, "The shipped game, also started on each save after a kill.");
  cli.add_option("--shortest", shortest, "The shortest life, in seconds.");
  cli.add_option("--longest", longest, "The longest life, in seconds.");
  cli.add_option("--keep", keep, "Keeps the saves in this folder instead of a temporary one.");
  CLI11_PARSE(cli, argc, argv);

  std::filesystem::path root = keep;
  if (root.empty()) root = Playtest::MakeSaveFolder();
  std::vector<Chain> chains;
  for (Kind kind : {Kind::Shopping, Kind::Playing}) {
    Chain chain{kind, root / NameOf(kind)};
    std::filesystem::remove_all(chain.folder);
    std::filesystem::create_directories(chain.Temporary());
    chains.push_back(chain);
  }
  if (WaitFor(Spawn([&] { return Prepare(chains[0]); })) != 0) {
    fmt::print("FAIL: the shopper's save could not be made\n");
    return 1;
  }

  std::mt19937_64 chance(seed);
  std::uniform_int_distribution<int> lifetime(static_cast<int>(shortest * 1000),
                                              static_cast<int>(std::max(shortest, longest) * 1000));
  std::uniform_int_distribution<int> startup(200, 4000);
  int failed = 0;
  for (int round = 0; round < rounds; ++round) {
    const Chain& chain = chains[round % chains.size()];
    const uint64_t lifeSeed = chance();
    const auto life = std::chrono::milliseconds(lifetime(chance));
    const pid_t child = Spawn([&] {
      chain.kind == Kind::Shopping ? Shop(chain, lifeSeed) : Play(chain, lifeSeed);
      return 0;
    });
    const bool killed = KillAfter(child, life);
    fmt::print("round {}: {} killed after {} ms{}\n", round + 1, NameOf(chain.kind), life.count(),
               killed ? "" : " (it had stopped by itself)");
    bool good = killed;
    const std::filesystem::path save = SaveOf(chain);
    if (save.empty()) {
      fmt::print("    killed before its save was made\n");
      continue;
    }
    if (!program.empty())
      good = StartProgram(program, save, std::chrono::milliseconds(startup(chance))) && good;
    good = WaitFor(Spawn([&] { return Check(chain, save); })) == 0 && good;
    if (!good) {
      ++failed;
      const std::filesystem::path kept = root / fmt::format("failed-{}", round + 1);
      std::filesystem::copy(save, kept, std::filesystem::copy_options::recursive);
      fmt::print("    FAIL (the save is kept in {})\n", kept.string());
    }
    // The next playing life begins a new campaign.
    if (chain.kind == Kind::Playing) std::filesystem::remove_all(save);
  }
  fmt::print("{} kills, {} failed\n", rounds, failed);
  if (keep.empty() && failed == 0) std::filesystem::remove_all(root);
  if (failed > 0) fmt::print("saves in {}\n", root.string());
  return failed == 0 ? 0 : 1;
}
