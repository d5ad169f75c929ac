/*
 * Makes the developer scenes' components known to a template registry under the names templates
 * use, after the widget and UI components have been installed.
 */
#include "devtools/devtools_components.h"

#include "devtools/battler_test/battler_tester.h"
#include "devtools/card_tracer/card_tracer.h"
#include "devtools/chess_test/chess_tester.h"
#include "devtools/scroll_test/recycling_grid_layout.h"
#include "devtools/scroll_test/scroll_test.h"
#include "devtools/scroll_test/stars_upgrade_panel.h"
#include "devtools/test_panel/test_panel_view.h"
#include "platform/widgets/widget_components.h"
#include "ui/ui_components.h"

namespace orvik::devtools {

void InstallDevtoolsComponents(platform::ComponentRegistry& registry) {
  platform::InstallWidgetComponents(registry);
  // The test panel is a screen of the game's UI, whose base classes come first.
  ui::InstallUiComponents(registry);
  // ScrollTest stands for the whole set: finding it is taken to mean that an earlier call
  // registered the rest. A new component belongs below this check, or a second call would register
  // it again.
  if (registry.Find(typeid(ScrollTest)) != nullptr) return;
  registry.Register<RecyclingGridCell>("RecyclingGridCell");
  registry.Register<RecyclingGridLayout>("RecyclingGridLayout");
  // The second type argument is the component's base class; RecyclingGridCell is itself registered
  // before the cell view built on it.
  registry.Register<ScrollTestCellView, platform::RecyclingCell>("ScrollTestCellView");
  registry.Register<GridScrollTestCellView, RecyclingGridCell>("GridScrollTestCellView");
  registry.Register<ScrollTest>("ScrollTest");
  registry.Register<StarsUpgradePanel>("StarsUpgradePanel");
  registry.Register<CardTracer>("CardTracer");
  registry.Register<BattlerTesterSequence>("BattlerTesterSequence");
  registry.Register<BattlerTester>("BattlerTester");
  registry.Register<ChessTester>("ChessTester");
  registry.Register<TestPanelView, ui::BaseView>("TestPanelView");
}

}  // namespace orvik::devtools
