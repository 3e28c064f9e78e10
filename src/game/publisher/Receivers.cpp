/*
 * Turns text messages from the Java side into typed calls on the game. The run-long receivers pass
 * mail counts, rewards and UI requests to the SDKCallback and missed orders to VantorSDK, while
 * the per-request receivers run one stored function and then go. Reflect ties each message name to
 * its handler. The per-request receivers share the answered_ guard, so a repeated message has no
 * second effect. Reward text goes through ParseRewardAnswer, which also serves the gift-code
 * request in the facade.
 */
#include "game/publisher/Receivers.h"

#include <utility>

#include "engine/content/JsonValue.h"
#include "game/publisher/VantorSDK.h"

REGISTER_COMPONENT(SDKLinkUI);
REGISTER_COMPONENT(SDKCallbackInf);
REGISTER_COMPONENT(Qv3DPayCallback);
REGISTER_COMPONENT(Qv3DAdResultCallback);
REGISTER_COMPONENT(OnStringResult);
REGISTER_COMPONENT(OnShareResult);

namespace {

// A whole number, or none; a decimal is cut to its whole part.
std::optional<int> ReadWhole(std::string_view text) {
  if (const auto whole = ParseInt(text)) return whole;
  // A cast from a float outside the range of int is undefined, so NaN, infinity and anything from
  // 2e9 up are refused first. The cast cuts toward zero: "12.7" gives 12 and "-3.9" gives -3.
  if (const auto number = ParseFloat(text); number && std::isfinite(*number) && std::abs(*number) < 2e9f) {
    return static_cast<int>(*number);
  }
  return std::nullopt;
}

// Reads the "data" list, where "1_5_3" becomes type 1, item 5, count 3 and so 添加物品. A missing list
// gives no rewards, and a short element is skipped without losing the others. Fields after the
// third are ignored.
std::vector<GRewardItem> RewardsOf(const Json::Value& json) {
  std::vector<GRewardItem> rewards;
  const auto* data = json.Find("data");
  if (!data || !data->IsList()) return rewards;
  for (const auto& element : data->Items()) {
    const std::string text = element.AsText();
    const auto fields = Split(text, '_');
    if (fields.size() < 3) {
      Log::Warning("A reward \"{}\" has fewer than three fields; skipped", text);
      continue;
    }
    GRewardItem item;
    // A field that is no number becomes -1; for the type this leads to 类型未知 below, and the reward
    // is still listed.
    item.typeId = ParseInt(fields[0]).value_or(-1);
    item.itemId = ParseInt(fields[1]).value_or(-1);
    item.count = ParseInt(fields[2]).value_or(-1);
    switch (item.typeId) {
      case 1: item.type = GRewardType::添加物品; break;
      case 2: item.type = GRewardType::升级物品; break;
      case 3:
        // For type 3 the item id picks the kind of unlock: "3_1_20" is 解锁到指定关卡 with count 20,
        // while an id such as 7 falls back to 添加物品.
        item.type = item.itemId == -1  ? GRewardType::开启全关卡
                    : item.itemId == 0 ? GRewardType::解锁后面关卡
                    : item.itemId == 1 ? GRewardType::解锁到指定关卡
                                       : GRewardType::添加物品;
        break;
      default: item.type = GRewardType::类型未知; break;
    }
    rewards.push_back(item);
  }
  return rewards;
}

// The raw text travels beside the parsed rewards. A refused or unreadable answer still reaches the
// game, with an empty list.
void ForwardReward(const std::string& json) {
  SDKCallback* callback = VantorSDK::mInf();
  if (!callback) return;
  const GiftCodeAnswer answer = ParseRewardAnswer(json);
  callback->OnGotServerData(json, answer.rewards);
}

}  // namespace

// Accepted needs a JSON object whose status is not "0" and whose "data" is a list. An empty list
// is therefore accepted with no rewards, which differs from a refusal.
// {"status":"1","data":["1_5_3"]} is accepted with one reward.
GiftCodeAnswer ParseRewardAnswer(std::string_view data) {
  if (data.empty()) return {};
  const auto json = Json::Parse(data);
  if (!json || !json->IsObject()) {
    Log::Info("解析出来的数据 = {}", data);
    return {};
  }
  // An answer without a status counts as accepted.
  if (const auto* status = json->Find("status"); status && status->AsText() == "0") return {};
  const auto* list = json->Find("data");
  if (!list || !list->IsList()) return {};
  return {true, RewardsOf(*json)};
}

// SDKLinkUI.

void SDKLinkUI::Reflect(Schema<SDKLinkUI>& schema) {
  schema.Handler("VantorMissionOrders", &SDKLinkUI::VantorMissionOrders)
      .Handler("giveUserReward", &SDKLinkUI::giveUserReward)
      .Handler("AddItem", &SDKLinkUI::AddItem)
      .Handler("reduceUserItems", &SDKLinkUI::reduceUserItems)
      .Handler("getNeverReadMailNum", &SDKLinkUI::getNeverReadMailNum)
      .Handler("OnGotRankList", &SDKLinkUI::OnGotRankList)
      .Handler("OnSetRankScore", &SDKLinkUI::OnSetRankScore);
}

// The name is set here whatever the scene called the object, and before the base step, which thus
// sees the final name. OnStringResult also looks for this name to tell the shared object from its
// own.
void SDKLinkUI::OnCreate() {
  Owner().SetName("SDKLinkUI");
  Owner().KeepAcrossScenes();
  JavaReceiver::OnCreate();
}

void SDKLinkUI::VantorMissionOrders(std::string text) {
  Log::Info("VantorMissionOrders>>>>{}", text);
  // An empty order is dropped before the delivery is held, so nothing stays waiting for it.
  if (text.empty()) return;
  // The store forgets the order only once it is granted, which may be after this frame.
  VantorSDK::OnVantorMissOrder(text, JavaMessages::HoldDelivered());
}

void SDKLinkUI::giveUserReward(const std::string& json) { ForwardReward(json); }
void SDKLinkUI::AddItem(const std::string& json) { ForwardReward(json); }

// The text is passed on unparsed with no rewards, so the callback has to read from it what to take
// away.
void SDKLinkUI::reduceUserItems(const std::string& text) {
  if (SDKCallback* callback = VantorSDK::mInf()) callback->OnGotServerData(text, {});
}

void SDKLinkUI::getNeverReadMailNum(const std::string& text) {
  if (SDKCallback* callback = VantorSDK::mInf()) {
    // Text that is no number is dropped silently here; SDKCallbackInf logs a warning for the same
    // case.
    if (const auto count = ParseInt(text)) callback->OnMailCountChanged(*count);
  }
}

void SDKLinkUI::OnGotRankList(std::string text) { Log::Info("Rank list: {}", text); }
void SDKLinkUI::OnSetRankScore(std::string text) { Log::Info("Rank score: {}", text); }

// SDKCallbackInf.

void SDKCallbackInf::Reflect(Schema<SDKCallbackInf>& schema) {
  schema.Handler("onMailCountChanged", &SDKCallbackInf::onMailCountChanged)
      .Handler("giveUserReward", &SDKCallbackInf::giveUserReward)
      .Handler("reduceUserItems", &SDKCallbackInf::reduceUserItems)
      .Handler("commonMethod", &SDKCallbackInf::commonMethod)
      .Handler("onGotPackListData", &SDKCallbackInf::onGotPackListData)
      .Handler("onGotCDKey", &SDKCallbackInf::onGotCDKey)
      .Handler("jumpPage", &SDKCallbackInf::jumpPage)
      .Handler("UseUIMode", &SDKCallbackInf::UseUIMode);
}

// The number is checked before the callback, so a bad count is logged even when nobody listens.
void SDKCallbackInf::onMailCountChanged(std::string count) {
  const auto number = ParseInt(count);
  if (!number) {
    Log::Warning("onMailCountChanged: \"{}\" is no number", count);
    return;
  }
  if (callback) callback->OnMailCountChanged(*number);
}

// Unlike SDKLinkUI, which asks the facade on every message, this receiver uses the pointer that
// User::Init stored. The facade keeps ownership of the object behind it.
void SDKCallbackInf::giveUserReward(const std::string& json) {
  if (callback) callback->OnGotServerData(json, ParseRewardAnswer(json).rewards);
}

void SDKCallbackInf::reduceUserItems(const std::string& text) {
  if (callback) callback->OnGotServerData(text, {});
}

// The method and its parameter are only logged; nothing in the game is called.
void SDKCallbackInf::commonMethod(std::string json) {
  const auto value = Json::Parse(json);
  if (!value || !value->IsObject()) {
    Log::Warning("commonMethod: \"{}\" is no JSON object", json);
    return;
  }
  const auto* method = value->Find("method");
  const auto* param = value->Find("param");
  Log::Info("commonMethod {} {}", method ? method->AsText() : "", param ? param->AsText() : "");
}

// Merges the members of "param" into the facade's dynamic data as text. A key sent again replaces
// the old value and keys not sent stay. VantorSDK::GetServerParamS falls back on these values.
void SDKCallbackInf::onGotPackListData(std::string json) {
  const auto value = Json::Parse(json);
  const auto* param = value && value->IsObject() ? value->Find("param") : nullptr;
  if (!param || !param->IsObject()) {
    Log::Warning("onGotPackListData: \"{}\" holds no parameters", json);
    return;
  }
  auto& dynamic = VantorSDK::serverDynamicData();
  for (const auto& [key, member] : param->Members()) dynamic[key] = member.AsText();
}

// An empty answer shows a tip; other text takes the reward path, where a refused code still
// arrives at OnGotServerData without rewards.
void SDKCallbackInf::onGotCDKey(const std::string& text) {
  if (!callback) return;
  if (text.empty()) {
    callback->ShowTips("无效的操作");
    return;
  }
  giveUserReward(text);
}

void SDKCallbackInf::jumpPage(const std::string& text) {
  if (callback) callback->JumpPage(text);
}

void SDKCallbackInf::UseUIMode(std::string mode) {
  const auto number = ParseInt(mode);
  if (!number) {
    Log::Warning("UseUIMode: \"{}\" is no number", mode);
    return;
  }
  if (callback) callback->UseUIMode(*number);
}

// Qv3DPayCallback.

void Qv3DPayCallback::Reflect(Schema<Qv3DPayCallback>& schema) {
  schema.Handler("OnSuccess", &Qv3DPayCallback::OnSuccess).Handler("OnFail", &Qv3DPayCallback::OnFail);
}

// The flag is shared with OnFail, so the first answer wins and later ones are ignored. Without it
// a repeated success would add the paid amount and grant the goods again.
void Qv3DPayCallback::OnSuccess(std::string goodsId) {
  if (answered_) return;
  answered_ = true;
  Owner().Destroy();
  if (onSuccess) onSuccess(std::move(goodsId));
}

void Qv3DPayCallback::OnFail(std::string data) {
  if (answered_) return;
  answered_ = true;
  Owner().Destroy();
  if (onFail) onFail(std::move(data));
}

// Qv3DAdResultCallback.

void Qv3DAdResultCallback::Reflect(Schema<Qv3DAdResultCallback>& schema) {
  schema.Handler("OnSuccess", &Qv3DAdResultCallback::OnSuccess)
      .Handler("OnVIPSkip", &Qv3DAdResultCallback::OnVIPSkip)
      .Handler("OnFail", &Qv3DAdResultCallback::OnFail)
      .Handler("OnNoData", &Qv3DAdResultCallback::OnNoData)
      .Handler("OnPlaying", &Qv3DAdResultCallback::OnPlaying)
      .Handler("OnLimit", &Qv3DAdResultCallback::OnLimit)
      .Handler("OnCD", &Qv3DAdResultCallback::OnCD)
      .Handler("OnVantorWallReward", &Qv3DAdResultCallback::OnVantorWallReward);
}

// The common end of every advert message. The argument is the advert kind, with a second number
// after '_' for some messages: OnCD("1_30") reports Video, not shown, code CD and value 30. Later
// messages are logged but do not run the callback again.
void Qv3DAdResultCallback::Answer(std::string_view message, std::string_view argument, bool shown,
                                  AdPlayResultCode code, bool withValue) {
  Log::Info("{}: {}", message, argument);
  if (answered_) return;
  const auto fields = Split(argument, '_');
  const auto kind = ReadWhole(fields[0]);
  // A message that carries no value gets 0 and any second field is ignored. For one that should
  // carry it, a missing or unreadable field leaves none, which turns the answer into a failure.
  const auto value = withValue && fields.size() >= 2 ? ReadWhole(fields[1]) : std::optional<int>(0);
  if (!kind || !value) {
    // An unreadable answer still ends the request, as a failure.
    Log::Warning("The advert answer {}({}) cannot be read", message, argument);
    // What could be read is kept: OnCD("1") still reports Video, but with code 未知 and value 0. An
    // unreadable kind is reported as AD.
    shown = false;
    code = AdPlayResultCode::未知;
  }
  answered_ = true;
  Owner().Destroy();
  if (resultCB) resultCB(shown, static_cast<PushType>(kind.value_or(0)), code, value.value_or(0));
}

void Qv3DAdResultCallback::OnSuccess(const std::string& kind) {
  Answer("OnSuccess", kind, true, AdPlayResultCode::成功, false);
}
// A skipped advert counts as shown, so a caller that looks only at the flag treats it like a
// watched one; the code tells them apart.
void Qv3DAdResultCallback::OnVIPSkip(const std::string& kind) {
  Answer("OnVIPSkip", kind, true, AdPlayResultCode::VIP跳过, false);
}
void Qv3DAdResultCallback::OnFail(const std::string& kind) {
  Answer("OnFail", kind, false, AdPlayResultCode::未知, false);
}
void Qv3DAdResultCallback::OnNoData(const std::string& kind) {
  Answer("OnNoData", kind, false, AdPlayResultCode::无数据, false);
}
void Qv3DAdResultCallback::OnPlaying(const std::string& kind) {
  Answer("OnPlaying", kind, false, AdPlayResultCode::其他广告播放中, false);
}
void Qv3DAdResultCallback::OnLimit(const std::string& kind) {
  Answer("OnLimit", kind, false, AdPlayResultCode::上限, false);
}
// The second number is the waiting time in seconds, and the answer counts as not shown.
void Qv3DAdResultCallback::OnCD(const std::string& kindAndSeconds) {
  Answer("OnCD", kindAndSeconds, false, AdPlayResultCode::CD, true);
}
// The same code as a plain success, but with the amount as value, where OnSuccess gives 0.
void Qv3DAdResultCallback::OnVantorWallReward(const std::string& kindAndAmount) {
  Answer("OnVantorWallReward", kindAndAmount, true, AdPlayResultCode::成功, true);
}

// OnStringResult.

void OnStringResult::Reflect(Schema<OnStringResult>& schema) {
  schema.Handler("OnResult", &OnStringResult::OnResult);
}

void OnStringResult::OnResult(const std::string& data) {
  if (answered_) return;
  answered_ = true;
  // The component may go at once, so the callback is taken first.
  const auto callback = std::move(result);
  // When this component sits on the SDKLinkUI object it removes only itself; destroying that
  // object would end the run-long receiver along with it.
  if (Owner().Name().find("SDKLinkUI") != std::string::npos) {
    Remove();
  } else {
    Owner().Destroy();
  }
  if (callback) callback(data);
}

// OnShareResult.

void OnShareResult::Reflect(Schema<OnShareResult>& schema) {
  schema.Handler("OnResult", &OnShareResult::OnResult);
}

// Only the number 1 means shared; other numbers and unreadable text count as not shared.
// Destroying the object also frees the fixed share name, which User::ShareFacebookDynmic needs
// before it starts another share.
void OnShareResult::OnResult(const std::string& data) {
  if (answered_) return;
  answered_ = true;
  Owner().Destroy();
  if (result) result(ParseInt(data).value_or(0) == 1);
}
