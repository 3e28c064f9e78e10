#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Keeps the renderers and particle systems of its object switched off while `Device().qualityLevel` is below
// `minimum`: soft shadows, decals, extra effects that plain machines go without.
//
//   <Object name="Shadow" mesh="Models/Figures/Shadow"> <QualityGate minimum="1" /> </Object>
class QualityGate : public Component {
 public:
  static void Reflect(Schema<QualityGate>& schema);

  int minimum = 1;

 private:
  void OnEnable() override;
  void OnFrame() override;
  void Apply();

  int applied_ = -1;
};

}  // namespace Engine
