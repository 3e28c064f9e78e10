#include "app/publisher/LocalPublisher.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <fmt/format.h>

#include "app/publisher/PublisherSheet.h"
#include "engine/content/JsonValue.h"
#include "engine/content/Table.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"

namespace App {
namespace {

using namespace Engine;

constexpr std::string_view kPaymentClass = "com.games.gp.sdks.pay.Payment";
constexpr std::string_view kAccountClass = "com.games.gp.sdks.account.ZQSDK";
constexpr std::string_view kAdvertClass = "com.games.gp.sdks.ad.AdSDKApi";
constexpr std::string_view kAnalyticsClass = "com.games.gp.sdks.analysis.Analystics";
constexpr std::string_view kLogClass = "com.games.gp.sdks.account.log.LogAPI";

constexpr std::string_view kOrdersKey = "LocalStore.Orders";
constexpr std::string_view kNextOrderKey = "LocalStore.NextOrder";
constexpr std::string_view kSubscriptionsKey = "LocalStore.Subscriptions";
constexpr std::string_view kRedeemedPrefix = "LocalStore.GiftCode.";
constexpr std::string_view kAdvertDayKey = "LocalStore.AdvertDay";
constexpr std::string_view kAdvertCountKey = "LocalStore.AdvertCount";
constexpr std::string_view kAdvertLastKey = "LocalStore.AdvertLast";
constexpr std::string_view kLinkReceiver = "SDKLinkUI";
// Late orders are any two characters and the charge point id.
constexpr std::string_view kLateOrderPrefix = "LS";
constexpr std::string_view kVideoKind = "1";
constexpr int64_t kDaySeconds = 24 * 3600;
// A plan that the store's list of plans does not name runs this long.
constexpr int kPlanDays = 30;

struct RemoteParameter {
  static void Reflect(Schema<RemoteParameter>& schema) {
    schema.Field("Key", &RemoteParameter::Key).Field("Value", &RemoteParameter::Value);
  }
  std::string Key, Value;
};

// How long each subscription runs before it must be paid again.
struct SubscriptionPlan {
  static void Reflect(Schema<SubscriptionPlan>& schema) {
    schema.Field("Code", &SubscriptionPlan::Code).Field("Days", &SubscriptionPlan::Days);
  }
  std::string Code;
  int Days = kPlanDays;
};

struct GiftCode {
  static void Reflect(Schema<GiftCode>& schema) {
    schema.Field("Code", &GiftCode::Code).Field("Rewards", &GiftCode::Rewards);
  }
  std::string Code, Rewards;
};

struct SheetText {
  static void Reflect(Schema<SheetText>& schema) {
    schema.Field("Key", &SheetText::Key)
        .Field("English", &SheetText::English)
        .Field("Chinese", &SheetText::Chinese);
  }
  std::string Key, English, Chinese;
};

// The sheets' texts, in the language the player chose for the game.
std::string Say(std::string_view key) {
  struct Texts {
    std::map<std::string, SheetText, std::less<>> rows;
  };
  auto& texts = RunState<Texts>();
  if (texts.rows.empty()) {
    for (const auto& row : ReadTable<SheetText>("Publisher/Texts", "Texts", "Text"))
      texts.rows[row->Key] = *row;
  }
  const auto found = texts.rows.find(key);
  if (found == texts.rows.end()) return std::string(key);
  const GlobalData* global = GlobalData::FindInstance();
  const bool chinese = global && global->GetCurrentLanguage() == LanguageEnum::Chinese;
  return chinese && !found->second.Chinese.empty() ? found->second.Chinese : found->second.English;
}

// What the product is called in the game's texts; a name the game has no text for is the store's own.
std::string ProductName(const std::string& name, int chargeId) {
  std::string shown = GlobalData::GetText(name);
  if (shown != name) return shown;
  const std::string key = fmt::format("POINT_{}", chargeId);
  const std::string own = Say(key);
  return own != key ? own : name;
}

// Opens a sheet in the player's language, with its working and count-down texts.
PublisherSheet& OpenSheet(std::string_view title, std::string detail, std::string_view note) {
  auto& sheet = PublisherSheet::Open(Say(title), std::move(detail), Say(note));
  sheet.processingText = Say("PROCESSING");
  sheet.secondsLeftFormat = Say("SECONDS_LEFT");
  return sheet;
}

// One order bought and not yet granted.
struct Order {
  int number = 0;
  int chargeId = 0;
  std::string code;
  std::string receiver;
};

std::string TextAt(const std::vector<JavaValue>& arguments, size_t index) {
  if (index >= arguments.size()) return {};
  if (const auto* text = std::get_if<std::string>(&arguments[index])) return *text;
  return {};
}

int IntAt(const std::vector<JavaValue>& arguments, size_t index) {
  if (index >= arguments.size()) return 0;
  if (const auto* number = std::get_if<int>(&arguments[index])) return *number;
  return 0;
}

bool BoolAt(const std::vector<JavaValue>& arguments, size_t index) {
  if (index >= arguments.size()) return false;
  const auto* flag = std::get_if<bool>(&arguments[index]);
  return flag && *flag;
}

std::string Member(const Json::Value& json, std::string_view key) {
  const auto* member = json.Find(key);
  return member ? member->AsText() : std::string();
}

int64_t NowSeconds() { return WallClock::NowMilliseconds() / 1000; }

std::string Today() {
  const LocalTime now = WallClock::Now();
  return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

// The ledger, kept in the preference store so that it is written in the same frame as what the game does
// with it.
std::vector<Order> ReadOrders() {
  std::vector<Order> orders;
  const auto json = Json::Parse(Prefs::GetString(kOrdersKey, "[]"));
  if (!json || !json->IsList()) return orders;
  for (const auto& item : json->Items()) {
    Order order;
    order.number = ParseInt(Member(item, "order")).value_or(0);
    order.chargeId = ParseInt(Member(item, "cId")).value_or(0);
    order.code = Member(item, "code");
    order.receiver = Member(item, "receiver");
    orders.push_back(std::move(order));
  }
  return orders;
}

void WriteOrders(const std::vector<Order>& orders) {
  std::string json = "[";
  for (const Order& order : orders) {
    if (json.size() > 1) json += ",";
    json += fmt::format(
        R"({{"order":{},"cId":{},"code":{},"receiver":{}}})", Json::Quote(std::to_string(order.number)),
        Json::Quote(std::to_string(order.chargeId)), Json::Quote(order.code), Json::Quote(order.receiver));
  }
  Prefs::SetString(kOrdersKey, json + "]");
}

int AddOrder(int chargeId, const std::string& code, const std::string& receiver) {
  const int number = Prefs::GetInt(kNextOrderKey, 1);
  Prefs::SetInt(kNextOrderKey, number + 1);
  auto orders = ReadOrders();
  orders.push_back({number, chargeId, code, receiver});
  WriteOrders(orders);
  return number;
}

void ForgetOrder(int number) {
  auto orders = ReadOrders();
  std::erase_if(orders, [number](const Order& order) { return order.number == number; });
  WriteOrders(orders);
}

int PlanDays(const std::string& code) {
  for (const auto& plan :
       ReadTable<SubscriptionPlan>("Publisher/Subscriptions", "Subscriptions", "Subscription")) {
    if (plan->Code == code) return plan->Days;
  }
  return kPlanDays;
}

// Subscriptions by product code, with the second each lapses.
std::map<std::string, int64_t> ReadSubscriptions() {
  std::map<std::string, int64_t> subscriptions;
  if (const auto json = Json::Parse(Prefs::GetString(kSubscriptionsKey, "{}")); json && json->IsObject()) {
    for (const auto& [name, expiry] : json->Members()) {
      subscriptions[name] = ParseInt(expiry.AsText()).value_or(0);
    }
  }
  return subscriptions;
}

void Subscribe(const std::string& code, const std::string& replaces) {
  std::map<std::string, int64_t> subscriptions = ReadSubscriptions();
  if (!replaces.empty()) subscriptions.erase(replaces);
  subscriptions[code] = NowSeconds() + PlanDays(code) * kDaySeconds;
  std::string json = "{";
  for (const auto& [name, expiry] : subscriptions) {
    if (json.size() > 1) json += ",";
    json += fmt::format("{}:{}", Json::Quote(name), Json::Quote(std::to_string(expiry)));
  }
  Prefs::SetString(kSubscriptionsKey, json + "}");
}

// The codes of the plans paid up at this second.
std::string ActiveSubscriptions() {
  std::string json = "[";
  for (const auto& [code, expiry] : ReadSubscriptions()) {
    if (expiry <= NowSeconds()) continue;
    if (json.size() > 1) json += ",";
    json += Json::Quote(code);
  }
  return json + "]";
}

std::string NormalCode(std::string_view code) {
  std::string normal;
  for (const char letter : code) {
    if (!std::isspace(static_cast<unsigned char>(letter))) {
      normal += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
  }
  return normal;
}

std::string ArgumentText(const JavaValue& value) {
  return std::visit(
      [](const auto& item) -> std::string {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, int>) return std::to_string(item);
        if constexpr (std::is_same_v<T, float>) return FormatFloat(item);
        if constexpr (std::is_same_v<T, bool>) return item ? "true" : "false";
        if constexpr (std::is_same_v<T, std::string>) return item;
        return {};
      },
      value);
}

}  // namespace

LocalPublisher::LocalPublisher(std::filesystem::path saveFolder) : saveFolder_(std::move(saveFolder)) {}

bool LocalPublisher::FindClass(std::string_view className) {
  return className == kPaymentClass || className == kAccountClass || className == kAdvertClass ||
         className == kAnalyticsClass || className == kLogClass;
}

JavaValue LocalPublisher::CallStatic(std::string_view className, std::string_view method,
                                     std::vector<JavaValue> arguments) {
  if (className == kPaymentClass) return Payment(method, arguments);
  if (className == kAccountClass) return Account(method, arguments);
  if (className == kAdvertClass) return Adverts(method, arguments);
  if (className == kAnalyticsClass || className == kLogClass) Analytics(method, arguments);
  return {};
}

std::vector<int> LocalPublisher::OpenOrders() {
  std::vector<int> points;
  for (const Order& order : ReadOrders()) points.push_back(order.chargeId);
  return points;
}

// Payments.

JavaValue LocalPublisher::Payment(std::string_view method, std::vector<JavaValue>& arguments) {
  if (method == "Buy") {
    OpenPurchase(TextAt(arguments, 0), BoolAt(arguments, 1), TextAt(arguments, 2), {});
  } else if (method == "upgradeMonthCharge") {
    const auto old = Json::Parse(TextAt(arguments, 0));
    OpenPurchase(TextAt(arguments, 1), true, TextAt(arguments, 2),
                 old && old->IsObject() ? Member(*old, "code") : std::string());
  } else if (method == "getActiveSubscriptions") {
    return ActiveSubscriptions();
  }
  return {};
}

void LocalPublisher::OpenPurchase(const std::string& json, bool monthly, const std::string& receiver,
                                  const std::string& replaces) {
  const auto product = Json::Parse(json);
  if (!product || !product->IsObject() || receiver.empty()) {
    Log::Warning("The store cannot sell \"{}\"", json);
    return;
  }
  const int chargeId = ParseInt(Member(*product, "cId")).value_or(0);
  const std::string code = Member(*product, "code");
  const std::string detail = fmt::format("{}\n${}{}", ProductName(Member(*product, "name"), chargeId),
                                         Member(*product, "price"), monthly ? Say("PER_MONTH") : "");
  auto& sheet = OpenSheet(replaces.empty() ? "BUY_TITLE" : "CHANGE_PLAN_TITLE", detail, "PURCHASE_NOTE");
  sheet.SetAnswers(Say("BUY"), Say("CANCEL"));
  sheet.processingSeconds = kProcessingSeconds;
  auto number = std::make_shared<int>(0);
  sheet.onConfirm = [=] {
    // Bought: the order stands from this frame on, and goes only with its grant.
    *number = AddOrder(chargeId, code, receiver);
    if (monthly) Subscribe(code, replaces);
  };
  sheet.afterConfirm = [=] {
    JavaMessages::Post(receiver, "OnSuccess", code, [order = *number] { ForgetOrder(order); });
  };
  sheet.onCancel = [=] {
    JavaMessages::Post(receiver, "OnFail",
                       fmt::format(R"({{"goodsId":{},"msg":"cancelled"}})", Json::Quote(code)));
  };
}

void LocalPublisher::DeliverLateOrders() {
  if (lateOrdersSent_) return;
  lateOrdersSent_ = true;
  for (const Order& order : ReadOrders()) {
    const int number = order.number;
    JavaMessages::Post(kLinkReceiver, "VantorMissionOrders",
                       fmt::format("{}{}", kLateOrderPrefix, order.chargeId),
                       [number] { ForgetOrder(number); });
  }
}

// The account: remote parameters, gift codes, shares and the rest.

JavaValue LocalPublisher::Account(std::string_view method, std::vector<JavaValue>& arguments) {
  if (method == "initAPI") {
    DeliverLateOrders();
  } else if (method == "getRemoteStringParam") {
    if (remoteParameters_.empty()) {
      for (const auto& row :
           ReadTable<RemoteParameter>("Publisher/RemoteParameters", "RemoteParameters", "RemoteParameter")) {
        remoteParameters_[row->Key] = row->Value;
      }
    }
    const auto found = remoteParameters_.find(TextAt(arguments, 0));
    return found != remoteParameters_.end() ? found->second : TextAt(arguments, 1);
  } else if (method == "getUid") {
    return std::string("local");
  } else if (method == "isInstallFB") {
    return false;
  } else if (method == "exitGame") {
    Device().quitRequested = true;
  } else if (method == "shareFBWithCallback") {
    const std::string receiver = TextAt(arguments, 0);
    auto& sheet = OpenSheet("SHARE_TITLE", Say("SHARE_DETAIL"), "SHARE_NOTE");
    sheet.SetAnswers(Say("SHARE"), Say("CANCEL"));
    sheet.onConfirm = [receiver] { JavaMessages::Post(receiver, "OnResult", "1"); };
    sheet.onCancel = [receiver] { JavaMessages::Post(receiver, "OnResult", "0"); };
  } else if (method == "getCDKeyWithCallback") {
    RedeemGiftCode(TextAt(arguments, 0), TextAt(arguments, 1));
  } else {
    Log::Info("The offline service has no {}", method);
  }
  return {};
}

void LocalPublisher::RedeemGiftCode(const std::string& code, const std::string& receiver) {
  if (giftCodes_.empty()) {
    for (const auto& row : ReadTable<GiftCode>("Publisher/GiftCodes", "GiftCodes", "GiftCode")) {
      giftCodes_[NormalCode(row->Code)] = row->Rewards;
    }
  }
  const std::string normal = NormalCode(code);
  const auto found = giftCodes_.find(normal);
  const std::string redeemedKey = fmt::format("{}{}", kRedeemedPrefix, normal);
  if (normal.empty() || found == giftCodes_.end() || Prefs::GetInt(redeemedKey) == 1) {
    JavaMessages::Post(receiver, "OnResult", R"({"status":0,"data":[]})");
    return;
  }
  std::string rewards;
  for (const auto& reward : Split(found->second, ',')) {
    if (!rewards.empty()) rewards += ",";
    rewards += Json::Quote(Trim(reward));
  }
  // The code counts as used in the frame its rewards are granted.
  JavaMessages::Post(receiver, "OnResult", fmt::format(R"({{"status":1,"data":[{}]}})", rewards),
                     [redeemedKey] { Prefs::SetInt(redeemedKey, 1); });
}

// Adverts.

JavaValue LocalPublisher::Adverts(std::string_view method, std::vector<JavaValue>& arguments) {
  if (method == "ShowWithCallbackName") {
    ShowAdvert(TextAt(arguments, 1));
  } else if (method == "GetPushDataJson") {
    return std::string("[]");
  }
  return {};
}

void LocalPublisher::ShowAdvert(const std::string& receiver) {
  if (advertShowing_) {
    JavaMessages::Post(receiver, "OnPlaying", kVideoKind);
    return;
  }
  if (Prefs::GetString(kAdvertDayKey) != Today()) {
    Prefs::SetString(kAdvertDayKey, Today());
    Prefs::SetInt(kAdvertCountKey, 0);
  }
  if (Prefs::GetInt(kAdvertCountKey) >= kAdvertsPerDay) {
    JavaMessages::Post(receiver, "OnLimit", kVideoKind);
    return;
  }
  const int64_t wait = Prefs::GetInt(kAdvertLastKey) + kAdvertCoolDownSeconds - NowSeconds();
  if (Prefs::HasKey(kAdvertLastKey) && wait > 0) {
    JavaMessages::Post(receiver, "OnCD", fmt::format("{}_{}", kVideoKind, wait));
    return;
  }
  advertShowing_ = true;
  auto& sheet = OpenSheet("ADVERT_TITLE", Say("ADVERT_DETAIL"), "ADVERT_NOTE");
  sheet.SetAnswers({}, Say("CLOSE"));
  sheet.CountDown(kAdvertSeconds);
  sheet.onConfirm = [this, receiver] {
    advertShowing_ = false;
    Prefs::SetInt(kAdvertCountKey, Prefs::GetInt(kAdvertCountKey) + 1);
    Prefs::SetInt(kAdvertLastKey, static_cast<int>(NowSeconds()));
    JavaMessages::Post(receiver, "OnSuccess", kVideoKind);
  };
  sheet.onCancel = [this, receiver] {
    advertShowing_ = false;
    JavaMessages::Post(receiver, "OnFail", kVideoKind);
  };
}

// Analytics: a line per event or log, in the save folder only.

void LocalPublisher::Analytics(std::string_view method, std::vector<JavaValue>& arguments) {
  if (method == "sendStreamEvent") {
    WriteAnalytics(fmt::format("event {} {}", TextAt(arguments, 0), TextAt(arguments, 1)));
  } else if (method == "initLogT") {
    pendingLog_ = fmt::format("log {}", IntAt(arguments, 0));
  } else if (method == "sendLog") {
    WriteAnalytics(std::exchange(pendingLog_, {}));
  } else if (method.starts_with("set") && !arguments.empty()) {
    pendingLog_ += fmt::format(" {}={}", method.substr(3), ArgumentText(arguments[0]));
  }
}

void LocalPublisher::WriteAnalytics(const std::string& line) {
  if (saveFolder_.empty() || line.empty()) return;
  const auto path = saveFolder_ / kAnalyticsFile;
  std::error_code error;
  if (std::filesystem::file_size(path, error) > kAnalyticsBytes && !error) {
    std::filesystem::rename(path, saveFolder_ / kOldAnalyticsFile, error);
  }
  std::ofstream file(path, std::ios::app);
  const LocalTime now = WallClock::Now();
  file << fmt::format("{}T{:02}:{:02}:{:02} {}\n", Today(), now.hour, now.minute, now.second, line);
}

}  // namespace App
