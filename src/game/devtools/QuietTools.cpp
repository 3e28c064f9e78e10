/*
 * Registers small components whose callbacks log a line or update fields of their own. LuckyBox
 * does the most: it takes the player from the current scene when it is created, works out its own
 * place in the player's frame on each frame, and notes at each trigger entry whether the player
 * was the one entering.
 */
#include "game/devtools/QuietTools.h"

#include "engine/physics/Collider.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/player/Player.h"

REGISTER_COMPONENT(check);
REGISTER_COMPONENT(UIState);
REGISTER_COMPONENT(InputSystemWarning);
REGISTER_COMPONENT(ConnectScript);
REGISTER_COMPONENT(ChooseFactory);
REGISTER_COMPONENT(OneShotParticleScript);
REGISTER_COMPONENT(PlayAnimationScript);
REGISTER_COMPONENT(LuckyBox);
REGISTER_COMPONENT(PlayerNetworkViewScript);

void check::OnCreate() { Log::Info("Scene call................"); }

void check::OnEnable() { Log::Info("scene call2................."); }

void UIState::Reflect(Schema<UIState>& schema) { schema.Field("logScroller", &UIState::logScroller); }

void ConnectScript::OnConnectedToServer() { Log::Info("Get Connected..."); }

void ConnectScript::OnDisconnectedFromServer() { Log::Info("DisConnected..."); }

void PlayAnimationScript::Reflect(Schema<PlayAnimationScript>& schema) {
  schema.Field("animationName", &PlayAnimationScript::animationName);
}

void PlayAnimationScript::OnFrame() {
  if (Time::Now() - lastUpdateTime >= kInterval) lastUpdateTime = Time::Now();
}

void LuckyBox::Reflect(Schema<LuckyBox>& schema) { schema.Field("bType", &LuckyBox::bType); }

void LuckyBox::OnCreate() {
  // Without a scene at this point `player` stays null, and OnFrame then leaves `relativePosition`
  // as it was.
  if (Kestrune::GameScene* scene = Kestrune::GameApp::GetInstance().GetGameScene())
    player = scene->GetPlayer();
}

void LuckyBox::OnFrame() {
  if (Object* body = player ? player->GetTransform() : nullptr)
    relativePosition = body->InverseTransformPoint(Owner().Position());
}

// Overwritten at each entry, so another object entering after the player turns it back to false.
void LuckyBox::OnTriggerEnter(Collider& other) { touchedByPlayer = other.Owner().Name() == "Player"; }
