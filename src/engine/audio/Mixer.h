#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

// The link between the simulation and the sound device, used by the sources only.
namespace Engine::Mixer {

// One sound as the simulation left it at the end of a frame.
struct Voice {
  // Differs for every start of a clip.
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  float position = 0;
  float rate = 1;
  float left = 1, right = 1;
  bool isLoop = false;
};

// Opens the device on first call; false when there is none, and then it is not tried again.
bool Open();
bool IsOpen();
// Replaces what is heard. The device follows each voice from where it has got to, and only jumps to the
// given position when the two have drifted apart.
void Publish(std::vector<Voice> voices);
// Closes the device; done as the run ends.
void Close();

}  // namespace Engine::Mixer
