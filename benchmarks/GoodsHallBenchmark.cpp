#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>

#include "../tests/engine/room/GoodsHall.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Runtime.h"

namespace Engine {
namespace {

Content::Files TestContent() {
  Content::Files files;
  const std::filesystem::path folder = KESTRUNE_TEST_CONTENT_FOLDER;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream stream(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    files.emplace(std::filesystem::relative(entry.path(), folder).generic_string(), text.str());
  }
  return files;
}

// Times `frames` frames of a fresh run on the shipped and test content, made ready by `setUp` outside the
// timing; `perFrame` runs before each frame, inside it. The counter `name` is the time of one frame.
template <class SetUp, class PerFrame>
void TimeRuns(benchmark::State& state, const char* name, int frames, float frameTime, SetUp setUp,
              PerFrame perFrame) {
  const Content::Files files = TestContent();
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime =
        std::make_unique<Runtime>(RuntimeSettings{.contentFolder = KESTRUNE_CONTENT_FOLDER, .seed = 1});
    Content::Mount("tests", files);
    setUp(*runtime);
    state.ResumeTiming();
    for (int i = 0; i < frames; ++i) {
      perFrame(i);
      runtime->Step(frameTime);
    }
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * frames,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One simulated frame of the goods hall, without drawing: thirty zombies animated, their 330 hit colliders
// following the pose, the physics steps, and their agents chasing the target over the jump links. Each
// iteration is the first eight seconds of the chase, when all are on the move; "frame" is one frame of it.
void GoodsHallFrame(benchmark::State& state) {
  TimeRuns(
      state, "frame", 60 * 8, 1 / 60.f, [](Runtime&) { Scenes::Load("GoodsHall"); }, [](int) {});
}
BENCHMARK(GoodsHallFrame)->Unit(benchmark::kMillisecond);

// One physics step of a crowded fight, and little else: 330 hit colliders, eleven to each of thirty figures,
// moved every step as an animation moves them, and five ragdolls of the hall falling onto its floor and
// settling. Each iteration is the first two seconds after they drop; "step" is one frame of one fixed step.
void PhysicsStep(benchmark::State& state) {
  constexpr int kFigures = 30;
  constexpr int kBones = 11;
  std::vector<Object*> bones;
  const auto setUp = [&bones](Runtime& runtime) {
    bones.clear();
    Object& floor = Object::Create("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.Add<BoxCollider>().SetSize({60, 1, 60});
    Physics::SetLayersMeet(Testing::kHitLayer, Testing::kHitLayer, false);
    Physics::SetLayersMeet(Testing::kHitLayer, 0, false);
    for (int figure = 0; figure < kFigures; ++figure) {
      Object& root = Object::Create("E_" + std::to_string(figure));
      root.SetPosition({static_cast<float>(figure % 6) * 2 - 5, 0, static_cast<float>(figure / 6) * 2 - 4});
      for (int bone = 0; bone < kBones; ++bone) {
        Object& object = Object::Create("Bone", &root);
        object.SetLayer(Testing::kHitLayer);
        object.SetLocalPosition({0, 0.2f + 0.15f * static_cast<float>(bone), 0});
        auto& capsule = object.Add<CapsuleCollider>();
        capsule.SetRadius(0.08f);
        capsule.SetHeight(0.35f);
        capsule.SetIsTrigger(true);
        bones.push_back(&object);
      }
    }
    for (int i = 0; i < 5; ++i) {
      const Vec3 at(static_cast<float>(i) * 2.5f - 5, 0.3f, 8);
      Instantiate("Room/Ragdoll", at, Euler({80, static_cast<float>(i) * 40, 0}));
    }
    runtime.Step(Time::kFixedStep);
  };
  // A walk's sway: every bone moves a little every step.
  const auto sway = [&bones](int step) {
    const float phase = static_cast<float>(step) * Time::kFixedStep * 6;
    for (size_t i = 0; i < bones.size(); ++i) {
      const float offset = std::sin(phase + static_cast<float>(i)) * 0.05f;
      bones[i]->SetLocalPosition({offset, bones[i]->LocalPosition().y, offset});
    }
  };
  TimeRuns(state, "step", 100, Time::kFixedStep, setUp, sway);
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
