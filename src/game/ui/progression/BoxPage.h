#pragma once

#include "game/foundation/GamePage.h"

// The treasure box page. Declared for the pages that open it and for the guide; the boxes fill it in.
class BoxPage : public GamePage {
 public:
  static void Reflect(Schema<BoxPage>& schema);

  // The live page, or none before it was first opened.
  static BoxPage* Instance();

  // The free box's control, which the guide copies.
  Ref<Object> TDBoxTrans;

 private:
  void OnCreate() override;
  void OnDestroy() override;
};
