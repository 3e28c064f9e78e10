#include "game/battle/Cannon.h"

namespace Kestrune {
REGISTER_COMPONENT(Cannon);
REGISTER_COMPONENT(CannonCreater);
}  // namespace Kestrune
