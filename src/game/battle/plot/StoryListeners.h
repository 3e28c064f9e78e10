#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Animator;
}

// The effects of a story sequence, played by number from its clips.
class StoryCGParticles : public Component {
 public:
  static void Reflect(Schema<StoryCGParticles>& schema);
  std::vector<Ref<Object>> allParticles;
};

// Lets a story clip play the effects of its sequence: entry `index`, when there is one.
class StoryCGAnimatorListener : public Component {
 public:
  static void Reflect(Schema<StoryCGAnimatorListener>& schema);
  void PlayParticle(int index);
  Ref<StoryCGParticles> CGParticles;
};

struct AnimatorInfo {
  static void Reflect(Schema<AnimatorInfo>& schema);
  int id = 0;
  Ref<Engine::Animator> animator;
  std::string aniName;
};

// Lets a story clip start other animators of its sequence at its key frames.
class StoryAnimatorKeyFrameListener : public Component {
 public:
  static void Reflect(Schema<StoryAnimatorKeyFrameListener>& schema);
  void DoControlAnimator(int index);
  std::vector<AnimatorInfo> aniInfo;
};

// Switches its camera on a moment after the scene starts, so that the first frame is not seen half-built.
class DelayCameraDisplayScript : public Component {
 public:
  static void Reflect(Schema<DelayCameraDisplayScript>& schema);
  float delayTime = 0.5f;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  float startTime = 0;
  bool shown = false;
};
