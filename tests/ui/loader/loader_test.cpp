/*
 * Exercises the loading screen on its real template: progress bar, fades, error and ban panels,
 * login, logo and language variants. The fixture instantiates and initialises one Loader, and its
 * animated methods run as routines on the loader's node while the host steps frames. Durations are
 * measured by counting those frames at 60 a second. Panels that wait for a button are answered by
 * calling the click handler, after which a few frames must pass before the routine can end. Some
 * tests change static hooks or the shared localization and put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "generic/routines/routine_execute.h"
#include "localization/small_localization.h"
#include "net/session/split.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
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
    // The theme is loaded before the template is instantiated, and one frame passes before Init.
    // The ResetLoader call below is the single reset that a later test expects to find in
    // ResetCount.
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
    // The cap keeps a routine that never ends from hanging the test; 600 frames are ten seconds.
    // The returned count doubles as a measure of how long the routine took.
    while (routine && !routine->IsFinished() && ran < frames) {
      host.RunFrames(1);
      ++ran;
    }
    return ran;
  }

  // Matches the whole text of a label, not a part of it, anywhere under the loader's node.
  bool HasLabel(std::string_view text) const {
    for (auto* label : loader->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->Text() == text) return true;
    return false;
  }

  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  // Member initialisers run before the constructor body, so this scene exists by the time the
  // template is instantiated there.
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
  // Halves round to the even neighbour: 0.125 is 12.5 and shows 12, while 0.375 is 37.5 and shows
  // 38.
  for (const auto& c : cases) {
    loader->UpdateProgressBar(c.progress, std::nullopt);
    EXPECT_EQ(loader->LabelText(), c.label);
    EXPECT_FLOAT_EQ(loader->Progress(), c.progress);
  }
}

TEST_F(LoaderTest, AHiddenLoaderIgnoresProgressAndTheSameTextInAnyCaseStays) {
  loader->UpdateProgressBar(0.3F, std::string("Loading"));
  // Text that differs only in case leaves the label alone, yet the progress of the same call still
  // applies.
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
  // Half of the bar spread over 5 frames is 0.1 a frame: 0.6 at the start, 0.9 after three more
  // frames and 1.0 after the fourth. The routine needs one further frame to end.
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
  // A freshly reset loader is fully covered; Show brings this alpha down to 0 and Hide takes it
  // back to 1.
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 1);
  EXPECT_EQ(loader->ResetCount(), 1);
  // The argument acts as a speed, not a duration: at 2 per second the alpha needs 1 / 2 = 0.5
  // seconds, about 30 frames.
  const int frames = Run(loader->Show(2));
  EXPECT_NEAR(frames, 30, 3);  // half a second at 60 frames
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 0);
  EXPECT_TRUE(loader->IsShown());
  // Turned on first, so that the check after Hide proves that hiding switches it off.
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
  // An empty last argument gives the button the built-in text for OK.
  auto routine = loader->StartRoutine(loader->ShowErrorMessage("Lost", "Oops", true, ""));
  host.RunFrames(3);
  EXPECT_TRUE(loader->ErrorShown());
  EXPECT_TRUE(HasLabel(small.Get("OK")));
  EXPECT_TRUE(HasLabel("Lost"));
  EXPECT_TRUE(HasLabel("Oops"));
  // The click is only noted by the waiting routine when frames run, hence the two frames before
  // the checks.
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
  // For this reason value the button calls OpenAppLink and the panel stays, so the routine does
  // not end with the click.
  ban.Reason = static_cast<model::BanReason>(103);
  auto texts = [](const model::BanData&, generic::DateTime) {
    return std::pair<std::string, std::string>("Update", "Too old");
  };
  auto button = [](const model::BanData&, generic::DateTime) {
    return std::pair<bool, std::string>(true, "Store");
  };
  auto routine = loader->StartRoutine(loader->ShowBanned("UI_hero81", ban, texts, button));
  host.RunFrames(1);
  loader->OnErrorClick();
  host.RunFrames(2);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(routine->IsFinished());
  EXPECT_TRUE(loader->ErrorShown());
  EXPECT_TRUE(HasLabel("Too old"));
  EXPECT_TRUE(HasLabel("Update"));
  // Stopped by hand because the routine is still waiting, and the same panel is used again below.
  loader->StopRoutine(routine);

  // The same click under an ordinary reason closes the panel and leaves the link alone, so opened
  // stays at 1.
  ban.Reason = model::BanReason::Activity;
  routine = loader->StartRoutine(loader->ShowBanned("", ban, texts, button));
  host.RunFrames(1);
  loader->OnErrorClick();
  host.RunFrames(2);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_EQ(opened, 1);
  // The hook is static and its lambda refers to a local of this test, so it must not outlive it.
  Loader::OpenAppLink = nullptr;
}

TEST_F(LoaderTest, TheBanPanelCountsDownFromTheServerTimeAndHoldsItsButtonUntilAllowed) {
  model::BanData ban;
  ban.Reason = model::BanReason::Activity;
  ban.BackendTime = generic::DateTime(2026, 5, 1, 12, 0, 0);
  const generic::DateTime until = ban.BackendTime.AddSeconds(1);
  auto texts = [until](const model::BanData&, generic::DateTime now) {
    // Rounding up shows a started second as a whole one: 0.98 seconds left reads 1. Once the
    // deadline has passed the value turns negative, and the max below holds it at 0.
    const auto left = static_cast<int>(std::ceil((until - now).TotalSeconds()));
    return std::pair<std::string, std::string>("Banned", "Back in " + std::to_string(std::max(left, 0)));
  };
  auto button = [until](const model::BanData&, generic::DateTime now) {
    // The first value says whether the button may be pressed, the second is its label; both are
    // asked for again as the time moves on.
    return std::pair<bool, std::string>(now >= until, now >= until ? "Retry" : "Wait");
  };
  auto routine = loader->StartRoutine(loader->ShowBanned("UI_hero81", ban, texts, button));
  host.RunFrames(1);
  EXPECT_TRUE(HasLabel("Back in 1"));
  EXPECT_TRUE(HasLabel("Wait"));
  auto* errorButton =
      loader->OwnerNode().Find("_error/Image/Row/_errorButtonRoot")->GetComponent<platform::Button>();
  ASSERT_NE(errorButton, nullptr);
  EXPECT_FALSE(errorButton->Interactable());
  // 70 frames are about 1.17 seconds, enough to pass the deadline and refresh both texts.
  host.RunFrames(70);  // past one second at 60 frames
  EXPECT_TRUE(HasLabel("Back in 0"));
  EXPECT_TRUE(HasLabel("Retry"));
  EXPECT_TRUE(errorButton->Interactable());
  loader->OnErrorClick();
  host.RunFrames(2);
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(loader->ErrorShown());
}

TEST_F(LoaderTest, TheLoginPanelFadesInAndItsButtonRunsTheAction) {
  int clicks = 0;
  loader->SetLoginClicked([&clicks] { ++clicks; });
  // The overlay has to be clear first, as the checks after Hide expect it to be still at 0.
  Run(loader->Show(4));
  const int frames = Run(loader->ShowLogin());
  EXPECT_NEAR(frames, 60, 3);  // one second
  EXPECT_TRUE(loader->LoginShown());
  EXPECT_FLOAT_EQ(loader->LoginAlpha(), 1);
  loader->OnLoginClick();
  EXPECT_EQ(clicks, 1);
  // Hiding fades the login panel alone; the overlay stays clear.
  Run(loader->Hide());
  EXPECT_FLOAT_EQ(loader->LoginAlpha(), 0);
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 0);
  EXPECT_FALSE(loader->IsShown());
}

TEST_F(LoaderTest, TheLogoStageRisesHoldsAndFadesBeforeTheArtworkShows) {
  auto routine = loader->StartRoutine(loader->ShowLogo("no_such_sprite"));
  // The rise takes about 40 frames, so frame 60 falls in the hold, with the overlay still covering
  // the artwork.
  host.RunFrames(60);  // the logo is up after its transition of two thirds of a second
  EXPECT_FLOAT_EQ(loader->LogoAlpha(), 1);
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 1);
  int frames = 0;
  while (!routine->IsFinished() && frames < 600) {
    host.RunFrames(1);
    ++frames;
  }
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FLOAT_EQ(loader->LogoAlpha(), 0);
  EXPECT_FLOAT_EQ(loader->FadeAlpha(), 0);
}

TEST_F(LoaderTest, RussianShowsOnlyTheRussianTitlesAndHint) {
  auto& small = localization::SmallLocalization::Shared();
  // The localization is shared by the whole process, so the current language is remembered and
  // loaded again straight after Init. The checks below still see Russian, which shows that the
  // choice of nodes is made by then and does not follow later language changes.
  const std::string language = small.GetLanguage();
  ASSERT_TRUE(small.Load("RUSSIAN", std::nullopt));
  auto* other = library.Instantiate("loader/loader", nullptr).GetComponent<Loader>();
  other->Init(other);
  small.Load(language, std::nullopt);
  auto shown = [other](std::string_view id) { return other->OwnerNode().Find(id)->ActiveSelf(); };
  EXPECT_TRUE(shown("_titleRootRus"));
  EXPECT_FALSE(shown("_titleRoot"));
  EXPECT_TRUE(shown("_loginRoot/Column/_loginTitleRus"));
  EXPECT_FALSE(shown("_loginRoot/Column/_loginTitle"));
  // Whether the hint may appear at all depends on a split setting, so the check compares with that
  // setting instead of a fixed value.
  EXPECT_EQ(shown("_androidHintRootRus"), net::Split::ShowAndroidStoreHint());
  EXPECT_FALSE(shown("_androidHintRoot"));
  other->OnDestroy();
}

TEST_F(LoaderTest, TheStatus490NamesTheVersionMismatch) {
  // Only the status differs in meaning here: 490 has a key of its own, while 500 and a missing
  // exception share the general connection text.
  EXPECT_EQ(Loader::GetErrorKey(model::NetworkingException("old", model::HttpMethod::GET, "/", 490)),
            "API_VERSION_MISMATCH");
  EXPECT_EQ(Loader::GetErrorKey(model::NetworkingException("down", model::HttpMethod::GET, "/", 500)),
            "POPUP_NO_SERVER_CONNECTION");
  EXPECT_EQ(Loader::GetErrorKey(std::nullopt), "POPUP_NO_SERVER_CONNECTION");
}

}  // namespace
}  // namespace orvik::ui::testing
