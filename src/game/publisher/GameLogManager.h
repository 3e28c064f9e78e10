#pragma once

#include <string_view>

// The analytics log. Declared for the data managers so far; the publisher services fill this in.
class GameLogManager {
 public:
  static void SendLotteryLog(int /*type*/) {}
  static void SendPageLog(std::string_view /*from*/, std::string_view /*to*/) {}
};
