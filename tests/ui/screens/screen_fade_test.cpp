/*
 * Darkens and clears the layers of a ScreenFade for two owners and checks alpha, blocking and
 * locks. A layer stays dark while either owner holds it, whoever darkened it first. Fades are
 * routines, so a test starts one and then runs frames if it takes time. Each test runs in both the
 * wide and the tall layout.
 */
#include <gtest/gtest.h>

#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

struct Owner : generic::Tracked {};

class ScreenFadeTest : public ::testing::TestWithParam<bool> {
 protected:
  ScreenFadeTest() : ui(GetParam()) {}
  void SetUp() override { ui.Start(); }

  // The first test reads this reference again after each fade, so it has to refer to the live
  // layer, not to a snapshot.
  const ScreenFade::Fade& Layer(FadeType type) {
    for (const ScreenFade::Fade& fade : ui.fade->Fades())
      if (fade.type == type) return fade;
    throw std::logic_error("no layer");
  }
  // A fade of zero time is checked right after this call with no frame run, so it must finish
  // inside StartRoutine.
  void Run(generic::Steps body) { ui.routines.StartRoutine(std::move(body)); }

  UiFixture ui;
  Owner first, second;
};

TEST_P(ScreenFadeTest, TheScreenClearsOnlyWhenTheLastOwnerLetsGo) {
  const ScreenFade::Fade& layer = Layer(FadeType::InGameScreen);
  Run(ui.fade->FadeIn(&first, FadeType::InGameScreen, 0.5F));
  EXPECT_TRUE(layer.Blocking());  // from the start of the darkening
  ui.Frames(10);
  EXPECT_GT(layer.Alpha(), 0.3F);
  EXPECT_LT(layer.Alpha(), 1.0F);
  ui.Frames(30);
  EXPECT_FLOAT_EQ(layer.Alpha(), 1.0F);

  Run(ui.fade->FadeIn(&second, FadeType::InGameScreen, 0));
  Run(ui.fade->FadeOut(&first, FadeType::InGameScreen, 0));
  EXPECT_FLOAT_EQ(layer.Alpha(), 1.0F);                      // the second owner still holds it
  Run(ui.fade->FadeOut(&first, FadeType::InGameScreen, 0));  // holds nothing: nothing happens
  EXPECT_FLOAT_EQ(layer.Alpha(), 1.0F);
  Run(ui.fade->FadeOut(&second, FadeType::InGameScreen, 0));
  EXPECT_FLOAT_EQ(layer.Alpha(), 0.0F);  // at once, with no time
  EXPECT_FALSE(layer.Blocking());
  EXPECT_FALSE(ui.fade->IsFading());
}

TEST_P(ScreenFadeTest, ReleasingByOwnerClearsEveryKindItHolds) {
  Run(ui.fade->FadeIn(&first, FadeType::InGameScreen, 0));
  Run(ui.fade->FadeIn(&first, FadeType::InOtherScreen, 0));
  // On the game screen of the tall layout the owner's own form darkens the game layer; elsewhere the other.
  Run(ui.fade->FadeIn(&second));
  FadeType kind = ui.landscape ? FadeType::InOtherScreen : FadeType::InGameScreen;
  EXPECT_TRUE(Layer(kind).locker.IsLockedBy(&second));
  EXPECT_FALSE(Layer(kind == FadeType::InGameScreen ? FadeType::InOtherScreen : FadeType::InGameScreen)
                   .locker.IsLockedBy(&second));
  // With no type given, the release covers both layers. In the tall layout the game layer stays at
  // 1 because the second owner holds it, while the other layer loses its only owner.
  Run(ui.fade->FadeOut(&first));
  EXPECT_FALSE(Layer(FadeType::InGameScreen).locker.IsLockedBy(&first));
  EXPECT_FALSE(Layer(FadeType::InOtherScreen).locker.IsLockedBy(&first));
  EXPECT_FLOAT_EQ(Layer(kind).Alpha(), 1.0F);
}

TEST_P(ScreenFadeTest, ResetClearsAtOnceAndForgetsTheOwners) {
  Run(ui.fade->FadeIn(&first, FadeType::InOtherScreen, 2));
  ui.Frames(5);
  // Five frames must leave the two-second fade unfinished, or the reset would have nothing to
  // interrupt.
  ASSERT_TRUE(ui.fade->IsFading());
  ui.fade->ResetFade();
  EXPECT_FALSE(ui.fade->IsFading());
  EXPECT_FLOAT_EQ(Layer(FadeType::InOtherScreen).Alpha(), 0.0F);
  EXPECT_FALSE(Layer(FadeType::InOtherScreen).Blocking());
  EXPECT_FALSE(Layer(FadeType::InOtherScreen).locker.IsLocked());
}

INSTANTIATE_TEST_SUITE_P(Orientations, ScreenFadeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
