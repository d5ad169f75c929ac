/*
 * Covers animation clips from data to playback: sampling curves onto a node tree, wrapping time,
 * raising events, and playing through an Animation, an Animator state or a template. These tests
 * share one clip, registered by name in the fixture, and the players refer to it by that name. The
 * last test stands apart and reads clips from XML text, checking both the parsed result and the
 * start of each error message.
 */
#include "platform/animation/clip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generic/handlers/handler.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_file.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::platform {
namespace {

// Registers the clip "swing" anew for each test, so a test can count on its contents whatever ran
// before.
class ClipTest : public ::testing::Test {
 protected:
  ClipTest() {
    InstallAnimationComponents(ComponentRegistry::Global());
    host.GetWorld().CreateScene("Main");
    root = &host.GetWorld().ActiveScene().CreateRoot("Hero");
    arm = &root->AddChild("Arm");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "swing";
    // The root moves 4 units in 2 seconds, so x is twice the clip time; most position checks below
    // rest on this.
    clip->Add("", "localPosition.x", Curve::Linear(0, 0, 2, 4));
    clip->Add("Arm", "localEulerAngles.z", Curve::Linear(0, 0, 1, 90));
    // Arm is switched off at 1.5 seconds, before the clip ends at 2.
    clip->Add("Arm", "active", Curve({{0, 1, 0, 0}, {1.5F, 0, 0, 0}}));
    // This path and the property after it match nothing on the tree. They are here to show that
    // sampling passes over them and still writes the rest.
    clip->Add("Missing/Node", "localScale.x", Curve::Constant(3));
    clip->Add("", "noSuchProperty", Curve::Constant(3));
    // The second event lies exactly on the end of the clip, the place where it is easiest to lose.
    clip->events = {{0.5F, "Hit", "left"}, {2, "End", ""}};
    AnimationClip::Register(clip);
  }
  HeadlessHost host;
  Node* root = nullptr;
  Node* arm = nullptr;
};

TEST_F(ClipTest, SamplingWritesTheBoundPropertiesOfTheRootAndItsChildren) {
  auto clip = AnimationClip::Find("swing");
  ASSERT_NE(clip, nullptr);
  // The length is that of the longest curve, 2, although the curve for Arm's angle ends at 1.
  EXPECT_EQ(clip->Length(), 2);
  // At 0.5 seconds x is 4 * 0.5 / 2 = 1 and the angle is 90 * 0.5 = 45.
  clip->Sample(*root, 0.5F);
  EXPECT_FLOAT_EQ(root->LocalPosition().x, 1);
  EXPECT_NEAR(arm->LocalEulerAngles().z, 45, 1e-3);
  EXPECT_TRUE(arm->ActiveSelf());
  clip->Sample(*root, 1.75F);
  EXPECT_FALSE(arm->ActiveSelf());  // inactive children are still animated
  // Sampling depends on the given time alone, so going backwards has to switch Arm on again.
  clip->Sample(*root, 0.25F);
  EXPECT_TRUE(arm->ActiveSelf());
  // The constant 3 was bound to a missing node and must not land on the root instead.
  EXPECT_EQ(root->LocalScale().x, 1);
}

TEST_F(ClipTest, CanvasAndWorldPropertiesAreFoundOnTheNodesComponents) {
  auto& group = arm->AddComponent<CanvasGroup>();
  auto& sprite = root->AddComponent<SpriteRenderer>();
  // Never registered: a clip can be sampled directly without a name.
  AnimationClip fade;
  fade.Add("Arm", "alpha", Curve::Linear(0, 1, 1, 0));
  fade.Add("Arm", "anchoredPosition.y", Curve::Linear(0, 0, 1, 40));
  fade.Add("", "color.a", Curve::Linear(0, 1, 1, 0.5F));
  fade.Add("", "alpha", Curve::Constant(0));  // no group there: passed over
  // Halfway through, the values are 0.5 for the group, 40 * 0.5 = 20 for the position and 0.75 for
  // the colour, which runs from 1 to 0.5.
  fade.Sample(*root, 0.5F);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5F);
  EXPECT_FLOAT_EQ(RectTransform::Of(*arm).AnchoredPosition().y, 20);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.75F);
}

TEST_F(ClipTest, WrapModesMapPlayingTimeIntoTheClip) {
  // A copy, so changing the wrap mode leaves the registered clip as it was.
  AnimationClip clip = *AnimationClip::Find("swing");
  struct Case {
    ClipWrap wrap;
    float time, expected;
  };
  // The clip is 2 long. Once and ClampForever hold at 2; Loop takes 3 to 3 - 2 = 1; PingPong runs
  // back, so 3 gives 4 - 3 = 1 and 2.5 gives 1.5. A negative time is held at 0 even when looping,
  // not wrapped round to 1.
  for (Case c : {Case{ClipWrap::Once, 3, 2}, Case{ClipWrap::Loop, 3, 1}, Case{ClipWrap::PingPong, 3, 1},
                 Case{ClipWrap::PingPong, 2.5F, 1.5F}, Case{ClipWrap::ClampForever, 9, 2},
                 Case{ClipWrap::Loop, -1, 0}}) {
    clip.wrap = c.wrap;
    EXPECT_FLOAT_EQ(clip.WrapTime(c.time), c.expected) << static_cast<int>(c.wrap) << " at " << c.time;
  }
}

TEST_F(ClipTest, ThePlayerStepsRaisesEventsOnceAPassAndEnds) {
  auto& player = root->AddComponent<Animation>();
  player.clips = {"swing"};
  std::string log;
  // The closure writes to a local string, so the log has to outlive the steps that raise events.
  player.EventRaised.Subscribe(generic::Handler<std::string, std::string>::Closure(
      &player, [&](std::string function, std::string argument) { log += function + "(" + argument + ");"; }));
  // An unknown clip name is reported by the return value.
  EXPECT_FALSE(player.Play("other"));
  ASSERT_TRUE(player.Play("swing"));
  player.Step(0.25F);
  EXPECT_EQ(log, "");
  // The time goes from 0.25 to 0.75 and crosses the event at 0.5.
  player.Step(0.5F);
  EXPECT_EQ(log, "Hit(left);");
  // The step overshoots to 2.75. The event at 2 is still raised, the one at 0.5 is not repeated,
  // and the pose is taken at the clip's end.
  player.Step(2);
  EXPECT_EQ(log, "Hit(left);End();");
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(root->LocalPosition().x, 4);  // a clip played once stays at its end
}

TEST_F(ClipTest, AnAnimatorStateSamplesItsClipAsItPlays) {
  auto controller = std::make_shared<AnimatorController>();
  AnimatorController::State state;
  state.name = "Attack";
  // Time is scaled by clip length over state length: one second in the state is 1 * 2 / 4 = 0.5 in
  // the clip, which puts x at 1.
  state.length = 4;  // the state runs the clip at half speed
  state.clip = "swing";
  controller->states.push_back(state);
  auto& animator = root->AddComponent<Animator>(controller);
  animator.Step(1);
  EXPECT_FLOAT_EQ(root->LocalPosition().x, 1);
}

TEST_F(ClipTest, TemplatesPlayTheDefaultClipWhenEnabled) {
  // The folder need not exist, because the template's text is supplied directly.
  TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  library.AddSource("hero", R"(<Node><Animation clip="swing" speed="2"/><Node id="Arm"/></Node>)");
  Node& made = library.Instantiate("hero", &host.GetWorld().ActiveScene().Holder());
  auto* player = made.GetComponent<Animation>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->IsPlaying("swing"));
  // Nothing calls Play here. At double speed 0.25 seconds reach 0.5 in the clip, where x is 1; at
  // normal speed x would be about 0.5, so the bound also tells the speeds apart.
  host.Advance(0.25);
  EXPECT_GT(made.LocalPosition().x, 0.5F);
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST(ClipFileTest, ReadsCurvesAndEventsAndNamesTheLineOfAFault) {
  auto clip = ParseAnimationClip(R"(<Clip wrap="Loop">
  <Curve path="" property="localScale.x" keys="0:0; 0.2:1.2; 0.3:1"/>
  <Curve path="Shine" property="active" keys="0:1:0:0;0.25:0:0:0"/>
  <Event time="0.3" function="OnLanded" argument="gold"/>
  <Event time="0.1" function="OnRise"/>
</Clip>)",
                                 "animations/coin_pop.xml");
  ASSERT_TRUE(clip) << clip.ErrorText();
  const AnimationClip& c = **clip;
  // The name comes from the file name, without folder and extension.
  EXPECT_EQ(c.name, "coin_pop");
  EXPECT_EQ(c.wrap, ClipWrap::Loop);
  ASSERT_EQ(c.bindings.size(), 2U);
  // From 0 at time 0 to 1.2 at time 0.2, the halfway point is 0.6.
  EXPECT_NEAR(c.bindings[0].curve.Evaluate(0.1F), 0.6F, 1e-5);  // straight between keys
  EXPECT_EQ(c.bindings[1].path, "Shine");
  ASSERT_EQ(c.events.size(), 2U);
  // The events stand in the text in the opposite order, 0.3 before 0.1.
  EXPECT_EQ(c.events[0].function, "OnRise");  // in time order
  EXPECT_EQ(c.events[1].argument, "gold");

  struct Case {
    const char* text;
    const char* error;
  };
  // Keys may have two or four numbers, as above, so three are refused. The line breaks in the
  // texts place the fault on a known line, and the last case checks just the file and line,
  // leaving the wording of broken XML open.
  for (Case bad : {
           Case{"<Clip>\n<Curve property=\"localScale.x\" keys=\"0:zero\"/></Clip>",
                "x.xml:2: expected a number"},
           Case{"<Clip>\n\n<Curve property=\"size\" keys=\"0:1\"/></Clip>",
                "x.xml:3: unknown property \"size\""},
           Case{"<Clip><Curve property=\"active\" keys=\"\"/></Clip>",
                "x.xml:1: a curve needs at least one key"},
           Case{"<Clip><Curve property=\"active\" keys=\"1:2:3\"/></Clip>", "x.xml:1: a key is"},
           Case{"<Clip><Event time=\"1\"/></Clip>", "x.xml:1: an event names its function"},
           Case{"<Clip wrap=\"Bounce\"/>", "x.xml:1: unknown wrap"},
           Case{"<Clip><Sound/></Clip>", "x.xml:1: unknown element <Sound>"},
           Case{"<Animation/>", "x.xml:1: a clip file holds one <Clip>"},
           Case{"<Clip>\n<Curve", "x.xml:2: "},
       }) {
    auto failed = ParseAnimationClip(bad.text, "x.xml");
    ASSERT_FALSE(failed) << bad.text;
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and lets the message go on.
    EXPECT_EQ(failed.ErrorText().rfind(bad.error, 0), 0U) << failed.ErrorText();
  }
  // A file that cannot be read gives a failed result that names the path.
  auto missing = LoadAnimationClip("no/such/clip.xml");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorText().find("no/such/clip.xml"), std::string::npos);
}

}  // namespace
}  // namespace orvik::platform
