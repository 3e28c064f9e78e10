#include "game/ui/ingame/InGamePage.h"

namespace Kestrune {
REGISTER_COMPONENT(InGamePage);
}
