#pragma once

#include "engine/core/Event.h"

namespace Engine {

// The stages of a frame, in order. Drawing and sound are not among them: they only read the result.
enum class Phase {
  Input,       // Touches, keys and queued platform messages.
  Pointers,    // Clicks and drags on the interface.
  Loading,     // Scene switches and finished downloads.
  FirstFrame,  // `Component::OnFirstFrame`.
  FixedStep,   // `Component::OnFixedStep`. This and `Physics` run once per fixed step that is due.
  Physics,
  Frame,  // `Component::OnFrame`.
  Routines,
  Tweens,
  Navigation,
  Animation,
  Aim,
  Reach,       // Limbs reach for what the animation and the aim have placed.
  AfterFrame,  // `Component::OnAfterFrame`.
  Effects,     // Particles and sound sources move on.
  EndOfFrame,  // Routines that wait for `EndOfFrame`.
  Destruction,
  Commit,  // The frame's saves.
};

// Raised at that stage of every frame. An engine system subscribes from the `Start()` of its run state.
Event<>& During(Phase phase);

}  // namespace Engine
