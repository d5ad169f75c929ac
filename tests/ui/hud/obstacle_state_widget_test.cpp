/*
 * Checks that widgets held through an untyped base receive values of their own type, and that a
 * list made on demand asks its callbacks anew for every read.
 */
#include <gtest/gtest.h>

#include "generic/collections/creator_list.h"
#include "platform/host/headless_host.h"
#include "platform/scene/scene.h"
#include "ui/hud/obstacle_state_widget.h"

namespace orvik::ui {
namespace {

struct Dodge final : ObstacleStateWidgetOf<double> {
  double shown = -1;
  using ObstacleStateWidgetOf<double>::SetValue;
  void SetValue(double value) override { shown = value; }
};
struct Armor final : ObstacleCurMaxStateWidget<int> {
  int current = -1, max = -1;
  using ObstacleCurMaxStateWidget<int>::SetValue;
  void SetValue(int value, int maxValue) override {
    current = value;
    max = maxValue;
  }
};

TEST(ObstacleStateWidgets, TakeTheHudsUntypedValuesAsTheirOwn) {
  platform::HeadlessHost host;
  platform::Scene& scene = host.GetWorld().CreateScene("Hud");
  auto& dodge = scene.CreateRoot("Dodge").AddComponent<Dodge>();
  auto& armor = scene.CreateRoot("Armor").AddComponent<Armor>();
  std::vector<ObstacleStateWidget*> widgets{&dodge, &armor};
  // A widget of a single value gets its second argument empty and does without it.
  widgets[0]->SetValue(0.25, {});
  widgets[1]->SetValue(40, 100);
  EXPECT_EQ(dodge.shown, 0.25);
  EXPECT_EQ(armor.current, 40);
  EXPECT_EQ(armor.max, 100);
  // std::any does not convert: a double handed to a widget of int throws instead of being cut to a
  // whole number.
  EXPECT_THROW(widgets[1]->SetValue(0.5, 1.0), std::bad_any_cast);
}

TEST(CreatorList, AsksForEveryReadAndCountsOnceAnEnumeration) {
  int count = 3, made = 0;
  // The hundreds count the calls: reading index 1 twice gives 101, then 201.
  generic::CreatorList<int> list([&](int index) { return ++made * 100 + index; }, [&] { return count; });
  EXPECT_NE(list[1], list[1]);  // made twice
  std::vector<int> seen;
  for (int item : list) {
    seen.push_back(item % 100);
    // The enumeration took its count of 3 at the start, so raising it to 10 midway adds no items,
    // while Count() afterwards sees the 10.
    count = 10;  // grows during the enumeration
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.Count(), 10);
}

}  // namespace
}  // namespace orvik::ui
