#pragma once

#include "game/publisher/SdkTypes.h"

// The game's answers to the publisher's SDK: the level reached, nothing else.
class SdkCallbackManager : public SDKCallback {
 public:
  void OnMailCountChanged(int /*count*/) override {}
  void UseUIMode(int /*modeId*/) override {}
  void OnGotServerData(const std::string& /*data*/, const std::vector<GRewardItem>& /*items*/) override {}
  std::string GetUserData() override { return {}; }
  void JumpPage(const std::string& /*data*/) override {}
  int GetMaxScore() override { return 0; }
  // 0 while no checkpoint is selected; else the current checkpoint's id for `isMax`, the selected one's
  // otherwise.
  int GetGameLevel(bool isMax) override;
  void ShowTips(const std::string& /*tip*/) override {}
};
