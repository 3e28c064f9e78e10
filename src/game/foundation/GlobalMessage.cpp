#include "game/foundation/GlobalMessage.h"

#include <algorithm>

REGISTER_COMPONENT(GlobalMessage);

void GlobalMessage::RegisterMessageHandler(IMessageHandler* handler) {
  if (handler) allHandlers.push_back(handler);
}

void GlobalMessage::RemoveMessageHandler(IMessageHandler* handler) {
  const auto found = std::find(allHandlers.begin(), allHandlers.end(), handler);
  if (found != allHandlers.end()) allHandlers.erase(found);
}

void GlobalMessage::SendGlobalMessage(Kestrune::MessageType type) {
  // By index and with the length read afresh, so that handlers may change the list as it is walked.
  for (size_t i = 0; i < allHandlers.size(); ++i) allHandlers[i]->HandleMessage(type);
}
