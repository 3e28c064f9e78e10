#include "game/ui/hangar/RolePage.h"

REGISTER_COMPONENT(RolePage);

void RolePage::Reflect(Schema<RolePage>& schema) {
  schema.Base<GamePage>().Field("selectIndex", &RolePage::selectIndex);
}
