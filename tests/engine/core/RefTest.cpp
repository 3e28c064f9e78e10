/*
 * Destroys objects while handles to them remain and checks what the handles then do. A Ref reads
 * as null, a Lifetime is no longer alive, and wrapped callbacks and event subscriptions fall
 * silent. Only following an empty Ref with `->` is fatal.
 */
#include <memory>
#include <optional>

#include <gmock/gmock.h>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
namespace {

struct Target : Referable {
  int hits = 0;
};

struct Shape {
  virtual ~Shape() = default;
  virtual int Corners() const = 0;
};

// Shape knows nothing of Referable, so a Ref<Shape> has to find the object's lifetime through its
// dynamic type. As the second base, Shape may also sit at another address than the Square.
struct Square : Referable, Shape {
  int Corners() const override { return 4; }
};

TEST(Ref, ReadsAsNoneOnceItsTargetIsGone) {
  // An optional lets the test destroy the target at a chosen moment while its storage stays in
  // place.
  std::optional<Target> target{std::in_place};
  Ref<Target> ref = &*target;
  const Lifetime lifetime = target->GetLifetime();
  ASSERT_EQ(ref.Get(), &*target);
  ref->hits = 3;
  EXPECT_EQ(target->hits, 3);
  target.reset();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(lifetime.IsAlive());

  // A new object in the same slot does not bring old handles back.
  std::vector<std::unique_ptr<Target>> many;
  // Fifty new objects make it likely that whatever the old one freed is used again.
  for (int i = 0; i < 50; ++i) many.push_back(std::make_unique<Target>());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(lifetime.IsAlive());
  for (const auto& other : many) EXPECT_NE(other->GetLifetime(), lifetime);

  EXPECT_FALSE(Ref<Target>().Get());
  EXPECT_FALSE(Ref<Target>(nullptr).Get());
  EXPECT_FALSE(Lifetime{}.IsAlive());
}

TEST(Ref, PointsAtInterfaces) {
  std::optional<Square> square{std::in_place};
  Ref<Shape> shape = static_cast<Shape*>(&*square);
  EXPECT_EQ(shape->Corners(), 4);
  Ref<Square> exact = &*square;
  // Converting keeps the link to the same object, so this Ref empties along with the others.
  Ref<Shape> widened = exact;
  EXPECT_EQ(widened.Get(), shape.Get());
  square.reset();
  EXPECT_FALSE(shape);
  EXPECT_FALSE(widened);
}

TEST(Ref, CallbacksEndWithTheirOwner) {
  auto owner = std::make_unique<Target>();
  int calls = 0;
  auto callback = owner->WhileAlive([&](int amount) { calls += amount; });
  Event<int> event;
  event.Subscribe(*owner, [&](int amount) { calls += 10 * amount; });
  callback(1);
  event.Raise(1);
  // 1 from the callback and 10 from the event. The total stays at 11 once the owner is gone.
  EXPECT_EQ(calls, 11);
  owner.reset();
  callback(1);
  event.Raise(1);
  EXPECT_EQ(calls, 11);
}

TEST(RefDeathTest, ReachingThroughAnEmptyOneStops) {
  Ref<Target> ref;
  {
    Target target;
    ref = &target;
  }
  // The statement runs in a child process, so the crash does not end the test program.
  EXPECT_DEATH(ref->hits++, "Reached through an empty reference in .*Target");
}

}  // namespace
}  // namespace Engine
