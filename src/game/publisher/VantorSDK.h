#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/RunState.h"

// Answers the publisher service's questions to the game. The publisher services fill this in.
class SdkCallbackManager {
 public:
  virtual ~SdkCallbackManager() = default;
};

// The one door to the publisher's service: payments, adverts, analytics, remote parameters. Declared for
// start-up and the daily allowances so far; the publisher services fill this in.
class VantorSDK {
 public:
  static void Init(SdkCallbackManager* callbacks) { delete callbacks; }

  // The remote parameter `key`, or `def` when the service has none.
  static std::string GetServerParamS(std::string_view key, std::string_view def) {
    const auto& params = Engine::RunState<ServerParams>().values;
    const auto found = params.find(key);
    return found == params.end() ? std::string(def) : found->second;
  }

  // What the service sent for `key` in this run.
  static void SetServerParam(std::string_view key, std::string_view value) {
    Engine::RunState<ServerParams>().values.insert_or_assign(std::string(key), std::string(value));
  }

 private:
  struct ServerParams {
    std::map<std::string, std::string, std::less<>> values;
  };
};
