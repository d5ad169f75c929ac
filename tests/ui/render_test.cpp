#include <gtest/gtest.h>

#include <filesystem>

#include "gui/sprites/sprite_sources.h"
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
    // The named pictures as the game loads them at start, packed from the art the packing step drew: a
    // picture that is only a stand-in glyph lives in the sprite lookup, which an Image does not search.
    static bool artLoaded = false;
    const std::filesystem::path art = ContentRoot().parent_path() / "build/test/content_server/art";
    if (!artLoaded && std::filesystem::is_directory(art))
      artLoaded = gui::SpriteSources::Load(ContentRoot(), art).Ok();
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
  // Where the game shows beside the open side screen, and a part of that screen.
  platform::PixelRect GameArea() const {
    return ui.landscape ? platform::PixelRect{900, 150, 350, 400} : platform::PixelRect{100, 20, 500, 150};
  }
  platform::PixelRect ScreenArea() const {
    return ui.landscape ? platform::PixelRect{200, 100, 400, 500} : platform::PixelRect{100, 700, 500, 400};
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

TEST_P(UiRenderTest, ALevelFadeDarkensTheGameAndAWindowFadeEverything) {
  ui.Open(ViewType::HeroesView);
  struct Owner : generic::Tracked {
  } level, windows;
  const platform::Rgba8 dark{7, 5, 10, 255};
  // A level switch while a side screen is open darkens the game beside it; the screen stays lit.
  ui.routines.StartRoutine(ui.fade->FadeIn(&level, FadeType::InOtherScreen, 0));
  platform::Image frame = Draw();
  ASSERT_GT(frame.Width(), 0);
  SaveForViewing(frame, Name("fade_level"));
  EXPECT_EQ(CountInk(frame, GameArea(), dark, 6), 0);
  EXPECT_GT(CountInk(frame, ScreenArea(), dark, 6), 1000);
  // And the open screen still takes taps, while the game's beside it are held by the fade (the tall
  // layout's side screen covers the game with its own backdrop).
  const auto hit = [&](platform::PixelRect area) {
    const glm::vec2 centre{area.x + area.width / 2.0F, area.y + area.height / 2.0F};
    const platform::Node* node = ui.host.Canvases().Raycast(centre);
    return node ? node->Name() : std::string("(nothing)");
  };
  if (ui.landscape) EXPECT_EQ(hit(GameArea()), "_inOtherScreen");
  EXPECT_NE(hit(ScreenArea()), "_inOtherScreen");
  // A fade on top of the windows darkens everything.
  ui.routines.StartRoutine(ui.fade->FadeIn(&windows, FadeType::InGameScreen, 0));
  frame = Draw();
  SaveForViewing(frame, Name("fade"));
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
