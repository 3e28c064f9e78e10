/*
 * Spins Trans from Show until Hide; multiplying by the frame time keeps the speed equal at any
 * frame rate.
 */
#include "game/ui/frontend/WaitingPopup.h"

REGISTER_COMPONENT(WaitingPopup);

void WaitingPopup::Reflect(Schema<WaitingPopup>& schema) {
  schema.Base<GamePage>().Field("Trans", &WaitingPopup::Trans);
}

void WaitingPopup::Show() {
  GamePage::Show();
  isRotate = true;
}

void WaitingPopup::Hide() {
  GamePage::Hide();
  isRotate = false;
}

void WaitingPopup::OnFrame() {
  // Clockwise on screen.
  if (isRotate && Trans) Trans->Rotate({0, 0, -kDegreesPerSecond * Time::Delta()});
}
