#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/publisher/JavaBridge.h"

namespace App {

// The publisher's service as the desktop game has it: offline, answering in a later frame, and never passing
// for the real thing. A purchase opens a test sheet that charges nothing; adverts are labelled placeholders;
// shares are labelled confirmations; the social app is not installed; remote parameters and gift codes come
// from content; analytics go to a small file in the save folder and nowhere else.
//
// Every order is written to the preference store when the player buys, and forgotten in the frame that
// grants it, so an order cut off by the game's end arrives once, at the next start, as a late order.
class LocalPublisher final : public JavaBridge {
 public:
  // Analytics are kept in `saveFolder`; none are kept when it is empty.
  explicit LocalPublisher(std::filesystem::path saveFolder);

  bool FindClass(std::string_view className) override;
  JavaValue CallStatic(std::string_view className, std::string_view method,
                       std::vector<JavaValue> arguments) override;

  // How long the store works on a purchase before it answers.
  static constexpr float kProcessingSeconds = 0.5f;
  static constexpr float kAdvertSeconds = 5;
  static constexpr int kAdvertCoolDownSeconds = 30;
  static constexpr int kAdvertsPerDay = 20;
  // The analytics file is started afresh, the old one kept beside it, once it grows past this.
  static constexpr std::uintmax_t kAnalyticsBytes = 256 * 1024;
  static constexpr std::string_view kAnalyticsFile = "analytics.log";
  static constexpr std::string_view kOldAnalyticsFile = "analytics.old.log";

  // The orders bought and not yet granted, as the store keeps them: charge point ids in order of purchase.
  static std::vector<int> OpenOrders();

 private:
  JavaValue Payment(std::string_view method, std::vector<JavaValue>& arguments);
  JavaValue Account(std::string_view method, std::vector<JavaValue>& arguments);
  JavaValue Adverts(std::string_view method, std::vector<JavaValue>& arguments);
  void Analytics(std::string_view method, std::vector<JavaValue>& arguments);

  void OpenPurchase(const std::string& json, bool monthly, const std::string& receiver,
                    const std::string& replaces);
  void DeliverLateOrders();
  void ShowAdvert(const std::string& receiver);
  void RedeemGiftCode(const std::string& code, const std::string& receiver);
  void WriteAnalytics(const std::string& line);

  std::filesystem::path saveFolder_;
  std::map<std::string, std::string, std::less<>> remoteParameters_;
  std::map<std::string, std::string, std::less<>> giftCodes_;
  // The log record being filled by the setters between its start and its sending.
  std::string pendingLog_;
  bool advertShowing_ = false;
  bool lateOrdersSent_ = false;
};

}  // namespace App
