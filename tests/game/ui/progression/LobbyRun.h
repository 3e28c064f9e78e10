#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/publisher/RecordingBridge.h"
#include "game/ui/frontend/FrontEndRun.h"

namespace Testing {

// The lobby past the title, over a publisher that answers only when the test says, so that late and repeated
// answers can be played out.
class LobbyTest : public FrontEndTest {
 protected:
  LobbyTest() { EnterLobby(); }

  void EnterLobby() {
    StepFor(CoverPage::kTitleSeconds + 1);
    Tap("Content/Start", Page<CoverPage>(PageName::CoverPage)->Owner());
    StepFor(1);
    JavaBridge::Install(std::make_unique<RecordingBridge>(sent));
  }

  // Answers every charge asked for since the last answer as paid.
  int PayAll() {
    int paid = 0;
    for (const std::string& call : std::exchange(sent, {})) {
      const std::string receiver = ReceiverIn(call, "Qv3DPayCallback_");
      if (receiver.empty()) continue;
      const auto code = call.find(R"("code":")");
      const std::string item = call.substr(code + 8, call.find('"', code + 8) - code - 8);
      JavaMessages::Post(receiver, "OnSuccess", item);
      ++paid;
    }
    Step(2);
    return paid;
  }
  // Answers every advert asked for since the last answer as watched to its end.
  int WatchAll() {
    int watched = 0;
    for (const std::string& call : std::exchange(sent, {})) {
      const std::string receiver = ReceiverIn(call, "AdCallback_");
      if (receiver.empty()) continue;
      JavaMessages::Post(receiver, "OnSuccess", "1");
      ++watched;
    }
    Step(2);
    return watched;
  }
  // Dismisses the award popup, and any that follow it.
  void TakeAward() {
    for (int i = 0; i < 3; ++i) {
      GamePage* popup = Ui().GetPage(PageName::AwardPopup);
      if (!popup || !popup->Owner().IsActive()) return;
      Tap("Panel/Take", popup->Owner());
    }
  }

  std::vector<std::string> sent;
};

}  // namespace Testing
