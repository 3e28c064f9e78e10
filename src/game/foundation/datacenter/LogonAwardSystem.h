#pragma once

namespace DataCenter {

// Declared for the new-day reset so far; the log-on award table and its saves fill this in.
class LogonAwardSystem {
 public:
  static void SetLogon() {}
};

}  // namespace DataCenter
