#pragma once

namespace Kestrune {

// Everything that must not outlive a level, done on every way out of one (exit, restart, the step from the
// first level to the second, the result page): the volume listeners of the level's sounds, an open tutorial
// overlay with its control copy, a slowed or stopped game clock, the level's drops and props.
void LeaveLevel();

// How many debris drops the running level created.
int DebrisDropsCreated();

}  // namespace Kestrune
