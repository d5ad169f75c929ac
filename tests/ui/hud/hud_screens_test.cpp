#include <gtest/gtest.h>

#include <string>

#include "framework/container/container.h"
#include "framework/container/container_exception.h"
#include "ui/hud/install.h"
#include "ui/screens/view_mediators.h"

namespace orvik::ui {
namespace {

// Every HUD screen's mediator is registered in the game; one that is missing is a fault of the
// composition, named by the failure, never a screen left silently undriven.
TEST(HudScreensTest, AMediatorTheContainerCannotResolveFailsWithTheTypeItLacks) {
  framework::Container container;
  ViewMediatorMap map;
  AddHudScreens(map);
  for (model::ViewType type : {model::ViewType::GameHUDView, model::ViewType::InfoPanelView,
                               model::ViewType::AbilitiesView, model::ViewType::UpdateGamePopup}) {
    ASSERT_TRUE(map.Contains(type));
    try {
      map.Resolve(type, container);
      ADD_FAILURE() << generic::EnumToString(type) << " resolved without its mediator";
    } catch (const framework::ContainerException& error) {
      EXPECT_NE(std::string(error.what()).find("Can't resolve type"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvik::ui
