// The king's line shine: a wait drawn between the shortest and longest period, the chance to play,
// the sweep over its duration moving the texture's offset from -1 to 1, and the texture's scale
// following the image's size.
#include <gtest/gtest.h>

#include "features/chat/ui/chat_king_animation.h"
#include "generic/random/random.h"
#include "generic/random/weighted.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::features::chat {
namespace {

// Runs the shine component on a headless host in fixed frames and reads the result from the
// image's UV rectangle, material and texture. The fixture builds one 640 by 64 image and wires the
// component by hand, and a test may still change its fields until the first frame runs. Because
// the generator has a known seed, a second one with the same seed predicts the component's draws,
// as long as both draw in the same order. Times are compared with a tolerance of about one frame,
// since a change shows only at a frame's end.
constexpr std::uint64_t kSeed = 40;
constexpr double kFrame = 0.05;

struct ChatKingAnimationTest : ::testing::Test {
  ChatKingAnimationTest() {
    node = &host.GetWorld().CreateScene("UI").CreateRoot("shine");
    platform::RectTransform::Of(*node).SetSizeDelta({640, 64});
    image = &node->AddComponent<platform::RawImage>();
    shine = &node->AddComponent<ChatKingAnimation>();
    // These fields are set directly, after AddComponent and before any frame, because the
    // component needs them once frames start.
    shine->_image = generic::Ref<platform::RawImage>(image);
    shine->_renderer = generic::Ref<platform::Graphic>(image);
    shine->_baseMaterial = "UI/Add";
    shine->Random = &random;
  }
  // Runs frames until the condition holds, at most for a minute of game time.
  template <class F>
  bool RunUntil(F done) {
    for (int i = 0; i < 1200 && !done(); ++i) host.RunFrames(1, kFrame);
    // Asked once more after the loop, so running out of frames gives false. The condition must
    // therefore be free of side effects.
    return done();
  }

  // The host owns the world, so the three raw pointers below are valid for as long as it lives.
  platform::HeadlessHost host;
  generic::Random random{kSeed};
  platform::Node* node = nullptr;
  platform::RawImage* image = nullptr;
  ChatKingAnimation* shine = nullptr;
};

TEST_F(ChatKingAnimationTest, WaitsItsDrawnPeriodThenSweepsTheOffsetFromOneSideToTheOther) {
  // With a chance of 1 no sweep is skipped, so the first wait leads straight to the first sweep.
  shine->_procProbability = 1;
  shine->_duration = 2;
  // Replays the component's draws: first the period, then the chance, then the next period.
  generic::Random same{kSeed};
  const float period = generic::random_extensions::Range(same, 1.0F, 10.0F);

  host.RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(image->UvRect().x, -1) << "before the sweep the band is off to one side";
  EXPECT_EQ(shine->Material()->Blend(), platform::BlendMode::Additive);
  EXPECT_EQ(image->Blend(), platform::BlendMode::Additive) << "the image draws as its material does";
  EXPECT_NE(image->GetTexture(), nullptr);

  ASSERT_TRUE(RunUntil([&] { return shine->SweepPosition() > 0; }));
  const double started = host.Loop().Time().time;
  // The period rarely falls on a frame boundary, so the start may be seen up to one frame of 0.05
  // seconds late.
  EXPECT_NEAR(started, period, kFrame + 1e-4) << "the wait is the period drawn from the generator";
  ASSERT_TRUE(RunUntil([&] { return shine->SweepPosition() >= 0.5F; }));
  const float t = shine->SweepPosition();
  // One frame moves a two-second sweep by 0.05 / 2 = 0.025, so the first position at or past 0.5
  // stays below 0.525.
  EXPECT_LT(t, 0.5F + kFrame / 2 + 1e-4);
  // Position 0 gives offset -1, 0.5 gives 0 and 1 gives 1.
  EXPECT_NEAR(image->UvRect().x, 2 * t - 1, 1e-5);
  EXPECT_NEAR(host.Loop().Time().time - started, 1, kFrame + 1e-4) << "half of a two-second sweep";

  ASSERT_TRUE(RunUntil([&] { return shine->SweepPosition() == 0; }));
  EXPECT_NEAR(host.Loop().Time().time - started, 2, kFrame + 1e-4) << "the cycle restarts after the sweep";
  EXPECT_FLOAT_EQ(image->UvRect().x, -1);

  // The component draws its chance even when the probability is 1. Without this draw the copy
  // would be one step behind and predict the wrong wait.
  generic::random_extensions::NextFloat(same);  // the chance of the first sweep
  const float next = generic::random_extensions::Range(same, 1.0F, 10.0F);
  const double restarted = host.Loop().Time().time;
  ASSERT_TRUE(RunUntil([&] { return shine->SweepPosition() > 0; }));
  EXPECT_NEAR(host.Loop().Time().time - restarted, next, kFrame + 1e-4) << "a new wait is drawn";
}

TEST_F(ChatKingAnimationTest, ASweepThatLosesItsChanceIsSkippedAndTheWaitIsDrawnAgain) {
  shine->_procProbability = 0;
  // Equal ends fix the wait at 1.5 seconds, or 30 frames. The 200 frames below last ten seconds,
  // enough for about six waits, each of which must end without a sweep.
  shine->_periodMin = shine->_periodMax = 1.5F;
  for (int i = 0; i < 200; ++i) {
    host.RunFrames(1, kFrame);
    ASSERT_EQ(shine->SweepPosition(), 0) << "frame " << i;
    ASSERT_FLOAT_EQ(image->UvRect().x, -1);
  }
}

TEST_F(ChatKingAnimationTest, TheTextureScaleFollowsTheImageSizeOverTheNativeSize) {
  // Expected scale is image size / native size * texture scale. For the first case that is 640 /
  // 128 * 10 = 50 across and 64 / 128 * 10 = 5 down; for the second, 640 / 640 = 1 and 64 / 32 =
  // 2. Only the width and height of `uvSize` are compared.
  struct Case {
    glm::vec2 native;
    float textureScale;
    platform::Rect uvSize;
  } cases[] = {
      {{128, 128}, 10, {0, 0, 50, 5}},
      {{640, 32}, 1, {0, 0, 1, 2}},
      {{0.1F, 128}, 10, {0, 0, 1, 1}},  // a native size too small leaves the scale as it was
  };
  for (const Case& c : cases) {
    platform::Node& line = host.GetWorld().CreateScene("UI").CreateRoot("line");
    platform::RectTransform::Of(line).SetSizeDelta({640, 64});
    auto& raw = line.AddComponent<platform::RawImage>();
    auto& each = line.AddComponent<ChatKingAnimation>();
    each._image = generic::Ref<platform::RawImage>(&raw);
    each._renderer = generic::Ref<platform::Graphic>(&raw);
    each._baseMaterial = "UI/Default";
    each._nativeTextureSize = c.native;
    each._textureScale = c.textureScale;
    each.Random = &random;
    host.RunFrames(1, kFrame);
    // The native width is printed on failure to tell which case it was.
    EXPECT_FLOAT_EQ(raw.UvRect().width, c.uvSize.width) << c.native.x;
    EXPECT_FLOAT_EQ(raw.UvRect().height, c.uvSize.height) << c.native.x;
    EXPECT_FLOAT_EQ(raw.UvRect().x, -1);
    // Switched off so that this line does not keep running while the next cases are checked.
    line.SetActive(false);
  }
}

TEST_F(ChatKingAnimationTest, KingLinesShareOneShineTextureEachDrawnToItsOwnSize) {
  auto line = [&](const char* name, float width) -> platform::RawImage& {
    platform::Node& node = host.GetWorld().ActiveScene().CreateRoot(name);
    platform::RectTransform::Of(node).SetSizeDelta({width, 64});
    auto& raw = node.AddComponent<platform::RawImage>();
    auto& each = node.AddComponent<ChatKingAnimation>();
    each._image = generic::Ref<platform::RawImage>(&raw);
    each._renderer = generic::Ref<platform::Graphic>(&raw);
    each._baseMaterial = "UI/Add";
    // With a native size of 64 and a scale of 1, the 640 wide line repeats the texture 10 times
    // and the 128 wide one twice.
    each._nativeTextureSize = {64, 64};
    each._textureScale = 1;
    each.Random = &random;
    return raw;
  };
  platform::RawImage& wide = line("wide", 640);
  platform::RawImage& narrow = line("narrow", 128);
  host.RunFrames(1, kFrame);
  ASSERT_NE(wide.GetTexture(), nullptr);
  EXPECT_EQ(wide.GetTexture(), narrow.GetTexture());
  // The fixture's own line shares the texture too. Sharing works because the scale is kept in each
  // image's UV rectangle and not in the texture.
  EXPECT_EQ(wide.GetTexture(), shine->ShineTexture());
  EXPECT_FLOAT_EQ(wide.UvRect().width, 10);
  EXPECT_FLOAT_EQ(narrow.UvRect().width, 2);
  EXPECT_FLOAT_EQ(narrow.UvRect().height, 1);
}

TEST_F(ChatKingAnimationTest, WithoutItsImageOrBaseMaterialItLeavesTheImageAlone) {
  // Cleared after the fixture has set it but before the first frame, so the component never gets a
  // material to start from. The image stays wired, and its UV rectangle must keep the default
  // offset 0 and width 1.
  shine->_baseMaterial.clear();
  host.RunFrames(3, kFrame);
  EXPECT_EQ(shine->Material(), nullptr);
  EXPECT_FLOAT_EQ(image->UvRect().x, 0);
  EXPECT_FLOAT_EQ(image->UvRect().width, 1);
  EXPECT_EQ(image->GetTexture(), nullptr);
}

}  // namespace
}  // namespace orvik::features::chat
