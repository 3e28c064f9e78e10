#include "game/ui/frontend/FacebookNoticePage.h"

REGISTER_COMPONENT(FacebookNoticePage);

#include <cctype>

#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/publisher/GameLogManager.h"
#include "game/publisher/VantorSDK.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
  }
  return true;
}

}  // namespace

bool UiManager::IsWebAddress(std::string_view address) {
  std::string_view rest;
  for (std::string_view scheme : {"https://", "http://"}) {
    if (StartsWithNoCase(address, scheme)) rest = address.substr(scheme.size());
  }
  if (rest.empty()) return false;
  for (const char c : address) {
    const auto code = static_cast<unsigned char>(c);
    if (code <= 0x20 || code >= 0x7F) return false;
    if (std::string_view("\"'<>\\`{}|^").find(c) != std::string_view::npos) return false;
  }
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::string_view host = authority.substr(0, authority.find(':'));
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (const char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  if (host.size() < authority.size()) {
    const std::string_view port = authority.substr(host.size() + 1);
    if (port.empty() || port.size() > 5) return false;
    for (const char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
  }
  return true;
}

void UiManager::ShowFacebookGroupPage(int _id) {
  if (!VantorSDK::isInstallFB()) return;
  std::string url = VantorSDK::getRemoteStringParam(URL_KEY, "");
  if (url.empty()) return;
  // The address comes from outside the game: only a web address is ever handed on.
  if (!IsWebAddress(url)) {
    Log::Warning("the social group's address is no web address: {}", url);
    return;
  }
  const std::string pages = VantorSDK::getRemoteStringParam(PAGE_KEY, "");
  if (pages.empty()) return;
  const std::string id = std::to_string(_id);
  bool listed = false;
  for (std::string_view page : Split(pages, '_')) listed = listed || page == id;
  if (!listed) return;
  ShowPage<FacebookNoticePage>(PageName::FaceBookNotice, [&](FacebookNoticePage& page) {
    GameLogManager::SendPageLog("FaceBookNotice", "null");
    GlobalData::SetFacebookNoticeCounts(GlobalData::FacebookNoticeCounts() - 1);
    page.Init(url);
  });
}
