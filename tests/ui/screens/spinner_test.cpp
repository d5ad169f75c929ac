/*
 * Checks the spinner as a lock shared by several owners: it blocks input from the first hold,
 * shows itself after a delay and lets go when the last owner releases it. Time is moved by hand
 * through the host, and a close listener counts the announcements.
 */
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "ui/screens/spinner.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

class SpinnerTest : public ::testing::Test {
 protected:
  SpinnerTest() {
    InstallTestComponents();
    library.LoadTheme();
    spinner = library.Instantiate("ui/spinner", nullptr).GetComponent<Spinner>();
    spinner->AddOnClose(generic::Handler<>::Closure(&counter, [this] { ++closes; }));
    host.RunFrames(1);
  }
  bool Blocking() { return spinner->OwnerNode().GetComponent<platform::CanvasGroup>()->BlocksRaycasts(); }

  // The library and the scene are initialised from the host's world, so the host has to be
  // declared before them.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  platform::Scene& scene = host.GetWorld().CreateScene("Spinner");
  Spinner* spinner = nullptr;
  generic::Tracked counter, first, second;
  int closes = 0;
};

TEST_F(SpinnerTest, TheLastOwnerHidesItAndOnlyTheLongWaitShowsIt) {
  spinner->Toggle(true, &first);
  spinner->Toggle(true, &second);
  EXPECT_TRUE(Blocking());  // input is blocked at once
  host.Advance(0.9);
  EXPECT_FLOAT_EQ(spinner->Alpha(), 0);  // a quick request never shows it
  spinner->Toggle(false, &first);
  EXPECT_TRUE(spinner->IsHeld());
  EXPECT_EQ(closes, 0);
  // That makes 1.25 seconds since the first hold; the first owner's release did not restart the
  // wait.
  host.Advance(0.35);  // past the second, half into the fade
  EXPECT_GT(spinner->Alpha(), 0.2F);
  EXPECT_LT(spinner->Alpha(), 1.0F);
  spinner->Toggle(false, &second);
  EXPECT_FALSE(spinner->IsActive());
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(closes, 1);
  spinner->Toggle(false, &first);  // nobody held it: the release still tells
  EXPECT_EQ(closes, 2);
}

TEST_F(SpinnerTest, TheFastAndFadeOnlyFormsAndTheReset) {
  spinner->Toggle(true, &first, 1, false, 0, false, false);
  EXPECT_FLOAT_EQ(spinner->Alpha(), 1);
  EXPECT_TRUE(spinner->IsActive());
  spinner->Toggle(false, &first);
  spinner->Toggle(true, &first, 0, false, 0, true, false);  // the backdrop dims, the mark stays hidden
  EXPECT_TRUE(Blocking());
  EXPECT_FALSE(spinner->IsActive());
  // The release above already told the listener, so the count starts afresh to show that a reset
  // drops the hold without an announcement.
  closes = 0;
  spinner->Reset();
  EXPECT_FALSE(spinner->IsHeld());
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace orvik::ui::testing
