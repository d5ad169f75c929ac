/*
 * Runs the infinity gem view inside the UI fixture, once in landscape and once in portrait. The
 * fixture opens the view by its type, a stub mediator catches the instance, and SetUp then fills
 * it by hand with six totems, one hero and the progress of two totems. From there one test reads
 * the cells and opens and closes the details panel, and the other captures the screen.
 */
#include <gtest/gtest.h>

#include "config/definitions/processed_tables.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "features/heroes/infinity_gem_view.h"
#include "features/heroes/install.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "portrait_frames.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using ui::testing::UiFixture;

// Takes the place of the view's mediator and does nothing but keep the view, so the tests can call
// it directly. The pointer is null before Initialize, after Remove, and when the opened view is of
// another type, since dynamic_cast then gives null; SetUp asserts on it before any use.
class Binder final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<InfinityGemView*>(ui::MediatorCore::ViewOf(initParams));
  }
  void Remove() override { view = nullptr; }
  InfinityGemView* view = nullptr;
};

config::InfinityTotem Totem(std::int32_t hero, std::int64_t current, std::int64_t total) {
  config::InfinityTotem totem;
  totem.HeroId = hero;
  totem.CurrentShardsCount = current;
  totem.TotalShardsCount = total;
  totem.CurBonus = generic::Quad(2.5);
  return totem;
}

class InfinityGemViewTest : public ::testing::TestWithParam<bool> {
 protected:
  InfinityGemViewTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    // The factory returns the address of a fixture member, so the binder belongs to the fixture
    // and not to the caller. The entry has to be in the map before SetUp opens the view.
    ui.map.Add(model::ViewType::InfinityGemView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &binder; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
    ui.Open(model::ViewType::InfinityGemView);
    ui.Frames(2);
    ASSERT_NE(binder.view, nullptr);
    std::vector<config::InfGemTotemRecord> records;
    for (std::int32_t hero : {3, 8, 14, 21, 27, 33}) records.push_back({hero, 2, "", "#7affd8", ""});
    binder.view->Init(records);
    binder.view->Init(records);  // a second fill reuses the cells
    auto hero = std::make_shared<config::HeroConfigEntry>();
    hero->ID = 12;
    binder.view->SetData(hero.get(), HeroFrameData{testing::PortraitFrame(4), 4, false, false, 3},
                         generic::Quad(1.5e12));
    // One full totem and one part totem, 40 of 40 and 2 of 3; the other four get no progress.
    binder.view->SetTotemProgress(Totem(3, 40, 40));
    binder.view->SetTotemProgress(Totem(8, 2, 3));
    ui.Frames(2);
  }
  UiFixture ui;
  Binder binder;
};

TEST_P(InfinityGemViewTest, TotemsFillOnceEachAndAFullTotemsDetailsShowAFullBar) {
  // Six children after two fills of six records; cells added anew would make twelve.
  EXPECT_EQ(binder.view->_totemsParent->ChildCount(), 6U);
  EXPECT_EQ(binder.view->Totem(3)->Progress(), 1.0F);
  EXPECT_FLOAT_EQ(binder.view->Totem(8)->Progress(), 2.0F / 3.0F);
  // Each totem is named under its glyph, on a line tall enough to read.
  platform::Label& caption = *binder.view->Totem(8)->_caption;
  EXPECT_FALSE(std::string(caption.Text()).empty());
  EXPECT_GT(platform::RectTransform::Of(caption.OwnerNode()).WorldBounds().height, 20.0F);
  binder.view->ShowTotemPopup(Totem(8, 2, 3), 1, "Part");
  binder.view->ShowTotemPopup(Totem(3, 40, 40), 40, "Full");  // after a part one, so a stale fill would show
  EXPECT_TRUE(binder.view->_panel->ActiveInHierarchy());
  EXPECT_FALSE(binder.view->_panelShardsRoot->ActiveSelf());
  EXPECT_EQ(binder.view->_panelTotemFill->FillAmount(), 1.0F);
  // Closing goes through the button's own press, so its wiring to the panel is covered too.
  binder.view->_panelBack->Press();
  EXPECT_FALSE(binder.view->_panel->ActiveSelf());
}

TEST_P(InfinityGemViewTest, LooksRightInBothOrientations) {
  // SetUp has already run by now, so a machine without a GL context still checks that the view
  // opens and fills.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  binder.view->ShowTotemPopup(Totem(8, 2, 3), 5, "Dusk Archer");
  ui::testing::CaptureWithoutClipping(
      ui, std::string("infinity_gem_") + (ui.landscape ? "landscape" : "portrait"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, InfinityGemViewTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
