#include "game/ui/hangar/FunctionPage.h"

REGISTER_COMPONENT(FunctionPage);

void FunctionPage::Reflect(Schema<FunctionPage>& schema) {
  schema.Base<GamePage>().Field("CurrentTag", &FunctionPage::CurrentTag);
}
