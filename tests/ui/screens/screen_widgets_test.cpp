/*
 * Builds small widgets from inline templates and checks what they show after calls, frames and
 * clicks. The progress bar, sprite animation and hero avatar need only a headless host and a
 * template library, which their shared fixture provides. The widgets that open a view run in the
 * full UI fixture instead, since they act through its screen manager.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "config/heroes/hero_entries.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/hero_avatar_setter.h"
#include "ui/screens/widgets/list_widgets.h"
#include "ui/screens/widgets/open_view.h"
#include "ui/screens/widgets/sprite_animation.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

using ::testing::ElementsAre;

class ScreenWidgetsTest : public ::testing::Test {
 protected:
  ScreenWidgetsTest() {
    InstallTestComponents();
    library.AddSource("test/bar", R"(<Node><UIProgressBar tileSprite="bar-fill"/></Node>)");
    library.AddSource("test/anim", R"(<Image sprite="a"><SpriteAnimation frames="a; b; c" delay="0.1"
                                       framesInterval="0.1"/></Image>)");
  }
  platform::HeadlessHost host;
  // Built from the host's world, so it must stay declared after the host; members are destroyed in
  // reverse order, which lets the library go first.
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  platform::Scene& scene = host.GetWorld().CreateScene("Widgets");
};

TEST_F(ScreenWidgetsTest, AProgressBarFillsItsTilesInTurn) {
  auto& bar = *library.Instantiate("test/bar", nullptr).GetComponent<UIProgressBar>();
  bar.Initialize(3, false);
  bar.Initialize(4, true);  // the earlier tiles go
  // Four rather than seven, and with no frame run in between: the three earlier tiles must have
  // left the node by the time Initialize returns.
  ASSERT_EQ(bar.OwnerNode().ChildCount(), 4u);
  auto alphas = [&] {
    std::vector<float> out;
    for (const auto& tile : bar.Tiles()) out.push_back(tile.Get()->GetColor().a);
    return out;
  };
  // Each tile shows the part of the progress that falls on it: 2.4 fills two tiles, leaves the
  // third at 0.4 and the fourth clear. The rows share one bar, so the drops from 2.4 to 0 and from
  // 4 to 0.5 also check that filled tiles empty again.
  const std::pair<float, std::vector<float>> table[] = {
      {2.4F, {1, 1, 0.4F, 0}}, {0, {0, 0, 0, 0}}, {4, {1, 1, 1, 1}}, {0.5F, {0.5F, 0, 0, 0}}};
  for (const auto& [progress, expected] : table) {
    bar.SetProgress(progress);
    std::vector<float> got = alphas();
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5) << progress;
  }
}

TEST_F(ScreenWidgetsTest, ASpriteAnimationPlaysOnceAndRestartsOnlyWhenForced) {
  platform::Node& node = library.Instantiate("test/anim", nullptr);
  auto& animation = *node.GetComponent<SpriteAnimation>();
  auto& image = *node.GetComponent<platform::CanvasImage>();
  std::vector<std::string> shown;
  // Nothing starts the animation here; it plays by itself once frames run. The 40 frames cover 0.8
  // s, and only changes of sprite are recorded, so the closing "a" is the return to the first
  // sprite after "c".
  for (int i = 0; i < 40; ++i) {
    host.RunFrames(1, 0.02);
    if (shown.empty() || shown.back() != image.SpriteName()) shown.push_back(image.SpriteName());
  }
  EXPECT_THAT(shown, ElementsAre("a", "b", "c", "a"));
  EXPECT_FALSE(animation.IsPlaying());

  animation.StartPlaying(false);
  // 0.16 s in all: enough for one step of 0.1 s but not for two.
  host.RunFrames(8, 0.02);
  EXPECT_EQ(image.SpriteName(), "b");
  animation.StartPlaying(false);  // already playing: nothing changes
  EXPECT_EQ(image.SpriteName(), "b");
  animation.StartPlaying(true);  // from the first frame again
  EXPECT_EQ(image.SpriteName(), "a");
  EXPECT_TRUE(animation.IsPlaying());
}

struct FakeAnimatedAvatar final : HeroAnimatedAvatar {
  std::string shown;
  bool IsValidAvatarName(const std::string& name) const override { return name == "knight_idle"; }
  void SetAvatar(const std::string& name) override { shown = name; }
};

TEST_F(ScreenWidgetsTest, AHeroAvatarPrefersItsAnimatedPortrait) {
  auto& registry = platform::ComponentRegistry::Global();
  // The registry is shared by the whole process, so a repeated run of this test finds the type
  // already there. It has to be registered before the template that names it is instantiated.
  if (!registry.Find(typeid(FakeAnimatedAvatar))) registry.Register<FakeAnimatedAvatar>("FakeAnimatedAvatar");
  library.AddSource("test/avatar",
                    R"(<Node><HeroAvatarSetter animatedAvatar="_animated" simpleAvatar="_simple"/>
      <Node id="_animated"><FakeAnimatedAvatar/></Node><Image id="_simple"><ImageBind/></Image></Node>)");
  platform::Node& node = library.Instantiate("test/avatar", nullptr);
  auto& setter = *node.GetComponent<HeroAvatarSetter>();
  auto& animated = *node.Find("_animated")->GetComponent<FakeAnimatedAvatar>();
  auto& simple = *node.Find("_simple")->GetComponent<gui::ImageBind>();
  config::HeroConfigEntry hero;
  hero.IconID = "hero_knight";
  hero.AnimatedAvatar = "knight_idle";
  setter.SetData(hero);
  EXPECT_TRUE(animated.Enabled());
  EXPECT_EQ(animated.shown, "knight_idle");
  EXPECT_FALSE(simple.Enabled());
  // The fake rejects this name, so the setter falls back to the icon. The same setter is used
  // again, so it must also undo its first choice by disabling the animated portrait.
  hero.AnimatedAvatar = "unknown";
  setter.SetData(hero);
  EXPECT_FALSE(animated.Enabled());
  EXPECT_TRUE(simple.Enabled());
  EXPECT_EQ(simple.SpriteName(), "hero_knight");
}

TEST(OpenViewWidgets, OpenOnlyWithAManagerAndThePrimaryButton) {
  UiFixture ui(true);
  ui.AddView(ViewType::Quests);
  ui.library->AddSource("test/open",
                        R"(<Graphic anchor="stretch"><OpenViewOnPointerClick viewTypeToOpen="Quests"/>
                                          <Button/><OpenViewOnClick viewTypeToOpen="Quests"/></Graphic>)");
  platform::Node& node = ui.library->Instantiate("test/open", nullptr);
  node.GetComponent<platform::Button>()->Press();  // no screen manager yet: nothing happens
  ui.Start();
  auto& pointer = *node.GetComponent<OpenViewOnPointerClick>();
  platform::PointerEventData secondary;
  secondary.button = 1;
  pointer.OnPointerClick(secondary);
  ui.Frames(1);
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::GameHUDView);
  // Left at its default button, which counts as the primary one.
  platform::PointerEventData primary;
  pointer.OnPointerClick(primary);
  ui.Frames(1);
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::Quests);
  // Back to the game screen first; otherwise Quests would already be current and the last check
  // would pass even if the button did nothing.
  ui.Open(ViewType::GameHUDView);
  node.GetComponent<platform::Button>()->Press();
  ui.Frames(1);
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::Quests);
}

}  // namespace
}  // namespace orvik::ui::testing
