#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/publisher/JavaBridge.h"
#include "game/publisher/SdkTypes.h"

// The run-long receiver of missed orders and server deliveries.
class SDKLinkUI : public JavaReceiver {
 public:
  static void Reflect(Schema<SDKLinkUI>& schema);

  void VantorMissionOrders(std::string text);
  void giveUserReward(const std::string& json);
  void AddItem(const std::string& json);
  void reduceUserItems(const std::string& text);
  void getNeverReadMailNum(const std::string& text);
  void OnGotRankList(std::string text);
  void OnSetRankScore(std::string text);

 private:
  void OnCreate() override;
};

// The account service's run-long receiver, "JavaCallback11"; it hands everything to the game's callback.
class SDKCallbackInf : public JavaReceiver {
 public:
  static void Reflect(Schema<SDKCallbackInf>& schema);

  SDKCallback* callback = nullptr;

  void onMailCountChanged(std::string count);
  void giveUserReward(const std::string& json);
  void reduceUserItems(const std::string& text);
  void commonMethod(std::string json);
  void onGotPackListData(std::string json);
  void onGotCDKey(const std::string& text);
  void jumpPage(const std::string& text);
  void UseUIMode(std::string mode);
};

// The receiver of one charge or upgrade. It answers once, success or failure, and then goes.
class Qv3DPayCallback : public JavaReceiver {
 public:
  static void Reflect(Schema<Qv3DPayCallback>& schema);

  std::function<void(std::string)> onSuccess;
  std::function<void(std::string)> onFail;

  void OnSuccess(std::string goodsId);
  void OnFail(std::string data);

 private:
  bool answered_ = false;
};

// The receiver of one advert request; it goes after its first result.
class Qv3DAdResultCallback : public JavaReceiver {
 public:
  static void Reflect(Schema<Qv3DAdResultCallback>& schema);

  std::function<void(bool, PushType, AdPlayResultCode, int)> resultCB;

  void OnSuccess(const std::string& kind);
  void OnVIPSkip(const std::string& kind);
  void OnFail(const std::string& kind);
  void OnNoData(const std::string& kind);
  void OnPlaying(const std::string& kind);
  void OnLimit(const std::string& kind);
  void OnCD(const std::string& kindAndSeconds);
  void OnVantorWallReward(const std::string& kindAndAmount);

 private:
  void Answer(std::string_view message, std::string_view argument, bool shown, AdPlayResultCode code,
              bool withValue);

  bool answered_ = false;
};

// The receiver of one gift-code request.
class OnStringResult : public JavaReceiver {
 public:
  static void Reflect(Schema<OnStringResult>& schema);

  std::function<void(const std::string&)> result;

  void OnResult(const std::string& data);

 private:
  bool answered_ = false;
};

// The receiver of the share request; one at a time.
class OnShareResult : public JavaReceiver {
 public:
  static void Reflect(Schema<OnShareResult>& schema);

  std::function<void(bool)> result;

  void OnResult(const std::string& data);

 private:
  bool answered_ = false;
};

// A gift-code answer: {"status":..,"data":["type_item_count",...]}. Both none when it was refused or cannot
// be read; elements of fewer than three fields are skipped.
struct GiftCodeAnswer {
  bool accepted = false;
  std::vector<GRewardItem> rewards;
};
GiftCodeAnswer ParseRewardAnswer(std::string_view data);

// Makes a receiver object of that name, kept across scene loads.
template <class T>
T& MakeJavaReceiver(std::string name) {
  Object& object = Object::Create(std::move(name));
  object.KeepAcrossScenes();
  return object.Add<T>();
}
