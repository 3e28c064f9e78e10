#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WallClock.h"
#include "game/publisher/JavaBridge.h"
#include "game/publisher/Qv3DPayConfig.h"
#include "game/publisher/SdkCallbackManager.h"
#include "game/publisher/SdkTypes.h"

// The five services of the publisher's SDK, one Java class each. Their class handles exist after `Init`.
class Payment {
 public:
  static constexpr std::string_view kClass = "com.games.gp.sdks.pay.Payment";

  void Init();
  // None for a charge point that is not in the pay configuration; then nothing is sent.
  void DoCharge(int cId, bool isBuyItem, int itemIdFor, int consumePath,
                const std::function<void(bool)>& callback);
  void upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath,
                       const std::function<void(bool)>& callback);
  // The charge points of the subscriptions that the store holds paid up at this moment; none when the store
  // cannot be asked.
  std::optional<std::vector<int>> ActiveSubscriptions();

  // Money paid today and in all, by the store's prices.
  static float TodayPay();
  static float TotalPay();
  static void AddPaid(float amount);

  // {"cId":..,"type":..,"code":..,"price":..,"name":..}, every value a text.
  static std::string PayItemJson(const PayItem& item);

 private:
  bool hasClass_ = false;
};

class User {
 public:
  static constexpr std::string_view kClass = "com.games.gp.sdks.account.ZQSDK";

  void Init();
  bool HasClass() const { return hasClass_; }
  std::string getUid();
  std::string getRemoteStringParam(std::string_view key, std::string_view defaultVal);
  void showActivityDialog();
  void jumpToGP();
  void exitGame();
  void jumpToFBPage(std::string_view url);
  void sendJoinGroupPageShow();
  bool isInstallFB();
  void ShareFacebookDynmic(std::function<void(bool)> result);
  // `callback(data, rewards)`; both none for a code that was refused or an answer that could not be read.
  void getCDKey(std::string_view cdkey,
                std::function<void(const std::string*, const std::vector<GRewardItem>*)> callback);

 private:
  bool hasClass_ = false;
};

class Push {
 public:
  static constexpr std::string_view kClass = "com.games.gp.sdks.ad.AdSDKApi";

  void Init();
  void ShowAdAndVideo(int position, std::function<void(bool, PushType, AdPlayResultCode, int)> resultCB);
  std::string GetPushDataJson(bool isOnlyForOne, int positioin);

 private:
  bool TakeClass();

  bool hasClass_ = false;
};

class Analystics {
 public:
  static constexpr std::string_view kClass = "com.games.gp.sdks.analysis.Analystics";

  void Init();
  void sendStreamEvent(std::string_view eventName, std::string_view param, bool newUserEvent);

 private:
  bool hasClass_ = false;
};

// The structured logs. (The SDK's own name for this service begins with two underscores, which C++ keeps for
// itself.)
class LogSender {
 public:
  static constexpr std::string_view kClass = "com.games.gp.sdks.account.log.LogAPI";

  void Init();
  void SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds,
                   int coinCollection);
  void SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath);
  void SendChargeLog(bool isBuyItem, int cId, int itemIdFor, int consumePath);
  void SendPageLog(bool isPage, std::string_view from, std::string_view to, std::string_view mark);

 private:
  void Set(std::string_view setter, JavaValue value);

  bool hasClass_ = false;
};

// A promotion record of the publisher's; the game keeps them but shows none.
struct GamePromotionData {
  std::string json;
};

// The one door to the publisher's service: payments, adverts, analytics, logs, remote parameters, missed
// orders, gift codes and sharing. Every result comes back on the main thread in a later frame, or never.
class VantorSDK {
 public:
  // Starts the service once; a later call does nothing. Takes `callback`, or a default when none.
  static void Init(SDKCallback* callback);

  static void DoCharge(int cId, bool isBuyItem, int itemIdFor, int consumePath,
                       const std::function<void(bool)>& _callback);
  static void upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath,
                              const std::function<void(bool)>& _callback);
  static std::optional<std::vector<int>> ActiveSubscriptions();
  static void ShowAdAndVideo(int position,
                             std::function<void(bool, PushType, AdPlayResultCode, int)> resultCB);
  static void GetGamePromotionData(
      bool isOnlyForOne, int positioin,
      const std::function<void(const std::vector<GamePromotionData>&)>& _onGotDatas);
  static void SendStreamEvent(std::string_view eventName, std::string_view param, bool newUserEvent);
  static void SendStartGameLog();
  static void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                              int coinCollection);
  static void SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor,
                             int consumePath);
  static void SendPageLog(bool isPage, std::string_view from, std::string_view to, std::string_view mark);
  static std::string GetServerParamS(std::string_view key, std::string_view defaultVal);
  static std::string getRemoteStringParam(std::string_view key, std::string_view defaultVal);
  static void showComplaintDialog();
  static void jumpToGP();
  static void ExitGame();
  static void ShareFacebookDynmic(std::function<void(bool)> result);
  static void jumpToFBPage(std::string_view url);
  static void sendJoinGroupPageShowLog();
  static bool isInstallFB();

  // Missed orders: a handler joins, then hears every order that came before it, in arrival order. The owner
  // ends the subscription.
  static void AddVantorMissOrderHandler(const Referable& owner,
                                        std::function<void(const std::string&)> handler);
  static void RemoveVantorMissOrderHandler(const Referable& owner);
  // From the "SDKLinkUI" receiver. `granted`, when given, runs once the handlers have heard the order, in the
  // same frame, so that the store forgets the order only together with its grant.
  static void OnVantorMissOrder(const std::string& order, Action granted = {});

  static Payment& payment();
  static User& user();
  static Push& push();
  static Analystics& analys();
  static LogSender& log();
  static SDKCallback* mInf();
  static std::map<std::string, std::string, std::less<>>& serverDynamicData();
  static const std::vector<std::string>& missOrdersBeforeEventReg();
};
