// The playtest bot: plays the real game with no window, faster than real time, and says what a player would
// have found broken.
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "playtest/Levels.h"
#include "playtest/Pages.h"

namespace {

bool ParseSize(const std::string& text, Engine::Vec2& size) {
  int width = 0, height = 0;
  char after = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &after) != 2 || width < 64 || height < 64)
    return false;
  size = {width, height};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Plays the game without a window and reports what is broken.");
  app.require_subcommand(1);

  Playtest::PagesOptions pages;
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
  levelCommand->add_flag("--trace", levels.trace, "Prints where play stands every two seconds.");
  std::string giveUp;
  levelCommand
      ->add_option("--give-up", giveUp,
                   "First gives the level up, then plays it again: pause (leaves by the pause) or death "
                   "(stops playing, hands off the wheel in a race, and ends on the failure page).")
      ->check(CLI::IsMember({"pause", "death"}));

  CLI11_PARSE(app, argc, argv);
  try {
    if (pagesCommand->parsed()) {
      if (!ParseSize(size, pages.run.size)) {
        fmt::print(stderr, "playtest: --size wants WIDTHxHEIGHT, not \"{}\"\n", size);
        return 2;
      }
      return Playtest::CheckPages(pages) == 0 ? 0 : 1;
    }
    if (levelCommand->parsed()) {
      levels.giveUp = giveUp == "pause"   ? Playtest::GiveUp::Pause
                      : giveUp == "death" ? Playtest::GiveUp::Death
                                          : Playtest::GiveUp::None;
      const int failed = Playtest::PlayLevels(levels);
      return failed == 0 ? 0 : failed < 0 ? 2 : 1;
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
  }
  return 1;
}
