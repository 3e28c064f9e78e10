/*
 * Registers the sniper post component; its fields are reflected in the header.
 */
#include "game/player/PlayerSnipePoint.h"

namespace Kestrune {
REGISTER_COMPONENT(PlayerSnipePoint);
}
