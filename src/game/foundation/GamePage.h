#pragma once

#include "game/Prelude.h"
#include "game/foundation/PageName.h"

// The layer a page lives in. `Normal` pages are stacked under the page root, `Popup` pages on their own stack
// above them; `Fixed` pages (top bar, loading screen) are on no stack and never become the current page.
enum class PageType { Normal = 0, Popup = 1, Fixed = 2 };

// The root component of every screen and popup. `Name` and `Type` come from the page's template.
class GamePage : public Component {
 public:
  static void Reflect(Schema<GamePage>& schema);

  PageName Name = PageName::LoadingPage;
  PageType Type = PageType::Normal;
  // Set by a page while one of its animations runs, so that its handlers can ignore taps.
  bool IsAction = false;

  // Called each time the page object becomes active.
  virtual void OnActivate() {}
  // Called each time the page object stops being active.
  virtual void OnDeactivate() {}
  virtual void Init();
  // Puts the page on its stack (once), draws it over its siblings, activates it and refreshes it.
  virtual void Show();
  // Deactivates only; the stacks are left alone.
  virtual void Hide();
  // Takes this page off its stack, recomputes the current page and deactivates it.
  virtual void Close();
  // The back key: closes, then re-shows what the page covered.
  virtual void OnBack();
  // Pages redraw their contents here.
  virtual void Refresh() {}

 private:
  void OnEnable() override { OnActivate(); }
  void OnDisable() override { OnDeactivate(); }
};
