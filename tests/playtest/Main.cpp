// The playtest bot: plays the real game with no window, faster than real time, and says what a player would
// have found broken.
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "playtest/Levels.h"
#include "playtest/Monkey.h"
#include "playtest/Pages.h"

namespace {

// Reads a screen size such as "1280x720". `size` is written on success alone, so a caller's value
// survives a bad text, and each side must be at least 64.
bool ParseSize(const std::string& text, Engine::Vec2& size) {
  int width = 0, height = 0;
  char after = 0;
  // The last conversion catches anything left after the height: "1280x720" fills two fields and
  // passes, while "1280x720p" fills three and "1280" one, and both are refused.
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &after) != 2 || width < 64 || height < 64)
    return false;
  size = {width, height};
  return true;
}

}  // namespace

// The exit status is 0 when the chosen run had no failures, 1 when something failed or an
// exception came out of it, and 2 when the size cannot be read or PlayLevels gives a negative
// number. Errors in the arguments leave with CLI11's own codes.
int main(int argc, char** argv) {
  // A line at a time, so that a long run shows how far it is also when its output goes to a file.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  CLI::App app("Plays the game without a window and reports what is broken.");
  // Exactly one subcommand must be named, so one of the branches after parsing applies.
  app.require_subcommand(1);

  Playtest::PagesOptions pages;
  // Kept as text until parsing is over. The default goes through ParseSize as well, so
  // `pages.run.size` is set with or without the option.
  std::string size = "1280x720";
  CLI::App* pagesCommand = app.add_subcommand("pages", "Opens every page and checks what it shows.");
  pagesCommand->add_option("--shots", pages.shots, "Saves a picture of each page in this folder.");
  pagesCommand->add_option("--language", pages.language, "en or zh.")->check(CLI::IsMember({"en", "zh"}));
  pagesCommand->add_option("--size", size, "The screen, as WIDTHxHEIGHT.");

  Playtest::LevelOptions levels;
  CLI::App* levelCommand = app.add_subcommand("level", "Plays levels as a player would, by touches alone.");
  levelCommand->add_option("id", levels.level, "A level's ID, or all.")->required();
  levelCommand->add_option("--seed", levels.run.seed, "Seeds the game's chance.");
  levelCommand->add_option("--shots", levels.shots,
                           "Saves pictures of each level's start, middle and end here.");
  levelCommand->add_flag(
      "--trace", levels.trace,
      "Prints where play stands every two seconds, and each blow the player takes; with --shots, "
      "saves a picture every twenty seconds.");
  levelCommand->add_flag("--idle", levels.idle,
                         "Stands still and never fires; passes when the level is not won and pays nothing.");
  // Stays empty when the option is absent, which the chain below turns into GiveUp::None.
  std::string giveUp;
  levelCommand
      ->add_option("--give-up", giveUp,
                   "First gives the level up, then plays it again: pause (leaves by the pause) or death "
                   "(stops playing, hands off the wheel in a race, and ends on the failure page).")
      ->check(CLI::IsMember({"pause", "death"}));

  Playtest::CampaignOptions campaign;
  CLI::App* campaignCommand =
      app.add_subcommand("campaign", "Plays the main line in order from an empty save, through the menus.");
  campaignCommand->add_option("--seed", campaign.run.seed, "Seeds the game's chance.");
  campaignCommand->add_option("--levels", campaign.levels, "Stops after this many levels are won.");

  Playtest::MonkeyOptions monkey;
  CLI::App* monkeyCommand =
      app.add_subcommand("monkey", "Taps, drags and presses keys at random, in pages and in levels.");
  monkeyCommand->add_option("--seed", monkey.run.seed, "Seeds the taps.");
  monkeyCommand->add_option("--frames", monkey.frames, "Frames of random input from each save.");

  // On a parse error or a call for help this macro returns from main, so `--language fr` ends here
  // before any game starts. The options were bound by reference, so the locals above are filled
  // from here on.
  CLI11_PARSE(app, argc, argv);
  try {
    if (pagesCommand->parsed()) {
      if (!ParseSize(size, pages.run.size)) {
        fmt::print(stderr, "playtest: --size wants WIDTHxHEIGHT, not \"{}\"\n", size);
        return 2;
      }
      return Playtest::CheckPages(pages) == 0 ? 0 : 1;
    }
    if (campaignCommand->parsed()) return Playtest::PlayCampaign(campaign) == 0 ? 0 : 1;
    if (monkeyCommand->parsed()) return Playtest::RunMonkey(monkey) == 0 ? 0 : 1;
    if (levelCommand->parsed()) {
      levels.giveUp = giveUp == "pause"   ? Playtest::GiveUp::Pause
                      : giveUp == "death" ? Playtest::GiveUp::Death
                                          : Playtest::GiveUp::None;
      const int failed = Playtest::PlayLevels(levels);
      // The count is folded into a status because many systems keep just its low eight bits, where
      // 256 failures would read as 0.
      return failed == 0 ? 0 : failed < 0 ? 2 : 1;
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
  }
  return 1;
}
