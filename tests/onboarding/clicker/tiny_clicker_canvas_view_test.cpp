/*
 * Plays the clicker's canvas screen by pointer in a tall and a wide layout and checks its panels,
 * map markers, guiding hand and camera offset. The fixture builds the screen from templates,
 * starts the clicker and lets half a second of frames pass; the tests then click nodes, run frames
 * and read the canvas's nodes and state. Visibility flags change at once while the nodes slide
 * over several frames, so most checks of a position first run some frames. Screen size, saved
 * progress, orientation and camera offset are global, so the fixture sets or clears them around
 * each test.
 */
#include "onboarding/clicker/tiny_clicker_canvas_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/rendering/game_camera.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_sources.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "onboarding/clicker/tiny_clicker_tutorial.h"
#include "onboarding/support/shared_art.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/storage/folders.h"
#include "platform/support/temp_folder.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

// The content folder under ORVIK_SOURCE_DIR, or under the working directory when the variable is
// not set.
std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// One parameter of the suite: the name goes into the test's name and the saved image's name, the
// size decides the orientation.
struct Layout {
  const char* name;
  glm::ivec2 screen;
};

// The clicker's canvas screen as its layouts build it, without the clicker's world, played by pointer.
class TinyClickerCanvasViewTest : public ::testing::TestWithParam<Layout> {
 protected:
  TinyClickerCanvasViewTest() : host(GetParam().screen), library(host.GetWorld(), Content()) {
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    // Orientation and screen size are global and have to be set before the scene is instantiated,
    // so that the clicker is built for this layout.
    engine::OR::Setup(GetParam().screen.x, GetParam().screen.y, "");
    engine::screen::Set(glm::vec2(GetParam().screen));
    library.LoadTheme();
    testing::LoadSharedArt(library, Content());
    // A scene of a single node that names one canvas template for each orientation.
    library.AddSource("test/canvas_scene", R"(<Node name="TinyClicker">
        <TinyClicker portraitCanvas="onboarding/canvas_portrait" landscapeCanvas="onboarding/canvas_landscape"/></Node>)");
    // Progress or an orientation left by an earlier test would start this one at another level or
    // in the other layout.
    engine::PlayerPrefsWithCache::Shared().DeleteKey(TinyClicker::SaveKey);
    TinyClicker::IsPortrait.reset();
    host.GetWorld().CreateScene("TinyClicker");
    library.Instantiate("test/canvas_scene", &host.GetWorld().ActiveScene().Holder());
    // One frame passes before the instance is asked for, so that the new component has had a
    // chance to start.
    host.RunFrames(1);
    clicker = TinyClicker::Instance();
    TinyInitData init;
    init.Track = [](const std::string&, const generic::Json&) {};
    if (clicker) clicker->Init(init);
    // Thirty frames are half a second, so every test begins with the tall layout's one-second
    // slide about halfway.
    host.RunFrames(30);
    // Stays null when the clicker is missing or its canvas has another type. A constructor cannot
    // use ASSERT, so each test checks the pointer first.
    canvas = dynamic_cast<TinyClickerCanvas*>(clicker ? clicker->ClickerCanvas() : nullptr);
  }
  // Clears the same globals again and also the camera offset, which the wide heroes panel moves.
  ~TinyClickerCanvasViewTest() override {
    engine::PlayerPrefsWithCache::Shared().DeleteKey(TinyClicker::SaveKey);
    TinyClicker::IsPortrait.reset();
    engine::BaseGameCamera::LeftOffset = 0;
  }

  bool Portrait() const { return GetParam().screen.x < GetParam().screen.y; }

  // Presses and releases at the node's centre, with a frame between so that the two are seen as
  // separate events, and two frames after for the click to take effect. A failed ASSERT leaves
  // only this helper; the test itself goes on.
  void Click(const generic::Ref<platform::Node>& node) {
    ASSERT_TRUE(node.Get());
    glm::vec2 at = platform::RectTransform::Of(*node.Get()).WorldBounds().Center();
    host.PointerDown(at);
    host.RunFrames(1);
    host.PointerUp(at);
    host.RunFrames(2);
  }
  // Clicks a node found by name under the parent; a missing name is reported as a failure instead
  // of being skipped.
  void Click(const generic::Ref<platform::Node>& parent, const std::string& name) {
    ASSERT_TRUE(parent.Get());
    platform::Node* node = parent->Find(name);
    ASSERT_NE(node, nullptr) << name;
    Click(generic::Ref<platform::Node>(node));
  }
  // Depth-first search that starts with the node itself and returns the first match in child
  // order, or null.
  static platform::Node* Named(platform::Node& node, const std::string& name) {
    if (node.Name() == name) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (platform::Node* found = Named(node.Child(i), name)) return found;
    return nullptr;
  }
  // Markers and captions are indexed from zero, so index 0 is the first level, whose caption reads
  // "1" once it is passed. The index is not checked against the size.
  std::string Marker(std::size_t i) { return canvas->_worldPoints[i]->SpriteName(); }
  std::string Caption(std::size_t i) { return std::string(canvas->_worldTexts[i]->Text()); }

  // Saves a picture for viewing, and only when ORVIK_SAVE_RENDERS is set and a window can be had;
  // otherwise the test goes on without rendering. It judges nothing about how the picture looks.
  // When it does run, it moves the scene three frames on, so the checks after it should not depend
  // on an exact frame.
  void Capture(const std::string& name) {
    if (!std::getenv("ORVIK_SAVE_RENDERS")) return;
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    host.RunFrames(3);
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name + "_" + GetParam().name);
  }

  // The temporary folder and the folder override come before the host, so they are in place when
  // it is built and are undone only after it is gone.
  platform::testing::TempFolder folder;
  platform::ScopedFolders folders{platform::Folders::UnderRoot(folder.Path())};
  platform::HeadlessHost host;
  platform::TemplateLibrary library;
  TinyClicker* clicker = nullptr;
  TinyClickerCanvas* canvas = nullptr;
};

// The map's button stays inert until the lesson of the heroes allows it; then a tap opens the map over
// the road of the scenario's levels, and its cross closes it again.
TEST_P(TinyClickerCanvasViewTest, TheWorldButtonOpensTheMapOnceTheLessonAllowsIt) {
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->_worldPoints.size(), 4U) << "a marker for each level of the scenario";
  // The click goes through the same pointer path as a real one, so this tests the button's own
  // state and not just a flag.
  Click(canvas->_worldButtonRoot);
  EXPECT_FALSE(canvas->WorldVisible()) << "the button is not usable yet";

  // Does by hand what the lesson would do, so the test need not play through it.
  canvas->ToggleWorldButton(true);
  canvas->ToggleWorldButtonHint(true);
  EXPECT_EQ(canvas->_worldImages[0]->GetColor(), platform::colors::White);
  Click(canvas->_worldButtonRoot);
  ASSERT_TRUE(canvas->WorldVisible());
  EXPECT_FALSE(canvas->_worldHint->ActiveSelf()) << "the hint goes once the map is opened";
  // The click already made the map visible; these frames let the wide one finish its slide before
  // its position is read.
  host.RunFrames(30);
  EXPECT_TRUE(canvas->_worldPanelRoot->ActiveInHierarchy());
  EXPECT_TRUE(canvas->_castle->ActiveInHierarchy());
  if (Portrait()) {
    EXPECT_FALSE(canvas->SceneViewVisible()) << "the tall map covers the scene";
  } else {
    EXPECT_FLOAT_EQ(canvas->WorldPosition(), 1.0F) << "the wide map has slid in within half a second";
    EXPECT_NEAR(platform::RectTransform::Of(*canvas->_worldPanelRoot.Get()).AnchoredPosition().x, 0, 0.01);
  }
  // The first level is the current one, its marker brightened to the last frame and held there.
  EXPECT_EQ(Marker(0), "map_active_marker_9");
  EXPECT_EQ(Marker(1), "map_locked_marker");
  // The current level has no caption; a number appears only on levels already passed.
  EXPECT_EQ(Caption(0), "");
  Capture("tiny_clicker_world_map");

  // The wide map is taller than its view: it opens where the road starts, and its button goes up to the
  // castle at the top. The tall one shows the whole road at once.
  if (!Portrait()) {
    // Vertical position 0 is the bottom of the scroll area and 1 the top, so the map opens at the
    // bottom and "Up" takes it to 1 within 20 frames.
    EXPECT_NEAR(canvas->_worldPanelScroll->VerticalNormalizedPosition(), 0.0F, 0.001);
    Click(canvas->_worldPanelRoot, "Up");
    host.RunFrames(20);
    EXPECT_NEAR(canvas->_worldPanelScroll->VerticalNormalizedPosition(), 1.0F, 0.001);
  }

  Click(canvas->_worldPanelRoot, "Close");
  // The closing slide needs time too: the panel and the castle are expected to be inactive only
  // after it.
  host.RunFrames(30);
  EXPECT_FALSE(canvas->WorldVisible());
  EXPECT_FALSE(canvas->_worldPanelRoot->ActiveInHierarchy());
  EXPECT_FALSE(canvas->_castle->ActiveInHierarchy());
  EXPECT_TRUE(canvas->SceneViewVisible());
}

// The tall layout's buttons and bars slide in from the edges over the first second while the shade
// fades in behind them, and settle where the layout puts them; the wide layout's stand still.
TEST_P(TinyClickerCanvasViewTest, TheTallLayoutsBlocksSlideInAsTheScreenShows) {
  ASSERT_NE(canvas, nullptr);
  auto x = [](const generic::Ref<platform::Node>& node) {
    return platform::RectTransform::Of(*node.Get()).AnchoredPosition().x;
  };
  if (!Portrait()) {
    EXPECT_FALSE(canvas->SlidingIn());
    // Sixty frames are a whole second, the full length of the tall layout's slide, and the button
    // must not have moved in that time.
    float at = x(canvas->_heroesButtonRoot);
    host.RunFrames(60);
    EXPECT_FLOAT_EQ(x(canvas->_heroesButtonRoot), at);
    return;
  }
  ASSERT_TRUE(canvas->SlidingIn()) << "half a second after the screen showed";
  EXPECT_LT(x(canvas->_heroesButtonRoot), 0) << "the heroes button is still on its way in from the left";
  EXPECT_GT(x(canvas->_worldButtonRoot), 0) << "the map button comes from the right";
  // Strictly between 0 and 1, so the fade is caught midway, at the same moment as the slide.
  float shade = canvas->_shade->Alpha();
  EXPECT_GT(shade, 0);
  EXPECT_LT(shade, 1);
  // Capped at 120 frames, twice the slide's length, so that a slide that does not end fails the
  // check below instead of hanging the test.
  for (int i = 0; i < 120 && canvas->SlidingIn(); ++i) host.RunFrames(1);
  EXPECT_FALSE(canvas->SlidingIn()) << "the slide lasts a second";
  for (const auto* node :
       {&canvas->_heroesButtonRoot, &canvas->_abilitiesButtonRoot, &canvas->_worldButtonRoot})
    EXPECT_FLOAT_EQ(x(*node), 0);
  for (const auto* node : {&canvas->_topRoot, &canvas->_bottomRoot, &canvas->_panelRoot}) {
    ASSERT_TRUE(node->Get());
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(*node->Get()).AnchoredPosition().y, 0);
  }
  EXPECT_FLOAT_EQ(canvas->_shade->Alpha(), 1);
  auto button = platform::RectTransform::Of(*canvas->_heroesButtonRoot.Get()).WorldBounds();
  EXPECT_GE(button.x, 0) << "the heroes button ends inside the screen";
  // 720 is the width of the tall screen, the only one that gets this far.
  EXPECT_LE(button.Right(), 720);
  Capture("tiny_clicker_slid_in");
}

// The guiding hand goes from sight while the world map or the opened chat stands over what it points
// at, and comes back, still guiding, once they are closed.
TEST_P(TinyClickerCanvasViewTest, TheHandIsNotDrawnOverTheMapOrTheChat) {
  ASSERT_NE(canvas, nullptr);
  TinyClickerTutorial* tutorial = canvas->Tutorial();
  ASSERT_NE(tutorial, nullptr);
  // Waits up to 600 frames, ten seconds, for the first lesson to show its hand; the ASSERT below
  // reports it if none comes.
  for (int i = 0; i < 600 && !tutorial->PointerShown(); ++i) host.RunFrames(1);
  ASSERT_TRUE(tutorial->PointerShown()) << "the first lesson points at the tap area";
  host.RunFrames(2);
  EXPECT_TRUE(tutorial->PointerDrawn());

  // A lesson may open the map while the hand points at the tap area.
  canvas->ToggleWorldButton(true);
  Click(canvas->_worldButtonRoot);
  host.RunFrames(30);
  ASSERT_TRUE(canvas->_worldPanelRoot->ActiveInHierarchy());
  auto map = platform::RectTransform::Of(*canvas->_worldPanelRoot.Get()).WorldBounds();
  glm::vec2 tap = platform::RectTransform::Of(*canvas->_tapButtonRoot.Get()).WorldBounds().Center();
  // The tall map covers the whole screen, so the hand is always hidden there. The wide one covers
  // only part, and the hand must go only if the tap area's centre lies inside the map.
  bool covered = Portrait() || map.Contains(tap);
  // Shown means that the lesson wants the hand, drawn that it can be seen. Covering the target
  // changes only the second, which is why the hand can come back without the lesson restarting it.
  EXPECT_TRUE(tutorial->PointerShown()) << "the lesson still runs";
  EXPECT_EQ(tutorial->PointerDrawn(), !covered);
  // The node itself is looked up as well, so the check does not rest on the tutorial's own flag
  // alone.
  platform::Node* hand = Named(tutorial->OwnerNode(), "Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->ActiveInHierarchy(), !covered) << "nothing of it is drawn";
  Capture("tiny_clicker_map_over_lesson");

  Click(canvas->_worldPanelRoot, "Close");
  host.RunFrames(30);
  EXPECT_TRUE(tutorial->PointerDrawn());

  canvas->Chat()->Show();
  host.RunFrames(2);
  EXPECT_FALSE(tutorial->PointerDrawn()) << "the opened chat hides it too";
  canvas->Chat()->Hide();
  host.RunFrames(2);
  EXPECT_TRUE(tutorial->PointerDrawn());
}

// Levels passed carry their number, the current one animates from its first frame after a change, and
// those ahead are locked.
TEST_P(TinyClickerCanvasViewTest, TheMapsMarkersFollowTheLevel) {
  ASSERT_NE(canvas, nullptr);
  // Plays on until level index 2, the third level, with at most 400 rounds. Seven frames pass
  // after each round to let the game move on; the ASSERT below catches a run that did not get
  // there.
  for (int i = 0; i < 400 && clicker->Data().CurrentLevel < 2; ++i) {
    clicker->HeroLevelButtonClicked(20);
    clicker->TapButtonClicked();
    host.RunFrames(7);
  }
  ASSERT_EQ(clicker->Data().CurrentLevel, 2);
  // Indices below 2 are passed and numbered, 2 is the current one and 3 is still locked.
  canvas->UpdateWorld(2);
  EXPECT_EQ(Marker(0), "map_marker");
  EXPECT_EQ(Marker(1), "map_marker");
  EXPECT_EQ(Marker(3), "map_locked_marker");
  EXPECT_EQ(Caption(0), "1");
  EXPECT_EQ(Caption(1), "2");
  EXPECT_EQ(Caption(2), "");
  std::string first = Marker(2);
  // Read straight after the update, with no frame in between, so the animation cannot have reached
  // its last picture. After thirty frames it stands there and holds.
  EXPECT_NE(first, "map_active_marker_9") << first;
  host.RunFrames(30);
  EXPECT_EQ(Marker(2), "map_active_marker_9");
  // Passed directly to the canvas while the clicker's data stays at level 2, so the markers follow
  // the argument given here.
  canvas->UpdateWorld(3);
  EXPECT_EQ(Marker(3), "map_active_marker_1") << "a new level starts its marker afresh";
}

// The abilities panel opens and closes by its buttons; the wide one slides in from the edge.
TEST_P(TinyClickerCanvasViewTest, TheAbilitiesPanelOpensAndCloses) {
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(canvas->_abilitiesPanelRoot->ActiveSelf());
  Click(canvas->_abilitiesButtonRoot);
  EXPECT_TRUE(canvas->AbilitiesVisible());
  // Half a second lets the wide panel's slide reach position 1.
  host.RunFrames(30);
  EXPECT_TRUE(canvas->_abilitiesPanelRoot->ActiveInHierarchy());
  if (!Portrait()) EXPECT_FLOAT_EQ(canvas->AbilitiesPanelPosition(), 1.0F);
  Capture("tiny_clicker_abilities");
  Click(canvas->_abilitiesPanelRoot, "Close");
  // The panel's node goes inactive only after the closing slide, so both the flag and the node are
  // checked after these frames.
  host.RunFrames(30);
  EXPECT_FALSE(canvas->AbilitiesVisible());
  EXPECT_FALSE(canvas->_abilitiesPanelRoot->ActiveSelf());
}

// The wide heroes panel slides in from the left edge, and the scene's block and camera give way to it so
// that the monster stays in view; the tall one covers the scene at once.
TEST_P(TinyClickerCanvasViewTest, TheHeroesPanelMakesRoomForTheSceneInTheWideLayout) {
  ASSERT_NE(canvas, nullptr);
  host.RunFrames(10);
  // Makes the button usable first; the click goes to the button as the player would press it.
  canvas->ToggleHeroButton(true);
  Click(canvas->_heroesButtonRoot);
  EXPECT_TRUE(canvas->LeftPanelVisible());
  if (Portrait()) {
    EXPECT_TRUE(canvas->_leftPanelRoot->ActiveSelf());
    EXPECT_FALSE(canvas->SceneViewVisible());
    // The tall panel covers the scene instead of moving it aside, so the checks of slide, offset
    // and camera below are for the wide layout.
    return;
  }
  host.RunFrames(30);
  EXPECT_FLOAT_EQ(canvas->LeftPanelPosition(), 1.0F);
  auto& panel = platform::RectTransform::Of(*canvas->_leftPanelRoot.Get());
  EXPECT_NEAR(panel.AnchoredPosition().x, 0, 0.01);
  // The panel's right edge on the screen, which is where the camera's view has to start.
  float right = panel.WorldBounds().x + panel.WorldBounds().width;
  EXPECT_GT(right, 0);
  EXPECT_FLOAT_EQ(engine::BaseGameCamera::LeftOffset, right) << "the camera's view starts beside the panel";
  // The scene's block is inset by the panel's own width in layout units, whereas the camera is
  // compared with the edge in world bounds.
  EXPECT_NEAR(platform::RectTransform::Of(*canvas->_landscapeRightPanelRoot.Get()).OffsetMin().x,
              panel.Size().x, 0.01);
  EXPECT_TRUE(canvas->SceneViewVisible());
  Capture("tiny_clicker_heroes");

  Click(canvas->_hideLeftPanelRoot);
  EXPECT_FALSE(canvas->LeftPanelVisible()) << "closing counts at once";
  host.RunFrames(30);
  EXPECT_FALSE(canvas->_leftPanelRoot->ActiveSelf()) << "and the panel goes once it has slid away";
  // Both the camera and the scene's block have to return to 0, or the scene would stay squeezed
  // beside a panel that is gone.
  EXPECT_FLOAT_EQ(engine::BaseGameCamera::LeftOffset, 0);
  EXPECT_NEAR(platform::RectTransform::Of(*canvas->_landscapeRightPanelRoot.Get()).OffsetMin().x, 0, 0.01);
}

// Runs every test above once for each size. The last argument names the runs "portrait" and
// "landscape" instead of 0 and 1; such names have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, TinyClickerCanvasViewTest,
                         ::testing::Values(Layout{"portrait", {720, 1280}}, Layout{"landscape", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::onboarding
