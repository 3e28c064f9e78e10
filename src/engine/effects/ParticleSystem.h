#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

// Where new particles start, around the system's object and along its forward axis.
enum class EmitterShape {
  Point,       // at the centre, heading forward
  Sphere,      // inside `radius`, heading outwards
  Hemisphere,  // the same, on the forward side only
  Cone,        // from a disc of `radius`, heading within `angle` of forward
  Box,         // inside `box`, heading forward
};

enum class SimulationSpace {
  Local,  // particles move with the object
  World,  // particles stay where they were let go
};

// Particles let go at once, `time` seconds into each cycle.
struct ParticleBurst {
  static void Reflect(Schema<ParticleBurst>& schema);

  float time = 0;
  int count = 10;
};

// Camera-facing sprites that live a while, move, grow and fade: flashes, blood, sparks, smoke and fire.
//
//   <ParticleSystem duration="0.1" rate="0" lifetime="0.2 0.4" speed="3 6" size="0.04 0.08"
//                   sizeOverLife="0 1, 1 0.2" startColor="#ffd890" endColor="#ff500000" gravity="1"
//                   shape="Cone" angle="20" space="World" material="Materials/Particles/Spark">
//     <bursts><Burst time="0" count="16" /></bursts>
//   </ParticleSystem>
//
// Ranges are "min max", drawn per particle from the system's own random source, so what is shown never
// changes the game's draws. Systems move on at `Phase::Effects` by scaled time, and all particles of one
// material and layer are drawn in one draw.
class ParticleSystem : public Component {
 public:
  static void Reflect(Schema<ParticleSystem>& schema);

  // Seconds of one cycle of emission.
  float duration = 1;
  bool loop = false;
  bool playOnEnable = true;
  // Multiplies the passing of time for this system alone.
  float playbackSpeed = 1;
  // Particles per second while emitting.
  float rate = 0;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 200;

  Vec2 lifetime{1, 1};
  Vec2 speed{1, 1};
  Vec2 size{0.1f, 0.1f};
  // Degrees, drawn once per particle; and degrees per second.
  Vec2 rotation{0, 0};
  Vec2 spin{0, 0};
  // Times the start size and alpha, over a life from 0 to 1; flat at 1 when empty.
  Curve sizeOverLife;
  Curve alphaOverLife;
  Color startColor = kWhite;
  // Colour at the end of a life, blended towards from `startColor`.
  Color endColor = kWhite;
  // Metres per second squared pulling down; negative rises, like smoke.
  float gravity = 0;
  // Slows particles by this fraction of their speed every second.
  float drag = 0;

  EmitterShape shape = EmitterShape::Cone;
  float radius = 0;
  // Half-angle of the cone, in degrees.
  float angle = 25;
  Vec3 box{0};
  // Where the shape sits in the object's space.
  Vec3 offset{0};
  SimulationSpace space = SimulationSpace::World;
  Asset<Material> material;
  int sortingOrder = 0;
  // 0 draws one from the run's effects source when the system is made.
  int seed = 0;

  // Starts emitting, with this object's child systems. A system that plays already carries on as it was.
  void Play();
  // From `Play` until it is stopped, or until its emission is over and its last particle gone.
  bool IsPlaying() const { return isPlaying_; }
  // Stops emitting, here and in child systems. With `clear`, live particles go at once; else they live out.
  void Stop(bool clear = false);
  // Lets `count` particles go at once, playing or not.
  void Emit(int count);
  // Emitting, or with particles still alive.
  bool IsAlive() const { return isEmitting_ || !particles_.empty(); }
  bool IsEmitting() const { return isEmitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the present cycle.
  float Time() const { return time_; }
  // Starts the random source over, for the same particles again.
  void Reseed(int newSeed);

  // Moves on by `seconds` of game time. The effects phase calls it; tests may too.
  void Advance(float seconds);

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
  };
  // Positions in the world, or in the object's space when local.
  const std::vector<Particle>& Particles() const { return particles_; }
  // The colour, size and turn of one particle as it is drawn now.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Spawn();
  void Start();

  RandomSource random_;
  std::vector<Particle> particles_;
  float time_ = 0;
  float owed_ = 0;
  size_t nextBurst_ = 0;
  bool isEmitting_ = false;
  bool isPlaying_ = false;
};

}  // namespace Engine
