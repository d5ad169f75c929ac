#include <gtest/gtest.h>

#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "ui/screens/spinner.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

using platform::testing::CountInk;
using platform::testing::SaveForViewing;

// The UI root as the player sees it, drawn on an offscreen GL context: the panel frames around the
// screens that open in them, and the fade over everything.
class UiRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  UiRenderTest() : ui(GetParam()) {
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    ui.AddView(ViewType::HeroesView, R"(<Use template="gallery/side_screen"/>)");
    ui.AddView(ViewType::BankView, R"(<Node anchor="center-stretch" width="640">
        <Image style="panel" anchor="stretch" inset="16"/>
        <Label style="heading" anchor="top-stretch" height="60" pos="0, -40" text="Bank"/>
        <Label style="body" anchor="stretch" inset="40, 40, 120, 40" wrap="true"
               text="Gold, gems and the packs of the week are sold here."/></Node>)");
  }
  void SetUp() override {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui.Start();
    renderer = std::make_unique<platform::Renderer>();
  }
  platform::Image Draw() {
    ui.Frames(3);
    auto image =
        ui.host.Canvases().Capture(*renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    EXPECT_TRUE(image.Ok()) << image.ErrorText();
    return image.Ok() ? std::move(image.Value()) : platform::Image();
  }
  std::string Name(const char* what) const {
    return std::string("ui_") + what + (ui.landscape ? "_landscape" : "_portrait");
  }

  UiFixture ui;
  std::unique_ptr<platform::Renderer> renderer;
  const platform::Rgba8 background{11, 9, 16, 255};
};

TEST_P(UiRenderTest, SideScreensOpenInsideTheirFrames) {
  ui.Open(ViewType::HeroesView);
  platform::Image frame = Draw();
  ASSERT_GT(frame.Width(), 0);
  SaveForViewing(frame, Name("panels"));
  // The left frame's tab strip is drawn where the wide layout puts it; in the tall one, its tab row.
  platform::PixelRect tabs =
      ui.landscape ? platform::PixelRect{10, 200, 90, 300} : platform::PixelRect{100, 10, 500, 90};
  EXPECT_GT(CountInk(frame, tabs, background), 1000);
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::LeftView));

  // Battles and start-up hide the whole UI by its canvases, and bring it back as it was.
  ScreenManager::Toggle(false);
  platform::Image hidden = Draw();
  EXPECT_EQ(CountInk(hidden, {0, 0, hidden.Width(), hidden.Height()}, background, 6), 0);
  ScreenManager::Toggle(true);
  EXPECT_GT(CountInk(Draw(), tabs, background), 1000);
}

TEST_P(UiRenderTest, TheFadeDarkensEverything) {
  ui.Open(ViewType::HeroesView);
  struct Owner : generic::Tracked {
  } owner;
  ui.routines.StartRoutine(ui.fade->FadeIn(&owner, FadeType::InOtherScreen, 0));
  platform::Image frame = Draw();
  ASSERT_GT(frame.Width(), 0);
  SaveForViewing(frame, Name("fade"));
  platform::Rgba8 dark{7, 5, 10, 255};
  EXPECT_EQ(CountInk(frame, {0, 0, frame.Width(), frame.Height()}, dark, 6), 0);
}

TEST_P(UiRenderTest, TheSpinnerDimsTheScreenWithItsMark) {
  ui.Open(ViewType::HeroesView);
  auto* spinner = ui.root->GetComponentInChildren<Spinner>(platform::Search::IncludeInactive);
  ASSERT_NE(spinner, nullptr);
  struct Owner : generic::Tracked {
  } owner;
  spinner->Toggle(true, &owner, 1, false, 0, false, false);
  spinner->ShowText("Connecting to the realm...");
  platform::Image frame = Draw();
  ASSERT_GT(frame.Width(), 0);
  SaveForViewing(frame, Name("spinner"));
  int cx = frame.Width() / 2, cy = frame.Height() / 2;
  EXPECT_GT(CountInk(frame, {cx - 40, cy - 40, 80, 80}, background), 1000);
}

INSTANTIATE_TEST_SUITE_P(Orientations, UiRenderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
