#pragma once

#include <vector>

#include "game/foundation/Singleton.h"

namespace Kestrune {

enum class MessageType {
  LanguageChanged = 0,
  PlayerChargeOver = 1,
  SniperHeadShot = 2,
  SniperKillMissionTarget = 3,
  SensitivityChanged = 4,
  OnTargetPointerEnable = 5,
  OnTargetPointerDisable = 6,
};

}  // namespace Kestrune

class IMessageHandler {
 public:
  virtual void HandleMessage(Kestrune::MessageType type) = 0;

 protected:
  ~IMessageHandler() = default;
};

// The game-wide broadcast: a language switch, the sensitivity setting, sniper kills and the like reach every
// handler that registered, at once and in the order they registered. A handler registers when it is created
// and removes itself before it is destroyed.
class GlobalMessage : public Singleton<GlobalMessage> {
 public:
  // A handler registered twice is called twice.
  void RegisterMessageHandler(IMessageHandler* handler);
  // Removes the first registration of `handler`, if any.
  void RemoveMessageHandler(IMessageHandler* handler);
  // A handler may register or remove handlers while it is called: one added is called in the same
  // broadcast, and removing an earlier one makes the walk skip one.
  void SendGlobalMessage(Kestrune::MessageType type);

 private:
  std::vector<IMessageHandler*> allHandlers;
};
