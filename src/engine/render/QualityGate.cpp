/*
 * Compares the device's quality level with the component's minimum on enabling and every frame,
 * and switches the owner's renderers and particle systems when the level has changed.
 */
#include "engine/render/QualityGate.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

REGISTER_COMPONENT(QualityGate);

void QualityGate::Reflect(Schema<QualityGate>& schema) { schema.Field("minimum", &QualityGate::minimum); }

void QualityGate::OnEnable() {
  // Forgets the last level, so that Apply sets everything again even if it is unchanged.
  applied_ = -1;
  Apply();
}

// The level can change from the settings page at any moment.
void QualityGate::OnFrame() { Apply(); }

void QualityGate::Apply() {
  const int level = Device().qualityLevel;
  if (level == applied_) return;
  applied_ = level;
  const bool shown = level >= minimum;
  for (MeshRenderer* renderer : Owner().GetAll<MeshRenderer>()) renderer->SetEnabled(shown);
  for (ParticleSystem* system : Owner().GetAll<ParticleSystem>()) system->SetEnabled(shown);
}

}  // namespace Engine
