/*
 * Plays the web version of the clicker from its real template, with a headless host, simulated
 * pointer presses and no game world. The fixture installs the components, loads the theme and art,
 * instantiates the scene and keeps pointers to the clicker and its canvas. Tests find elements by
 * name, click their centres, run frames so the game can react, and compare the labels and panels
 * with the clicker's data. The saved game is shared state, so it is deleted both before and after
 * each test. A separate test checks the achievement bar's arithmetic on a panel built from a tiny
 * template.
 */
#include "onboarding/clicker/tiny_web_clicker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/preferences/cached_preferences.h"
#include "generic/numbers/big_number.h"
#include "gui/elements/element_ops.h"
#include "gui/elements/pictures.h"
#include "gui/elements/scrolling.h"
#include "gui/sprites/sprite_sources.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/support/shared_art.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas_resources.h"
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
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

namespace el = gui::elements;

// Without the environment variable the path is relative, so the tests then have to be started from
// the source root.
std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// The "web_clicker" scene as its template builds it, played by pointer on a tall screen.
class TinyWebClickerTest : public ::testing::Test {
 protected:
  // Components are registered before any template is instantiated, because the template names them
  // as tags and the library has to find them by then.
  TinyWebClickerTest() {
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(720, 1280, "");
    engine::screen::Set(glm::vec2(720, 1280));
    library.LoadTheme();
    testing::LoadSharedArt(library, Content());
    // The game with its screen and none of its world, which needs the game's own tables.
    library.AddSource("test/web_scene", R"(<Node name="TinyWebClicker"><TinyWebClicker/>
        <TinyClicker portraitCanvas="onboarding/web/canvas" landscapeCanvas="onboarding/web/canvas"/></Node>)");
    // A save left by an earlier run would start the game with its coins and heroes, so it goes
    // before the clicker is created.
    engine::PlayerPrefsWithCache::Shared().DeleteKey(TinyClicker::SaveKey);
    host.GetWorld().CreateScene("TinyWebClicker");
    scene = &library.Instantiate("test/web_scene", &host.GetWorld().ActiveScene().Holder());
    // One frame runs between building the scene and asking for the clicker's instance; the longer
    // run after Init lets the screen appear and its cover fade.
    host.RunFrames(1);
    clicker = TinyClicker::Instance();
    TinyInitData init;
    init.Track = [](const std::string&, const generic::Json&) {};
    // A missing clicker is passed over here and leaves canvas null too, so the tests report it
    // with their own assertions instead of crashing in the constructor.
    if (clicker) clicker->Init(init);
    host.RunFrames(30);
    canvas = dynamic_cast<TinyWebClickerCanvas*>(clicker ? clicker->ClickerCanvas() : nullptr);
  }
  ~TinyWebClickerTest() override { engine::PlayerPrefsWithCache::Shared().DeleteKey(TinyClicker::SaveKey); }

  // A name that is not found fails the test but still returns a node, the document itself, so the
  // caller can go on without a null check.
  platform::Node& Named(const char* name) {
    platform::Node* node = el::Get(*canvas->Document(), name);
    EXPECT_NE(node, nullptr) << name;
    return node ? *node : *canvas->Document();
  }
  // The press and the release fall in different frames, so the widgets see a full click at the
  // centre of the node's bounds.
  void Click(platform::Node& node) {
    glm::vec2 at = platform::RectTransform::Of(node).WorldBounds().Center();
    host.PointerDown(at);
    host.RunFrames(1);
    host.PointerUp(at);
    host.RunFrames(2);
  }
  std::string Text(const char* name) {
    auto* label = Named(name).GetComponent<platform::Label>();
    return label ? std::string(label->Text()) : std::string();
  }
  // Images are written on request, when ORVIK_SAVE_RENDERS is set and a window can be had;
  // otherwise the tests run on without drawing.
  void Capture(const std::string& name) {
    if (!std::getenv("ORVIK_SAVE_RENDERS")) return;
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    host.RunFrames(3);
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0c0a10").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), name);
  }

  // The order of these members matters: the temporary folders are in place before the host and the
  // library are built, and are given back after both are destroyed.
  platform::testing::TempFolder folder;
  platform::ScopedFolders folders{platform::Folders::UnderRoot(folder.Path())};
  platform::HeadlessHost host{glm::ivec2(720, 1280)};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  platform::Node* scene = nullptr;
  TinyClicker* clicker = nullptr;
  TinyWebClickerCanvas* canvas = nullptr;
};

TEST_F(TinyWebClickerTest, TheWebScenarioIsPlayedByTapsAndTheHeroesTabHires) {
  ASSERT_NE(clicker, nullptr);
  ASSERT_NE(canvas, nullptr) << "the scene's screen is the retained-element one";
  EXPECT_EQ(clicker->Scenario(), TinyClickerScenario::WebClicker);
  EXPECT_EQ(clicker->SelectedSet(), 1);
  EXPECT_FALSE(el::GetActive(&Named("Fade"))) << "the cover fades away once shown";
  ASSERT_FALSE(Text("ObstacleHpText").empty());
  EXPECT_FALSE(Text("ObstacleTitle").empty());
  EXPECT_NE(Text("ObstaclesText").find(" / "), std::string::npos) << "the level's counter";
  // Until the first hero of this scenario's set is paid for.
  for (int i = 0; i < 200 && clicker->Data().Coins < Quad(5); ++i) {
    Click(Named("TapButton"));
    host.RunFrames(6);
  }
  EXPECT_GT(clicker->Data().Coins, Quad(0));
  EXPECT_EQ(Text("CoinsText"), generic::BigNumber::ShortenToString(clicker->Data().Coins));
  Capture("tiny_web_clicker_scene");

  Click(Named("LeftPanelButton"));
  EXPECT_TRUE(el::GetActive(&Named("LeftPanelRoot")));
  host.RunFrames(2);
  // Shown heroes stand one under another; hidden ones take no room.
  float y = 0;
  int shown = 0;
  for (const auto& hero : clicker->Data().GetHeroes()) {
    auto found = canvas->HeroItems().find(hero->Config->Id);
    ASSERT_NE(found, canvas->HeroItems().end()) << hero->Config->Id;
    TinyWebClickerHeroItem* item = found->second.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->OwnerNode().ActiveSelf(), hero->State != TinyHeroState::Hidden);
    if (hero->State == TinyHeroState::Hidden) continue;
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(item->OwnerNode()).AnchoredPosition().y, -y);
    y += TinyWebClickerHeroItem::Height;
    ++shown;
  }
  EXPECT_GT(shown, 0);
  Capture("tiny_web_clicker_heroes");

  // The first hero the coins pay for is hired by its row's button.
  const TinyClickerHero* hire = nullptr;
  for (const auto& hero : clicker->Data().GetHeroes())
    if (!hire && hero->State == TinyHeroState::Ownable) hire = hero.get();
  // Gathered just for the failure message: each hero's id, state and price, to show why none could
  // be bought.
  std::string states;
  for (const auto& hero : clicker->Data().GetHeroes())
    states += std::to_string(hero->Config->Id) + ":" + std::string(generic::EnumName(hero->State)) + ":" +
              hero->Price.ToString() + " ";
  ASSERT_NE(hire, nullptr) << "the taps paid for a hero: " << clicker->Data().Coins.ToString() << " "
                           << states;
  const int id = hire->Config->Id;
  Click(canvas->HeroItems().at(id)->Button()->OwnerNode());
  host.RunFrames(3);
  EXPECT_GE(hire->Level, 1);

  // The achievements tab shows the share reached; the heroes tab goes.
  Click(Named("AchieveTab"));
  host.RunFrames(2);
  ASSERT_NE(canvas->AchievePanel(), nullptr);
  EXPECT_TRUE(canvas->AchievePanel()->Visible());
  EXPECT_FALSE(canvas->HeroPanel()->Visible());
  // The tab buttons must agree with the panels, so both togglers are checked as well as both
  // panels.
  EXPECT_TRUE(Named("AchieveTab").GetComponent<el::Toggler>()->IsActive);
  EXPECT_FALSE(Named("HeroTab").GetComponent<el::Toggler>()->IsActive);
  auto* achieve = dynamic_cast<TinyAchievePanel*>(canvas->AchievePanel());
  ASSERT_NE(achieve->Content(), nullptr);
  EXPECT_GT(achieve->Content()->Visible().size(), 0U) << "the rows of achievements in view";
  Capture("tiny_web_clicker_achievements");
  Click(Named("BackButton"));
  EXPECT_FALSE(el::GetActive(&Named("LeftPanelRoot")));
}

TEST_F(TinyWebClickerTest, TheSceneGivesBackTheLayoutAndScenarioItChose) {
  ASSERT_NE(clicker, nullptr);
  // Unloading must undo the static choices the scene made, or the next scene would inherit them.
  // For the orientation, both an empty value and false count as given back.
  host.GetWorld().UnloadScene("TinyWebClicker");
  host.RunFrames(2);
  EXPECT_FALSE(TinyClicker::OverrideClickerScenario.has_value());
  EXPECT_FALSE(TinyClicker::IsPortrait.has_value() && *TinyClicker::IsPortrait);
}

TEST(TinyAchievePanelBar, TheBarAndShareFollowTheTotalAndAnEmptyTotalLeavesThemEmpty) {
  ui::InstallUiComponents();
  platform::HeadlessHost host;
  host.GetWorld().CreateScene("Bar");
  platform::Node& root = host.GetWorld().ActiveScene().Holder().AddChild("Root");
  platform::TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  library.AddSource("bar", R"(<Node><Node name="Value" size="410, 20"/><LocaLabel size="100, 40"/></Node>)");
  TinyAchievePanel missing;
  // An empty template reference is accepted and leaves the panel without a root.
  missing.Init(root, platform::TemplateRef(), true);
  EXPECT_EQ(missing.Root(), nullptr) << "no layout, no panel";

  TinyAchievePanel panel;
  panel.Init(root, platform::TemplateRef(library, "bar"), true);
  ASSERT_NE(panel.Root(), nullptr);
  panel.Refresh({3, 4});
  EXPECT_EQ(panel.PercentText(), "75%");
  // The bar keeps a minimum width of 10 and the share fills the other 400 of the 410 in the
  // template: 3 of 4 gives 10 + 300 = 310.
  EXPECT_FLOAT_EQ(panel.BarWidth(), 10 + 400 * 0.75F);
  panel.Refresh({0, 0});
  // A total of zero has no share to show, so the text is empty rather than a percentage and the
  // bar falls back to its minimum of 10.
  EXPECT_EQ(panel.PercentText(), "");
  EXPECT_FLOAT_EQ(panel.BarWidth(), 10);
}

}  // namespace
}  // namespace orvik::onboarding
