#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/icon_text_check.h"
#include "app/shell/readable_text_check.h"
#include "app/support/headless_game.h"
#include "engine/rendering/game_camera.h"
#include "framework/container/factory_container.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/events/gameplay_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/ui/view_type.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/world/camera.h"
#include "platform/world/world_view.h"
#include "ui/clicker/effects_overlay.h"
#include "ui/hud/abilities/ability_button.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/side_panel_member.h"
#include "ui/popups/exit_popup.h"
#include "ui/scene/monster_animation_controller.h"
#include "ui/scene/scene_controller.h"
#include "ui/scene/tap_damage_fx.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app {
namespace {

// What a start-up is given: on a machine loaded many times over, the server's first answers alone have
// taken a quarter of a minute, and the game's time-outs and retries then ran the start past a minute. A
// start that never ends still fails.
constexpr double kStartSeconds = 180;

// Runs the game until what the screen shows has come to rest, as a player waits before he reads it: a
// screen just opened lays itself out at its next frames, and a panel's slide or a fade ends within two
// seconds.
void UntilStill(testing::HeadlessGame& game) {
  // Each frame is read, so that what moves from one to the next, as a side panel's slide, is seen.
  for (int frame = 0; frame < 2; ++frame) {
    game.Host().RunFrames(1, 1.0 / 30);
    (void)game.Moving();
  }
  EXPECT_EQ(game.AwaitStill(60), "") << "the screen comes to rest";
}

// The screen as the window draws it, world and canvases, kept for looking at when $ORVIK_SAVE_RENDERS
// names a folder.
void SaveTheScreen(testing::HeadlessGame& game, const std::string& name) {
  if (std::getenv("ORVIK_SAVE_RENDERS") == nullptr || !platform::testing::SharedWindow()) return;
  const glm::ivec2 size = game.Host().ScreenSize();
  platform::Renderer renderer;
  platform::WorldView view(game.Host().GetWorld());
  view.SetScreenSize(glm::vec2(size));
  renderer.SetScreenSize(size.x, size.y);
  auto target = platform::RenderTarget::Create(size.x, size.y);
  renderer.Clear(platform::Color{0.05F, 0.04F, 0.06F, 1.0F}, target.get());
  if (!game.Host().Canvases().HidesScreen(target.get()))
    view.Draw(renderer, game.Host().Loop().ScaledTime(), target.get());
  game.Host().Canvases().Draw(renderer, target.get());
  platform::testing::SaveForViewing(renderer.ReadPixels(target.get()),
                                    name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y));
}

// After start-up the player is in the main clicker, with the first monster on the scene and the fight
// taking input.
// What a centred caption leaves on each side of its text as set, in pixels, within the tab it names: a
// long name set across the tab's whole width runs over the frame drawn round it.
float CaptionMargin(platform::Label& caption, const platform::Rect& whole) {
  return (whole.width - caption.Layout().Size().x) / 2;
}

TEST(ClickerOnScreen, StartUpEntersTheClickerWithAMonsterOnTheScene) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
  auto* container = composition::ClickerContainer::Active();
  ASSERT_NE(container, nullptr);
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
  EXPECT_EQ(gameplay->CurrentMode(), model::GameMode::Clicker);
  auto* scene = dynamic_cast<ui::scene::SceneController*>(container->Resolve<ui::scene::ISceneController>());
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->ObstacleController(), nullptr) << "the scene found the clicker's monsters";
  EXPECT_TRUE(game.RunUntil([&] { return scene->ObstacleCount() > 0; }, 10));
}

// The monster that the HUD names and that the taps hit is the one the player sees: it stands in the
// part of the screen that the panels leave free, in both layouts, and not behind the side panel.
class ClickerOnScreenLayout : public ::testing::TestWithParam<bool> {
 protected:
  // Starts the game and runs it into the fight, the first monster on the scene and the screen at rest.
  void EnterTheFight(testing::HeadlessGame& game) {
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
    container = game.Runtime().Application()->Facade()->GlobalContainer();
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
    scene = dynamic_cast<ui::scene::SceneController*>(container->Resolve<ui::scene::ISceneController>());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return scene->FrontMonster() != nullptr; }, 10));
    UntilStill(game);
  }

  // The node of that name under a view, shown or not.
  static platform::Node* Named(ui::BaseView& view, std::string_view name) {
    for (auto* rect :
         view.OwnerNode().GetComponentsInChildren<platform::RectTransform>(platform::Search::IncludeInactive))
      if (rect->OwnerNode().Name() == name) return &rect->OwnerNode();
    return nullptr;
  }

  framework::IFactoryContainer* container = nullptr;
  ui::scene::SceneController* scene = nullptr;
};

TEST_P(ClickerOnScreenLayout, TheMonsterBeingFoughtStandsInTheFreePartOfTheScreen) {
  const bool landscape = GetParam();
  const glm::vec2 screen = landscape ? glm::vec2{1280, 720} : glm::vec2{720, 1280};
  testing::HeadlessGame game({.screen = glm::ivec2(screen)});
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(game));

  float freeLeft = 0;
  if (landscape) {
    // The side panel is open beside the scene, and the game camera's view begins where it ends.
    auto* screens = container->Resolve<ui::IScreenManager>();
    ui::BaseView* panel = screens->GetView(model::ViewType::LeftView);
    ASSERT_NE(panel, nullptr);
    platform::Node* frame = panel->OwnerNode().Find("Frame");
    ASSERT_NE(frame, nullptr);
    freeLeft = platform::RectTransform::Of(*frame).WorldBounds().Max().x;
    EXPECT_NEAR(engine::BaseGameCamera::LeftOffset, freeLeft, 1);
  }
  auto* camera = container->Resolve<engine::IGameCamera>()->Camera();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 body = camera->WorldToScreenPoint(scene->FrontMonster()->OwnerNode().Position());
  EXPECT_GT(body.z, 0);
  EXPECT_GT(body.x, freeLeft + 100) << "the monster stands clear of the side panel";
  EXPECT_LT(body.x, screen.x - 100);
  const platform::Rect view = camera->PixelRect();
  EXPECT_NEAR(body.x, view.x + view.width / 2, 2) << "in the middle of the game area";
}

// The HUD's feature buttons over the scene are of one size, each named under its picture, as the
// match's and the offers' buttons are: the abilities in both layouts and, in the wide one, the map, in
// one row with the offers' column, where the map and the abilities stood smaller and bare, and in the
// tall one the match under the abilities; and the shortcut list opens clear of them.
TEST_P(ClickerOnScreenLayout, TheHudsFeatureButtonsAreOfOneSizeAndNamedUnderTheirPictures) {
  const bool landscape = GetParam();
  const glm::vec2 screen = landscape ? glm::vec2{1280, 720} : glm::vec2{720, 1280};
  testing::HeadlessGame game({.screen = glm::ivec2(screen)});
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(game));
  ui::BaseView* hud = container->Resolve<ui::IScreenManager>()->GetView(model::ViewType::GameHUDView);
  ASSERT_NE(hud, nullptr);
  auto named = [&](const char* name) { return Named(*hud, name); };
  platform::Node* match = named("_chessIndicator");
  ASSERT_NE(match, nullptr);
  const platform::Rect matchRect = platform::RectTransform::Of(*match).WorldBounds();
  std::vector<std::pair<const char*, const char*>> buttons{{"_abilitiesButtonRoot", "Abilities"}};
  if (landscape) buttons.emplace_back("_mapButtonRoot", "Map");
  std::vector<platform::Rect> row;
  for (const auto& [name, caption] : buttons) {
    platform::Node* button = named(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->ActiveInHierarchy()) << name;
    const platform::Rect rect = platform::RectTransform::Of(*button).WorldBounds();
    EXPECT_NEAR(rect.width, matchRect.width, 1) << name << " is as wide as the match's button";
    EXPECT_NEAR(rect.height, matchRect.height, 1) << name << " is as tall as the match's button";
    std::vector<std::string> texts;
    for (auto* label : button->GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) texts.emplace_back(label->Text());
    EXPECT_EQ(texts, std::vector<std::string>{caption}) << name << " is named under its picture";
    row.push_back(rect);
  }
  // The shortcut list opens clear of the abilities, which in the tall layout stand under its toggle, as
  // large as it is, where the abilities were drawn over the open list's edge.
  platform::Node* list = named("_listHome");
  ASSERT_NE(list, nullptr);
  const platform::Rect listRect = platform::RectTransform::Of(*list).WorldBounds();
  const platform::Rect common = listRect.Intersect(row.front());
  EXPECT_TRUE(common.width <= 0 || common.height <= 0) << "the open list stands clear of the abilities";
  if (!landscape) {
    platform::Node* toggle = named("_leftHudButtons");
    ASSERT_NE(toggle, nullptr);
    EXPECT_NEAR(platform::RectTransform::Of(*toggle).WorldBounds().width, row.front().width, 1)
        << "the toggle is as large as the abilities under it";
  }
  if (landscape) {
    // The abilities, the map and the match stand in one row, right to left, apart.
    row.push_back(matchRect);
    for (std::size_t i = 1; i < row.size(); ++i) {
      EXPECT_NEAR(row[i].y, row[0].y, 1) << "in one row";
      EXPECT_LT(row[i].Max().x, row[i - 1].x) << "each left of the one before, apart";
    }
  } else {
    // The match stands in the column of feature buttons down the left of the scene, right under the
    // abilities, where it stood alone in the top bar beside the boss's name.
    const platform::Rect abilities = row.front();
    EXPECT_NEAR(matchRect.x, abilities.x, 1) << "in the abilities' column";
    EXPECT_LT(matchRect.Top(), abilities.y) << "under the abilities, apart";
    EXPECT_GT(matchRect.Top(), abilities.y - 20) << "right under them";
  }
}

// The HUD's damage counters draw their figures and captions clear of their icons, in both layouts: the
// wide one's "Tap damage" ran into its fist.
TEST_P(ClickerOnScreenLayout, TheHudsDamageCountersDrawTheirTextClearOfTheirIcons) {
  const bool landscape = GetParam();
  const glm::vec2 screen = landscape ? glm::vec2{1280, 720} : glm::vec2{720, 1280};
  testing::HeadlessGame game({.screen = glm::ivec2(screen)});
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(game));
  ui::BaseView* panel = container->Resolve<ui::IScreenManager>()->GetView(model::ViewType::InfoPanelView);
  ASSERT_NE(panel, nullptr);
  for (const auto& [counter, picture] :
       {std::pair{"_clickDamageRoot", "_clickDamageIcon"}, std::pair{"_dpsRoot", "_dpsIcon"}}) {
    platform::Node* root = Named(*panel, counter);
    platform::Node* icon = Named(*panel, picture);
    ASSERT_TRUE(root != nullptr && icon != nullptr) << counter << " shows with its icon";
    const platform::Rect mark = platform::RectTransform::Of(*icon).WorldBounds();
    int lines = 0;
    for (auto* label : root->GetComponentsInChildren<platform::Label>()) {
      if (label->Text().empty()) continue;
      for (const platform::Rect& line : testing::DrawnLines(*label)) {
        ++lines;
        if (line.Top() <= mark.y || line.y >= mark.Top()) continue;
        EXPECT_GE(line.x, mark.Right() + 2)
            << "\"" << label->Text() << "\" is drawn into the icon of " << counter;
      }
    }
    EXPECT_GE(lines, 2) << counter << " shows its figure and its caption";
  }
}

// Eight quick taps on the monster, ten a second, give eight damage numbers that stand apart as they
// rise and fade, in the wide layout as in the tall: each stands at least the height of its figures
// above the next newer one, and the oldest is still on the screen. The wide screen's numbers rose at
// three quarters of the tall one's speed in units of its height, 18 pixels a tap, one over the other.
TEST_P(ClickerOnScreenLayout, EightQuickTapsGiveDamageNumbersThatStandApart) {
  const bool landscape = GetParam();
  const glm::vec2 screen = landscape ? glm::vec2{1280, 720} : glm::vec2{720, 1280};
  testing::HeadlessGame game({.screen = glm::ivec2(screen)});
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(game));
  auto* effects = dynamic_cast<ui::EffectsUIView*>(
      container->Resolve<ui::IScreenManager>()->GetView(model::ViewType::EffectsView));
  ASSERT_NE(effects, nullptr);
  auto* camera = container->Resolve<engine::IGameCamera>()->Camera();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 body = camera->WorldToScreenPoint(scene->FrontMonster()->OwnerNode().Position());

  for (int tap = 0; tap < 8; ++tap) {
    game.Host().Tap({body.x, body.y});  // two frames of a sixtieth of a second
    game.Host().RunFrames(2, 1.0 / 30);
  }
  std::vector<platform::Rect> numbers;
  for (const auto& fx : effects->TapDamageEffects())
    if (fx && fx->IsActive() && fx->_text)
      numbers.push_back(platform::RectTransform::Of(fx->_text->OwnerNode()).WorldBounds());
  ASSERT_GE(numbers.size(), 7u) << "the numbers of the taps within their three quarters of a second";
  std::ranges::sort(numbers, std::ranges::greater{}, [](const platform::Rect& r) { return r.y; });
  const platform::Label& figures = *effects->TapDamageEffects().front()->_text;
  const float height = 0.75F * figures.FontSize() * figures.OwnerCanvas()->ScaleFactor();
  for (std::size_t i = 1; i < numbers.size(); ++i)
    EXPECT_GE(numbers[i - 1].y - numbers[i].y, height)
        << "number " << i << " of " << numbers.size() << " stands " << numbers[i - 1].y - numbers[i].y
        << " px under the one before it, whose figures are " << height << " px high";
  EXPECT_LT(numbers.front().Center().y + height / 2, screen.y) << "the oldest number is on the screen";
}

// Taps quicker than the game takes them, twenty a second of which it takes twelve, give numbers that
// still stand apart, the older lifted over the newer, where they started one on another in a heap;
// and an older number's outline fades with its figures, where it stayed whole and the fading figures
// turned to a dark smear.
TEST_P(ClickerOnScreenLayout, TapsQuickerThanTheGameTakesKeepTheirNumbersApartAndFadeWhole) {
  const bool landscape = GetParam();
  const glm::vec2 screen = landscape ? glm::vec2{1280, 720} : glm::vec2{720, 1280};
  testing::HeadlessGame game({.screen = glm::ivec2(screen)});
  ASSERT_NO_FATAL_FAILURE(EnterTheFight(game));
  auto* effects = dynamic_cast<ui::EffectsUIView*>(
      container->Resolve<ui::IScreenManager>()->GetView(model::ViewType::EffectsView));
  ASSERT_NE(effects, nullptr);
  auto* camera = container->Resolve<engine::IGameCamera>()->Camera();
  const glm::vec3 body = camera->WorldToScreenPoint(scene->FrontMonster()->OwnerNode().Position());

  for (int tap = 0; tap < 12; ++tap) {
    game.Host().Tap({body.x, body.y});  // two frames of a sixtieth of a second
    game.Host().RunFrames(1, 1.0 / 60);
  }
  game.Host().RunFrames(6, 1.0 / 60);  // the oldest is fading by now
  std::vector<const ui::scene::TapDamageUIFX*> shown;
  for (const auto& fx : effects->TapDamageEffects())
    if (fx && fx->IsActive() && fx->_text) shown.push_back(fx.Get());
  ASSERT_GE(shown.size(), 5u) << "the numbers of the taps taken within three quarters of a second";
  auto top = [](const ui::scene::TapDamageUIFX* fx) {
    return platform::RectTransform::Of(fx->_text->OwnerNode()).WorldBounds().y;
  };
  std::ranges::sort(shown, std::ranges::greater{}, top);
  const platform::Label& figures = *shown.front()->_text;
  // A digit is nearly three quarters of the font's size high, and the outline stands round it.
  const float height =
      (0.72F * figures.FontSize() + 2 * figures.Style().outlineWidth) * figures.OwnerCanvas()->ScaleFactor();
  for (std::size_t i = 1; i < shown.size(); ++i)
    EXPECT_GE(top(shown[i - 1]) - top(shown[i]), height)
        << "number " << i << " of " << shown.size() << " stands " << top(shown[i - 1]) - top(shown[i])
        << " px under the one before it, whose outlined figures are " << height << " px high";
  EXPECT_LT(top(shown.front()) + height, screen.y) << "the oldest number is on the screen";
  EXPECT_LT(figures.GetColor().a, 1) << "the oldest number is fading";
  EXPECT_LE(figures.Style().outlineColor.a, figures.GetColor().a + 0.01F)
      << "and its outline with it, not darker than its figures";
}

// The room that the wide layout's panels took from the game camera goes with the game, so that a game
// started after it in the tall layout, in the same process, sees its monster in the middle.
TEST(ClickerOnScreen, AGameThatEndsGivesTheNextTheWholeScreen) {
  {
    testing::HeadlessGame game;
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
    UntilStill(game);
    EXPECT_GT(engine::BaseGameCamera::LeftOffset, 0) << "the side panel is open";
    game.Runtime().Shutdown();
  }
  EXPECT_EQ(engine::BaseGameCamera::LeftOffset, 0);
  EXPECT_EQ(engine::BaseGameCamera::TopOffset, 0);
}

// In portrait the side screens cover the scene: the bar under it opens each of them, and the left
// frame's button brings the player back to the fight.
TEST(ClickerOnScreenPortrait, TheBarUnderTheSceneOpensEverySideScreenAndTheFrameLeadsBack) {
  testing::HeadlessGame game({.screen = {720, 1280}});
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
  framework::IFactoryContainer* container = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
  auto* screens = container->Resolve<ui::IScreenManager>();
  auto press = [&](model::ViewType owner, std::string_view name) {
    ui::BaseView* view = screens->GetView(owner);
    if (view == nullptr) return false;
    for (auto* button : view->OwnerNode().GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == name && button->IsInteractable()) {
        game.Host().Tap(platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center());
        UntilStill(game);
        return true;
      }
    return false;
  };
  auto shown = [&](model::ViewType type) {
    ui::BaseView* view = screens->GetView(type);
    return view != nullptr && view->IsActive();
  };
  using model::ViewType;
  const struct {
    std::string_view button;
    ViewType opens;
  } bar[] = {{"_heroesButton", ViewType::HeroesView},
             {"_artifactsButton", ViewType::ArtifactsView},
             {"_lootButton", ViewType::LootView},
             {"_craftButton", ViewType::CraftView}};
  for (const auto& entry : bar) {
    ASSERT_TRUE(shown(ViewType::GameHUDView)) << entry.button;
    ASSERT_TRUE(press(ViewType::GameHUDView, entry.button)) << entry.button;
    EXPECT_TRUE(game.RunUntil([&] { return shown(entry.opens); }, 10)) << entry.button;
    // The craft opens over the whole screen with a close of its own, and comes last.
    if (entry.opens == ViewType::CraftView) break;
    EXPECT_TRUE(press(ViewType::LeftView, "_backToFightButton")) << entry.button;
    EXPECT_TRUE(game.RunUntil([&] { return !shown(entry.opens) && shown(ViewType::GameHUDView); }, 10))
        << entry.button;
  }
}

// The tall frames' rows of tabs name each tab under its picture, inside the tab, at a size the tall
// screen reads, as the wide columns do, where the tall rows were pictures alone.
TEST(ClickerOnScreenPortrait, EveryTabOfTheTallFramesIsNamedUnderItsPicture) {
  const glm::vec2 screen(720, 1280);
  testing::HeadlessGame game({.screen = {720, 1280}});
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
  framework::IFactoryContainer* container = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
  auto* screens = container->Resolve<ui::IScreenManager>();
  auto named = [](ui::BaseView* view, std::string_view name) -> platform::Node* {
    if (view == nullptr) return nullptr;
    for (auto* rect : view->OwnerNode().GetComponentsInChildren<platform::RectTransform>(
             platform::Search::IncludeInactive))
      if (rect->OwnerNode().Name() == name) return &rect->OwnerNode();
    return nullptr;
  };
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  auto open = [&](std::string_view button, model::ViewType frame) {
    platform::Node* node = named(screens->GetView(model::ViewType::GameHUDView), button);
    ASSERT_NE(node, nullptr) << button;
    game.Host().Tap(bounds(*node).Center());
    ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(frame); }, 10)) << button;
    UntilStill(game);
  };
  auto expectTheTabsNamed = [&](model::ViewType frame,
                                std::vector<std::pair<const char*, const char*>> tabs) {
    ui::BaseView* view = screens->GetView(frame);
    ASSERT_NE(view, nullptr);
    for (const auto& [tab, key] : tabs) {
      platform::Node* node = named(view, tab);
      ASSERT_TRUE(node != nullptr && node->ActiveInHierarchy()) << tab;
      std::vector<platform::Label*> shown;
      for (auto* label : node->GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy()) shown.push_back(label);
      ASSERT_EQ(shown.size(), 1U) << tab << " has one caption";
      EXPECT_EQ(shown[0]->Text(), localization::Localization::Shared().Get(key)) << tab;
      const platform::Rect caption = bounds(shown[0]->OwnerNode());
      const platform::Rect whole = bounds(*node);
      EXPECT_GE(caption.x, whole.x - 0.5F) << tab;
      EXPECT_LE(caption.Max().x, whole.Max().x + 0.5F) << tab;
      EXPECT_LT(caption.y, whole.y + whole.height / 3) << tab << " is named under its picture";
      EXPECT_GE(testing::SetTextSize(*shown[0]), testing::LeastReadableTextSize(screen, false)) << tab;
      EXPECT_GE(CaptionMargin(*shown[0], whole), 3.0F) << tab << "'s caption stands inside its border";
      // The picture stands over its caption, not under it.
      for (auto* image : node->GetComponentsInChildren<platform::CanvasImage>())
        if (image->OwnerNode().Name() == "icon" || image->SpriteName() == "hud_clans")
          EXPECT_GE(bounds(image->OwnerNode()).y, caption.Max().y - 1)
              << tab << "'s picture stands over its name";
    }
  };
  ASSERT_NO_FATAL_FAILURE(open("_heroesButton", model::ViewType::LeftView));
  ASSERT_NO_FATAL_FAILURE(
      expectTheTabsNamed(model::ViewType::LeftView, {{"_heroesTab", "HEROES_PAGE_BASE"},
                                                     {"_achievementsTab", "ACHIEVEMENTS_TITLE"},
                                                     {"_artifactsTab", "ARTIFACTS_TITLE"},
                                                     {"_pvpTab", "PVP_UI_TITLE"},
                                                     {"_clansButton", "CLANS_MENU_TITLE"}}));
  game.Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::GameHUDView); }, 10));
  UntilStill(game);
  ASSERT_NO_FATAL_FAILURE(open("_bankButton", model::ViewType::RightView));
  ASSERT_NO_FATAL_FAILURE(
      expectTheTabsNamed(model::ViewType::RightView, {{"_bankTab", "BANK_TAB_CURRENCY"},
                                                      {"_bankHeroesTab", "BANK_TAB_HEROES"},
                                                      {"_mailTab", "MAIL_TITLE"},
                                                      {"_statisticsTab", "STAT_TITLE"},
                                                      {"_settingsTab", "SETTINGS_TITLE"}}));
}

// A wide screen and the side panel's right edge on it, open and folded to its tab column: 752 and 112
// reference units scaled by the screen's height over the landscape reference height, 1130 on a screen
// this wide, so that they are 752 and 112 pixels on a screen 1130 high.
struct WideScreen {
  glm::ivec2 size;
  float open, folded;
};

class ClickerOnScreenLandscape : public ::testing::TestWithParam<WideScreen> {};

// In landscape the back key folds the side panel away to its tab column, taking its screen with it and
// giving the scene the room; the next press asks whether to leave, and a tab brings the panel back.
// The game camera's view begins where the panel ends and stops under the top panel.
TEST_P(ClickerOnScreenLandscape, TheBackKeyFoldsTheSidePanelAwayAndThenAsksToExit) {
  const WideScreen wide = GetParam();
  const float top = 62.0F * static_cast<float>(wide.size.y) / 1130;
  testing::HeadlessGame game({.screen = wide.size});
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
  framework::IFactoryContainer* container = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* gameplay = container->Resolve<model::IGameplayController>();
  auto* screens = container->Resolve<ui::IScreenManager>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
  UntilStill(game);
  ui::ExitPopup::SetQuit([] { ADD_FAILURE() << "only asked, never answered"; });

  ui::BaseView* panel = screens->GetView(model::ViewType::LeftView);
  ASSERT_NE(panel, nullptr);
  platform::Node* frame = panel->OwnerNode().Find("Frame");
  ASSERT_NE(frame, nullptr);
  // The frame's plate slides; its tab column stays.
  auto* plate = frame->GetComponentInChildren<ui::SidePanelMember>();
  ASSERT_NE(plate, nullptr);
  auto rightEdge = [&] { return platform::RectTransform::Of(plate->OwnerNode()).WorldBounds().Max().x; };
  ASSERT_NEAR(rightEdge(), wide.open, 1);
  auto* camera = container->Resolve<engine::IGameCamera>()->Camera();
  ASSERT_NE(camera, nullptr);
  auto expectTheView = [&](float left) {
    const platform::Rect view = camera->PixelRect();
    EXPECT_NEAR(view.x, left, 1);
    EXPECT_NEAR(view.width, static_cast<float>(wide.size.x) - left, 1);
    EXPECT_NEAR(view.height, static_cast<float>(wide.size.y) - top, 1);
  };
  expectTheView(wide.open);
  // A point on the heroes list while the panel is open, on the scene once it has gone.
  const glm::vec2 underThePanel{(wide.folded + wide.open) / 2, static_cast<float>(wide.size.y) / 2};
  auto reachesTheScene = [&] {
    for (auto* hit = game.Host().Canvases().Raycast(underThePanel); hit != nullptr; hit = hit->Parent())
      if (hit->GetComponent<ui::InvisibleButton>() != nullptr) return true;
    return false;
  };
  EXPECT_FALSE(reachesTheScene());
  auto back = [&] {
    game.Host().KeyPress(platform::keys::kEscape);
    UntilStill(game);
  };

  back();
  EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Hidden);
  EXPECT_FALSE(screens->ViewActive(model::ViewType::HeroesView)) << "the screen went with the panel";
  EXPECT_TRUE(panel->IsActive()) << "its tab column stays";
  EXPECT_NEAR(platform::RectTransform::Of(*frame).WorldBounds().Min().x, 0, 1);
  EXPECT_NEAR(rightEdge(), wide.folded, 1);
  EXPECT_NEAR(engine::BaseGameCamera::LeftOffset, wide.folded, 1);
  expectTheView(wide.folded);
  EXPECT_TRUE(reachesTheScene());
  EXPECT_FALSE(ui::ExitPopup::IsVisible());

  back();
  EXPECT_TRUE(ui::ExitPopup::IsVisible());
  back();
  EXPECT_FALSE(ui::ExitPopup::IsVisible());
  EXPECT_TRUE(reachesTheScene());

  platform::Node* tab = nullptr;
  for (auto* rect : frame->GetComponentsInChildren<platform::RectTransform>())
    if (rect->OwnerNode().Name() == "_heroesTab") tab = &rect->OwnerNode();
  ASSERT_NE(tab, nullptr);
  game.Host().Tap(platform::RectTransform::Of(*tab).WorldBounds().Center());
  UntilStill(game);
  EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Visible);
  EXPECT_TRUE(screens->ViewActive(model::ViewType::HeroesView));
  EXPECT_NEAR(rightEdge(), wide.open, 1);
  EXPECT_NEAR(engine::BaseGameCamera::LeftOffset, wide.open, 1);
  EXPECT_FALSE(reachesTheScene());

  // The arrow at the panel's edge folds it and brings it back too.
  auto* view = dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView));
  ASSERT_NE(view, nullptr);
  platform::Node* arrow = nullptr;
  for (auto* rect : view->OwnerNode().GetComponentsInChildren<platform::RectTransform>())
    if (rect->OwnerNode().Name() == "_hideLeftPanelButton") arrow = &rect->OwnerNode();
  ASSERT_NE(arrow, nullptr);
  auto pressArrow = [&] {
    game.Host().Tap(platform::RectTransform::Of(*arrow).WorldBounds().Center());
    UntilStill(game);
  };
  pressArrow();
  EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Hidden);
  EXPECT_FALSE(screens->ViewActive(model::ViewType::HeroesView));
  pressArrow();
  EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Visible);
  EXPECT_TRUE(screens->ViewActive(model::ViewType::HeroesView));
  EXPECT_NEAR(rightEdge(), wide.open, 1);

  // With the screens all hidden, as behind a stopped game's message, neither the panel nor the top bar
  // is drawn: the scene takes the whole screen rather than leave their places black, and gives them
  // back once the screens show again.
  ui::ScreenManager::Toggle(false);
  game.Host().RunFrames(5, 1.0 / 30);
  EXPECT_EQ(engine::BaseGameCamera::LeftOffset, 0);
  EXPECT_EQ(engine::BaseGameCamera::TopOffset, 0);
  EXPECT_NEAR(camera->PixelRect().width, static_cast<float>(wide.size.x), 1);
  ui::ScreenManager::Toggle(true);
  game.Host().RunFrames(5, 1.0 / 30);
  expectTheView(wide.open);
  ui::ExitPopup::SetQuit(nullptr);
}

// A right panel (the bank, the mail, the settings) opens with the heroes list folded to its tab column,
// so that the fight keeps a playable strip between the two rather than a slot of a third of the screen:
// the game camera leaves the right panel's width free as it leaves the tab column's, the monster stands
// in the middle of the strip, a tap on it reaches the scene and hurts it, and once the panel closes the
// heroes list comes back and the camera takes the room back.
TEST_P(ClickerOnScreenLandscape, ARightPanelLeavesTheFightBetweenThePanels) {
  const WideScreen wide = GetParam();
  const float width = static_cast<float>(wide.size.x);
  testing::HeadlessGame game({.screen = wide.size});
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
  framework::IFactoryContainer* container = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* gameplay = container->Resolve<model::IGameplayController>();
  auto* screens = container->Resolve<ui::IScreenManager>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
  auto* scene = dynamic_cast<ui::scene::SceneController*>(container->Resolve<ui::scene::ISceneController>());
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return scene->FrontMonster() != nullptr; }, 10));
  UntilStill(game);
  auto* camera = container->Resolve<engine::IGameCamera>()->Camera();
  ASSERT_NE(camera, nullptr);
  auto* loop = container->Resolve<model::IObstacleLoop>();

  ui::BaseView* hud = screens->GetView(model::ViewType::GameHUDView);
  ASSERT_NE(hud, nullptr);
  platform::Node* bank = nullptr;
  for (auto* rect : hud->OwnerNode().GetComponentsInChildren<platform::RectTransform>())
    if (rect->OwnerNode().Name() == "_bankButton") bank = &rect->OwnerNode();
  ASSERT_NE(bank, nullptr);
  game.Host().Tap(platform::RectTransform::Of(*bank).WorldBounds().Center());
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::RightView); }, 10));
  UntilStill(game);
  EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Hidden) << "the heroes list gives way";
  EXPECT_EQ(screens->CurrentView(), model::ViewType::BankView);
  EXPECT_NEAR(engine::BaseGameCamera::LeftOffset, wide.folded, 1);

  ui::BaseView* right = screens->GetView(model::ViewType::RightView);
  ASSERT_NE(right, nullptr);
  platform::Node* frame = right->OwnerNode().Find("Frame");
  ASSERT_NE(frame, nullptr);
  const float strip = platform::RectTransform::Of(*frame).WorldBounds().Min().x;
  EXPECT_NEAR(strip, width - wide.open, 1) << "the right panel is as wide as the open side panel";
  EXPECT_NEAR(engine::BaseGameCamera::RightOffset, width - strip, 1);
  const platform::Rect view = camera->PixelRect();
  EXPECT_NEAR(view.x, wide.folded, 1);
  EXPECT_NEAR(view.x + view.width, strip, 1) << "the game camera's view stops where the right panel begins";
  EXPECT_GE(view.width, width / 2) << "the scene keeps half the screen beside the right panel";
  const glm::vec3 body = camera->WorldToScreenPoint(scene->FrontMonster()->OwnerNode().Position());
  EXPECT_GT(body.z, 0);
  EXPECT_NEAR(body.x, (wide.folded + strip) / 2, 2) << "the monster stands in the middle of the strip";

  // The tap lands on the scene's own button there, not on either panel, and reaches the monster.
  const glm::vec2 onTheMonster{body.x, body.y};
  bool reachesTheScene = false;
  for (auto* hit = game.Host().Canvases().Raycast(onTheMonster); hit != nullptr; hit = hit->Parent())
    if (hit->GetComponent<ui::InvisibleButton>() != nullptr) reachesTheScene = true;
  EXPECT_TRUE(reachesTheScene);
  ASSERT_NE(loop->CurrentObstacle(), nullptr);
  const generic::Quad before = loop->CurrentObstacle()->Health();
  game.Host().Tap(onTheMonster);
  game.Host().RunFrames(2, 1.0 / 30);
  ASSERT_NE(loop->CurrentObstacle(), nullptr);
  EXPECT_LT(loop->CurrentObstacle()->Health(), before)
      << "the tap hurt the monster: " << before.ToString() << " before it";

  // Closed, the right panel gives the scene back its side of the screen.
  game.Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(game.RunUntil([&] { return !screens->ViewActive(model::ViewType::RightView); }, 10));
  game.Host().RunFrames(5, 1.0 / 30);
  EXPECT_EQ(engine::BaseGameCamera::RightOffset, 0);
  EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Visible) << "the heroes list comes back";
  UntilStill(game);
  EXPECT_TRUE(screens->ViewActive(model::ViewType::HeroesView));
  EXPECT_NEAR(engine::BaseGameCamera::LeftOffset, wide.open, 1);
  EXPECT_NEAR(camera->PixelRect().x + camera->PixelRect().width, width, 1);
  const glm::vec3 back = camera->WorldToScreenPoint(scene->FrontMonster()->OwnerNode().Position());
  EXPECT_NEAR(back.x, (wide.open + width) / 2, 2)
      << "the monster stands in the middle of the whole area again";
}

// The wide top bar is whole: between the open side panel's edge and the gold's row it holds the hero
// souls, hearts and gild points, each a figure named under it, where its left third stood empty; while
// a right panel is open they give way to the level's row, which rises into the bar there, and come back
// with the side panel. Folded to its tab column, the side panel leaves its part of the bar to them. Every tab
// of the two columns is named under its picture, at a size the wide screen reads, where they were pictures
// alone.
TEST_P(ClickerOnScreenLandscape, TheTopBarHoldsTheHeroCurrenciesAndEveryTabIsNamed) {
  const WideScreen wide = GetParam();
  const glm::vec2 screen(wide.size);
  const float unit = screen.y / 1130;
  testing::HeadlessGame game({.screen = wide.size});
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
  framework::IFactoryContainer* container = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* screens = container->Resolve<ui::IScreenManager>();
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
  UntilStill(game);
  auto named = [](ui::BaseView* view, std::string_view name) -> platform::Node* {
    if (view == nullptr) return nullptr;
    for (auto* rect : view->OwnerNode().GetComponentsInChildren<platform::RectTransform>(
             platform::Search::IncludeInactive))
      if (rect->OwnerNode().Name() == name) return &rect->OwnerNode();
    return nullptr;
  };
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  auto* loot = container->Resolve<model::ILootHelper>();
  ui::BaseView* info = screens->GetView(model::ViewType::InfoPanelView);
  ASSERT_NE(info, nullptr);
  platform::Node* gold = named(info, "_goldText");
  ASSERT_NE(gold, nullptr);
  const float goldRow = bounds(*gold->Parent()->Parent()).x;

  struct Counter {
    const char* figure;
    config::LootType counts;
    const char* caption;
  };
  const Counter counters[] = {{"_heroSoulsText", config::LootType::Soul, "LOOT_30"},
                              {"_heroHeartsText", config::LootType::Heart, "LOOT_33"},
                              {"_gildPointsText", config::LootType::GildPoint, "LOOT_32"}};
  // Each counter stands in the top bar between `left` and `right`, shows its count and says what it is.
  auto expectTheCounters = [&](float left, float right, const char* where) {
    SCOPED_TRACE(where);
    float before = left;
    for (const Counter& counter : counters) {
      platform::Node* figure = named(info, counter.figure);
      ASSERT_NE(figure, nullptr) << counter.figure;
      EXPECT_TRUE(figure->ActiveInHierarchy()) << counter.figure;
      EXPECT_EQ(figure->GetComponent<platform::Label>()->Text(),
                gui::count_extensions::LootCountString(model::loot_helper::Count(*loot, counter.counts),
                                                       counter.counts))
          << counter.figure;
      const platform::Rect field = bounds(*figure->Parent());
      EXPECT_GE(field.x, before) << counter.figure << " stands right of the one before, clear of the panel";
      EXPECT_LE(field.Max().x, right) << counter.figure << " stands left of the gold's row";
      EXPECT_GT(field.y, screen.y - 90 * unit) << counter.figure << " stands in the top bar";
      before = field.Max().x;
      std::vector<std::string> texts;
      for (auto* label : figure->Parent()->GetComponentsInChildren<platform::Label>())
        if (label != figure->GetComponent<platform::Label>()) texts.emplace_back(label->Text());
      EXPECT_EQ(texts, std::vector<std::string>{localization::Localization::Shared().Get(counter.caption)})
          << counter.figure << " is named";
      for (auto* label : figure->Parent()->GetComponentsInChildren<platform::Label>())
        EXPECT_GE(testing::SetTextSize(*label), testing::LeastReadableTextSize(screen, false))
            << counter.figure << ": \"" << label->Text() << "\" reads at the wide floor";
    }
  };
  ASSERT_NO_FATAL_FAILURE(expectTheCounters(wide.open, goldRow, "beside the open side panel"));

  // Every tab of a column: its caption under its picture, inside the tab, read at the wide floor.
  auto expectTheTabsNamed = [&](model::ViewType frame,
                                std::vector<std::pair<const char*, const char*>> tabs) {
    ui::BaseView* view = screens->GetView(frame);
    ASSERT_NE(view, nullptr);
    for (const auto& [tab, key] : tabs) {
      platform::Node* node = named(view, tab);
      ASSERT_NE(node, nullptr) << tab;
      std::vector<platform::Label*> shown;
      for (auto* label : node->GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy()) shown.push_back(label);
      ASSERT_EQ(shown.size(), 1U) << tab << " has one caption";
      EXPECT_EQ(shown[0]->Text(), localization::Localization::Shared().Get(key)) << tab;
      const platform::Rect caption = bounds(shown[0]->OwnerNode());
      const platform::Rect whole = bounds(*node);
      EXPECT_GE(caption.x, whole.x - 0.5F) << tab;
      EXPECT_LE(caption.Max().x, whole.Max().x + 0.5F) << tab;
      EXPECT_LT(caption.y, whole.y + whole.height / 3) << tab << " is named under its picture";
      EXPECT_GE(testing::SetTextSize(*shown[0]), testing::LeastReadableTextSize(screen, false)) << tab;
      EXPECT_GE(CaptionMargin(*shown[0], whole), 3.0F) << tab << "'s caption stands inside its border";
    }
  };
  ASSERT_NO_FATAL_FAILURE(
      expectTheTabsNamed(model::ViewType::LeftView, {{"_heroesTab", "HEROES_PAGE_BASE"},
                                                     {"_achievementsTab", "ACHIEVEMENTS_TITLE"},
                                                     {"_artifactsTab", "ARTIFACTS_TITLE"},
                                                     {"_pvpTab", "PVP_UI_TITLE"},
                                                     {"_clansButton", "CLANS_MENU_TITLE"}}));

  ui::BaseView* hud = screens->GetView(model::ViewType::GameHUDView);
  // Folded to its tab column, the side panel leaves the bar's room to the counters, which widen to the
  // column's edge; nothing of the bar stands empty over a fifth of its width.
  platform::Node* arrow = named(hud, "_hideLeftPanelButton");
  ASSERT_NE(arrow, nullptr);
  game.Host().Tap(bounds(*arrow).Center());
  ASSERT_TRUE(
      game.RunUntil([&] { return screens->GetLeftPanelState() == model::LeftPanelState::Hidden; }, 10));
  UntilStill(game);
  EXPECT_NEAR(engine::BaseGameCamera::LeftOffset, wide.folded, 1);
  ASSERT_NO_FATAL_FAILURE(expectTheCounters(wide.folded, goldRow, "beside the folded side panel"));
  float reached = wide.folded;
  for (const Counter& counter : counters) {
    const platform::Rect field = bounds(*named(info, counter.figure)->Parent());
    EXPECT_LT(field.x - reached, screen.x / 5) << "empty before " << counter.figure;
    reached = field.Max().x;
  }
  EXPECT_LT(goldRow - reached, screen.x / 5) << "empty before the gold's row";
  SaveTheScreen(game, "top_bar_folded_side_panel");
  game.Host().Tap(bounds(*arrow).Center());
  ASSERT_TRUE(
      game.RunUntil([&] { return screens->GetLeftPanelState() == model::LeftPanelState::Visible; }, 10));
  UntilStill(game);
  ASSERT_NO_FATAL_FAILURE(expectTheCounters(wide.open, goldRow, "beside the side panel opened again"));
  SaveTheScreen(game, "top_bar_open_side_panel");

  platform::Node* bank = named(hud, "_bankButton");
  ASSERT_NE(bank, nullptr);
  game.Host().Tap(bounds(*bank).Center());
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::RightView); }, 10));
  UntilStill(game);
  ui::BaseView* right = screens->GetView(model::ViewType::RightView);
  ASSERT_NE(right, nullptr);
  platform::Node* frame = right->OwnerNode().Find("Frame");
  ASSERT_NE(frame, nullptr);
  platform::Node* level = named(hud, "_levelNumberRoot");
  ASSERT_NE(level, nullptr);
  EXPECT_GT(bounds(*level).y, screen.y - 90 * unit) << "the level's row rises into the top bar";
  for (const Counter& counter : counters)
    EXPECT_FALSE(named(info, counter.figure)->ActiveInHierarchy()) << counter.figure << " gives way to it";
  ASSERT_NO_FATAL_FAILURE(
      expectTheTabsNamed(model::ViewType::RightView, {{"_bankTab", "BANK_TAB_CURRENCY"},
                                                      {"_bankHeroesTab", "BANK_TAB_HEROES"},
                                                      {"_mailTab", "MAIL_TITLE"},
                                                      {"_statisticsTab", "STAT_TITLE"},
                                                      {"_settingsTab", "SETTINGS_TITLE"}}));

  game.Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
  UntilStill(game);
  ASSERT_NO_FATAL_FAILURE(expectTheCounters(wide.open, goldRow, "back beside the side panel"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ClickerOnScreenLandscape,
                         ::testing::Values(WideScreen{{1280, 720}, 752.0F * 720 / 1130, 112.0F * 720 / 1130},
                                           WideScreen{{2000, 1130}, 752, 112}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

// The abilities bar opened from the HUD and closed again leaves the screen as it found it: in the wide
// layout the side panel shows its heroes list and tabs again, without the player folding it and back.
TEST_P(ClickerOnScreenLayout, ClosingTheAbilitiesPanelLeavesTheSideScreensAsTheyWere) {
  const bool landscape = GetParam();
  const glm::vec2 screen = landscape ? glm::vec2{1280, 720} : glm::vec2{720, 1280};
  testing::HeadlessGame game({.screen = glm::ivec2(screen)});
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, kStartSeconds));
  framework::IFactoryContainer* container = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* gameplay = container->Resolve<model::IGameplayController>();
  auto* screens = container->Resolve<ui::IScreenManager>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
  if (landscape)
    ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
  UntilStill(game);
  const bool heroesBefore = screens->ViewActive(model::ViewType::HeroesView);
  const bool frameBefore = screens->ViewActive(model::ViewType::LeftView);
  EXPECT_EQ(heroesBefore, landscape);

  auto tapNamed = [&](ui::BaseView& view, const char* name) {
    platform::Node* node = nullptr;
    for (auto* rect : view.OwnerNode().GetComponentsInChildren<platform::RectTransform>())
      if (rect->OwnerNode().Name() == name) node = &rect->OwnerNode();
    ASSERT_NE(node, nullptr) << name;
    game.Host().Tap(platform::RectTransform::Of(*node).WorldBounds().Center());
    UntilStill(game);
  };
  ui::BaseView* hud = screens->GetView(model::ViewType::GameHUDView);
  ASSERT_NE(hud, nullptr);
  tapNamed(*hud, "_abilitiesButton");
  ASSERT_TRUE(screens->ViewActive(model::ViewType::AbilitiesView));
  ui::BaseView* abilities = screens->GetView(model::ViewType::AbilitiesView);
  ASSERT_NE(abilities, nullptr);
  if (landscape) {
    // Across the wide screen the box names each ability under its button, inside the box, at a size a
    // name reads at, where ten unnamed pictures stood in a box of 270 pixels; the tall layout's bar
    // keeps its ten pictures along the screen's foot.
    platform::Node* panel = nullptr;
    for (auto* rect : abilities->OwnerNode().GetComponentsInChildren<platform::RectTransform>())
      if (rect->OwnerNode().Name() == "_buttonsPanel") panel = &rect->OwnerNode();
    ASSERT_NE(panel, nullptr);
    const platform::Rect box = platform::RectTransform::Of(*panel).WorldBounds();
    int named = 0;
    for (auto* button : abilities->OwnerNode().GetComponentsInChildren<ui::AbilityButton>()) {
      const platform::Rect face = platform::RectTransform::Of(button->OwnerNode()).WorldBounds();
      for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (label->OwnerNode().Name() != "name") continue;
        const platform::Rect at = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
        EXPECT_FALSE(label->Text().empty()) << button->OwnerNode().Path() << " is named";
        EXPECT_GE(testing::SetTextSize(*label), 11.5F) << label->Text();
        EXPECT_LE(at.Top(), face.y + 1) << label->Text() << " under its button";
        EXPECT_TRUE(at.y >= box.y && at.x >= box.x && at.Right() <= box.Right())
            << label->Text() << " inside the box";
        ++named;
      }
    }
    EXPECT_EQ(named, 10) << "every ability is named";
    EXPECT_GT(box.width, 0.3F * screen.x) << "the box is drawn large beside the fight";
  }
  tapNamed(*abilities, "_closeButton");

  EXPECT_FALSE(screens->ViewActive(model::ViewType::AbilitiesView));
  EXPECT_TRUE(screens->ViewActive(model::ViewType::GameHUDView));
  EXPECT_EQ(screens->ViewActive(model::ViewType::HeroesView), heroesBefore) << "the heroes list";
  EXPECT_EQ(screens->ViewActive(model::ViewType::LeftView), frameBefore) << "the side panel's tabs";
  if (landscape) {
    EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Visible);
    EXPECT_EQ(screens->CurrentView(), model::ViewType::HeroesView);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClickerOnScreenLayout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
