#include "game/ui/progression/BoxPage.h"

REGISTER_COMPONENT(BoxPage);

namespace {
struct BoxPageState {
  Ref<BoxPage> instance;
};
}  // namespace

void BoxPage::Reflect(Schema<BoxPage>& schema) {
  schema.Base<GamePage>().Field("TDBoxTrans", &BoxPage::TDBoxTrans);
}

BoxPage* BoxPage::Instance() { return RunState<BoxPageState>().instance.Get(); }

void BoxPage::OnCreate() { RunState<BoxPageState>().instance = this; }

void BoxPage::OnDestroy() {
  if (RunState<BoxPageState>().instance == this) RunState<BoxPageState>().instance = nullptr;
}
