/*
 * Sends log lines to listeners and to stderr and compares the two. Listeners hear every line
 * whatever the threshold, while stderr gets only those at or above it. The threshold outlives a
 * single call, so the order of the lines below matters and the test sets it to Warning at the end.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

TEST(Log, RaisesEveryLineAndPrintsThoseAtTheThreshold) {
  // A subscription needs a Referable owner and lasts as long as that owner.
  struct Owner : Referable {
  } owner;
  // Holds strings of its own, since the string_view passed to the listener owns no text.
  std::vector<std::pair<Log::Level, std::string>> heard;
  Log::Written().Subscribe(owner,
                           [&](Log::Level level, std::string_view line) { heard.emplace_back(level, line); });

  testing::internal::CaptureStderr();
  // Nothing has set a threshold yet, so this line missing from stderr and the next one showing
  // there pin the starting level at Warning.
  Log::Info("loaded {} rows", 3);
  Log::Warning("slow frame");
  Log::SetThreshold(Log::Level::Error);
  Log::Warning("quiet");
  Log::Error("broken {}", "table");
  Log::SetThreshold(Log::Level::Info);
  Log::Info("loud");
  Log::SetThreshold(Log::Level::Warning);
  const std::string printed = testing::internal::GetCapturedStderr();

  EXPECT_THAT(heard, ElementsAre(Pair(Log::Level::Info, "loaded 3 rows"),
                                 Pair(Log::Level::Warning, "slow frame"), Pair(Log::Level::Warning, "quiet"),
                                 Pair(Log::Level::Error, "broken table"), Pair(Log::Level::Info, "loud")));
  EXPECT_THAT(printed, Not(HasSubstr("loaded 3 rows")));
  EXPECT_THAT(printed, HasSubstr("slow frame"));
  EXPECT_THAT(printed, Not(HasSubstr("quiet")));
  EXPECT_THAT(printed, HasSubstr("broken table"));
  EXPECT_THAT(printed, HasSubstr("loud"));
  Detail::EndRunState();
}

}  // namespace
}  // namespace Engine
