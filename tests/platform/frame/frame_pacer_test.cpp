#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/graphic.h"
#include "platform/frame/frame_pacer.h"

namespace orvik::platform::testing {
namespace {

// Each frame takes a 1024th of a second on the pacer's clock, a number that sums without rounding.
constexpr double kTick = 1.0 / 1024;

class FramePacerTest : public CanvasTest {
 protected:
  FramePacerTest() { pacer.SetSlice(8 * kTick); }

  // An opaque fill over the whole screen on a canvas above the others, as the loader's backdrop; the
  // loader lets the frames behind it run ahead.
  Graphic& Cover(bool runsAhead = true) {
    Node& node = host.GetWorld().ActiveScene().Holder().AddChild("Cover");
    Canvas& cover = node.AddComponent<Canvas>();
    cover.SetSortOrder(10);
    cover.SetRunsFramesAhead(runsAhead);
    Graphic& fill = Box(node, "fill", {1280, 720}).AddComponent<Graphic>();
    fill.SetColor({0.06F, 0.1F, 0.13F, 1});
    return fill;
  }

  // What the window does between two presented frames: draws, swaps and waits for the display.
  void Present() { now += 16 * kTick; }

  double now = 0;
  std::vector<double> lengths;
  // Runs before the game's frame of that number, counted from 1.
  std::function<void(std::uint64_t)> before;
  FramePacer pacer{host.Loop(), host.Canvases(),
                   [this](double seconds) {
                     if (before) before(pacer.Frames());
                     lengths.push_back(seconds);
                     host.RunFrames(1, seconds);
                     now += kTick;
                   },
                   [this] { return now; }};
};

TEST_F(FramePacerTest, AShownScreenRunsOneFrameForEachPresentedFrameTimedByTheClock) {
  Box(canvas->OwnerNode(), "panel", {100, 100}).AddComponent<Graphic>();
  for (int presented = 0; presented < 3; ++presented) {
    EXPECT_EQ(pacer.RunPresented(), 1);
    Present();
  }
  EXPECT_EQ(lengths, (std::vector<double>{0, 17 * kTick, 17 * kTick}));
  EXPECT_EQ(host.Time().frame, 3U);
  EXPECT_EQ(pacer.Presented(), 3U);
}

TEST_F(FramePacerTest, BehindAHidingCanvasFramesRunUntilTheSliceIsSpentOrTheScreenShows) {
  Graphic& cover = Cover();
  // The first frame builds the cover; from then on the frames run on behind it for the slice.
  EXPECT_EQ(pacer.RunPresented(), 8);
  Present();
  // The frame that fades the cover is the last of its presented frame, and the next run one each.
  before = [&](std::uint64_t frame) {
    if (frame == 11) cover.SetColor({0.06F, 0.1F, 0.13F, 0.9F});
  };
  EXPECT_EQ(pacer.RunPresented(), 3);
  Present();
  EXPECT_EQ(pacer.RunPresented(), 1);
  EXPECT_EQ(pacer.Frames(), 12U);
  EXPECT_EQ(host.Time().frame, 12U);
  // Every frame lasted what the clock measured from the one before: the game's time is the clock's.
  EXPECT_EQ(lengths[1], kTick);
  EXPECT_EQ(lengths[8], 17 * kTick);
  EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), 0.0), now - kTick);
  EXPECT_EQ(host.Time().realTime, now - kTick);
}

TEST_F(FramePacerTest, AHidingCanvasThatKeepsThePaceRunsOneFrameForEachPresentedFrame) {
  Graphic& keeps = Cover(false);
  for (int presented = 0; presented < 3; ++presented) EXPECT_EQ(pacer.RunPresented(), 1);
  EXPECT_TRUE(host.Canvases().HidesScreen());
  // Nor does one that lets them run ahead under it: the screen shows the one above.
  Cover().OwnerNode().Parent()->GetComponent<Canvas>()->SetSortOrder(5);
  EXPECT_EQ(pacer.RunPresented(), 1);
  EXPECT_EQ(pacer.RunPresented(), 1);
  keeps.OwnerNode().Parent()->SetActive(false);
  EXPECT_EQ(pacer.RunPresented(), 8) << "uncovered, it does";
}

TEST_F(FramePacerTest, APausedOrQuittingGameOrNoSliceRunsOneFrame) {
  Cover();
  pacer.RunPresented();
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void()> undo;
  };
  const Case cases[] = {
      {"paused", [&] { host.Loop().SetPaused(true); }, [&] { host.Loop().SetPaused(false); }},
      {"no slice", [&] { pacer.SetSlice(0); }, [&] { pacer.SetSlice(8 * kTick); }},
      {"quitting", [&] { host.Loop().RequestQuit(); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    EXPECT_EQ(pacer.RunPresented(), 1);
    c.undo();
  }
}

}  // namespace
}  // namespace orvik::platform::testing
