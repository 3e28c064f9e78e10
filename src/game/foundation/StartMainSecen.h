#pragma once

#include "game/Prelude.h"
#include "game/foundation/PageName.h"

// The start of the program, placed in the first scene: it reads every table and wakes the global state and,
// a frame later, takes a new player straight into the first level and everyone else to the title page.
class StartMainSecen : public Component {
 public:
  static void Reflect(Schema<StartMainSecen>& schema) {
    schema.Field("isDebug", &StartMainSecen::isDebug).Field("Page", &StartMainSecen::Page);
  }

  // A developer start: opens `Page` here and goes nowhere.
  bool isDebug = false;
  PageName Page = PageName::CoverPage;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;

  Routine ChooseStart();
};
