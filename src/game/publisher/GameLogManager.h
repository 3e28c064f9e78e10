#pragma once

// The analytics log. Declared for the data managers so far; the publisher services fill this in.
class GameLogManager {
 public:
  static void SendLotteryLog(int /*type*/) {}
};
