#include "engine/effects/ParticleSystem.h"

#include <map>

#include "engine/core/Frame.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

REGISTER_COMPONENT(ParticleSystem);

namespace {

// Bursts and rate together never let more than this go in one step, whatever the frame.
constexpr int kMostPerStep = 1000;

// Steps every running system in the order they were first switched on, then gathers the particles into one
// mesh per material and layer for drawing.
struct ParticleWorld {
  void Start() {
    During(Phase::Effects).Subscribe(owner, [this] { StepAll(); });
  }

  void Join(ParticleSystem& system) {
    for (const Ref<ParticleSystem>& known : systems) {
      if (known.Get() == &system) return;
    }
    systems.emplace_back(&system);
  }

  void StepAll() {
    std::erase_if(systems, [](const Ref<ParticleSystem>& system) { return !system; });
    for (const auto snapshot = systems; const Ref<ParticleSystem>& system : snapshot) {
      if (system && system->IsRunning())
        system->Advance(Time::Delta() * std::max(system->playbackSpeed, 0.f));
    }
    // Nothing is drawn without a window, so nothing is gathered.
    if (GpuContext::Current()) Gather();
  }

  struct Key {
    const Material* material;
    int layer;
    int sortingOrder;
    auto operator<=>(const Key&) const = default;
  };
  struct Batch {
    std::shared_ptr<const Material> material;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
  };

  void Gather() {
    for (auto& [key, batch] : batches) {
      batch.vertices.clear();
      batch.indices.clear();
    }
    for (const Ref<ParticleSystem>& system : systems) {
      if (!system || !system->IsRunning() || system->Particles().empty()) continue;
      const auto& material = system->material ? system->material : DefaultMaterial();
      Batch& batch = batches[{material.get(), system->Owner().Layer(), system->sortingOrder}];
      batch.material = material;
      const bool local = system->space == SimulationSpace::Local;
      const Mat4& toWorld = system->Owner().LocalToWorld();
      for (const auto& particle : system->Particles()) {
        const Vec3 centre = local ? TransformPoint(toWorld, particle.position) : particle.position;
        const Color color = system->ColorOf(particle);
        const float size = system->SizeOf(particle);
        const uint32_t first = static_cast<uint32_t>(batch.vertices.size());
        // The shader spreads each corner out from the centre, facing the eye: the normal carries the corner's
        // offset in x and y and the turn in z.
        for (Vec2 corner : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.5f, 0.5f)}) {
          batch.vertices.push_back({centre, Vec3(corner * size, particle.rotation), color, corner + 0.5f, 1});
        }
        batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      }
    }
    auto& world = RunState<RenderWorld>();
    world.frameDraws.clear();
    for (auto& [key, batch] : batches) {
      if (batch.indices.empty()) continue;
      batch.mesh->SetGeometry(std::move(batch.vertices), std::move(batch.indices));
      batch.vertices = {};
      batch.indices = {};
      // Corners reach out from their centres by up to half the biggest size.
      Bounds bounds = batch.mesh->LocalBounds();
      float reach = 0;
      for (const MeshVertex& vertex : batch.mesh->Vertices())
        reach = std::max(reach, Length(Vec2(vertex.normal)));
      bounds.min -= Vec3(reach);
      bounds.max += Vec3(reach);
      world.frameDraws.push_back({batch.mesh.get(), key.material, key.layer, key.sortingOrder, bounds});
    }
  }

  static const std::shared_ptr<const Material>& DefaultMaterial() {
    static const auto kMaterial =
        std::shared_ptr<const Material>(Material::Load("Materials/Particles/Additive"));
    return kMaterial;
  }

  Referable owner;
  std::vector<Ref<ParticleSystem>> systems;
  std::map<Key, Batch> batches;
  RandomSource seeds{0x5eed};
};

float Draw(RandomSource& random, Vec2 range) { return random.Range(range.x, range.y); }

// On a curve with no keys, everything is at full measure.
float Measure(const Curve& curve, float life) { return curve.keys.empty() ? 1.f : curve.Evaluate(life); }

}  // namespace

void ParticleBurst::Reflect(Schema<ParticleBurst>& schema) {
  schema.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Reflect(Schema<ParticleSystem>& schema) {
  schema.Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("playbackSpeed", &ParticleSystem::playbackSpeed)
      .Field("rate", &ParticleSystem::rate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("size", &ParticleSystem::size)
      .Field("rotation", &ParticleSystem::rotation)
      .Field("spin", &ParticleSystem::spin)
      .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
      .Field("alphaOverLife", &ParticleSystem::alphaOverLife)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("drag", &ParticleSystem::drag)
      .Field("shape", &ParticleSystem::shape)
      .Field("radius", &ParticleSystem::radius)
      .Field("angle", &ParticleSystem::angle)
      .Field("box", &ParticleSystem::box)
      .Field("offset", &ParticleSystem::offset)
      .Field("space", &ParticleSystem::space)
      .Field("material", &ParticleSystem::material)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Field("seed", &ParticleSystem::seed);
}

void ParticleSystem::OnCreate() {
  auto& world = RunState<ParticleWorld>();
  Reseed(seed != 0 ? seed : world.seeds.Range(1, std::numeric_limits<int>::max()));
}

void ParticleSystem::Reseed(int newSeed) { random_.Seed(static_cast<uint64_t>(newSeed)); }

void ParticleSystem::OnEnable() {
  RunState<ParticleWorld>().Join(*this);
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  // A system that is switched off shows nothing when it comes back, unless it plays again.
  particles_.clear();
  isEmitting_ = false;
  isPlaying_ = false;
}

void ParticleSystem::Play() {
  for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>()) system->Start();
}

void ParticleSystem::Stop(bool clear) {
  for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>(Search::IncludeInactive)) {
    system->isEmitting_ = false;
    system->isPlaying_ = false;
    if (clear) system->particles_.clear();
  }
}

void ParticleSystem::Start() {
  if (isPlaying_) return;
  isPlaying_ = true;
  isEmitting_ = true;
  time_ = 0;
  owed_ = 0;
  nextBurst_ = 0;
  // What is due at the very start goes at once, so a flash shows on the frame it is asked for.
  Advance(0);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Particle particle;
  particle.lifetime = std::max(Draw(random_, lifetime), 1e-3f);
  particle.size = Draw(random_, size);
  particle.rotation = Draw(random_, rotation);
  particle.spin = Draw(random_, spin);
  Vec3 position(0), heading = kForward;
  switch (shape) {
    case EmitterShape::Point: break;
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      const Vec3 inside = random_.InsideUnitSphere();
      heading = Normalized(inside);
      if (LengthSquared(heading) == 0) heading = kForward;
      if (shape == EmitterShape::Hemisphere && heading.z < 0) heading.z = -heading.z;
      position = heading * (radius * Length(inside));
      break;
    }
    case EmitterShape::Cone: {
      const Vec2 disc = random_.InsideUnitCircle();
      position = Vec3(disc * radius, 0);
      // Spread evenly over the cap of directions within the angle.
      const float cosine = Lerp(1.f, std::cos(glm::radians(std::clamp(angle, 0.f, 180.f))), random_.Value());
      const float sine = std::sqrt(std::max(1 - cosine * cosine, 0.f));
      const float around = random_.Range(0.f, 2 * kPi);
      heading = Vec3(std::cos(around) * sine, std::sin(around) * sine, cosine);
      break;
    }
    case EmitterShape::Box:
      position =
          Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) * box;
      break;
  }
  position += offset;
  const Vec3 velocity = heading * Draw(random_, speed);
  if (space == SimulationSpace::World) {
    particle.position = Owner().TransformPoint(position);
    particle.velocity = Owner().Rotation() * velocity;
  } else {
    particle.position = position;
    particle.velocity = velocity;
  }
  particles_.push_back(particle);
}

void ParticleSystem::Advance(float seconds) {
  seconds = std::max(seconds, 0.f);
  // Age and move what there is first, so that particles born in this step start fresh.
  const Vec3 pull = space == SimulationSpace::World ? Vec3(0, -gravity, 0)
                                                    : glm::inverse(Owner().Rotation()) * Vec3(0, -gravity, 0);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity += pull * seconds;
    particle.velocity *= std::max(1 - drag * seconds, 0.f);
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (!isEmitting_) {
    if (particles_.empty()) isPlaying_ = false;
    return;
  }

  int due = 0;
  float left = seconds;
  const float cycle = std::max(duration, 1e-3f);
  // One pass per cycle that the step reaches into, so that bursts fire once per cycle however long the step.
  for (int pass = 0; pass < kMostPerStep; ++pass) {
    const float end = std::min(time_ + left, cycle);
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) {
      if (bursts[nextBurst_].time >= 0) due += std::max(bursts[nextBurst_].count, 0);
      ++nextBurst_;
    }
    owed_ += rate * (end - time_);
    left -= end - time_;
    time_ = end;
    if (time_ < cycle) break;
    if (!loop) {
      isEmitting_ = false;
      break;
    }
    time_ = 0;
    nextBurst_ = 0;
    if (left <= 0) {
      // A burst at 0 of the next cycle goes when the next step begins it.
      break;
    }
  }
  const int fromRate = static_cast<int>(owed_);
  owed_ -= static_cast<float>(fromRate);
  Emit(std::min(due + fromRate, kMostPerStep));
  if (!isEmitting_ && particles_.empty()) isPlaying_ = false;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const float life = Clamp01(particle.age / particle.lifetime);
  Color color = startColor + (endColor - startColor) * life;
  color.a *= Measure(alphaOverLife, life);
  return color;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return particle.size * Measure(sizeOverLife, Clamp01(particle.age / particle.lifetime));
}

}  // namespace Engine
