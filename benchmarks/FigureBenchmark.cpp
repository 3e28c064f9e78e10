#include <memory>

#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"

namespace Engine {
namespace {

constexpr int kFigures = 30;

// Thirty zombies walking: one frame of their animation and of bending their meshes to it, which drawing
// does for every figure on screen.
void ZombieCrowd(benchmark::State& state, bool animate, bool skin) {
  Runtime runtime(RuntimeSettings{.contentFolder = KESTRUNE_CONTENT_FOLDER, .seed = 1});
  std::vector<SkinnedMeshRenderer*> skins;
  for (int i = 0; i < kFigures; ++i) {
    Object& zombie = Instantiate("Figures/Zombie/Zombie", Vec3(i % 6, 0, i / 6), Quat(1, 0, 0, 0));
    zombie.Require<Animator>().SetFloat("MoveSpeed", 1);
    skins.push_back(&zombie.Require<SkinnedMeshRenderer>());
  }
  for (auto _ : state) {
    if (animate) runtime.Step(1 / 60.f);
    if (skin) {
      for (SkinnedMeshRenderer* figure : skins) figure->UpdatePose();
    }
  }
  state.counters["triangles"] = static_cast<double>(skins[0]->mesh->TriangleCount() * kFigures);
}
BENCHMARK_CAPTURE(ZombieCrowd, Frame, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZombieCrowd, AnimationOnly, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZombieCrowd, SkinningOnly, false, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
