/*
 * Runs a ClickerApplication on a headless host and checks its effect on the host's loop: time
 * scale, quit requests, and the stepping and release of routines. The fixture publishes the loop
 * and world through AppHost before it adds the component, and each test gets a fresh host and
 * application. Tests that need time to pass drive it themselves with RunFrames or Advance, so the
 * counts they expect are exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/app_host.h"
#include "app/shell/clicker_application.h"
#include "engine/orientation/orientation.h"
#include "framework/core/logger.h"
#include "generic/routines/routine.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/text/font.h"

namespace orvik::app {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    AppHost::Current().loop = &host.Loop();
    AppHost::Current().world = &host.GetWorld();
    app =
        &host.GetWorld().CreateScene("Clicker").CreateRoot("Application").AddComponent<ClickerApplication>();
  }
  // This body runs before the members are destroyed, so AppHost drops its pointers while the host
  // still lives and the next test finds none left over.
  ~ApplicationTest() override { AppHost::Current() = AppHost{}; }

  platform::HeadlessHost host;
  ClickerApplication* app = nullptr;
};

TEST_F(ApplicationTest, TheMainFontIsTheFontSetThatTheCanvasesDrawWith) {
  platform::TextShaper* shaper = platform::CanvasResources::Shared().Shaper();
  ASSERT_NE(shaper, nullptr);
  ASSERT_NE(ClickerApplication::MainFont, nullptr);
  EXPECT_EQ(ClickerApplication::MainFont, &shaper->Fonts());
  EXPECT_GT(ClickerApplication::MainFont->regular.size(), 1u) << "the main face with its fallbacks";
}

TEST_F(ApplicationTest, GameTimeRunsOnlyWhenTheLastOwnerOfTheStopLockLetsGo) {
  // The two ints serve only as distinct addresses: the lock tells its owners apart by pointer, and
  // their values are never read.
  int first = 0;
  int second = 0;
  app->Stop(&first);
  app->Stop(&second);
  app->Resume(&first);
  EXPECT_EQ(host.Loop().TimeScale(), 0);
  app->Resume(&second);
  EXPECT_EQ(host.Loop().TimeScale(), 1);
}

TEST_F(ApplicationTest, AQuitRequestIsRefusedOnlyWhileADelayedQuitHandlerDisallowsIt) {
  EXPECT_TRUE(app->OnApplicationWantQuit()) << "with nobody to save first, the game quits";
  // Starts as true so that the false expected below can only come from the handler having been
  // called.
  bool told = true;
  auto handler = generic::Handler<bool>::Closure([&told](bool allow) { told = allow; });
  app->DelayedQuit().Add(handler);
  app->SetAllowQuit(false);
  EXPECT_FALSE(host.Loop().RequestQuit());
  EXPECT_FALSE(told);
  EXPECT_FALSE(host.Loop().IsQuitting());
  app->SetAllowQuit(true);
  EXPECT_TRUE(host.Loop().RequestQuit());
  EXPECT_TRUE(told);
}

TEST_F(ApplicationTest, ARoutineIsSteppedOnceAFrameAndAFailingFirstStepIsNotKept) {
  int steps = 0;
  struct Counter {
    static generic::Steps Count(int* steps) {
      while (true) {
        ++*steps;
        co_yield generic::NextFrame();
      }
    }
    static generic::Steps Fail() {
      throw std::runtime_error("broken");
      // Never reached, but it makes this a coroutine; without it the throw would come from the
      // plain call to Fail, before StartRoutine was entered.
      co_return;
    }
  };
  app->StartRoutine(Counter::Count(&steps));
  EXPECT_EQ(steps, 1) << "the first step runs inside the call";
  host.RunFrames(3);
  EXPECT_EQ(steps, 4);
  EXPECT_THROW(app->StartRoutine(Counter::Fail()), std::runtime_error);
  // The counter goes from 4 to 5, so the routine that threw did not disturb the one already
  // running.
  host.RunFrames(1);
  EXPECT_EQ(steps, 5);
}

// A level switch keeps its routine while the routine keeps the switch's command: the game's end must
// still let both go, or the next game in the process finds the old command running.
TEST_F(ApplicationTest, ShutdownBreaksTheRunningRoutinesSoThatWhatTheyHoldLetsGo) {
  struct Holder {
    static generic::Steps Hold(std::shared_ptr<int> held) {
      while (held) co_yield generic::NextFrame();
    }
  };
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  // The move leaves the coroutine's parameter as the sole owner of the int, so the weak pointer
  // expires exactly when the body lets go, even though the routine object is still held here.
  std::shared_ptr<generic::IRoutine> kept = app->Executor().StartRoutine(Holder::Hold(std::move(held)));
  host.RunFrames(2);
  ASSERT_FALSE(watch.expired());
  app->Shutdown();
  EXPECT_TRUE(watch.expired()) << "the body let go of what it held";
  EXPECT_TRUE(kept->IsFinished());
}

// After the switch, the game's orientation is held for two rounds of twenty seconds, then let go.
TEST_F(ApplicationTest, TheOrientationRoutineForcesTheGameOrientationTwiceAfterTheSwitch) {
  engine::OR::Setup(1280, 720, "");
  int rounds = 0;
  auto listener = generic::Handler<std::string_view>::Closure([&rounds](std::string_view text) {
    if (text.starts_with("[LogOrientation] FRAME [") &&
        text.ends_with("] Start forcing orientation during 20"))
      ++rounds;
  });
  framework::Logger::OnInfo.Add(listener);
  std::shared_ptr<generic::IRoutine> routine =
      app->Executor().StartRoutine(ClickerApplication::OrientationRoutine());
  // The advances add up to 10, 30 and 45 seconds: inside the first round, inside the second, and
  // past the end at forty.
  host.Advance(10);
  EXPECT_EQ(rounds, 1);
  host.Advance(20);
  EXPECT_EQ(rounds, 2);
  EXPECT_FALSE(routine->IsFinished()) << "the second round holds until forty seconds have passed";
  host.Advance(15);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_EQ(rounds, 2);
  // The handler refers to a local counter while OnInfo is static, so it must be removed before the
  // test returns.
  framework::Logger::OnInfo.Remove(listener);
}

}  // namespace
}  // namespace orvik::app
