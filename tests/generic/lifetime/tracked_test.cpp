/*
 * Checks that a Ref to a Tracked object notices when that object's life ends, through destruction
 * or an explicit EndLife, and from then on tests false. Identity is a LifeId held per object:
 * copies get their own, while assignment leaves the target's alone.
 */
#include "generic/lifetime/tracked.h"

#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "generic/lifetime/ref.h"

namespace orvik::generic {
namespace {

struct Node : Tracked {
  int value = 0;
  void Destroy() { EndLife(); }
};

struct IView {
  virtual ~IView() = default;
};
struct View : Tracked, IView {};
struct Plain : IView {};

TEST(TrackedTest, RefTestsFalseOnceItsObjectIsDestroyed) {
  auto node = std::make_unique<Node>();
  Ref<Node> ref = node.get();
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref.Get(), node.get());
  node.reset();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  // Access through a dead reference throws instead of touching freed memory.
  EXPECT_THROW(ref->value = 1, std::logic_error);
}

TEST(TrackedTest, EndingLifeBeforeDestructionKillsReferencesAtOnce) {
  Node node;
  Ref<Node> ref = &node;
  node.Destroy();
  // Ending a life twice has to be harmless.
  node.Destroy();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(node.IsAlive());
}

TEST(TrackedTest, ACopyIsANewObjectAndAssignmentKeepsIdentity) {
  Node a;
  Node b = a;
  EXPECT_FALSE(a.Life() == b.Life());
  LifeId before = b.Life();
  b = a;
  EXPECT_TRUE(b.Life() == before);
  // Moving acts like copying here: the new object gets a new identity and the source stays alive.
  Node moved = std::move(b);
  EXPECT_FALSE(moved.Life() == before);
  EXPECT_TRUE(b.IsAlive());
}

TEST(TrackedTest, AReusedSlotNeverRevivesAnOldReference) {
  // Slots are reused through a free list; a stale reference must stay dead while new objects take
  // its slot.
  std::vector<Ref<Node>> dead;
  for (int i = 0; i < 100; ++i) {
    auto node = std::make_unique<Node>();
    dead.push_back(node.get());
  }
  std::vector<std::unique_ptr<Node>> live;
  // Twice as many objects as died, enough to take up each freed slot.
  for (int i = 0; i < 200; ++i) live.push_back(std::make_unique<Node>());
  for (const auto& ref : dead) EXPECT_FALSE(ref);
  for (const auto& node : live) EXPECT_TRUE(Ref<Node>(node.get()));
}

TEST(TrackedTest, RefsCompareAndHashByIdentity) {
  View a, b;
  Ref<View> ra = &a, ra2 = &a, rb = &b;
  Ref<IView> asInterface = ra;
  EXPECT_TRUE(ra == ra2);
  EXPECT_FALSE(ra == rb);
  EXPECT_TRUE(asInterface == ra);
  EXPECT_TRUE(Ref<View>() == nullptr);
  std::unordered_set<Ref<View>> set{ra, ra2, rb};
  EXPECT_EQ(set.size(), 2u);
}

TEST(TrackedTest, AnInterfaceReferenceFindsItsObjectsIdentity) {
  auto view = std::make_unique<View>();
  // IView itself is not Tracked, so the identity must be found from the object behind the pointer.
  Ref<IView> ref = static_cast<IView*>(view.get());
  EXPECT_TRUE(ref);
  view.reset();
  EXPECT_FALSE(ref);

  Plain plain;
  // Plain has no identity to hold, so making a Ref throws, yet LifeOf still reports it as alive.
  EXPECT_THROW(Ref<IView>(static_cast<IView*>(&plain)), std::invalid_argument);
  EXPECT_TRUE(LifeOf(&plain).IsAlive());
}

}  // namespace
}  // namespace orvik::generic
