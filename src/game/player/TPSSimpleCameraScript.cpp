#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {
REGISTER_COMPONENT(TPSSimpleCameraScript);
}
