/*
 * Connects the game to the publisher's Java services for payment, account, adverts, analytics and
 * logs. The static facade forwards to one part per service, all held in the run's SdkState, and
 * the parts reach Java through Call. A request answered later first makes a receiver object and
 * passes its name to Java, which sends the result there. Init comes first, since it sets the
 * game's callback and finds the Java classes. Orders delivered before a handler is registered wait
 * in a queue.
 */
#include "game/publisher/VantorSDK.h"

#include "engine/content/JsonValue.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/publisher/Receivers.h"

namespace {

// Stable names for the paid totals.
constexpr std::string_view kTodayPayKey = "Vantor_PayToday";
// The day that the stored daily amount belongs to; TodayPay compares it with the current day.
constexpr std::string_view kTodayPayDateKey = "Vantor_PayTodayDate";
constexpr std::string_view kTotalPayKey = "Vantor_PayTotal";
constexpr std::string_view kShareReceiver = "Share_Facebook_Callback_";

// State for one run. The two order lists are parallel: entry i of missOrdersGranted belongs to
// order i, so they must grow and empty together.
struct SdkState {
  std::vector<std::string> missOrdersBeforeEventReg;
  // Beside each queued order: what runs once it is granted.
  std::vector<Action> missOrdersGranted;
  // The handler count is kept beside the event because it decides whether an order is raised at
  // once or queued.
  Event<const std::string&> onVantorMissOrderEvent;
  int missOrderHandlers = 0;
  Payment payment;
  Analystics analys;
  Push push;
  User user;
  LogSender log;
  // Owned here. The account receiver keeps a plain pointer to it, so it must not be replaced while
  // that receiver lives; Init sets it once.
  std::unique_ptr<SDKCallback> mInf;
  std::string serverControlData;
  // The transparent comparison lets GetServerParamS search by string_view without building a
  // string.
  std::map<std::string, std::string, std::less<>> serverDynamicData;
};

SdkState& State() { return RunState<SdkState>(); }

// With no bridge the call is logged and answers with an empty value, so callers run on without the
// services and must accept an answer of another type than they asked for.
JavaValue Call(std::string_view className, std::string_view method, std::vector<JavaValue> arguments) {
  JavaBridge* bridge = JavaBridge::Current();
  if (!bridge) {
    Log::Info("No publisher service for {}.{}", className, method);
    return {};
  }
  return bridge->CallStatic(className, method, std::move(arguments));
}

bool FindClass(std::string_view className) {
  JavaBridge* bridge = JavaBridge::Current();
  return bridge && bridge->FindClass(className);
}

// Any answer that is not text reads as empty, including the one Call gives without a bridge.
std::string TextOf(const JavaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

// The local day, padded to a fixed width, so month 3 is written as 03. The text is only compared
// for equality.
std::string TodayText() {
  const LocalTime now = WallClock::Now();
  return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

// The price in the channel in use; without a configuration it is the gp price.
float PriceOf(const PayItem& item) {
  const Qv3DPayConfig* config = Qv3DPayConfig::Instance();
  return config && config->isMIPay ? item.miPrice : item.gpPrice;
}

// Found in the loaded scenes when none has started yet.
Qv3DPayConfig* FindPayConfig() {
  if (Qv3DPayConfig* config = Qv3DPayConfig::Instance()) return config;
  return Stage().GetInChildren<Qv3DPayConfig>(Search::IncludeInactive);
}

// Reads the component's own list and not the index, because FindPayConfig may return a component
// whose OnCreate has not filled the index yet.
std::vector<std::string> ProductCodes(const Qv3DPayConfig* config, bool monthly) {
  std::vector<std::string> codes;
  if (!config) return codes;
  for (const PayItem& item : config->GPPayItems) {
    if (item.isMonthly == monthly) codes.push_back(config->isMIPay ? item.miName : item.gpName);
  }
  return codes;
}

}  // namespace

// Payment.

void Payment::Init() {
  Log::Info("Try init Payment");
  hasClass_ = FindClass(kClass);
  // With no pay configuration the store still starts, selling nothing.
  const Qv3DPayConfig* config = FindPayConfig();
  // One-time products go first and subscriptions second; the position alone tells Java which is
  // which.
  Call(kClass, "setProducts", {ProductCodes(config, false), ProductCodes(config, true)});
}

// Describes a charge point for Java in the channel in use. The id and the price are quoted too, so
// point 45 is sent as "cId":"45".
std::string Payment::PayItemJson(const PayItem& item) {
  const Qv3DPayConfig* config = Qv3DPayConfig::Instance();
  const bool mi = config && config->isMIPay;
  return fmt::format(
      R"({{"cId":{},"type":{},"code":{},"price":{},"name":{}}})", Json::Quote(std::to_string(item.chargeId)),
      Json::Quote(mi ? "mi" : "gp"), Json::Quote(mi ? item.miName : item.gpName),
      Json::Quote(FormatFloat(mi ? item.miPrice : item.gpPrice)), Json::Quote(item.displayName));
}

// An amount from an earlier day is not erased, only ignored, until AddPaid overwrites it.
float Payment::TodayPay() {
  if (Prefs::GetString(kTodayPayDateKey) != TodayText()) return 0;
  return Prefs::GetFloat(kTodayPayKey);
}

float Payment::TotalPay() { return Prefs::GetFloat(kTotalPayKey); }

// The day's amount is read before the date is written; the other way round, yesterday's amount
// would pass for today's. With 20 stored yesterday and a total of 50, paying 5 leaves 5 for today
// and 55 in total.
void Payment::AddPaid(float amount) {
  const float today = TodayPay() + amount;
  Prefs::SetString(kTodayPayDateKey, TodayText());
  Prefs::SetFloat(kTodayPayKey, today);
  Prefs::SetFloat(kTotalPayKey, TotalPay() + amount);
}

// Starts a purchase and returns before it is answered. The receiver then runs the callback with
// true or false. An unknown charge point only logs a warning, and the callback is not run.
void Payment::DoCharge(int cId, bool isBuyItem, int itemIdFor, int consumePath,
                       const std::function<void(bool)>& callback) {
  const PayItem* found = Qv3DPayConfig::GetPayItem(cId);
  if (!found) {
    Log::Warning("Charge point {} is not in the pay configuration; nothing is charged", cId);
    return;
  }
  // A copy, because the answer comes later and the pointer leads into an index that OnCreate of
  // the configuration clears.
  const PayItem item = *found;
  // The tick count in the name keeps the receivers of two purchases of the same point apart.
  auto& receiver = MakeJavaReceiver<Qv3DPayCallback>(
      fmt::format("Qv3DPayCallback_{}DoCharge_{}", JavaReceiver::Ticks(), cId));
  // The totals are updated before the callback, so goods or pages that depend on the paid amount
  // see the new sum. The charge log follows last.
  receiver.onSuccess = [=](const std::string&) {
    Log::Info("Pay OnSuccess");
    AddPaid(item.gpPrice);
    if (callback) callback(true);
    VantorSDK::log().SendChargeLog(isBuyItem, cId, itemIdFor, consumePath);
  };
  receiver.onFail = [=](const std::string& data) {
    Log::Info("Pay OnFail : {}", data);
    std::string goodsId, msg;
    if (const auto json = Json::Parse(data); json && json->IsObject()) {
      if (const auto* value = json->Find("goodsId")) goodsId = value->AsText();
      if (const auto* value = json->Find("msg")) msg = value->AsText();
    }
    if (callback) callback(false);
  };
  const std::string json = PayItemJson(item);
  Log::Info("s={}", json);
  // The functions are set before this call, so an answer that comes at once already finds them.
  // The flag tells Java whether the product is a subscription.
  Call(kClass, "Buy", {json, item.isMonthly, receiver.Owner().Name()});
}

// Moves a subscription from one charge point to another. Both must be configured, or nothing is
// sent and the callback is not run. The answer comes through a receiver as in DoCharge.
void Payment::upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath,
                              const std::function<void(bool)>& callback) {
  const PayItem* newFound = Qv3DPayConfig::GetPayItem(newCid);
  const PayItem* oldFound = Qv3DPayConfig::GetPayItem(oldCid);
  if (!newFound || !oldFound) {
    Log::Warning("Upgrade from {} to {}: a charge point is not in the pay configuration; nothing is charged",
                 oldCid, newCid);
    return;
  }
  const PayItem newItem = *newFound;
  const PayItem oldItem = *oldFound;
  auto& receiver = MakeJavaReceiver<Qv3DPayCallback>(
      fmt::format("Qv3DPayCallback_{}upgardeChargeTo_{}_{}", JavaReceiver::Ticks(), newCid, oldCid));
  receiver.onSuccess = [=](const std::string&) {
    Log::Info("Pay OnSuccess");
    // Only the difference counts as paid: going from a plan at 10 to one at 25 adds 15. A move to
    // a cheaper plan would lower the totals.
    AddPaid(PriceOf(newItem) - PriceOf(oldItem));
    if (callback) callback(true);
    VantorSDK::log().SendChargeLog(true, newCid, itemIdFor, consumePath);
  };
  receiver.onFail = [=](const std::string& data) {
    Log::Info("Pay OnFail : {}", data);
    if (callback) callback(false);
  };
  const std::string newJson = PayItemJson(newItem);
  const std::string oldJson = PayItemJson(oldItem);
  Log::Info("chargeNew={}", newJson);
  Log::Info("chargeOld={}", oldJson);
  // The old item goes before the new one here, the reverse of this method's parameters.
  Call(kClass, "upgradeMonthCharge", {oldJson, newJson, receiver.Owner().Name()});
}

// Asks the store which subscriptions run and turns their product codes into charge point ids. None
// means that the store could not tell, while an empty list means that it named no known
// subscription; a caller has to keep the two apart before it ends a membership.
std::optional<std::vector<int>> Payment::ActiveSubscriptions() {
  if (!hasClass_) return std::nullopt;
  const JavaValue answer = Call(kClass, "getActiveSubscriptions", {});
  const auto* text = std::get_if<std::string>(&answer);
  const auto json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsList()) return std::nullopt;
  const Qv3DPayConfig* config = Qv3DPayConfig::Instance();
  const bool mi = config && config->isMIPay;
  std::vector<int> points;
  for (const auto& item : json->Items()) {
    const std::string code = item.AsText();
    // The code is compared in the channel in use. A code that no point has adds nothing, and
    // points that share one code are all listed.
    for (const auto& [id, pay] : Qv3DPayConfig::payIndexMaps()) {
      if ((mi ? pay.miName : pay.gpName) == code) points.push_back(id);
    }
  }
  return points;
}

// User.

void User::Init() {
  // The same name is given to initAPI below; the two must stay equal or the service's messages
  // find no receiver.
  auto& receiver = MakeJavaReceiver<SDKCallbackInf>("JavaCallback11");
  // The facade has to hold its callback by now, which is why VantorSDK::Init sets mInf before it
  // starts the parts.
  receiver.callback = VantorSDK::mInf();
  hasClass_ = FindClass(kClass);
  JavaBridge* bridge = JavaBridge::Current();
  const JavaActivity activity = bridge ? bridge->CurrentActivity() : JavaActivity{};
  const Vec2 screen = Device().screenSize;
  // A square screen counts as upright.
  const bool isHorizontal = screen.x > screen.y;
  Log::Info("width={}", screen.x);
  Log::Info("height={}", screen.y);
  Log::Info("isHorizontal={}", isHorizontal);
  Call(kClass, "initAPI",
       {activity, isHorizontal, std::make_shared<SDKGetterInf>(), std::string("JavaCallback11")});
  // The activity is held only for the initAPI call and given back after it.
  if (bridge) bridge->ReleaseActivity(activity);
}

std::string User::getUid() { return hasClass_ ? TextOf(Call(kClass, "getUid", {})) : std::string(); }

// Without the Java class the default is returned directly; otherwise Java receives it and decides.
// GetServerParamS passes an empty default to learn whether a value is set.
std::string User::getRemoteStringParam(std::string_view key, std::string_view defaultVal) {
  if (!hasClass_) return std::string(defaultVal);
  return TextOf(Call(kClass, "getRemoteStringParam", {std::string(key), std::string(defaultVal)}));
}

// Like the simple requests below, it does nothing when Init did not find the Java class.
void User::showActivityDialog() {
  if (hasClass_) Call(kClass, "showActivityDialog", {});
}

void User::jumpToGP() {
  if (hasClass_) Call(kClass, "jumpToGP", {});
}

void User::exitGame() {
  if (hasClass_) Call(kClass, "exitGame", {});
}

void User::jumpToFBPage(std::string_view url) {
  if (hasClass_) Call(kClass, "jumpToFBPage", {std::string(url)});
}

void User::sendJoinGroupPageShow() {
  if (hasClass_) Call(kClass, "sendJoinGroupPageShow", {});
}

// Any answer other than a true boolean counts as not installed.
bool User::isInstallFB() {
  if (!hasClass_) return false;
  const JavaValue answer = Call(kClass, "isInstallFB", {});
  const auto* installed = std::get_if<bool>(&answer);
  return installed && *installed;
}

// Without the Java class the request is dropped and the result function is not run; the same holds
// for a second share while one is waiting.
void User::ShareFacebookDynmic(std::function<void(bool)> result) {
  if (!hasClass_) return;
  // Every share answers to the same name, so a second one waits until the first has its answer.
  if (FindJavaReceiver(kShareReceiver)) {
    Log::Warning("A share is still waiting for its answer");
    return;
  }
  auto& receiver = MakeJavaReceiver<OnShareResult>(std::string(kShareReceiver));
  receiver.result = std::move(result);
  Call(kClass, "shareFBWithCallback", {receiver.Owner().Name(), false, std::string("dynmic")});
}

// Sends a gift code and reports the outcome once. A refused or unreadable answer gives two null
// pointers. On acceptance both pointers lead to data that lives only during the callback, so the
// receiver of them must copy what it keeps.
void User::getCDKey(std::string_view cdkey,
                    std::function<void(const std::string*, const std::vector<GRewardItem>*)> callback) {
  auto& receiver = MakeJavaReceiver<OnStringResult>("SDK_CDKEY_RESULT__" + JavaReceiver::Ticks());
  receiver.result = [callback = std::move(callback)](const std::string& data) {
    if (!callback) return;
    const GiftCodeAnswer answer = ParseRewardAnswer(data);
    if (answer.accepted) {
      callback(&data, &answer.rewards);
    } else {
      callback(nullptr, nullptr);
    }
  };
  Call(kClass, "getCDKeyWithCallback", {std::string(cdkey), receiver.Owner().Name()});
}

// Push.

void Push::Init() { hasClass_ = FindClass(kClass); }

// Looks for the class again as long as it was not found, so adverts can start working when the
// bridge appears after Init. Once found, it is not looked up again.
bool Push::TakeClass() {
  if (!hasClass_) hasClass_ = FindClass(kClass);
  return hasClass_;
}

// Without the Java class it returns without running resultCB, so a caller must not wait for an
// answer in that case. Otherwise the receiver reports the first result under its own tick-based
// name.
void Push::ShowAdAndVideo(int position, std::function<void(bool, PushType, AdPlayResultCode, int)> resultCB) {
  Log::Info("ShowAdAndVideo>>>{}", position);
  if (!TakeClass()) return;
  auto& receiver = MakeJavaReceiver<Qv3DAdResultCallback>("AdCallback_" + JavaReceiver::Ticks());
  receiver.resultCB = std::move(resultCB);
  Call(kClass, "ShowWithCallbackName", {position, receiver.Owner().Name()});
}

// Empty when the class is missing or the answer is not text; GetGamePromotionData then ends up
// with no records.
std::string Push::GetPushDataJson(bool isOnlyForOne, int positioin) {
  if (!TakeClass()) return {};
  return TextOf(Call(kClass, "GetPushDataJson", {isOnlyForOne, positioin}));
}

// Analystics.

void Analystics::Init() { hasClass_ = FindClass(kClass); }

// The flag is sent as the number 1 or 0, not as a boolean.
void Analystics::sendStreamEvent(std::string_view eventName, std::string_view param, bool newUserEvent) {
  Call(kClass, "sendStreamEvent", {std::string(eventName), std::string(param), newUserEvent ? 1 : 0});
}

// LogSender.

namespace {

// The kind of record; the same number has to go to initLogT and to the closing sendLog.
constexpr int kPlayLog = 1;
constexpr int kConsumeLog = 2;
constexpr int kChargeLog = 3;
constexpr int kPageLog = 8;

// Level 0 stands in while the facade has no callback, so records can be sent before Init.
int GameLevel(bool isMax) {
  SDKCallback* callback = VantorSDK::mInf();
  return callback ? callback->GetGameLevel(isMax) : 0;
}

// Joins the sort of goods and its id: item 12 gives "1_12" when isBuyItem is set and "4_12"
// otherwise.
std::string HeroId(bool isBuyItem, int itemIdFor) {
  return fmt::format("{}_{}", isBuyItem ? 1 : 4, itemIdFor);
}

}  // namespace

void LogSender::Init() { hasClass_ = FindClass(kClass); }

void LogSender::Set(std::string_view setter, JavaValue value) { Call(kClass, setter, {std::move(value)}); }

// A record is opened with initLogT, filled by setters and closed with sendLog. The setters do not
// name the record they fill, so two records must not be built at the same time. Score and distance
// lose their fraction: 99.9 is sent as 99.
void LogSender::SendPlayLog(int code, int revieveCount, float distance, float score, int gameTimeSeconds,
                            int coinCollection) {
  Call(kClass, "initLogT", {kPlayLog});
  Set("setDeathScore", static_cast<int>(score));
  Set("setDeathDistance", static_cast<int>(distance));
  Set("setDeathRoadName", GameLevel(false));
  Set("setDeathRevieveCount", revieveCount);
  Set("setDeathCoinCollection", coinCollection);
  Set("setDeathGameTime", gameTimeSeconds);
  Set("setDeathResult", code);
  Call(kClass, "sendLog", {kPlayLog});
}

// Some setters carry something other than their name says: setConsumeDistance gets the level and
// setConsumeCardNum the id of the currency spent. The order of opening, filling and sending is
// that of SendPlayLog.
void LogSender::SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor,
                               int consumePath) {
  Call(kClass, "initLogT", {kConsumeLog});
  Set("setConsumeHeroId", HeroId(isBuyItem, itemIdFor));
  Set("setConsumeCardNum", coinOrDiamondId);
  Set("setConsumeItemId", itemIdFor);
  Set("setConsumeDistance", GameLevel(false));
  Set("setConsumeDiamondNum", costCount);
  Set("setConsumePath", consumePath);
  Set("setConsumeMaxLevel", GameLevel(true));
  Call(kClass, "sendLog", {kConsumeLog});
}

// The price is looked up again by id. An unknown point is still recorded, with price 0.
void LogSender::SendChargeLog(bool isBuyItem, int cId, int itemIdFor, int consumePath) {
  float price = 0;
  if (const PayItem* item = Qv3DPayConfig::GetPayItem(cId)) {
    price = item->gpPrice;
    Log::Info("config : {}", price);
  } else {
    Log::Info("config is null");
  }
  Call(kClass, "initLogT", {kChargeLog});
  Set("setChargeId", cId);
  Set("setChargeHeroId", HeroId(isBuyItem, itemIdFor));
  Set("setChargeMoney", price);
  Set("setChargeLevel", GameLevel(false));
  Set("setChargePath", consumePath);
  Set("setChargeMaxLevel", GameLevel(true));
  Call(kClass, "sendLog", {kChargeLog});
}

// The type is 1 for a page and 2 for anything else.
void LogSender::SendPageLog(bool isPage, std::string_view from, std::string_view to, std::string_view mark) {
  Call(kClass, "initLogT", {kPageLog});
  Set("setPageType", isPage ? 1 : 2);
  Set("setPageFrom", std::string(from));
  Set("setPageTo", std::string(to));
  Set("setPageRemark", std::string(mark));
  Call(kClass, "sendLog", {kPageLog});
}

// The facade.

void VantorSDK::Init(SDKCallback* callback) {
  Log::Info("Init VantorSDK");
  SdkState& state = State();
  // A second call keeps the first callback and deletes the new one, so the caller must not use its
  // pointer after the call.
  if (state.mInf) {
    delete callback;
    return;
  }
  try {
    state.mInf.reset(callback ? callback : new DefaultSDKCallback);
    state.payment = {};
    state.analys = {};
    state.push = {};
    state.user = {};
    state.log = {};
    state.payment.Init();
    state.user.Init();
    state.push.Init();
    state.analys.Init();
    state.log.Init();
    if (!FindPayConfig()) Log::Warning("你需要在场景中挂载Qv3DPayConfig脚本，用来配置各种计费点的信息");
    // A receiver placed in the scene is used as it is, even when inactive; one is made only if
    // there is none, so that missed orders have a single way in.
    if (!Stage().GetInChildren<SDKLinkUI>(Search::IncludeInactive)) MakeJavaReceiver<SDKLinkUI>("SDKLinkUI");
  } catch (const std::exception& error) {
    Log::Error("Init VantorSDK Fail: {}", error.what());
  }
}

void VantorSDK::DoCharge(int cId, bool isBuyItem, int itemIdFor, int consumePath,
                         const std::function<void(bool)>& _callback) {
  payment().DoCharge(cId, isBuyItem, itemIdFor, consumePath, _callback);
}

void VantorSDK::upgardeChargeTo(int newCid, int oldCid, int itemIdFor, int consumePath,
                                const std::function<void(bool)>& _callback) {
  payment().upgardeChargeTo(newCid, oldCid, itemIdFor, consumePath, _callback);
}

std::optional<std::vector<int>> VantorSDK::ActiveSubscriptions() { return payment().ActiveSubscriptions(); }

void VantorSDK::ShowAdAndVideo(int position,
                               std::function<void(bool, PushType, AdPlayResultCode, int)> resultCB) {
  push().ShowAdAndVideo(position, std::move(resultCB));
}

// The callback runs before this returns. It gets one record per list element, or an empty list
// when there is no readable data, so a page can rely on being told.
void VantorSDK::GetGamePromotionData(
    bool isOnlyForOne, int positioin,
    const std::function<void(const std::vector<GamePromotionData>&)>& _onGotDatas) {
  Log::Info("GetGamePromotionData");
  std::vector<GamePromotionData> records;
  if (const auto json = Json::Parse(push().GetPushDataJson(isOnlyForOne, positioin));
      json && json->IsList()) {
    for (const auto& item : json->Items()) records.push_back({item.AsText()});
  }
  if (_onGotDatas) _onGotDatas(records);
}

void VantorSDK::SendStreamEvent(std::string_view eventName, std::string_view param, bool newUserEvent) {
  analys().sendStreamEvent(eventName, param, newUserEvent);
}

// The code -100 marks a start, apart from the 1 and 0 that SendGameOverLog sends for won and lost.
// The -1 values fill fields that have no meaning yet.
void VantorSDK::SendStartGameLog() { log().SendPlayLog(-100, -1, -1, -1, 0, 0); }

void VantorSDK::SendGameOverLog(bool isWin, int revieveCount, float distance, float score,
                                int gameTimeSeconds, int coinCollection) {
  log().SendPlayLog(isWin ? 1 : 0, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void VantorSDK::SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor,
                               int consumePath) {
  log().SendConsumeLog(isBuyItem, costCount, coinOrDiamondId, itemIdFor, consumePath);
}

void VantorSDK::SendPageLog(bool isPage, std::string_view from, std::string_view to, std::string_view mark) {
  log().SendPageLog(isPage, from, to, mark);
}

// The remote value wins, then the dynamic data from onGotPackListData, then the default. The first
// question uses an empty default, since the real one would hide the dynamic value: with "7" in the
// dynamic data, nothing remote and default "3", the result is "7".
std::string VantorSDK::GetServerParamS(std::string_view key, std::string_view defaultVal) {
  if (!getRemoteStringParam(key, "").empty()) return getRemoteStringParam(key, defaultVal);
  const auto& dynamic = serverDynamicData();
  if (const auto found = dynamic.find(key); found != dynamic.end()) return found->second;
  return std::string(defaultVal);
}

std::string VantorSDK::getRemoteStringParam(std::string_view key, std::string_view defaultVal) {
  return user().getRemoteStringParam(key, defaultVal);
}

void VantorSDK::showComplaintDialog() { user().showActivityDialog(); }
void VantorSDK::jumpToGP() { user().jumpToGP(); }
void VantorSDK::ExitGame() { user().exitGame(); }
void VantorSDK::ShareFacebookDynmic(std::function<void(bool)> result) {
  user().ShareFacebookDynmic(std::move(result));
}
void VantorSDK::jumpToFBPage(std::string_view url) { user().jumpToFBPage(url); }
void VantorSDK::sendJoinGroupPageShowLog() { user().sendJoinGroupPageShow(); }
bool VantorSDK::isInstallFB() { return user().isInstallFB(); }

// Registers a handler and hands it the orders that came too early, in their order of arrival. The
// first handler takes the whole queue; later ones get only new orders.
void VantorSDK::AddVantorMissOrderHandler(const Referable& owner,
                                          std::function<void(const std::string&)> handler) {
  SdkState& state = State();
  state.onVantorMissOrderEvent.Subscribe(owner, std::move(handler));
  ++state.missOrderHandlers;
  // The lists are emptied before the loop, so a handler that registers another one cannot deliver
  // the same orders twice.
  auto queued = std::exchange(state.missOrdersBeforeEventReg, {});
  auto granted = std::exchange(state.missOrdersGranted, {});
  for (size_t i = 0; i < queued.size(); ++i) {
    state.onVantorMissOrderEvent.Raise(queued[i]);
    // Runs after the handlers have seen the order, because it lets the store forget it.
    if (granted[i]) granted[i]();
  }
}

// When the last handler is gone, orders are queued again until the next one registers.
void VantorSDK::RemoveVantorMissOrderHandler(const Referable& owner) {
  SdkState& state = State();
  state.onVantorMissOrderEvent.Unsubscribe(owner);
  if (state.missOrderHandlers > 0) --state.missOrderHandlers;
}

// With a handler present the order is raised at once and then reported as granted. Otherwise both
// are stored, and the store keeps the order until a handler has taken it.
void VantorSDK::OnVantorMissOrder(const std::string& order, Action granted) {
  SdkState& state = State();
  if (state.missOrderHandlers > 0) {
    state.onVantorMissOrderEvent.Raise(order);
    if (granted) granted();
  } else {
    state.missOrdersBeforeEventReg.push_back(order);
    state.missOrdersGranted.push_back(std::move(granted));
  }
}

Payment& VantorSDK::payment() { return State().payment; }
User& VantorSDK::user() { return State().user; }
Push& VantorSDK::push() { return State().push; }
Analystics& VantorSDK::analys() { return State().analys; }
LogSender& VantorSDK::log() { return State().log; }
// Null until Init has run, so callers check it before use.
SDKCallback* VantorSDK::mInf() { return State().mInf.get(); }
std::map<std::string, std::string, std::less<>>& VantorSDK::serverDynamicData() {
  return State().serverDynamicData;
}
const std::vector<std::string>& VantorSDK::missOrdersBeforeEventReg() {
  return State().missOrdersBeforeEventReg;
}
