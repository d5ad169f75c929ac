#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

using platform::testing::SaveForViewing;

// A screen as a feature might author it: where it sits, and how much of the screen its own template
// covers (a narrow centred column, or its panel's place).
struct Screen {
  ViewType type;
  const char* position;
  const char* content;
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {ViewType::Labyrinth, "Undefined", R"(<Image style="dialog" anchor="center-stretch" width="400"/>)"},
      {ViewType::RoyalHunt, "Undefined", R"(<Image style="dialog" anchor="center-stretch" width="640"/>)"},
      {ViewType::BossSiege, "Undefined", R"(<Image style="dialog" anchor="stretch"/>)"},
      {ViewType::Castles, "Popup", R"(<Image style="dialog" anchor="center" size="420, 600"/>)"},
      // A popup laid out as a side screen over the game that stays behind it, as the autochess lobby is.
      {ViewType::Quests, "Popup", R"(<Image style="dialog" anchor="center-stretch" size="640, -40"/>)"},
      {ViewType::CraftView, "Popup", R"(<Image style="dialog" anchor="center-stretch" width="640"/>)"},
      // The panels' screens are painted in colours of their own, so that their places can be told apart.
      {ViewType::MailView, "Right", R"(<Image sprite="white" anchor="stretch" color="#4060e0"/>)"},
      {ViewType::HeroesView, "Left", R"(<Image sprite="white" anchor="stretch" color="#40c040"/>)"},
      // A screen of the left position outside the panel's group, with no frame around it.
      {ViewType::WeeklyRatingsView, "Left", R"(<Image style="dialog" anchor="center-stretch" width="640"/>)"},
      {ViewType::ClanChatView, "Undefined", R"(<Image style="dialog" anchor="stretch"/>)"},
      {ViewType::ClansMenuView, "Left", R"(<Image style="dialog" anchor="stretch"/>)"},
  };
  return screens;
}

// Every screen of the UI root opened over a game that paints its own area magenta: the wide layout's
// game begins right of the tab column, which the camera leaves to the left panel's frame; the tall
// one's fills the phone. Whatever the screen's template covers, nothing may be left undrawn around it,
// and in the tall layout a screen that is not a popup leaves no bare piece of the game beside it.
class ScreenBackdropTest : public ::testing::TestWithParam<bool> {
 protected:
  ScreenBackdropTest() : ui(GetParam()) {
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    for (const Screen& screen : Screens()) {
      ui.library->AddSource("views/" + UiFixture::SnakeName(screen.type),
                            std::string("<Node anchor=\"stretch\"><TestView viewType=\"") +
                                generic::EnumToString(screen.type) + "\" viewPosition=\"" + screen.position +
                                "\"/>" + screen.content + "</Node>");
      ui.mediators[screen.type];
      ui.map.Add(screen.type,
                 [this, type = screen.type](framework::IFactoryContainer&) -> framework::IMediator* {
                   return &ui.mediators.at(type);
                 });
    }
  }
  void SetUp() override {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui.Start();
    // The game screen stands for the game: in the wide layout right of the tab column only.
    platform::Node& hud = ui.screens->GetView(ViewType::GameHUDView)->OwnerNode();
    platform::Node& game = hud.AddChild("Game");
    auto& rect = platform::RectTransform::Of(game);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({ui.landscape ? engine::OR::ReferenceTabPanelWidth : 0.0F, 0}, {0, 0});
    game.AddComponent<platform::Graphic>().SetColor(platform::ColorFromBytes(255, 0, 255));
    renderer = std::make_unique<platform::Renderer>();
  }
  platform::Image Draw() {
    ui.Frames(3);
    auto image = ui.host.Canvases().Capture(*renderer, ui.host.ScreenSize(), platform::colors::Clear);
    EXPECT_TRUE(image.Ok()) << image.ErrorText();
    return image.Ok() ? std::move(image.Value()) : platform::Image();
  }

  UiFixture ui;
  std::unique_ptr<platform::Renderer> renderer;
};

TEST_P(ScreenBackdropTest, NoScreenLeavesAPlaceDrawnByNothingOrShowsCutPiecesOfTheGame) {
  // The game opens the wide layout on its heroes, in the left panel's frame.
  if (ui.landscape) ui.Open(ViewType::HeroesView);
  for (const Screen& screen : Screens()) {
    SCOPED_TRACE(generic::EnumToString(screen.type));
    ui.Open(ViewType::GameHUDView);
    ui.Open(screen.type);
    ASSERT_TRUE(ui.screens->ViewActive(screen.type));
    platform::Image image = Draw();
    ASSERT_GT(image.Width(), 0);
    SaveForViewing(image, std::string("backdrop_") + generic::EnumToString(screen.type) +
                              (ui.landscape ? "_landscape" : "_portrait"));
    // A place drawn by nothing is a tile of 16 by 16 pixels that nothing touched; a frame's rounded
    // corner is none.
    constexpr int Tile = 16;
    int undrawn = 0, bareGame = 0;
    for (int ty = 0; ty + Tile <= image.Height(); ty += Tile) {
      for (int tx = 0; tx + Tile <= image.Width(); tx += Tile) {
        bool empty = true;
        for (int y = ty; y < ty + Tile && empty; ++y)
          for (int x = tx; x < tx + Tile && empty; ++x) empty = image.At(x, y).a == 0;
        if (empty) ++undrawn;
      }
    }
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        platform::Rgba8 p = image.At(x, y);
        if (p.r == 255 && p.g == 0 && p.b == 255) ++bareGame;
      }
    }
    EXPECT_EQ(undrawn, 0) << "tiles drawn by nothing";
    const bool column = std::string_view(screen.content).find("center-stretch") != std::string_view::npos;
    if (!ui.landscape && (std::string_view(screen.position) != "Popup" || column)) EXPECT_EQ(bareGame, 0);
  }
  // Back on the game nothing stands over it.
  ui.Open(ViewType::GameHUDView);
  EXPECT_FALSE(ui.screens->BackdropLayer()->ActiveSelf());
}

TEST_P(ScreenBackdropTest, TheRuleNamesWhatStandsBehindEachKindOfScreen) {
  const bool wide = ui.landscape;
  // Panels have their frames and the game around them; popup views dim what they are shown over.
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::HeroesView), ScreenBackdrop::Game);
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::MailView), ScreenBackdrop::Game);
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::Castles), ScreenBackdrop::Game);
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::GameHUDView), ScreenBackdrop::Game);
  // A centred screen stands on the dimmed game in the wide layout and fills the phone in the tall one.
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::Labyrinth), wide ? ScreenBackdrop::Dim : ScreenBackdrop::Ground);
  // It covers the whole screen, the wide layout's top bar too, as in the tall one: its ground covered
  // the bar and left a dark band of the bar's height over its dialog.
  auto top = [this](ViewType type) {
    return platform::RectTransform::Of(ui.screens->GetView(type)->OwnerNode()).WorldBounds().Top();
  };
  EXPECT_GE(top(ViewType::Labyrinth), top(ViewType::GameHUDView));
  // A screen in the wide layout's panel place has the game beside it.
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::BossSiege),
            wide ? ScreenBackdrop::Game : ScreenBackdrop::Ground);
  // A battle is drawn over the live game, which stays as it is.
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::Battler), ScreenBackdrop::Game);
  // A popup view opened as the only screen of the tall layout stands on the ground.
  ui.Open(ViewType::CraftView);
  EXPECT_EQ(ui.screens->BackdropOf(ViewType::CraftView),
            wide ? ScreenBackdrop::Game : ScreenBackdrop::Ground);
}

TEST_P(ScreenBackdropTest, TheWideLeftFrameGivesWayOnlyToTheClansFrameAndThenComesBack) {
  ui.Open(ViewType::HeroesView);
  ui.Open(ViewType::MailView);
  EXPECT_EQ(ui.screens->ViewActive(ViewType::LeftView), ui.landscape);
  ui.Open(ViewType::ClansMenuView);
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::ClansView));
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::LeftView));
  ui.Open(ViewType::Labyrinth);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClansView));
  EXPECT_EQ(ui.screens->ViewActive(ViewType::LeftView), ui.landscape);
  // Once the screens are all put away the frame waits for its group to open it again.
  ui.screens->HideActiveViews();
  ui.Open(ViewType::Labyrinth);
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::LeftView));
}

// A pixel of the screen, given in the canvas's units from the top left.
platform::Rgba8 PixelAt(const platform::Image& image, glm::vec2 units, float scale) {
  return image.At(static_cast<int>(units.x * scale), static_cast<int>(units.y * scale));
}

bool Greenish(platform::Rgba8 p) { return p.g > p.r + 10 && p.g > p.b + 10; }
bool Bluish(platform::Rgba8 p) { return p.b > p.r + 40 && p.b > p.g + 40; }

TEST_P(ScreenBackdropTest,
       ACentredScreenStandsOnThePanelsAsTheyWereDimmedAndASidePanelLeavesTheTopBandWhole) {
  platform::Canvas* canvas = ui.screens->OwnerNode().GetComponentInParent<platform::Canvas>();
  ASSERT_NE(canvas, nullptr);
  const float scale = canvas->ScaleFactor();
  if (!ui.landscape) {
    // The tall layout: beside a centred column the phone shows the screens' ground, never the game.
    ui.Open(ViewType::Labyrinth);
    platform::Image image = Draw();
    ASSERT_GT(image.Width(), 0);
    for (int x : {4, image.Width() - 5}) {
      platform::Rgba8 p = image.At(x, image.Height() / 2);
      SCOPED_TRACE(x);
      EXPECT_NEAR(p.r, 20, 2);
      EXPECT_NEAR(p.g, 15, 2);
      EXPECT_NEAR(p.b, 28, 2);
    }
    return;
  }
  // The wide layout, from the heroes in the left panel: a centred screen leaves them standing, dimmed
  // by its veil, where the panel's frame stood empty and near black.
  ui.Open(ViewType::HeroesView);
  ui.Open(ViewType::Labyrinth);
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::HeroesView));
  platform::Image dimmed = Draw();
  ASSERT_GT(dimmed.Width(), 0);
  SaveForViewing(dimmed, "backdrop_centred_over_the_panel_landscape");
  const glm::vec2 panel{400, 560};
  platform::Rgba8 behind = PixelAt(dimmed, panel, scale);
  EXPECT_TRUE(Greenish(behind)) << int(behind.r) << "," << int(behind.g) << "," << int(behind.b);
  EXPECT_LT(behind.g, 100) << "the panel's screen is dimmed";
  EXPECT_GT(behind.g, 20) << "and not drawn black";
  // Once the centred screen has gone the panel's screen stands at its own order again, bright.
  ui.screens->HideView(ViewType::Labyrinth);
  platform::Image bright = Draw();
  ASSERT_GT(bright.Width(), 0);
  EXPECT_GT(PixelAt(bright, panel, scale).g, 150);

  // A side panel on the right opens below the top band, which the row of counters stands on whole.
  ui.Open(ViewType::MailView);
  platform::Image side = Draw();
  ASSERT_GT(side.Width(), 0);
  SaveForViewing(side, "backdrop_side_panel_landscape");
  const float right = static_cast<float>(side.Width()) / scale;
  const glm::vec2 band{right - 400, 40}, below{right - 400, 200};
  EXPECT_FALSE(Bluish(PixelAt(side, band, scale))) << "the mail covers the top band";
  EXPECT_TRUE(Bluish(PixelAt(side, below, scale))) << "the mail stands below it";
  EXPECT_TRUE(Greenish(PixelAt(side, panel, scale))) << "and the heroes stay beside it";
}

// Screens at one sort order stack as the layout lists them, also once the screens have been hidden
// and shown again: which one draws over and takes the taps of another may not hang on their nodes' ids.
TEST_P(ScreenBackdropTest, ScreensAtOneOrderStackAsTheLayoutListsThemAfterTheScreensAreToggled) {
  ui.Open(ViewType::HeroesView);
  ui.Open(ViewType::Castles);
  ScreenManager::Toggle(false);
  ScreenManager::Toggle(true);
  ui.Frames(3);
  std::vector<const platform::Canvas*> listed;
  for (ViewRef* ref : ui.root->GetComponentsInChildren<ViewRef>(platform::Search::IncludeInactive)) {
    if (auto* canvas = ref->OwnerNode().GetComponent<platform::Canvas>(); canvas && canvas->SortOrder() == 40)
      listed.push_back(canvas);
  }
  std::vector<const platform::Canvas*> drawn;
  for (platform::Canvas* canvas : ui.host.Canvases().Canvases())
    if (std::ranges::find(listed, canvas) != listed.end()) drawn.push_back(canvas);
  ASSERT_GT(listed.size(), 10U);
  EXPECT_EQ(drawn, listed);
  // The castles' popup, listed after the heroes, takes a tap where the two overlap.
  platform::Node& castles = ui.screens->GetView(ViewType::Castles)->OwnerNode();
  const glm::vec2 middle = platform::RectTransform::Of(castles.Child(0)).WorldBounds().Center();
  platform::Node* hit = ui.host.Canvases().Raycast(middle);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->IsChildOf(castles)) << hit->Name();
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenBackdropTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::ui::testing
