/*
 * Captures the tutorial screen over the game in landscape and portrait, once at the dialog step
 * and once at a hint step. The fixture opens the view through the screen manager, with its own
 * mediator registered for that view type. That mediator only remembers the view, so the test can
 * call ShowStage on it directly.
 */
#include <gtest/gtest.h>

#include "features/tutorial/install.h"
#include "features/tutorial/tutorial_templates.h"
#include "features/tutorial/tutorial_ui_view.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::tutorial {
namespace {

using ui::testing::UiFixture;

// Holds the view between Initialize and Remove. A null view means that the screen is not up, or
// that it came up with a view of another type.
class Binder final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<TutorialUIView*>(ui::MediatorCore::ViewOf(initParams));
  }
  void Remove() override { view = nullptr; }
  TutorialUIView* view = nullptr;
};

// The tutorial screen over the game, in both layouts: the first step's dialog and a later step's hint.
class TutorialRenderTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the layout: true is landscape, false is portrait.
  TutorialRenderTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    ui.map.Add(model::ViewType::TutorialView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &binder; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    // As a stage begins: the screen comes up over the game and announces itself.
    ui.screens->InitView(model::ViewType::TutorialView);
    // The view may need frames to come up, so the mediator is checked only after them.
    ui.Frames(2);
    ASSERT_NE(binder.view, nullptr);
  }
  // Keeps the captures of the two layouts apart: "hint" becomes "tutorial_hint_landscape" or
  // "tutorial_hint_portrait".
  std::string Name(const char* step) const {
    return std::string("tutorial_") + step + (ui.landscape ? "_landscape" : "_portrait");
  }

  UiFixture ui;
  ui::testing::EnglishTexts texts;
  Binder binder;
};

TEST_P(TutorialRenderTest, TheDialogAndTheHintLookRight) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  ASSERT_TRUE(binder.view->ShowStage(6, 100, 100));
  // The dialog is made from its template once the step shows, so it is looked for only after some
  // frames.
  ui.Frames(2);
  ASSERT_NE(binder.view->OwnerNode().GetComponentInChildren<TutorialDialogTemplate>(), nullptr);
  ui::testing::CaptureWithoutClipping(ui, Name("dialog"));
  ASSERT_TRUE(binder.view->ShowStage(6, 100, 200));
  ui::testing::CaptureWithoutClipping(ui, Name("hint"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, TutorialRenderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::tutorial
