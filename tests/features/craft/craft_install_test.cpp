#include <gtest/gtest.h>

#include <algorithm>

#include "features/craft/craft_display.h"
#include "features/craft/install.h"
#include "features/loot/install.h"
#include "framework/container/container.h"
#include "framework/core/type_id.h"
#include "model/gameplay/progress_controllers.h"
#include "model/loot/loot_popup_args.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::craft {
namespace {

// What the game registers of the loot and craft screens: a row for each of their views, and the
// services the rules call of them.
TEST(CraftInstall, TheScreensTakeTheirRowsAndTheRulesFindTheirPopups) {
  framework::Container container;
  ui::ViewMediatorMap map;
  container.RegisterInstance(map);
  loot::Install(container);
  Install(container);
  for (model::ViewType type :
       {model::ViewType::LootView, model::ViewType::ChestInfoView, model::ViewType::CraftView})
    EXPECT_TRUE(map.Contains(type)) << generic::EnumToString(type);
  auto registered = [&container](framework::TypeId type) {
    auto keys = container.RegisteredTypes();
    return std::any_of(keys.begin(), keys.end(),
                       [type](const framework::ContainerKey& key) { return key.Type() == type; });
  };
  EXPECT_TRUE(registered(framework::TypeId::Of<model::ILootPopups>()));
  EXPECT_TRUE(registered(framework::TypeId::Of<model::ILevelRewardsPresenter>()));
  EXPECT_TRUE(registered(framework::TypeId::Of<ICraftUIHelper>()));
  container.Dispose();
}

}  // namespace
}  // namespace orvik::features::craft
