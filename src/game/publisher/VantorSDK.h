#pragma once

#include <string>
#include <string_view>

// Answers the publisher service's questions to the game. The publisher services fill this in.
class SdkCallbackManager {
 public:
  virtual ~SdkCallbackManager() = default;
};

// The one door to the publisher's service: payments, adverts, analytics, remote parameters. Declared for
// start-up and the daily allowances so far; the publisher services fill this in. With no service behind
// it every remote parameter reads as its default.
class VantorSDK {
 public:
  static void Init(SdkCallbackManager* /*callbacks*/) {}
  static std::string GetServerParamS(std::string_view /*key*/, std::string_view def) {
    return std::string(def);
  }
};
