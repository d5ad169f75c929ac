// The slide of a chat panel: in and out in a fifth of a second whatever the game's speed, the panel
// posed along its slide clip, and the hidden event once, with the panel switched off.
#include <gtest/gtest.h>

#include <memory>

#include "features/chat/ui/chat_panel_animator.h"
#include "generic/lifetime/tracked.h"
#include "platform/animation/clip.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_loop.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::features::chat {
namespace {

// Drives the panel's animator in a headless host by frames of 0.02 seconds and reads back its
// normalized position, the panel's x and how often its events fired. The fixture wires panel, clip
// and animator by hand. A test sets IsActive, switches the panel on and runs frames; Hide starts
// the way back. Each event gets its own Counter, so a count is the number of times that event
// fired.
struct Counter : generic::Tracked {
  int count = 0;
  void Hit() { ++count; }
};

struct ChatPanelAnimatorTest : ::testing::Test {
  ChatPanelAnimatorTest() {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = "test_chat_panel_slide";
    // The clip runs from full view to out of sight, so its time is one minus the normalized
    // position: at 0.6 shown, x is -600 * 0.4 = -240.
    clip->Add("", "anchoredPosition.x", platform::Curve::Linear(0, 0, 1, -600));
    platform::AnimationClip::Register(clip);
    panel = &host.GetWorld().CreateScene("UI").CreateRoot("panel");
    platform::RectTransform::Of(*panel);
    auto& animation = panel->AddComponent<platform::Animation>();
    animation.clips = {"test_chat_panel_slide"};
    // Only the animator is to pose the panel; a clip playing by itself would move x as well.
    animation.playAutomatically = false;
    animator = &panel->AddComponent<ChatPanelAnimator>();
    animator->_panelRoot = generic::Ref<platform::Node>(panel);
    animator->_animator = generic::Ref<platform::Animation>(&animation);
  }
  float X() const { return platform::RectTransform::Of(*panel).AnchoredPosition().x; }

  platform::HeadlessHost host;
  platform::Node* panel = nullptr;
  ChatPanelAnimator* animator = nullptr;
};

TEST_F(ChatPanelAnimatorTest, SlidesInAndOutInAFifthOfASecondAndReportsTheHideOnce) {
  Counter hideStarted;
  Counter hidden;
  animator->IsActive = true;
  panel->SetActive(true);
  // Six frames are 0.12 of the 0.2 seconds, hence 0.6.
  host.RunFrames(6, 0.02);
  EXPECT_NEAR(animator->NormalizedPanelPosition(), 0.6F, 1e-4);
  EXPECT_NEAR(X(), -240, 0.5);
  host.Loop().SetTimeScale(4);
  host.RunFrames(10, 0.02);
  EXPECT_FLOAT_EQ(animator->NormalizedPanelPosition(), 1);
  EXPECT_NEAR(X(), 0, 0.01) << "in full view at the clip's start";

  animator->OnHideStarted.Please(true, &hideStarted, &Counter::Hit);
  animator->OnHidden.Please(true, &hidden, &Counter::Hit);
  animator->Hide();
  EXPECT_EQ(hideStarted.count, 1);
  EXPECT_FALSE(animator->IsActive);
  // Half of the slide in real time. Were the time scale of 4 applied, these 0.1 seconds would
  // count as 0.4 and the panel would already be hidden.
  host.RunFrames(5, 0.02);
  EXPECT_EQ(hidden.count, 0) << "still sliding out";
  EXPECT_TRUE(panel->ActiveSelf());
  // Eleven frames in all, 0.22 seconds, just past the end of the slide.
  host.RunFrames(6, 0.02);
  EXPECT_EQ(hidden.count, 1);
  EXPECT_FALSE(panel->ActiveSelf()) << "out of sight, the panel switches itself off";

  // The subscribers were dropped: a second slide out reports to nobody from before.
  animator->IsActive = true;
  panel->SetActive(true);
  // Twelve frames, 0.24 seconds, cover a whole slide each way.
  host.RunFrames(12, 0.02);
  animator->Hide();
  host.RunFrames(12, 0.02);
  EXPECT_EQ(hideStarted.count, 1);
  EXPECT_EQ(hidden.count, 1);
}

TEST_F(ChatPanelAnimatorTest, APanelSwitchedOnWhileNotWantedHidesInTheSameFrame) {
  Counter hidden;
  animator->OnHidden.Please(true, &hidden, &Counter::Hit);
  // IsActive is left unset, so the first frame must switch the panel off and still report it, with
  // no slide.
  panel->SetActive(true);
  host.RunFrames(1, 0.02);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(hidden.count, 1);
}

}  // namespace
}  // namespace orvik::features::chat
