// The profile editor's popup on its template: the modes, the price line, the pickers and confirming.
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/accounts/install.h"
#include "localization/localization.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/image/image.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/pvp/pvp_icon_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::accounts {
namespace {

// Runs the real popup, built from its template in a headless host, and works it through its
// buttons and fields. The fixture installs the components, builds a canvas and puts the popup on
// it; a test then shows it with Args, presses parts found by their template id and reads what came
// back in answers and cancels. The controller has no part here, so prices and checks are simply
// what the arguments say. The last tests draw the popup in both orientations and look for missing
// art and text that does not fit.
constexpr const char* Acc = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

std::filesystem::path Content() {
  // Without the variable the content folder is looked for under the working directory.
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// One confirmed result as the popup reported it. The cost starts at -1 so that a reported 0 can be
// told from a value that was not filled in.
struct Answer {
  bool create = false;
  std::string name, icon, flag;
  std::int32_t cost = -1;
};

class ProfilePopupTest : public ::testing::Test {
 public:
  // The order counts: the components have to be registered before a template that uses them is
  // instantiated, and the library needs the host's world, so host is declared before it. The
  // members are public because the free function Look works on them.
  explicit ProfilePopupTest(glm::ivec2 size = {720, 1280}) : host(size), library(host.GetWorld(), Content()) {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    // The canvas takes a different reference size in landscape, so one fixture serves both shapes
    // of screen.
    const bool wide = size.x > size.y;
    library.AddSource("test/canvas", std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                                         (wide ? "1280, 1130" : "720, 1280") + "\"/></Canvas>");
    canvas = &library.Instantiate("test/canvas", nullptr);
    popup = library.Instantiate("accounts/login_or_edit_profile_popup", canvas)
                .GetComponentInChildren<LoginOrEditProfilePopup>();
    host.RunFrames(1);
  }
  std::shared_ptr<LoginOrEditProfilePopupArgs> Args(bool create) {
    auto args = std::make_shared<LoginOrEditProfilePopupArgs>();
    args->CreateMode = create;
    args->Name = "Mordra";
    args->Icon = "avatar_moth";
    args->Flag = "DEU";
    args->Icons = {"avatar_moth", "avatar_skull", "avatar_lantern"};
    args->Flags = {"DEU", "FRA", "GBR"};
    args->AccId = Acc;
    // One name stands for a refusal; the icon and flag are not looked at.
    args->CheckResult = [](const std::string& n, const std::string&, const std::string&) {
      return n != "bad";
    };
    args->OnResultClicked = [this](bool c, const std::string& n, const std::string& i, const std::string& f,
                                   std::int32_t cost) { answers.push_back({c, n, i, f, cost}); };
    args->OnCancelClicked = [this] { ++cancels; };
    return args;
  }
  // The popup's part of that id, however deep it lies.
  static platform::Node* FindIn(platform::Node& node, std::string_view id) {
    if (node.Name() == id) return &node;
    // A depth-first walk that returns the first match, so an id used twice gives the one nearest
    // the front. It goes through hidden children too, which lets Shown answer false for them.
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (platform::Node* found = FindIn(node.Child(i), id)) return found;
    return nullptr;
  }
  platform::Node& Part(std::string_view id) const {
    platform::Node* found = FindIn(popup->OwnerNode(), id);
    // An id renamed in the template fails with its name in the message instead of a null access.
    if (found == nullptr) throw std::runtime_error("no part " + std::string(id));
    return *found;
  }
  // A part inside a hidden panel counts as hidden, even when its own switch is on.
  bool Shown(std::string_view id) const { return Part(id).ActiveInHierarchy(); }
  void Press(std::string_view id) { Part(id).GetComponent<platform::Button>()->Press(); }
  std::string CostText() const {
    return std::string(Part("_costText").GetComponent<platform::Label>()->Text());
  }
  platform::InputField& Field() const { return *Part("_nickname").GetComponent<platform::InputField>(); }

  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host;
  platform::TemplateLibrary library;
  platform::Node* canvas = nullptr;
  LoginOrEditProfilePopup* popup = nullptr;
  std::vector<Answer> answers;
  int cancels = 0;
};

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// A new profile has to be made, so there is no cancel button, no price line and no way out by the
// back key. Confirming closes the popup only after CheckResult accepts the input.
TEST_F(ProfilePopupTest, CreateModeOnlyConfirmsAndTheBackKeyKeepsItOpen) {
  popup->Show(Args(true));
  host.RunFrames(1);
  EXPECT_TRUE(Shown("_createProfileButton"));
  EXPECT_FALSE(Shown("_editProfileButton"));
  EXPECT_FALSE(Shown("_cancelButton"));
  EXPECT_FALSE(Shown("_costRoot"));
  EXPECT_EQ(Field().Text(), "Mordra");
  popup->TryClose();
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Opened);
  EXPECT_EQ(cancels, 0);

  Field().SetText("bad");
  Press("_createProfileButton");
  EXPECT_TRUE(answers.empty()) << "a refused name keeps the popup open";
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Opened);
  Field().SetText("Vesper");
  Press("_createProfileButton");
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_TRUE(answers[0].create);
  EXPECT_EQ(answers[0].name, "Vesper");
  EXPECT_EQ(answers[0].icon, "avatar_moth");
  EXPECT_EQ(answers[0].flag, "DEU");
  EXPECT_EQ(answers[0].cost, 0);
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Closed);
}

// A new profile cannot be left by the back key, but a picker over it can, as by its own back or close.
TEST_F(ProfilePopupTest, InCreateModeTheBackKeyLeavesAPickerForTheMainPanel) {
  popup->Show(Args(true));
  // The picker is hidden until its button is pressed, so the search has to include inactive nodes.
  auto* flags =
      popup->OwnerNode().GetComponentInChildren<ui::ChooseFlagUIPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(flags, nullptr);
  Press("_flagButton");
  // A flag chosen in the picker is just a candidate until OK is pressed. An icon, further down, is
  // taken when its picker closes, so leaving by the back key has a different effect on each.
  flags->SetSelectedFlag("FRA");
  ASSERT_FALSE(Shown("_createProfileButton"));
  popup->TryClose();
  EXPECT_FALSE(flags->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(Shown("_createProfileButton"));
  EXPECT_EQ(popup->FlagName(), "DEU") << "as the picker's back, which keeps the flag";

  Press("_avatarButton");
  auto* icons =
      popup->OwnerNode().GetComponentInChildren<ui::PVPIconUIPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(icons, nullptr);
  icons->SetSelectedIcon("avatar_skull");
  popup->TryClose();
  EXPECT_FALSE(icons->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(Shown("_createProfileButton"));
  EXPECT_EQ(popup->IconName(), "avatar_skull") << "as the picker's close, which takes the icon";

  // With no picker open, the back key now reaches the editor itself, which refuses it in create
  // mode.
  popup->TryClose();
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Opened) << "the editor itself stays";
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(answers.empty());
}

// The third case keeps the cost at 250 but takes away the right to rename: the lock text must win
// over the price, and the field must refuse input.
TEST_F(ProfilePopupTest, ThePriceLineFollowsTheRightAndTheCost) {
  struct Case {
    bool allowName;
    std::int32_t cost;
    std::string text;
  };
  const Case cases[] = {{true, 0, Texts().Get("LOEP_FREE_CHANGE_TEXT")},
                        {true, 250, Texts().Format("LOEP_PAY_CHANGE_TEXT", {"250"})},
                        {false, 250, Texts().Get("LOEP_LOCK_CHANGE_TEXT")}};
  for (const Case& c : cases) {
    auto args = Args(false);
    args->AllowChangeName = c.allowName;
    args->NameChangeCost = c.cost;
    popup->Show(args);
    EXPECT_TRUE(Shown("_costRoot"));
    EXPECT_EQ(CostText(), c.text);
    EXPECT_EQ(Field().Interactable(), c.allowName);
    EXPECT_EQ(Shown("_editNameElements"), c.allowName);
    // The same popup is shown for each case, so it is closed before the next arguments go in.
    popup->Close();
  }
  // The cases compare two results of the same Format call, which would agree even if the text had
  // lost its placeholder. This makes sure that the number is really in it.
  EXPECT_NE(Texts().Format("LOEP_PAY_CHANGE_TEXT", {"250"}).find("250"), std::string::npos);
}

TEST_F(ProfilePopupTest, ThePickersReplaceTheMainPanelAndHandBackTheirChoice) {
  auto args = Args(false);
  args->NameChangeCost = 500;
  args->AvatarTexture =
      std::shared_ptr<platform::Texture>(platform::Texture::FromImage(platform::Image(4, 4)).release());
  popup->Show(args);
  Press("_avatarButton");
  auto* icons =
      popup->OwnerNode().GetComponentInChildren<ui::PVPIconUIPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(icons, nullptr);
  EXPECT_TRUE(icons->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(Shown("_mainContent"));
  EXPECT_TRUE(icons->AccountItem()->OwnerNode().ActiveSelf()) << "the account picture is offered";
  icons->AccountItem()->OwnerNode().GetComponent<platform::Button>()->Press();
  Press("_closeButton");
  EXPECT_TRUE(Shown("_mainContent"));
  EXPECT_EQ(popup->IconName(), std::string("xel://") + Acc);
  // The account picture and the game's own sprites are drawn by separate parts, and one has to be
  // off while the other is on.
  EXPECT_TRUE(Shown("_xelAvatar"));
  EXPECT_FALSE(Shown("_internalAvatar"));

  Press("_flagButton");
  auto* flags =
      popup->OwnerNode().GetComponentInChildren<ui::ChooseFlagUIPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(flags, nullptr);
  flags->SetSelectedFlag("FRA");
  Press("_backButton");
  EXPECT_EQ(popup->FlagName(), "DEU") << "going back keeps the flag";
  Press("_flagButton");
  flags->SetSelectedFlag("GBR");
  Press("_okButton");
  EXPECT_EQ(popup->FlagName(), "GBR");

  Press("_editProfileButton");
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_FALSE(answers[0].create);
  EXPECT_EQ(answers[0].icon, std::string("xel://") + Acc);
  EXPECT_EQ(answers[0].flag, "GBR");
  // The price is reported as it was shown, although the name is still Mordra. Whether it is
  // charged is for the receiver of the answer to decide.
  EXPECT_EQ(answers[0].cost, 500);
}

// Both ways out are tried on one popup, so the count goes from 1 to 2, one for each. Neither may
// report an answer as well.
TEST_F(ProfilePopupTest, CancelOrTheBackKeyInEditModeCancelsOnce) {
  popup->Show(Args(false));
  popup->TryClose();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(popup->CurrentState(), ui::Popup::State::Closed);
  popup->Show(Args(false));
  Press("_cancelButton");
  EXPECT_EQ(cancels, 2);
  EXPECT_TRUE(answers.empty());
}

// Set ORVIK_SAVE_RENDERS to a folder to look at the pictures.
void Look(ProfilePopupTest& f, const std::string& shot) {
  // The skip macro returns from this function alone, which suffices because each drawing test has
  // nothing after the call.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  auto args = f.Args(false);
  // A long name and a four-digit price put the labels under strain for the overflow check below.
  args->Name = "Gloomwalker of the Deep";
  args->NameChangeCost = 1000;
  args->Flag = "GBR";
  f.popup->Show(args);
  f.host.RunFrames(3);
  platform::Renderer renderer;
  auto image =
      f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), shot);
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
  for (platform::Label* label : f.popup->OwnerNode().GetComponentsInChildren<platform::Label>())
    EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
}

TEST_F(ProfilePopupTest, DrawsInPortrait) { Look(*this, "profile_editor_portrait"); }

class ProfilePopupWideTest : public ProfilePopupTest {
 public:
  // Wider than high, so the base fixture picks its landscape reference size.
  ProfilePopupWideTest() : ProfilePopupTest({1280, 720}) {}
};

TEST_F(ProfilePopupWideTest, DrawsInLandscape) { Look(*this, "profile_editor_landscape"); }

}  // namespace
}  // namespace orvik::features::accounts
