#pragma once

#include <string_view>

#include <fmt/core.h>

#include "engine/core/Event.h"

namespace Engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);
// Lines below `level` are not printed. The default is `Warning`.
void SetThreshold(Level level);
// Raised for every line, printed or not.
Event<Level, std::string_view>& Written();

template <class... Values>
void Info(fmt::format_string<Values...> format, Values&&... values) {
  Write(Level::Info, fmt::format(format, std::forward<Values>(values)...));
}

template <class... Values>
void Warning(fmt::format_string<Values...> format, Values&&... values) {
  Write(Level::Warning, fmt::format(format, std::forward<Values>(values)...));
}

template <class... Values>
void Error(fmt::format_string<Values...> format, Values&&... values) {
  Write(Level::Error, fmt::format(format, std::forward<Values>(values)...));
}

}  // namespace Engine::Log
