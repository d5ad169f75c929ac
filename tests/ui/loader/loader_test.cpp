#include <gtest/gtest.h>

#include "generic/routines/routine_execute.h"
#include "localization/small_localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/widgets/slider.h"
#include "ui/loader/loader.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

// The loader's own template on a headless canvas, with routines run on the loader's node.
class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() {
    InstallTestComponents();
    library.LoadTheme();
    loader = library.Instantiate("loader/loader", nullptr).GetComponent<Loader>();
    host.RunFrames(1);
    loader->Init(loader);
    loader->ResetLoader();
  }
  // Runs `body` on the loader's node and steps frames until it ends, at most `frames` of them.
  int Run(generic::Steps body, int frames = 600) {
    auto routine = loader->StartRoutine(std::move(body));
    int ran = 0;
    while (routine && !routine->IsFinished() && ran < frames) {
      host.RunFrames(1);
      ++ran;
    }
    return ran;
  }

  bool HasLabel(std::string_view text) const {
    for (auto* label : loader->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->Text() == text) return true;
    return false;
  }

  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  platform::Scene& scene = host.GetWorld().CreateScene("Loader");
  Loader* loader = nullptr;
};

TEST_F(LoaderTest, TheLabelShowsThePrefixAndTheRoundedPercentage) {
  loader->SetText("Starting");
  struct Case {
    float progress;
    const char* label;
  } cases[] = {
      {0.125F, "Starting 12%"}, {0.375F, "Starting 38%"}, {1.0F, "Starting 100%"}, {0, "Starting 0%"}};
  for (const auto& c : cases) {
    loader->UpdateProgressBar(c.progress, std::nullopt);
    EXPECT_EQ(loader->LabelText(), c.label);
    EXPECT_FLOAT_EQ(loader->Progress(), c.progress);
  }
}

TEST_F(LoaderTest, AHiddenLoaderIgnoresProgressAndTheSameTextInAnyCaseStays) {
  loader->UpdateProgressBar(0.3F, std::string("Loading"));
  loader->UpdateProgressBar(0.4F, std::string("LOADING"));
  EXPECT_EQ(loader->LabelText(), "Loading");
  EXPECT_FLOAT_EQ(loader->Progress(), 0.4F);
  loader->Toggle(false);
  loader->UpdateProgressBar(0.9F, std::string("Other"));
  EXPECT_FLOAT_EQ(loader->Progress(), 0.4F);
  EXPECT_EQ(loader->LabelText(), "Loading");
}

TEST_F(LoaderTest, TheAnimatedFormReachesItsTargetInTheLastFrame) {
  loader->UpdateProgressBar(0.5F, std::nullopt);
  auto routine = loader->StartRoutine(loader->UpdateProgressBar(1.0F, 5, std::string("Ready")));
  EXPECT_FLOAT_EQ(loader->Progress(), 0.6F);  // the first step happens in the calling frame
  host.RunFrames(3);
  EXPECT_FLOAT_EQ(loader->Progress(), 0.9F);
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(loader->Progress(), 1.0F);
  host.RunFrames(1);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_EQ(loader->LabelText(), "Ready");
}

TEST_F(LoaderTest, ShowRevealsHideCoversAndTheResetCounts) {
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 1);
  EXPECT_EQ(loader->ResetCount(), 1);
  const int frames = Run(loader->Show(2));
  EXPECT_NEAR(frames, 30, 3);  // half a second at 60 frames
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 0);
  EXPECT_TRUE(loader->IsShown());
  loader->ToggleSpinner(true);
  EXPECT_TRUE(loader->SpinnerOn());
  Run(loader->Hide());
  EXPECT_FALSE(loader->IsShown());
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 1);
  EXPECT_FALSE(loader->SpinnerOn());
  EXPECT_FALSE(loader->OwnerNode().GetComponent<platform::Canvas>()->Enabled());
}

TEST_F(LoaderTest, TheErrorPanelWaitsForItsButtonAndNamesItsLabel) {
  auto& small = localization::SmallLocalization::Shared();
  auto routine = loader->StartRoutine(loader->ShowErrorMessage("Lost", "Oops", true, ""));
  host.RunFrames(3);
  EXPECT_TRUE(loader->ErrorShown());
  EXPECT_TRUE(HasLabel(small.Get("OK")));
  EXPECT_TRUE(HasLabel("Lost"));
  EXPECT_TRUE(HasLabel("Oops"));
  loader->OnErrorClick();
  host.RunFrames(2);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(loader->ErrorShown());

  routine = loader->StartRoutine(loader->ShowErrorMessage("Lost", "Oops", true, "NO_SUCH_TEXT_KEY"));
  host.RunFrames(1);
  EXPECT_TRUE(HasLabel("NO_SUCH_TEXT_KEY"));  // a key the built-in table lacks shows as itself
  loader->OnErrorClick();
  host.RunFrames(2);
  EXPECT_TRUE(routine->IsFinished());
}

TEST_F(LoaderTest, ABanFromAnOldClientStaysOpenAfterItsButton) {
  int opened = 0;
  Loader::OpenAppLink = [&opened] { ++opened; };
  model::BanData ban;
  ban.Reason = static_cast<model::BanReason>(103);
  auto routine = loader->StartRoutine(loader->ShowBanned("", ban, "Update", "Too old", "Store"));
  host.RunFrames(1);
  loader->OnErrorClick();
  host.RunFrames(2);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(routine->IsFinished());
  EXPECT_TRUE(loader->ErrorShown());
  EXPECT_TRUE(HasLabel("Too old"));
  loader->StopRoutine(routine);

  ban.Reason = model::BanReason::Activity;
  routine = loader->StartRoutine(loader->ShowBanned("", ban, "Banned", "For a while", "OK"));
  host.RunFrames(1);
  loader->OnErrorClick();
  host.RunFrames(2);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_EQ(opened, 1);
  Loader::OpenAppLink = nullptr;
}

TEST_F(LoaderTest, TheStatus490NamesTheVersionMismatch) {
  EXPECT_EQ(Loader::GetErrorKey(model::NetworkingException("old", model::HttpMethod::GET, "/", 490)),
            "API_VERSION_MISMATCH");
  EXPECT_EQ(Loader::GetErrorKey(model::NetworkingException("down", model::HttpMethod::GET, "/", 500)),
            "POPUP_NO_SERVER_CONNECTION");
  EXPECT_EQ(Loader::GetErrorKey(std::nullopt), "POPUP_NO_SERVER_CONNECTION");
}

}  // namespace
}  // namespace orvik::ui::testing
