/*
 * Plays named one-shot effects through one shared AudioSource, made at the first sound that has a
 * file.
 */
#include "game/battle/LevelSounds.h"

#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Asset.h"
#include "engine/content/Content.h"

namespace Kestrune::LevelSounds {

namespace {
struct SharedSource {
  Ref<AudioSource> source;
  // Paths found without a file; the early return on them spares three lookups and a repeated
  // warning.
  std::set<std::string, std::less<>> missing;
};
}  // namespace

void PlayEffect(std::string_view name) {
  SharedSource& shared = RunState<SharedSource>();
  std::string path = fmt::format("Audio/{}", name);
  if (shared.missing.contains(path)) return;
  if (!Content::Exists(path + ".xml") && !Content::Exists(path + ".wav") && !Content::Exists(path + ".ogg")) {
    Log::Warning("No sound {}", path);
    shared.missing.insert(path);
    return;
  }
  // The Ref goes empty when its object is destroyed, so the source is then made anew.
  if (!shared.source) shared.source = &Object::Create("LevelSounds").Add<AudioSource>();
  shared.source->PlayOneShot(LoadAsset<AudioClip>(path));
}

}  // namespace Kestrune::LevelSounds
