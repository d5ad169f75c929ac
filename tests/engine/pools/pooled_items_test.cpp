/*
 * Checks the helpers that keep a set of pooled components in step with a list of data. They reuse
 * the items already shown, pop more when the data grows and push the surplus back when it shrinks.
 * Items are held by position in a list, by key in a PoolObjectDictionary, or by key in a map that
 * uses the shared manager. The list pool at the end recycles plain vectors in the same spirit.
 */
#include "engine/pools/pooled_items.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/fx/prefab_fx.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"

namespace orvik::engine {
namespace {

class Cell final : public platform::Component {
 public:
  std::string text;
  static void Describe(platform::Fields<Cell>& f) { f.Optional("text", &Cell::text); }
};

class PooledItemsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!platform::ComponentRegistry::Global().Find(typeid(Cell)))
      platform::ComponentRegistry::Global().Register<Cell>("TestPooledCell");
  }
  platform::World world;
  platform::Scene& prototypes = world.CreateHiddenScene("prototypes");
  // The helpers take the component, while the pool's stack is found by the node that owns it.
  Cell& prefab = prototypes.CreateRoot("Cell").AddComponent<Cell>();
  platform::Node& root = world.ActiveScene().CreateRoot("List");
  // Declared after world, so it is destroyed before it.
  PoolManager pools{&world};
};

TEST_F(PooledItemsTest, SetItemsReusesAndReleases) {
  std::vector<generic::Ref<Cell>> list;
  auto fill = [](Cell& cell, const std::string& text) { cell.text = text; };
  pooled_items::SetItems(list, std::vector<std::string>{"a", "b", "c", "d", "e"}, fill, prefab, &root,
                         &pools);
  ASSERT_EQ(list.size(), 5u);
  Cell* first = list[0].Get();
  EXPECT_EQ(first->OwnerNode().Parent(), &root);
  // Three of the five cells stay and are filled again; the other two go back to the pool.
  pooled_items::SetItems(list, std::vector<std::string>{"x", "y", "z"}, fill, prefab, &root, &pools);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Get(), first);
  EXPECT_EQ(first->text, "x");
  EXPECT_EQ(pools.StackOf(prefab.OwnerNode())->ObjectCount(), 2);
  // The list already has three items, so nothing lies beyond that length and the answer is false.
  EXPECT_FALSE(pooled_items::ReleaseList(list, pools, 3));
}

TEST_F(PooledItemsTest, KeyedItemsKeepTheirBindingsWhenReordered) {
  PoolObjectDictionary<std::string, Cell> cells(&root, prefab, pools);
  auto fill = [](Cell& cell, const std::string& key) { cell.text = key; };
  auto keyOf = [](const std::string& key) { return key; };
  cells.SetItems(std::vector<std::string>{"A", "B", "C"}, fill, keyOf);
  EXPECT_TRUE(cells.ReleaseByKey("B"));
  // Releasing B closes the gap, so C moves from index 2 to index 1 and its key must follow.
  EXPECT_EQ(cells.GetValueByKey("C"), cells.GetValueByIndex(1));
  cells.SetItems(std::vector<std::string>{"A", "C"}, fill, keyOf);
  // The same keys in reverse order. The text checks below show that a key still leads to the cell
  // filled for it.
  cells.SetItems(std::vector<std::string>{"C", "A"}, fill, keyOf);
  EXPECT_TRUE(cells.ContainsKey("A"));
  EXPECT_TRUE(cells.ContainsKey("C"));
  EXPECT_EQ(cells.GetValueByKey("C")->text, "C");
  EXPECT_EQ(cells.GetValueByKey("A")->text, "A");
  cells.SetItems(std::vector<std::string>{"C"}, fill, keyOf);
  EXPECT_FALSE(cells.ContainsKey("A"));
  EXPECT_EQ(cells.Count(), 1u);
}

TEST_F(PooledItemsTest, ItemsKeptByKeyGoBackToTheSharedManagerWhenTheirKeyGoes) {
  // The shared manager works in the world given here, so this comes before the first pop.
  PoolManagerSingleton::SetWorld(&world);
  PoolManager& shared = PoolManagerSingleton::Instance();
  std::map<int, generic::Ref<Cell>> cells;
  Cell* one = pooled_items::GetOrAddItem(cells, 1, prefab, &root);
  EXPECT_EQ(pooled_items::GetOrAddItem(cells, 1, prefab, &root), one) << "a kept key gives its item";
  Cell* two = pooled_items::GetOrAddItem(cells, 2, prefab, &root);
  pooled_items::GetOrAddItem(cells, 3, prefab, &root);
  EXPECT_EQ(two->OwnerNode().Parent(), &root);

  EXPECT_FALSE(pooled_items::ReleaseDictionary(cells, std::vector<int>{1, 2, 3}))
      << "the same keys: nothing goes";
  // Keeps the keys in the list and releases the rest: 1 and 3 are parked, which gives the count of
  // 2.
  EXPECT_TRUE(pooled_items::ReleaseDictionary(cells, std::vector<int>{2}));
  EXPECT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells.at(2).Get(), two);
  EXPECT_EQ(shared.StackOf(prefab.OwnerNode())->ObjectCount(), 2);
  ASSERT_NE(shared.Heap(), nullptr) << "the shared manager parks under the heap of the world it was given";
  // No keys to keep, so the last item goes back before the world is changed.
  pooled_items::ReleaseDictionary(cells, std::vector<int>{});

  platform::World next;
  PoolManagerSingleton::SetWorld(&next);
  EXPECT_EQ(PoolManagerSingleton::Instance().StackOf(prefab.OwnerNode()), nullptr)
      << "a new world, a new manager";
  ASSERT_NE(PoolManagerSingleton::Instance().Heap(), nullptr);
  EXPECT_EQ(&PoolManagerSingleton::Instance().Heap()->OwnerWorld(), &next);
  // next is destroyed at the end of this test, so the singleton has to let go of it first.
  PoolManagerSingleton::SetWorld(nullptr);
}

TEST(CustomListPool, ListsComeBackEmptyAndAreStoredOnce) {
  auto list = CustomListPool<float>::Get();
  std::vector<float>* address = list.get();
  list->push_back(1);
  CustomListPool<float>::Release(std::move(list));
  auto again = CustomListPool<float>::Get();
  // The same address shows that the vector was reused, though emptied. So one list was made in
  // all, and it is in use again. The pool is shared per element type, so these counts hold while
  // nothing else in the process uses lists of float.
  EXPECT_EQ(again.get(), address);
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(CustomListPool<float>::Pool().CountAll(), 1);
  EXPECT_EQ(CustomListPool<float>::Pool().CountActive(), 1);
}

}  // namespace
}  // namespace orvik::engine
