#pragma once

#include <string>
#include <string_view>

// The game's global state. Declared for the data managers so far: settings, day counters, the energy pool,
// the language table and the new-day reset fill this in.
class GlobalData {
 public:
  // The text of `str` in the current language; `str` itself until the language table is read.
  static std::string GetText(std::string_view str) { return std::string(str); }
};
