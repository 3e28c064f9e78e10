/*
 * Binds the charge point's fields for loading, gives the stand-alone callback its log lines, and
 * answers the Java side's questions about the player. The answers come from the facade's current
 * callback and the stored payment totals.
 */
#include "game/publisher/SdkTypes.h"

#include "engine/content/JsonValue.h"
#include "game/publisher/VantorSDK.h"

void PayItem::Reflect(Schema<PayItem>& schema) {
  schema.Field("chargeId", &PayItem::chargeId)
      .Field("isMonthly", &PayItem::isMonthly)
      .Field("displayName", &PayItem::displayName)
      .Field("gpName", &PayItem::gpName)
      .Field("gpPrice", &PayItem::gpPrice)
      .Field("miName", &PayItem::miName)
      .Field("miPrice", &PayItem::miPrice)
      .Field("iosName", &PayItem::iosName)
      .Field("iosPrice", &PayItem::iosPrice);
}

void DefaultSDKCallback::OnMailCountChanged(int count) { Log::Info("OnMailCountChanged {}", count); }
void DefaultSDKCallback::UseUIMode(int modeId) { Log::Info("UseUIMode {}", modeId); }
void DefaultSDKCallback::OnGotServerData(const std::string& data, const std::vector<GRewardItem>& items) {
  Log::Info("OnGotServerData {} ({} rewards)", data, items.size());
}
void DefaultSDKCallback::JumpPage(const std::string& data) { Log::Info("JumpPage {}", data); }
void DefaultSDKCallback::ShowTips(const std::string& tip) { Log::Info("ShowTips {}", tip); }

std::string SDKGetterInf::getUserData() {
  SDKCallback* callback = VantorSDK::mInf();
  return callback ? callback->GetUserData() : std::string();
}

// Without a callback the default one answers, so score and level are 0 and dropCount is an empty
// text rather than the object being incomplete. dropCount carries the text of GetUserData, quoted
// as JSON, and level asks for the highest level. The doubled braces in the format print as single
// ones.
std::string SDKGetterInf::GetActivityNeedDataJson() {
  SDKCallback* callback = VantorSDK::mInf();
  DefaultSDKCallback fallback;
  SDKCallback& answers = callback ? *callback : fallback;
  return fmt::format(R"({{"score":{},"dropCount":{},"level":{},"dayCharge":{},"totalPrice":{}}})",
                     answers.GetMaxScore(), Json::Quote(answers.GetUserData()), answers.GetGameLevel(true),
                     FormatFloat(Payment::TodayPay()), FormatFloat(Payment::TotalPay()));
}
