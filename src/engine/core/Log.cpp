#include "engine/core/Log.h"

#include <atomic>
#include <memory>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/core/RunState.h"

namespace Engine::Log {
namespace {

std::atomic<Level> threshold = Level::Warning;

struct LogState {
  Event<Level, std::string_view> written;
};

spdlog::logger& Printer() {
  // Made on first use and kept for the whole process, so that lines written while statics are torn down still
  // reach the terminal.
  static auto* const printer = [] {
    auto* logger = new spdlog::logger("kestrune", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::err);
    return logger;
  }();
  return *printer;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::err;
}

}  // namespace

void Write(Level level, std::string_view line) {
  if (level >= threshold.load(std::memory_order_relaxed)) Printer().log(ToSpdlog(level), line);
  Written().Raise(level, line);
}

void SetThreshold(Level level) { threshold.store(level, std::memory_order_relaxed); }

Event<Level, std::string_view>& Written() { return RunState<LogState>().written; }

}  // namespace Engine::Log
