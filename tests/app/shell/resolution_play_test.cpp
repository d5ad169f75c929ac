#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "engine/monitor/resolution_extensions.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/window/window.h"
#include "ui/popups/change_resolution_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/widgets/paging_arrows.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The desktop's screen resolution, changed from the settings of the wide layout, where the settings
// offer it: the game's window is one of a desktop of three sizes, opened at the smallest.
class ResolutionPlay : public testing::PlaySession {
 protected:
  void SetUp() override {
    PlaySession::SetUp();
    platform::WindowOptions options;
    options.graphics = false;
    options.width = 1280;
    options.height = 720;
    options.headlessModes = {{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
    window = std::move(platform::Window::Open(options).Value());
    engine::ResolutionExtensions::SetWindow(window.get());
  }
  void TearDown() override {
    engine::ResolutionExtensions::SetWindow(nullptr);
    PlaySession::TearDown();
  }
  std::string Shown(platform::Node& popup) {
    platform::Node* text = popup.Find("_content");
    for (auto* label : text->GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_resolutionText") return std::string(label->Text());
    return "(none)";
  }
  std::unique_ptr<platform::Window> window;
};

// The settings' resolution row opens the choice of size in a dialog as tall as its title, its size
// between the arrows, the windowed switch and its answers; its back button puts it away over the
// settings, nothing changed.
TEST_F(ResolutionPlay, TheSettingsRowOpensTheResolutionInADialogAsTallAsItsChoice) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  engine::ResolutionExtensions::SetWindow(window.get());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  platform::Node& settings = ViewNode(ViewType::SettingsView);
  platform::Node* row = nullptr;
  for (auto* node : settings.GetComponentsInChildren<platform::RectTransform>())
    if (node->OwnerNode().Name() == "_resolutionRoot") row = &node->OwnerNode();
  ASSERT_NE(row, nullptr) << "the wide settings offer the resolution";
  Press(*row->GetComponentInChildren<platform::Button>());
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(
      Await([&] { return dynamic_cast<ui::ChangeResolutionUIPopup*>(popups->OpenedPopup()) != nullptr; }, 10))
      << "the resolution opens";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("resolution_landscape"));
  platform::Node& popup = popups->OpenedPopup()->OwnerNode();
  platform::Node* content = popup.Find("_content");
  ASSERT_TRUE(content != nullptr && content->ChildCount() >= 2);
  platform::Node& box = content->Child(content->ChildCount() - 1);
  // Its children: the frame, the title, then what it shows down to the answers' row.
  ASSERT_GE(box.ChildCount(), 4U);
  std::vector<platform::Node*> shown;
  for (std::size_t i = 2; i + 1 < box.ChildCount(); ++i) shown.push_back(&box.Child(i));
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDialogAsTallAsItShows(
      box, box.Child(1), shown, box.Child(box.ChildCount() - 1), "the resolution"));
  // It stands over the settings that asked it, in the middle of the right panel's place and no wider
  // than it, its dim over that place alone, with the fight beside it taking taps, where it stood in the
  // middle of the screen over the fight.
  const platform::Rect place = platform::RectTransform::Of(settings).WorldBounds();
  const platform::Rect at = platform::RectTransform::Of(box).WorldBounds();
  EXPECT_NEAR(at.Center().x, place.Center().x, 2) << "the resolution stands in the middle of the settings";
  EXPECT_TRUE(at.x >= place.x - 1 && at.Right() <= place.Right() + 1) << "inside the settings' place";
  const platform::Rect dim = platform::RectTransform::Of(content->Child(0)).WorldBounds();
  EXPECT_NEAR(dim.x, place.x, 2) << "the dim covers the settings alone";
  EXPECT_NEAR(dim.Right(), place.Right(), 2) << "the dim covers the settings alone";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), popup, box, true, "the resolution",
                                                          testing::PanelSide::Right));
  EXPECT_EQ(Shown(popup), "1280 x 720") << "the window's size";
  // The arrows are the drawn ones, going back and going on.
  Press(Pictured(popup, "mark_page_next"));
  EXPECT_EQ(Shown(popup), "1920 x 1080") << "the next of the desktop's sizes";
  Press(Pictured(popup, "mark_page_back"));
  EXPECT_EQ(Shown(popup), "1280 x 720") << "and back to the one before";
  Press(Captioned(popup, "Back"));
  EXPECT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << "back puts it away";
  EXPECT_TRUE(ViewActive(ViewType::SettingsView)) << "over the settings";
}

// A desktop of one size has no other to step to: the arrows round the size lead nowhere and are gone, as
// every paging arrow of the game that leads nowhere is, where they stood bright and stepped to the same
// size; with the desktop's three sizes both stand.
TEST_F(ResolutionPlay, TheArrowsStandOnlyWhileTheDesktopHasAnotherSize) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  auto* popups = container->Resolve<ui::IPopupManager>();
  const auto arrows = [&](bool shown) {
    platform::Node& popup = popups->OpenedPopup()->OwnerNode();
    for (const char* name : {"_prevSize", "_nextSize"}) {
      platform::Node* node = testing::NodeNamed(popup, name);
      ASSERT_NE(node, nullptr) << name;
      EXPECT_EQ(ui::PagingArrowShown(*node->GetComponent<platform::Button>()), shown) << name;
    }
  };
  for (bool one : {false, true}) {
    SCOPED_TRACE(one ? "one size" : "three sizes");
    if (one) {
      engine::ResolutionExtensions::SetWindow(nullptr);
      platform::WindowOptions options;
      options.graphics = false;
      options.width = 1280;
      options.height = 720;
      options.headlessModes = {{1280, 720, 60}};
      window = std::move(platform::Window::Open(options).Value());
    }
    engine::ResolutionExtensions::SetWindow(window.get());
    ui::ShowChangeResolutionPopup(*popups);
    ASSERT_TRUE(Await(
        [&] { return dynamic_cast<ui::ChangeResolutionUIPopup*>(popups->OpenedPopup()) != nullptr; }, 10));
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(arrows(!one));
    if (one) ASSERT_NO_FATAL_FAILURE(Save("resolution_one_size"));
    Press(Captioned(popups->OpenedPopup()->OwnerNode(), "Back"));
    ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  }
}

}  // namespace
}  // namespace orvik::app
