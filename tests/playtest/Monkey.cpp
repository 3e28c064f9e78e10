/*
 * Drives the game with seeded random input and then checks that a player could still get back to
 * the main page. Each stage gets its own save folder and game run, feeds taps, drags, back presses
 * and keys frame by frame, and collects logged errors and negative balances as faults. After the
 * input ends, the stage leaves through whatever page is in front, unless a level hides its pause
 * button. A stage passes when its list of faults is empty, and the number of failed stages goes
 * back to the caller.
 */
#include "playtest/Monkey.h"

#include <random>
#include <vector>

#include <fmt/core.h>

#include "app/publisher/PublisherSheet.h"
#include "engine/platform/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/progression/BoxPage.h"
#include "playtest/Lobby.h"
#include "playtest/Saves.h"

namespace Playtest {
namespace {

using Engine::Key;
using Engine::Vec2;
using Engine::Input::PointerAction;
using Engine::Input::QueuePointer;

constexpr Key kKeys[] = {Key::Escape, Key::Enter, Key::Space, Key::Tab,      Key::Left,
                         Key::Right,  Key::Up,    Key::Down,  Key::A,        Key::D,
                         Key::E,      Key::G,     Key::F,     Key::LeftShift};

// Gives "none" while there is no interface manager or no current page, so it can be asked from the
// first frame after the scene is loaded.
std::string FrontName() {
  UiManager* ui = UiManager::Instance();
  GamePage* page = ui ? ui->GetCurrentPage() : nullptr;
  return page ? page->Owner().Name() : "none";
}

// The page in front, and a store's or publisher's sheet over it, which holds every tap.
std::string FrontState() {
  std::string state = FrontName();
  for (const App::PublisherSheet* sheet : Engine::FindComponents<App::PublisherSheet>()) {
    if (sheet->Owner().IsActive())
      state += fmt::format(" under the sheet \"{}\"", sheet->Title ? sheet->Title->GetText() : "");
  }
  return state;
}

// A box being opened holds the back key until its cards are turned: the way on is the next card back, then
// the page's Continue.
Engine::Object* BoxWayOn(Engine::Object& box) {
  // Null when neither the button nor a card takes taps; the caller then presses the back key
  // instead.
  if (Engine::Object* next = box.Find("Cards/Continue"); next && Tappable(next)) return next;
  for (const ::CardItem* card : Engine::FindComponents<::CardItem>()) {
    if (Engine::Object* back = card->Model.Get(); back && Tappable(back)) return back;
  }
  return nullptr;
}

// Out of wherever the monkey left the game, as a player gets out: the pause and its exit in a level, the
// failure page's end, the result page's way back, and the back key elsewhere.
bool FindTheWayOut(GameRun& run) {
  // Each round lets a second pass, looks at what is open and makes one move, so leaving a level
  // takes several: the pause button in one round, the pause page's exit in a later one. Pages that
  // can stand over a level are asked about before the level itself.
  for (int attempt = 0; attempt < 40; ++attempt) {
    run.StepFor(1);
    if (Current(PageName::MainPage)) return true;
    Engine::Object* way = nullptr;
    if (Engine::Object* page = Open(PageName::PausePage))
      way = page->Find("Panel/Exit");
    else if (Engine::Object* failed = Open(PageName::FailedNoticePage))
      way = failed->Find("Panel/End");
    else if (Engine::Object* result = Open(PageName::CommonFinishPage))
      way = result->Find("Panel/Return");
    else if (Open(PageName::GameOverPage))
      run.Tap(run.ScreenSize() / 2.f);
    else if (Engine::Object* box = Open(PageName::BoxPage))
      way = BoxWayOn(*box);
    else if (Current(PageName::InGamePage)) {
      if (Kestrune::InGamePage* hud = Kestrune::InGamePage::Current()) way = hud->PauseBtn.Get();
    }
    // A guide's control replaces whatever way was chosen above.
    if (Engine::Object* guide = GuideControl()) way = guide;
    if (way && Tappable(way)) {
      run.Tap(*way);
    } else {
      Engine::Input::QueueBack();
      run.Step();
    }
  }
  // The last round's move has not been looked at yet, so the page is checked once more before the
  // longer attempt.
  return Current(PageName::MainPage) || ReachMainPage(run, 30);
}

bool Stage(const MonkeyOptions& options, int stage) {
  // Declared outside the block that holds the run, so the game is gone before its save folder is
  // destroyed.
  const SaveFolder save;
  RunOptions runOptions = options.run;
  runOptions.saveFolder = save.Path();
  // Stage 1 starts from the folder as it is, with no progress prepared.
  if (stage > 1) PrepareSave(runOptions, stage);
  std::vector<std::string> faults;
  // The stage is mixed in so that one seed gives each stage its own sequence: seed 2 gives 15839
  // for stage 1 and 15844 for stage 6.
  std::mt19937 chance(static_cast<uint32_t>(options.run.seed * 7919 + stage));
  std::uniform_real_distribution<float> unit(0, 1);
  std::string lastPage;
  {
    GameRun run(runOptions);
    Engine::Scenes::Load("MainScene");
    const Vec2 screen = run.ScreenSize();
    const auto anywhere = [&] { return Vec2(unit(chance) * screen.x, unit(chance) * screen.y); };
    int dragging = 0;
    Vec2 dragAt{0}, dragStep{0};
    for (int frame = 0; frame < options.frames; ++frame) {
      // A drag under way owns the frame until it ends, and its last step lifts the finger: a count
      // of 5 gives four moves and one release. The clamp keeps the point on the screen.
      if (dragging > 0) {
        dragAt = glm::clamp(dragAt + dragStep, Vec2(0), screen - 1.f);
        QueuePointer(--dragging == 0 ? PointerAction::Up : PointerAction::Move, 1, dragAt);
      } else if (frame % 3 == 0) {
        // Outside a drag, one frame in three starts something: a tap for 60% of rolls, a drag for
        // 20%, the back key for 8% and another key for 12%.
        const float roll = unit(chance);
        if (roll < 0.6f) {
          const Vec2 at = anywhere();
          QueuePointer(PointerAction::Down, 0, at);
          // The press gets a step of its own before the release, so a tap takes two steps of the
          // game but counts as one frame.
          run.Step();
          QueuePointer(PointerAction::Up, 0, at);
        } else if (roll < 0.8f) {
          dragAt = anywhere();
          // Up to 30 pixels a frame either way on each axis.
          dragStep = Vec2(unit(chance) - 0.5f, unit(chance) - 0.5f) * 60.f;
          dragging = 5 + static_cast<int>(unit(chance) * 20);
          QueuePointer(PointerAction::Down, 1, dragAt);
        } else if (roll < 0.88f) {
          Engine::Input::QueueBack();
        } else {
          // The remainder keeps the index inside the table should the product round up to its
          // size.
          const Key key = kKeys[static_cast<size_t>(unit(chance) * std::size(kKeys)) % std::size(kKeys)];
          Engine::Input::QueueKey(key, true);
          run.Step();
          Engine::Input::QueueKey(key, false);
        }
      }
      run.Step();
      lastPage = FrontName();
      for (const std::string& error : run.TakeErrors())
        faults.push_back(fmt::format("frame {}, page {}: logged {}", frame, lastPage, error));
      for (auto currency : {DataCenter::CommonDataType::GOLD, DataCenter::CommonDataType::DNA,
                            DataCenter::CommonDataType::DIAMOND}) {
        if (const int held = DataCenter::ItemDataManager::GetCurrency(currency); held < 0) {
          faults.push_back(fmt::format("frame {}, page {}: a balance of {}", frame, lastPage, held));
          // Ends the outer loop too, as the `break` leaves just the loop over currencies and the
          // same balance would be reported again every frame.
          frame = options.frames;
          break;
        }
      }
      if (faults.size() > 5) break;
    }
    // The loop can end in the middle of a drag; the finger is lifted so that it is not still held
    // during the taps of the way out.
    if (dragging > 0) QueuePointer(PointerAction::Up, 1, dragAt);
    // The first levels hide the pause: the way on from them is to play them, which the level cases do.
    Kestrune::InGamePage* hud = Kestrune::InGamePage::Current();
    const bool noPause = Current(PageName::InGamePage) && hud && !Tappable(hud->PauseBtn.Get());
    if (!noPause && !FindTheWayOut(run))
      faults.push_back(fmt::format("no way back to the main page from {}", FrontState()));
    for (const std::string& error : run.TakeErrors()) faults.push_back("on the way out, logged " + error);
  }
  fmt::print("{} monkey from level {} (seed {}, {} frames), last on {}\n", faults.empty() ? "pass" : "FAIL",
             stage, options.run.seed, options.frames, lastPage);
  for (const std::string& fault : faults) fmt::print("    {}\n", fault);
  return faults.empty();
}

}  // namespace

int RunMonkey(const MonkeyOptions& options) {
  // A failed stage does not stop the later ones.
  int passed = 0, failed = 0;
  // A new player, one with the hangar and map open, and one in the second chapter.
  for (int stage : {1, 6, 14}) ++(Stage(options, stage) ? passed : failed);
  fmt::print("{} passed, {} failed\n", passed, failed);
  return failed;
}

}  // namespace Playtest
