#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

// One charge point of the pay configuration.
struct PayItem {
  static void Reflect(Schema<PayItem>& schema);

  int chargeId = 0;
  // A subscription.
  bool isMonthly = false;
  std::string displayName;
  // The product code in the Android store.
  std::string gpName;
  float gpPrice = 0;
  // The product code and price in the alternative channel.
  std::string miName;
  float miPrice = 0;
  std::string iosName;
  float iosPrice = 0;
};

enum class GRewardType {
  添加物品 = 0,
  升级物品 = 1,
  解锁到指定关卡 = 2,
  解锁后面关卡 = 3,
  开启全关卡 = 4,
  消耗物品 = 5,
  类型未知 = 6,
};

// One reward of a gift code or a server delivery.
struct GRewardItem {
  int itemId = 0;
  int count = 0;
  int typeId = 0;
  GRewardType type = GRewardType::添加物品;
};

// The kind of advert; there is no 2.
enum class PushType { AD = 0, Video = 1, VantorWall = 3 };

enum class AdPlayResultCode {
  成功 = 0,
  VIP跳过 = 1,
  CD = 2,
  上限 = 3,
  其他广告播放中 = 4,
  无数据 = 5,
  跳过 = 6,
  未知 = 7,
};

// What the publisher's SDK asks of the game, and what it tells it. The facade owns the one it is given.
class SDKCallback {
 public:
  virtual ~SDKCallback() = default;
  virtual void OnMailCountChanged(int count) = 0;
  virtual void UseUIMode(int modeId) = 0;
  virtual void OnGotServerData(const std::string& data, const std::vector<GRewardItem>& items) = 0;
  virtual std::string GetUserData() = 0;
  virtual void JumpPage(const std::string& data) = 0;
  virtual int GetMaxScore() = 0;
  virtual int GetGameLevel(bool isMax) = 0;
  virtual void ShowTips(const std::string& tip) = 0;
};

// Answers nothing and writes the rest to the log; for a start without a callback of the game's.
class DefaultSDKCallback : public SDKCallback {
 public:
  void OnMailCountChanged(int count) override;
  void UseUIMode(int modeId) override;
  void OnGotServerData(const std::string& data, const std::vector<GRewardItem>& items) override;
  std::string GetUserData() override { return {}; }
  void JumpPage(const std::string& data) override;
  int GetMaxScore() override { return 0; }
  int GetGameLevel(bool /*isMax*/) override { return 0; }
  void ShowTips(const std::string& tip) override;
};

// The Java side's questions to the game, passed to the account service at start.
class SDKGetterInf {
 public:
  std::string getUserData();
  // {"score":..,"dropCount":..,"level":..,"dayCharge":..,"totalPrice":..}
  std::string GetActivityNeedDataJson();
};
