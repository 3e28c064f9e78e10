#pragma once

#include <string>

#include "game/foundation/GamePage.h"

namespace Engine {
class Text;
}

// Invites the player to the game's social group or page, for diamonds.
class FacebookNoticePage : public GamePage {
 public:
  static void Reflect(Schema<FacebookNoticePage>& schema);

  static constexpr std::string_view kResultKey = "FACEBOOK_NOTICE_RESULT";
  static constexpr int kJoinDiamonds = 20;

  std::string url;
  // The address is a group's rather than a page's.
  bool isGroup = false;
  Ref<Text> NoticeDescribe, JoinButtonName;

  using GamePage::Init;
  void Init(std::string _url);
  void Show() override;
  void Refresh() override;
  void OnJoinPressed();
  void OnCancelPressed();
};
