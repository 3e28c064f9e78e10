#include "playtest/Pages.h"

#include <optional>
#include <regex>

#include <fmt/core.h>

#include "engine/core/Names.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/devtools/pages/UnreachedPages.h"
#include "game/foundation/AssetDownloadManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/ui/frontend/TopBarPage.h"
#include "game/ui/hangar/FunctionPage.h"
#include "playtest/Saves.h"

namespace Playtest {
namespace {

using Engine::Object;

// Texts written like a key of the text table, which a player must never see as such.
bool LooksLikeKey(const std::string& text) {
  static const std::regex key("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
  return std::regex_match(text, key);
}

std::string Quoted(const std::string& text) { return text.size() > 40 ? text.substr(0, 40) + "..." : text; }

// What is wrong with one shown page, one line per fault.
class PageAudit {
 public:
  // `above` is drawn over the page, where the page must show nothing of its own.
  PageAudit(const Object& page, Engine::Vec2 screen, bool mustShow, const Object* above = nullptr)
      : page_(page), screen_(screen), mustShow_(mustShow), above_(above) {}

  std::vector<std::string> Run() {
    if (mustShow_) CheckShown();
    Visit(page_);
    return std::move(faults_);
  }

 private:
  void Visit(const Object& object) {
    if (!object.IsActive()) return;
    if (const auto* text = object.Get<Engine::Text>()) CheckText(object, *text);
    if (const auto* image = object.Get<Engine::Image>(); image && image->IsEmpty())
      faults_.push_back(fmt::format("{}: missing picture", Where(object)));
    if (const auto* control = object.Get<Engine::Selectable>()) CheckOnScreen(object, *control);
    for (const Object* child : object.Children()) Visit(*child);
  }

  // How strongly an object draws: the product of the canvas groups over it, the page's own included.
  static float GroupAlpha(const Object& object) {
    float alpha = 1;
    for (const Object* at = &object; at; at = at->Parent()) {
      if (const auto* group = at->Get<Engine::CanvasGroup>()) alpha *= group->Alpha();
    }
    return alpha;
  }

  static bool Draws(const Object& object, const Engine::Graphic& graphic) {
    if (!object.IsActive() || !graphic.IsEnabled() || graphic.Alpha() <= 0) return false;
    const auto* image = dynamic_cast<const Engine::Image*>(&graphic);
    return !image || !image->IsEmpty() || graphic.GetColor().a > 0;
  }

  // A page settles fully drawn and on top: a fade left part way, or another page lying over it, hides it
  // from the player however right its contents are.
  void CheckShown() {
    std::optional<Engine::Rect> drawn;
    WalkDrawn(page_, [&](const Object& object, const Engine::Graphic& graphic) {
      (void)graphic;
      const auto* rect = Engine::RectTransform::Of(object);
      if (!rect) return;
      const Engine::Rect box = rect->ScreenRect();
      if (!drawn) {
        drawn = box;
        return;
      }
      const float left = std::min(drawn->x, box.x), bottom = std::min(drawn->y, box.y);
      const float right = std::max(drawn->x + drawn->width, box.x + box.width);
      const float top = std::max(drawn->y + drawn->height, box.y + box.height);
      drawn = Engine::Rect{left, bottom, right - left, top - bottom};
    });
    if (!drawn) {
      faults_.push_back("draws nothing");
      return;
    }
    ReportFades(page_);
    // Taps spread over what the page draws must land on the page, not on something drawn above it.
    constexpr int kSteps = 5;
    int covered = 0;
    std::string coverer;
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps; ++j) {
        const Engine::Vec2 at{drawn->x + drawn->width * (static_cast<float>(i) + 0.5f) / kSteps,
                              drawn->y + drawn->height * (static_cast<float>(j) + 0.5f) / kSteps};
        const Engine::Graphic* hit = Engine::Pointers::Raycast(at);
        if (!hit || hit->Owner().IsUnder(page_) || &hit->Owner() == &page_) continue;
        if (hit->Alpha() * GroupAlpha(hit->Owner()) < 0.5f) continue;
        ++covered;
        coverer = PathOf(hit->Owner());
      }
    }
    // A text that something drawn above the page lies over, such as a title under the top bar.
    if (above_ && above_->IsActive()) {
      std::vector<Engine::Rect> overs;
      WalkDrawn(*above_, [&](const Object& object, const Engine::Graphic& graphic) {
        const auto* rect = Engine::RectTransform::Of(object);
        if (rect && graphic.Alpha() * GroupAlpha(object) >= 0.5f) overs.push_back(rect->ScreenRect());
      });
      WalkDrawn(page_, [&](const Object& object, const Engine::Graphic& graphic) {
        const auto* text = dynamic_cast<const Engine::Text*>(&graphic);
        const auto* rect = Engine::RectTransform::Of(object);
        if (!text || !rect || text->GetText().empty() || text->Alpha() * GroupAlpha(object) < 0.5f) return;
        const std::optional<Engine::Rect> shown = Visible(object, rect->ScreenRect());
        if (!shown) return;
        const Engine::Rect box = *shown;
        for (const Engine::Rect& over : overs) {
          const float wide = std::min(box.x + box.width, over.x + over.width) - std::max(box.x, over.x);
          const float high = std::min(box.y + box.height, over.y + over.height) - std::max(box.y, over.y);
          constexpr float kTouch = 2;
          if (wide <= kTouch || high <= kTouch) continue;
          faults_.push_back(fmt::format("{}: \"{}\" lies under {}", Where(object), Quoted(text->GetText()),
                                        above_->Name()));
          return;
        }
      });
    }
    if (covered * 2 > kSteps * kSteps)
      faults_.push_back(fmt::format("covered: {} of {} points show {}", covered, kSteps * kSteps, coverer));
  }

  // Where an object sits, from below the interface's root.
  static std::string PathOf(const Object& object) {
    std::string path;
    for (const Object* at = &object; at && at->Parent(); at = at->Parent())
      path = path.empty() ? at->Name() : at->Name() + "/" + path;
    return path;
  }

  // Canvas groups that hold drawn graphics but are not at full strength.
  void ReportFades(const Object& object) {
    if (!object.IsActive()) return;
    if (const auto* group = object.Get<Engine::CanvasGroup>(); group && group->Alpha() < 0.99f) {
      bool holdsDrawn = false;
      WalkDrawn(object, [&](const Object&, const Engine::Graphic&) { holdsDrawn = true; });
      if (holdsDrawn) {
        faults_.push_back(fmt::format("{}: faded to {:.0f}%",
                                      object.Name() == page_.Name() ? "page" : Where(object),
                                      group->Alpha() * 100));
        return;
      }
    }
    for (const Object* child : object.Children()) ReportFades(*child);
  }

  template <typename Seen>
  static void WalkDrawn(const Object& object, const Seen& seen) {
    if (!object.IsActive()) return;
    if (const auto* graphic = object.Get<Engine::Graphic>(); graphic && Draws(object, *graphic))
      seen(object, *graphic);
    for (const Object* child : object.Children()) WalkDrawn(*child, seen);
  }

  void CheckText(const Object& object, const Engine::Text& text) {
    const std::string& shown = text.GetText();
    if (shown.empty() || text.Alpha() <= 0) return;
    const auto& table = GlobalData::Instance()->Language;
    if (table.contains(shown) || LooksLikeKey(shown))
      faults_.push_back(fmt::format("{}: raw text key \"{}\"", Where(object), shown));
    const Engine::LaidOutText& laidOut = text.Layout();
    for (const Engine::PlacedGlyph& glyph : laidOut.glyphs) {
      if (glyph.code <= ' ') continue;
      if (!Engine::Glyphs::Has(glyph.code, glyph.font)) {
        faults_.push_back(fmt::format("{}: no glyph for U+{:04X} in \"{}\"", Where(object),
                                      static_cast<uint32_t>(glyph.code), Quoted(shown)));
        break;
      }
    }
    if (!laidOut.fits) {
      const auto size = Engine::RectTransform::Of(object)->LocalRect().Size();
      faults_.push_back(fmt::format("{}: \"{}\" overflows its {:.0f}x{:.0f} box ({:.0f}x{:.0f})",
                                    Where(object), Quoted(shown), size.x, size.y, laidOut.size.x,
                                    laidOut.size.y));
    }
  }

  void CheckOnScreen(const Object& object, const Engine::Selectable&) {
    const auto* rect = Engine::RectTransform::Of(object);
    if (!rect) return;
    const std::optional<Engine::Rect> shown = Visible(object, rect->ScreenRect());
    if (!shown) return;
    const Engine::Rect box = *shown;
    constexpr float kSlack = 1;
    const bool inside = box.x >= -kSlack && box.y >= -kSlack && box.x + box.width <= screen_.x + kSlack &&
                        box.y + box.height <= screen_.y + kSlack;
    if (!inside)
      faults_.push_back(fmt::format("{}: control off screen at ({:.0f}, {:.0f}) {:.0f}x{:.0f}", Where(object),
                                    box.x, box.y, box.width, box.height));
  }

  // What of a control shows through the clips above it: a cell of a scrolled list may lie partly or wholly
  // out of view, which is not out of reach. Empty when nothing shows.
  static std::optional<Engine::Rect> Visible(const Object& object, Engine::Rect box) {
    for (const Object* at = object.Parent(); at; at = at->Parent()) {
      if (!at->Get<Engine::RectClip>()) continue;
      const Engine::Rect clip = Engine::RectTransform::Of(*at)->ScreenRect();
      const float left = std::max(box.x, clip.x), bottom = std::max(box.y, clip.y);
      const float right = std::min(box.x + box.width, clip.x + clip.width);
      const float top = std::min(box.y + box.height, clip.y + clip.height);
      if (right <= left || top <= bottom) return std::nullopt;
      box = {left, bottom, right - left, top - bottom};
    }
    return box;
  }

  std::string Where(const Object& object) const {
    std::string path = object.Name();
    for (const Object* at = object.Parent(); at && at != &page_; at = at->Parent())
      path = at->Name() + "/" + path;
    return path;
  }

  const Object& page_;
  Engine::Vec2 screen_;
  bool mustShow_;
  const Object* above_;
  std::vector<std::string> faults_;
};

// Every page that has a template to be made from.
std::vector<PageName> PagesWithTemplates() {
  std::vector<PageName> found;
  for (int value = Engine::kEnumRange<PageName>.first; value <= Engine::kEnumRange<PageName>.second;
       ++value) {
    const auto name = static_cast<PageName>(value);
    if (Engine::TemplateExists("UI/" + std::string(Engine::EnumName(name)))) found.push_back(name);
  }
  return found;
}

// Pages that show nothing sensible without their data open the way the game opens them.
GamePage& Open(UiManager& ui, PageName name) {
  if (name == PageName::DialoguePage) {
    // The radio call that begins the first level.
    ui.ShowDialogue(2, 1, 1);
    return *ui.GetPage(name);
  }
  if (name == PageName::AssetDownloadPage) {
    // The game ships whole, so nothing opens it; it is shown as for the first chapter's first package.
    return ui.ShowPage<AssetDownloadPage>(name, [](AssetDownloadPage& page) {
      page.Init(1, DataCenter::AssetDownloadManager::GetDownloadData(1), 0);
    });
  }
  if (name == PageName::ObtainItemPopup) {
    ui.ShowObtainItem(DataCenter::ItemDataManager::GetCommonItem(DataCenter::CommonDataType::GOLD));
    return *ui.GetPage(name);
  }
  if (name == PageName::PlayerUpgradePopup) {
    ui.ShowPlayerUpgradePopup();
    return *ui.GetPage(name);
  }
  if (name == PageName::RecommendGiftPage) {
    // The lobby pushes the first gun pack to a player whose best gun is below it.
    ui.ShowPushGift(9030);
    return *ui.GetPage(name);
  }
  if (name == PageName::DayTaskPopup) {
    // The lobby's day-task card opens it with the task's own description.
    const DataCenter::DailyMission* task = DataCenter::DailyMissionSystem::GetCurrentDailyMission();
    ui.ShowDayTaskMessage(GlobalData::GetText(task ? task->Describe : std::string("DAILY_MISSION")));
    return *ui.GetPage(name);
  }
  return ui.ShowPage(name);
}

bool PassesThrough(PageName name) {
  return name == PageName::LoadingPage || name == PageName::EarnMoneyEffect || name == PageName::DialoguePage;
}

// The title screen's own popups, where no top bar shows.
bool OpensOverTitle(PageName name) { return name == PageName::OptionPage || name == PageName::CDKeyPage; }

// The first level with every guide of the lobby done before it.
constexpr int kPastTheGuides = 12;

// Every page, on the run of one save.
int CheckPagesOn(const PagesOptions& options, const RunOptions& runOptions) {
  GameRun run(runOptions);
  Engine::Scenes::Load("MainScene");
  UiManager* ui = nullptr;
  // A new player starts in the first level; a later one at the title.
  const auto started = [&] {
    return (ui = UiManager::Instance()) &&
           (ui->IsCurrentPage(PageName::CoverPage) || ui->IsCurrentPage(PageName::InGamePage));
  };
  if (!run.StepUntil(started, 30)) {
    fmt::print("the game never came past loading\n0 passed, 1 failed\n");
    return 1;
  }
  GlobalData::Instance()->SetGameLanguage(options.language == "zh" ? LanguageEnum::Chinese
                                                                   : LanguageEnum::English);
  run.Step(2);
  for (const std::string& error : run.TakeErrors()) fmt::print("before the pages: logged: {}\n", error);
  if (!options.shots.empty()) std::filesystem::create_directories(options.shots);

  int passed = 0, failed = 0;
  for (const PageName name : PagesWithTemplates()) {
    const std::string title(Engine::EnumName(name));
    GamePage* made = ui->GetPage(name);
    const bool wasOpen = made && made->Owner().IsActive();
    // A page already open shows what play gave it; the rest open as the game would open them.
    // Popups open over the lobby, under its top bar, but for those of the title screen.
    const bool overLobby = !wasOpen && !OpensOverTitle(name) &&
                           Engine::LoadTemplate("UI/" + title).Require<GamePage>().Type == PageType::Popup;
    if (overLobby) ui->ShowTopBar(true);
    GamePage& page = wasOpen ? *made : Open(*ui, name);
    run.StepFor(1.5f);
    // Some pages only pass through: the loading screen with nothing to load, a flying reward, a radio call
    // with no level to play it in. They may be gone, or empty, by now; every other page must show.
    std::vector<std::string> faults = PageAudit(page.Owner(), run.ScreenSize(), !PassesThrough(name),
                                                overLobby && ui->TopBar ? &ui->TopBar->Owner() : nullptr)
                                          .Run();
    for (const std::string& error : run.TakeErrors()) faults.push_back("logged: " + error);
    if (!options.shots.empty() &&
        !run.Shot(options.shots / fmt::format("{}-{}.png", title, options.language)))
      faults.push_back("no picture could be saved");
    fmt::print("{} {}\n", faults.empty() ? "pass" : "FAIL", title);
    for (const std::string& fault : faults) fmt::print("    {}\n", fault);
    ++(faults.empty() ? passed : failed);
    // The hangar shows one panel at a time; each tab is looked at as a page of its own.
    if (auto* hangar = page.Owner().Get<FunctionPage>(); hangar && page.Owner().IsActive()) {
      for (int tab = 0; tab < static_cast<int>(hangar->PageList.size()); ++tab) {
        hangar->SelectPageTag(tab);
        run.StepFor(1.5f);
        const std::string tabTitle = title + "/" + std::string(Engine::EnumName(hangar->CurrentTag));
        std::vector<std::string> tabFaults = PageAudit(page.Owner(), run.ScreenSize(), true).Run();
        for (const std::string& error : run.TakeErrors()) tabFaults.push_back("logged: " + error);
        if (!options.shots.empty() &&
            !run.Shot(options.shots /
                      fmt::format("{}-{}-{}.png", title, EnumName(hangar->CurrentTag), options.language)))
          tabFaults.push_back("no picture could be saved");
        fmt::print("{} {}\n", tabFaults.empty() ? "pass" : "FAIL", tabTitle);
        for (const std::string& fault : tabFaults) fmt::print("    {}\n", fault);
        ++(tabFaults.empty() ? passed : failed);
      }
    }
    if (overLobby) ui->ShowTopBar(false);
    // Pages that the interface keeps for the whole run are closed rather than thrown away.
    if (!wasOpen && made) page.Close();
    if (!wasOpen && !made) ui->RemovePage(name);
    run.Step(2);
    run.TakeErrors();
  }
  fmt::print("{} passed, {} failed\n", passed, failed);
  return failed;
}

}  // namespace

int CheckPages(const PagesOptions& options) {
  // The pages are looked at as a player sees them once the guides are behind him, so that no lesson lies over
  // them; the lessons' own pages open like the rest.
  const SaveFolder save;
  RunOptions runOptions = options.run;
  runOptions.saveFolder = save.Path();
  PrepareSave(runOptions, kPastTheGuides);
  return CheckPagesOn(options, runOptions);
}

}  // namespace Playtest
