/*
 * Tests two small components in a headless host: one looks up colours by name, the other plays the
 * clips and animators it has been given. Templates are added to a library as markup and
 * instantiated; where animation is involved, frames are run to let the components start and
 * advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/clip.h"
#include "platform/system/log.h"
#include "ui/client/animation_player.h"
#include "ui/client/sprite_color_cache.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

class ClientUtilitiesTest : public ::testing::Test {
 protected:
  ClientUtilitiesTest() {
    // Component types are registered here, ahead of the first template that names them.
    InstallTestComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
  }
  platform::HeadlessHost host;
  // Declared after `host`, because the library and the scene are both made from its world.
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  platform::Scene& scene = host.GetWorld().CreateScene("UI");
};

TEST_F(ClientUtilitiesTest, AColourCacheFindsItsColoursByNameAndFallsBackOtherwise) {
  library.AddSource("test/colors", R"(<Node><SpriteColorCache>
    <colors><Item name="tier_1" color="#a8a8b0"/><Item name="tier_5" color="#f5b040"/></colors>
  </SpriteColorCache></Node>)");
  const auto& cache = *library.Instantiate("test/colors", nullptr).GetComponent<SpriteColorCache>();
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(cache.GetColor("tier_5"), platform::ColorFromBytes(0xf5, 0xb0, 0x40));
  const platform::Color red{1, 0, 0, 1};
  // For an unknown name the caller's own colour comes back; without one the answer is white.
  EXPECT_EQ(cache.GetColor("tier_9", red), red);
  EXPECT_EQ(cache.GetColor("", red), red);
  EXPECT_EQ(cache.GetColor("tier_9"), platform::colors::White);
}

TEST_F(ClientUtilitiesTest, AnAnimationPlayerPlaysWhatItHoldsAndNothingOrAnErrorWithout) {
  auto controller = std::make_shared<platform::AnimatorController>();
  for (const char* state : {"Idle", "Glow"}) controller->states.push_back({.name = state});
  // The controller and the clip are registered before the template is instantiated, as the markup
  // refers to them by name.
  platform::AnimatorController::Register("test_player", controller);
  auto pulse = std::make_shared<platform::AnimationClip>();
  pulse->name = "pulse";
  pulse->Add("", "localScale.x", platform::Curve::Linear(0, 1, 1, 2));
  platform::AnimationClip::Register(pulse);
  // animation1 and animator1 hold the ids of child nodes. Automatic play is off, so the clip can
  // be playing later only because PlayAnimation1() started it.
  library.AddSource("test/player", R"(<Node>
    <AnimationPlayer animation1="clip" animator1="animator"/>
    <Node id="clip"><Animation clips="pulse" clip="pulse" playAutomatically="false"/></Node>
    <Node id="animator"><Animator controller="test_player"/></Node>
  </Node>)");
  platform::Node& root = library.Instantiate("test/player", nullptr);
  host.RunFrames(1);
  auto& player = *root.GetComponent<AnimationPlayer>();
  auto& clip = *root.Find("clip")->GetComponent<platform::Animation>();
  auto& animator = *root.Find("animator")->GetComponent<platform::Animator>();

  player.PlayAnimation1();
  EXPECT_TRUE(clip.IsPlaying("pulse"));
  player.PlayAnimation2();  // none held: nothing happens
  player.PlayAnimator1("Glow");
  // The animator's state is read after a frame has run, not straight after the call.
  host.RunFrames(1);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Glow"));

  std::vector<std::string> errors;
  // Subscribed just around the null call so that other messages stay out of the list, and
  // unsubscribed before `errors`, which the closure refers to, goes out of scope.
  auto id = platform::EngineLog::Subscribe([&](const platform::LogMessage& message) {
    if (message.type == platform::LogType::Error) errors.push_back(message.text);
  });
  AnimationPlayer::PlayAnimator(nullptr, "Glow");
  platform::EngineLog::Unsubscribe(id);
  EXPECT_EQ(errors, std::vector<std::string>{"Null Animator"});
}

}  // namespace
}  // namespace orvik::ui::testing
