/*
 * Works the game's pages between levels as a player would, with taps, Back presses and pauses for
 * reading. Small lookups say which page is in front, whether a control takes a tap and what a
 * guide wants next. On these stand three walks: one to the main page, one from there through the
 * map into a chosen level, and one through the hangar's upgrades, the last two starting from the
 * first. Each walk is a loop that looks afresh at what is on screen, makes one move and looks
 * again, so popups and guides may come in varying order. State lives in the game's own managers,
 * and failures come back as a text reason.
 */
#include "playtest/Lobby.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/platform/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GamePage.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/racing/RacingSceneManager.h"
#include "game/ui/frontend/UITeachPage.h"
#include "game/ui/hangar/FunctionPage.h"
#include "game/ui/hangar/WeaponPanel.h"
#include "game/ui/progression/MapButtons.h"
#include "game/ui/progression/MapsPage.h"
#include "playtest/GameRun.h"

namespace Playtest {

using DataCenter::CheckpointData;
using DataCenter::CheckpointDataManager;
using DataCenter::CheckpointType;
using Engine::Object;

namespace {

// A person reads a page before tapping on.
constexpr float kReadSeconds = 1.2f;

// Null before there is a UiManager as well as when no page is current, so callers need only one
// test.
GamePage* Front() {
  UiManager* ui = UiManager::Instance();
  return ui ? ui->GetCurrentPage() : nullptr;
}

std::string FrontName() {
  GamePage* page = Front();
  return page ? page->Owner().Name() : "none";
}

// Gives the first active panel under an active hangar page, or null. An inactive hangar is ruled
// out before the panels are searched.
WeaponPanel* Hangar() {
  FunctionPage* hangar = FunctionPage::Instance();
  if (!hangar || !hangar->Owner().IsActive()) return nullptr;
  for (WeaponPanel* panel : Engine::FindComponents<WeaponPanel>())
    if (panel && panel->Owner().IsActive()) return panel;
  return nullptr;
}

// A race counts only with both its scene manager present and its page open; any other level is
// known by its page being the current one.
bool InLevel() {
  if (Current(PageName::InGamePage)) return true;
  RacingMode::RacingSceneManager* race = RacingMode::RacingSceneManager::Instance();
  return race && Open(PageName::InRacingPage);
}

// The special-level button of the map that plays levels of this kind.
Object* SpecialButton(const MapsPage& map, CheckpointType type) {
  // Points at the map's own reference, so two kinds of nothing can be told apart: no button for
  // the type, and a button field that is empty. Both give null below.
  const Ref<CheckpointButtonInfo>* button = nullptr;
  switch (type) {
    case CheckpointType::BOSS: button = &map.BossCheckpoint; break;
    case CheckpointType::GOLD: button = &map.GoldCheckpoint; break;
    case CheckpointType::WEAPON: button = &map.WeaponCheckpoint; break;
    case CheckpointType::SNIPE: button = &map.SniperCheckpoint; break;
    default:
      // Types numbered from WIPE_OUT upwards share the one random-mission button; a lower type
      // with no case of its own gets none.
      button = static_cast<int>(type) >= static_cast<int>(CheckpointType::WIPE_OUT) ? &map.RandomCheckpoint
                                                                                    : nullptr;
  }
  if (!button || !*button) return nullptr;
  // The tap goes to the badge where the button has one, otherwise to the button's own object.
  Object* badge = (*button)->Owner().Find("Badge");
  return badge ? badge : &(*button)->Owner();
}

// The popups that stand between a chosen level and its start, and the control that goes on into it.
Object* OnwardControl() {
  // The order matters when several of these are open at once: the power shortage page is answered
  // before a level popup. A page without the named control gives null, which the caller takes as
  // no popup to pass.
  if (Object* page = Open(PageName::PowerShortagePage)) return page->Find("Panel/Start");
  if (Object* page = Open(PageName::BossLevelPopup)) return page->Find("Panel/Challenge");
  if (Object* page = Open(PageName::GoldLevelPopup)) return page->Find("Panel/Challenge");
  if (Object* page = Open(PageName::WeaponLevelPopup)) return page->Find("Panel/Start");
  return nullptr;
}

}  // namespace

// Open means active, even with another page in front of it; Current asks for the front page
// itself.
Object* Open(PageName name) {
  UiManager* ui = UiManager::Instance();
  GamePage* page = ui ? ui->GetPage(name) : nullptr;
  return page && page->Owner().IsActive() ? &page->Owner() : nullptr;
}

bool Current(PageName name) {
  UiManager* ui = UiManager::Instance();
  return ui && ui->IsCurrentPage(name);
}

// An active object with no Selectable counts as tappable, so a caller that needs a real button
// must check for one itself.
bool Tappable(const Object* control) {
  if (!control || !control->IsActive()) return false;
  const auto* button = control->Get<Engine::Selectable>();
  return !button || button->IsInteractable();
}

// Gives null also while a guide is showing but has nothing tappable yet, so callers then carry on
// as if there were no guide.
Object* GuideControl() {
  UiManager* ui = UiManager::Instance();
  auto* guide = ui ? dynamic_cast<UITeachPage*>(ui->GetPage(PageName::UITeachPage)) : nullptr;
  if (!guide || !guide->Owner().IsActive() || guide->type == TeachUIType::None) return nullptr;
  // A step that shows an item first waits for a tap on its cell, then points at the control.
  if (guide->BootomPos && guide->BootomPos->IsActive()) {
    // The first tappable cell wins. The extra Selectable test keeps out plain decorations, which
    // Tappable alone would let through.
    for (Object* cell : guide->BootomPos->Children()) {
      if (Tappable(cell) && cell->Get<Engine::Selectable>()) return cell;
    }
  }
  return Tappable(guide->Button.Get()) ? guide->Button.Get() : nullptr;
}

bool ReachMainPage(GameRun& run, float seconds) {
  // Only the reading pause is counted against the limit. With 6 seconds, for example, that is
  // about five looks at the screen.
  for (float waited = 0; waited < seconds; waited += kReadSeconds) {
    run.StepFor(kReadSeconds);
    // The main page with a guide still pointing at something is not an arrival: the guide is
    // followed first.
    if (Current(PageName::MainPage) && !GuideControl()) return true;
    if (Object* guide = GuideControl()) {
      run.Tap(*guide);
    } else if (Current(PageName::CoverPage)) {
      if (Object* start = Open(PageName::CoverPage)->Find("Content/Start")) run.Tap(*start);
    } else if (!Current(PageName::LoadingPage) && !InLevel()) {
      // Back is pressed only outside loading and levels, so within a level this walk just waits
      // for the level's page to go.
      Engine::Input::QueueBack();
      run.Step();
    }
  }
  // Once time is up, the main page is enough even with a guide on it.
  return Current(PageName::MainPage);
}

// Gives the ID of the level that loaded and an empty reason, or 0 and why it failed. The ID is
// read from the game's own selection, so it can differ from the one asked for; the caller has to
// compare them.
Entered EnterLevel(GameRun& run, int id) {
  CheckpointData* level = CheckpointDataManager::GetCheckpointData(id);
  if (!level) return {0, "no such level"};
  // Main-line levels have their own buttons on a chapter's page. All others, including levels of
  // these types with no chapter, go through the map's special buttons.
  const bool mainLine = level->Chapters != DataCenter::ChapterEnum{} &&
                        (level->Type == CheckpointType::MAINLINE || level->Type == CheckpointType::RACING ||
                         level->Type == CheckpointType::MAINLINE_SNIPE);
  if (!ReachMainPage(run)) return {0, fmt::format("the main page never came up (page {})", FrontName())};

  const bool randomKind = static_cast<int>(level->Type) >= static_cast<int>(CheckpointType::WIPE_OUT);
  // The 48 energy waits of 1800 seconds add up to one day on the game's clock.
  constexpr int kMostRedraws = 60, kMostEnergyWaits = 48;
  constexpr int64_t kEnergyWaitSeconds = 1800;
  int redraws = 0, energyWaits = 0;
  std::string last = "the main page";
  // Sixty redraws at three passes of 1.2 seconds give 216, and with the 90 for the rest the limit
  // is 306 seconds, about 255 passes. Steps run inside a pass, such as loading, are not counted.
  for (float waited = 0; waited < 90 + kMostRedraws * 3 * kReadSeconds; waited += kReadSeconds) {
    run.StepFor(kReadSeconds);
    // This comes before any tap or Back press, so nothing is pressed once the level has begun to
    // load.
    if (Current(PageName::LoadingPage) || InLevel()) {
      run.StepUntil([] { return !Current(PageName::LoadingPage); }, 60);
      const CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
      return {selected ? selected->ID : 0, selected ? "" : "a level loaded with none chosen"};
    }
    if (Object* guide = GuideControl()) {
      run.Tap(*guide);
      last = "a guide";
      continue;
    }
    if (Object* onward = OnwardControl()) {
      if (!Tappable(onward)) return {0, fmt::format("the way on from {} is shut", FrontName())};
      run.Tap(*onward);
      last = FrontName();
      continue;
    }
    if (Open(PageName::EnergyShortagePage)) {
      // Out of energy: put down for half an hour while it fills again, with nothing bought.
      if (++energyWaits > kMostEnergyWaits) return {0, "out of energy"};
      Engine::Input::QueueBack();
      run.Step();
      GameRun::MoveClockOn(kEnergyWaitSeconds);
      last = "a wait for energy";
      continue;
    }
    if (Open(PageName::RemindPopup)) return {0, "the map asks for another weapon first"};

    if (Current(PageName::MainPage)) {
      Object* map = Open(PageName::MainPage)->Find("Map");
      if (!Tappable(map)) return {0, "the main page's map button takes no tap"};
      run.Tap(*map);
      last = "the main page";
      continue;
    }
    MapsPage* map = MapsPage::instance;
    if (map && Current(PageName::MapsPage)) {
      // The sniper button's note, on the map's first showing of it, is tapped away.
      if (Tappable(map->SnipeTeachPart.Get())) {
        run.Tap(*map->SnipeTeachPart);
        last = "the sniper note";
        continue;
      }
      // A chapter's own levels, its boss among them, are on its page of the map.
      const int chapter = static_cast<int>(level->Chapters) - 1;
      // Chapters count from 1 and map pages from 0, so chapter 3 is page 2. One arrow is tapped
      // per pass until the page matches; a level with no chapter gives -1 and turns no page.
      if ((mainLine || level->Type == CheckpointType::BOSS) && chapter >= 0 && map->PageIndex != chapter) {
        Object* arrow = map->Owner().Find(map->PageIndex < chapter ? "Map/Next" : "Map/Previous");
        if (!Tappable(arrow)) return {0, fmt::format("the map cannot turn to chapter {}", chapter + 1)};
        run.Tap(*arrow);
        // Lets the slide end before the page index and buttons are read again.
        run.StepFor(MapsPage::kSlideSeconds);
        continue;
      }
      if (map->SelectData != level) {
        Object* button = nullptr;
        if (mainLine) {
          if (chapter >= 0 && chapter < static_cast<int>(map->MapChapters.size()) &&
              map->MapChapters[chapter]) {
            for (const Ref<LevelItem>& item : map->MapChapters[chapter]->MainLine) {
              if (item && item->currentIndex == level->Index) button = &item->Owner();
            }
          }
        } else {
          button = SpecialButton(*map, level->Type);
        }
        if (!button || !button->IsActive())
          return {0, fmt::format("the map shows no button for level {}", id)};
        run.Tap(*button);
        last = "the map";
        // The random button chooses whatever mission is on offer, so a wrong choice is expected
        // here and means another draw, not a failure.
        if (randomKind && map->SelectData != level) {
          // The map offers one random mission at a time, drawn again each time it opens: a player after
          // another closes it and comes back.
          if (++redraws > kMostRedraws) return {0, fmt::format("the map never offered level {}", id)};
          Engine::Input::QueueBack();
          run.Step();
          continue;
        }
        // A special level is checked by the next pass, which taps again if it is still not chosen.
        // A main-line button must choose its level at once, or the walk ends below.
        if (!mainLine) continue;
        run.StepFor(kReadSeconds);
        if (map->SelectData != level)
          return {0,
                  fmt::format("level {}'s button does not choose it (level {} is chosen, chapter {} shown)",
                              id, map->SelectData ? map->SelectData->ID : 0, map->PageIndex + 1)};
      }
      // A sniper post wants a sniper rifle in hand: the reminder's change button puts the strongest one
      // owned in the first slot.
      if (Object* change = map->Owner().Find("Info/Remind/Change"); Tappable(change)) {
        run.Tap(*change);
        last = "the rifle reminder";
        continue;
      }
      Object* start = map->StartBtn.Get();
      if (!Tappable(start)) return {0, "the map's start takes no tap"};
      // Start does not end the walk: later passes deal with any popup it raises and return when
      // loading shows.
      run.Tap(*start);
      last = "the map's start";
      continue;
    }
    if (Current(PageName::CoverPage)) {
      if (Object* start = Open(PageName::CoverPage)->Find("Content/Start")) run.Tap(*start);
      continue;
    }
    // Anything else, a popup or a page the guide left open, is closed as a player closes it.
    Engine::Input::QueueBack();
    run.Step();
  }
  return {0, fmt::format("stuck on {} after {}", FrontName(), last)};
}

Upgraded UpgradeInHangar(GameRun& run) {
  using DataCenter::WeaponAttributeState;
  Upgraded done;
  // A reference, so the carried weapons are read as they stand on each visit.
  const DataCenter::PlayerData& player = DataCenter::PlayerDataManager::Player();
  constexpr int kMostUpgrades = 30, kMostGuideSteps = 12;
  int guideSteps = 0;
  while (done.upgrades < kMostUpgrades) {
    // The hangar is opened afresh each time: an upgrade left running shows its end when it is next opened.
    if (!ReachMainPage(run)) {
      done.stop = "the main page never came up";
      return done;
    }
    Object* station = Open(PageName::MainPage)->FindDescendant("WeaponPlate");
    if (!Tappable(station)) {
      done.stop = "the weapon station takes no tap";
      return done;
    }
    run.Tap(*station);
    if (!run.StepUntil([] { return Current(PageName::FunctionPage) && Hangar() != nullptr; }, 10)) {
      done.stop = fmt::format("the weapon station opened {}", FrontName());
      return done;
    }
    run.StepFor(kReadSeconds * 2);
    // A guide that comes up in the hangar holds every other tap off until it is followed, as a player
    // follows it; then the hangar is opened afresh.
    if (GuideControl()) {
      // Guide steps are counted over the whole call, not per visit, which keeps a guide that
      // returns each time from looping for ever.
      if (++guideSteps > kMostGuideSteps) {
        done.stop = "the hangar's guide never ends";
        return done;
      }
      run.Tap(*GuideControl());
      run.StepFor(kReadSeconds);
      continue;
    }
    WeaponPanel* panel = Hangar();
    if (!panel) break;
    // Of the carried guns whose cells are on screen, the one whose next upgrade costs least.
    const auto& weapons = DataCenter::WeaponDataManager::Weapons();
    const Engine::Vec2 screen = run.ScreenSize();
    int cheapestRow = -1, price = 0, runningRow = -1;
    // One row number indexes both the weapon list and the panel's cells, so the shorter of the two
    // sets the limit.
    for (size_t row = 0; row < weapons.size() && row < panel->WeaponChildren.size(); ++row) {
      const DataCenter::WeaponData* weapon = weapons[row].get();
      if (!weapon || (weapon->ID != player.Weapon1 && weapon->ID != player.Weapon2)) continue;
      if (weapon->Type == DataCenter::WeaponType::SNIPER_RIFLE || !panel->WeaponChildren[row]) continue;
      const DataCenter::WeaponPartData* part =
          DataCenter::WeaponPartSystem::GetWaponPartData(weapon->ID, DataCenter::WeaponPartEnum::BULLET);
      const auto* rect = Engine::RectTransform::Of(panel->WeaponChildren[row]->Owner());
      // A cell without a rectangle gets a centre of -1, which the screen test below turns away.
      const Engine::Vec2 centre = rect ? rect->ScreenRect().Center() : Engine::Vec2(-1);
      if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
      if (part && part->State == WeaponAttributeState::UPGRADE) runningRow = static_cast<int>(row);
      if (!part || part->State != WeaponAttributeState::IDEL || part->Level < 0 ||
          part->Level >= static_cast<int>(part->RequiredPrice.size()))
        continue;
      // Level is the index of the next price: at level 2 the third price is due, and a level equal
      // to the number of prices means there is nothing left to buy. On equal costs the upper row
      // stays chosen.
      const int cost = part->RequiredPrice[static_cast<size_t>(part->Level)];
      if (cheapestRow < 0 || cost < price) cheapestRow = static_cast<int>(row), price = cost;
    }
    // A gun's cell is tapped to show it: a finished upgrade ends as its gun is shown.
    const auto choose = [&](int row) {
      // Taps up to three times, and not at all if the gun is already shown.
      for (int tap = 0; tap < 3 && panel->WeaponIndex != row; ++tap) {
        run.Tap(panel->WeaponChildren[row]->Owner());
        run.StepFor(kReadSeconds);
      }
      return panel->WeaponIndex == row;
    };
    // A running upgrade is finished before another is bought. It adds nothing to the count, which
    // goes up only when an upgrade is started.
    if (runningRow >= 0) {
      const auto* part = DataCenter::WeaponPartSystem::GetWaponPartData(weapons[runningRow]->ID,
                                                                        DataCenter::WeaponPartEnum::BULLET);
      if (!choose(runningRow) ||
          !run.StepUntil([&] { return part->State != WeaponAttributeState::UPGRADE; }, 3)) {
        done.stop = "an upgrade never finished";
        break;
      }
      continue;
    }
    // Nothing left to upgrade, or too little gold for the cheapest, is a normal end, so the stop
    // reason stays empty.
    if (cheapestRow < 0 || price > DataCenter::ItemDataManager::GetCurrency(DataCenter::CommonDataType::GOLD))
      break;
    if (!choose(cheapestRow)) {
      done.stop =
          fmt::format("a gun's cell does not choose it (row {}, shown {}, page {}, guide {})", cheapestRow,
                      panel->WeaponIndex, FrontName(), GuideControl() ? GuideControl()->Name() : "none");
      break;
    }
    DataCenter::WeaponPartData* part = panel->SelectedPart();
    if (!part || !panel->UpgradeButton || !Tappable(&panel->UpgradeButton->Owner())) {
      done.stop = "the upgrade button takes no tap";
      break;
    }
    const int levelBefore = part->Level;
    run.Tap(panel->UpgradeButton->Owner());
    run.StepFor(kReadSeconds);
    // An upgrade that ends at once is idle again but one level higher, so the level is compared
    // too before calling it a failure.
    if (part->State == WeaponAttributeState::IDEL && part->Level == levelBefore) {
      done.stop = "the upgrade did not start";
      break;
    }
    ++done.upgrades;
    if (part->State == WeaponAttributeState::UPGRADE) {
      // Put down until it is done; the next visit finds it finished.
      const float left = WeaponPanel::UpgradeSecondsLeft(*part);
      // Rounds up and adds a second so the clock passes the end: 12.3 seconds left moves it on by
      // 14, and none left by 1.
      const auto seconds = static_cast<int64_t>(std::ceil(std::max(0.f, left))) + 1;
      GameRun::MoveClockOn(seconds);
      done.days += static_cast<float>(seconds) / 86400;
    }
  }
  // The walk back is tried first, so it happens even when a reason is already set; that earlier
  // reason is kept.
  if (!ReachMainPage(run) && done.stop.empty()) done.stop = "the hangar does not lead back";
  return done;
}

}  // namespace Playtest
