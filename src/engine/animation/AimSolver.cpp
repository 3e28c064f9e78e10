/*
 * Keeps a list of the solvers that were switched on and, in each aim phase, runs those still alive
 * and running. OnEnable joins the list once, so a solver switched on again keeps its place and is
 * not run twice.
 */
#include "engine/animation/AimSolver.h"

#include "engine/core/Frame.h"
#include "engine/core/RunState.h"

namespace Engine {
namespace {

// Runs every solver that is running, in the order they were first switched on.
struct AimSystem {
  void Start() {
    During(Phase::Aim).Subscribe(owner, [this] {
      std::erase_if(solvers, [](const Ref<AimSolver>& solver) { return !solver; });
      for (const auto snapshot = solvers; const Ref<AimSolver>& solver : snapshot) {
        if (solver && solver->IsRunning()) solver->Solve();
      }
    });
  }

  Referable owner;
  std::vector<Ref<AimSolver>> solvers;
};

}  // namespace

REGISTER_COMPONENT(AimSolver);

void AimSolver::Reflect(Schema<AimSolver>& schema) {
  schema.Field("bone", &AimSolver::bone)
      .Field("target", &AimSolver::target)
      .Field("axis", &AimSolver::axis)
      .Field("weight", &AimSolver::weight);
}

void AimSolver::OnEnable() {
  auto& system = RunState<AimSystem>();
  for (const Ref<AimSolver>& known : system.solvers) {
    if (known.Get() == this) return;
  }
  system.solvers.emplace_back(this);
}

void AimSolver::Solve() {
  const Ref<AimSolver> self(this);
  beforeUpdate.Raise();
  // A listener of `beforeUpdate` may have destroyed this solver.
  if (!self) return;
  const float amount = Clamp01(weight);
  if (bone && target && amount > 0) {
    const Quat rotation = bone->Rotation();
    const Vec3 pointing = rotation * Normalized(axis);
    const Vec3 wanted = Normalized(target->Position() - bone->Position());
    if (LengthSquared(wanted) > 0 && LengthSquared(pointing) > 0) {
      // The turn from `pointing` to `wanted` is in world space, hence its place left of the
      // rotation. A target on the bone itself gives no direction and is skipped above.
      bone->SetRotation(Slerp(rotation, RotationBetween(pointing, wanted) * rotation, amount));
    }
  }
  afterUpdate.Raise();
}

}  // namespace Engine
