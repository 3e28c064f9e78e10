#pragma once

#include <string>

#include "game/Prelude.h"

// Gives the text on its object the words of `key` in the player's language each time the object is shown, for
// the fixed labels of a template that no page's code writes.
class TextKey : public Component {
 public:
  static void Reflect(Schema<TextKey>& schema);

  std::string key;

 private:
  void OnEnable() override;
};
