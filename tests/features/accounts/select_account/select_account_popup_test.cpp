// The account choice on its template: both cards filled, a confirmation before a choice counts, and
// the popup drawn in both orientations.
#include "features/accounts/select_account/select_account_popup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/accounts/install.h"
#include "model/players/avatar.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/image/image.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::features::accounts {
namespace {

// Without the variable the content is looked for under the working directory, so the tests then
// have to be started from the source root.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Fills one card's data. The name goes into both PlayerInfo and Player, and the values that no
// test varies, such as the flag and the realm, are fixed here.
SelectAccountData Account(const std::string& name, std::int32_t level, std::int32_t profiles,
                          std::int32_t won, std::int32_t fought) {
  SelectAccountData data;
  data.PlayerInfo.Nickname = name;
  data.PlayerInfo.BindFlag = "DEU";
  data.PlayerInfo.Avatar = std::make_shared<model::Avatar>();
  data.Player.Name = name;
  data.Player.MaxReachedLevel = level;
  data.Player.AscensionCount = 2;
  data.Player.PVPBattlesWon = won;
  data.Player.PVPBattlesFought = fought;
  data.RealmName = "Ashen Vale";
  data.AccountCount = profiles;
  return data;
}

// The members are public because Look, a free function, drives the fixture from outside.
class SelectAccountPopupTest : public ::testing::Test {
 public:
  // The library is built from the host's world, so host has to stay declared before library:
  // members are initialised in the order of declaration, not in the order of this list.
  explicit SelectAccountPopupTest(glm::ivec2 size = {720, 1280})
      : host(size), library(host.GetWorld(), Content()) {
    // The component types are registered before any template is instantiated, since the templates
    // refer to them by name.
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    host.GetWorld().CreateScene("UI");
    // The canvas is scaled against 1280 by 1130 on a wide screen and 720 by 1280 otherwise. A
    // square screen counts as not wide.
    const bool wide = size.x > size.y;
    library.AddSource("test/canvas", std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                                         (wide ? "1280, 1130" : "720, 1280") + "\"/></Canvas>");
    canvas = &library.Instantiate("test/canvas", nullptr);
    popup = library.Instantiate("accounts/select_account_popup", canvas)
                .GetComponentInChildren<SelectAccountPopup>();
    host.RunFrames(1);
  }
  // The two accounts differ where the cards have a choice to make: Mordra has one profile and no
  // battles, Vesper has two profiles and 3 wins out of 4. Each call of Result is stored, so a test
  // sees how often it was called as well as with what.
  std::shared_ptr<SelectAccountPopupArgs> Args() {
    auto args = std::make_shared<SelectAccountPopupArgs>();
    args->CurrentAccount = Account("Mordra", 41, 1, 0, 0);
    args->OtherAccount = Account("Vesper the Unyielding", 212, 2, 3, 4);
    args->Result = [this](bool keep) { results.push_back(keep); };
    return args;
  }
  // Searches depth first, starting with the node itself, and returns the first match. Where a name
  // occurs more than once, the search has to start from a node that holds only the wanted one.
  static platform::Node* FindIn(platform::Node& node, std::string_view id) {
    if (node.Name() == id) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (platform::Node* found = FindIn(node.Child(i), id)) return found;
    return nullptr;
  }
  // Throws on a missing part, so the test fails with the name it looked for instead of following a
  // null pointer.
  platform::Node& Part(platform::Node& root, std::string_view id) const {
    platform::Node* found = FindIn(root, id);
    if (found == nullptr) throw std::runtime_error("no part " + std::string(id));
    return *found;
  }
  platform::Node& Part(std::string_view id) const { return Part(popup->OwnerNode(), id); }
  // Finds the card first and the label inside it second, because both cards use the same names for
  // their parts, such as "_title".
  std::string Text(std::string_view card, std::string_view id) const {
    return std::string(Part(Part(card), id).GetComponent<platform::Label>()->Text());
  }
  void PressCard(std::string_view card) { Part(card).GetComponentInChildren<platform::Button>()->Press(); }
  void Press(std::string_view id) { Part(id).GetComponentInChildren<platform::Button>()->Press(); }
  // A part counts as shown only if all its parents are active too.
  bool Shown(std::string_view id) const { return Part(id).ActiveInHierarchy(); }

  // Declared first, so the texts exist before the constructor instantiates the templates and are
  // destroyed after the host and the library.
  ui::testing::EnglishTexts texts;
  platform::HeadlessHost host;
  platform::TemplateLibrary library;
  platform::Node* canvas = nullptr;
  SelectAccountPopup* popup = nullptr;
  std::vector<bool> results;
};

TEST(SelectAccountPopupElementTest, TheBattlesLineGivesTheWonAndTheirShareWithOneDecimal) {
  EXPECT_EQ(SelectAccountPopupElement::BattlesText(0, 0), "0 (0.0%)");
  EXPECT_EQ(SelectAccountPopupElement::BattlesText(3, 4), "3 (75.0%)");
  EXPECT_EQ(SelectAccountPopupElement::BattlesText(1, 3), "1 (33.3%)");
}

TEST_F(SelectAccountPopupTest, BothCardsShowTheirAccountAndTheProfilesLineOnlyForMoreThanOne) {
  popup->Show(Args());
  EXPECT_EQ(Text("_currentCard", "_title"), "This device");
  EXPECT_EQ(Text("_otherCard", "_title"), "Found account");
  EXPECT_EQ(Text("_otherCard", "_nickname"), "Vesper the Unyielding");
  EXPECT_EQ(Text("_otherCard", "_level"), "212");
  EXPECT_EQ(Text("_otherCard", "_battles"), "3 (75.0%)");
  EXPECT_EQ(Text("_otherCard", "_realmName"), "Realm: Ashen Vale");
  // Mordra's single profile hides the group, while Vesper's two show it together with the number.
  EXPECT_FALSE(Part(Part("_currentCard"), "_profilesGroup").ActiveInHierarchy());
  EXPECT_TRUE(Part(Part("_otherCard"), "_profilesGroup").ActiveInHierarchy());
  EXPECT_EQ(Text("_otherCard", "_profilesText"), "Profiles on the account: 2");
  EXPECT_FALSE(Part(Part("_otherCard"), "_vipGroup").ActiveInHierarchy()) << "no VIP status, no VIP line";
}

TEST_F(SelectAccountPopupTest, AChoiceCountsOnlyOnceConfirmedAndTheBackKeyCannotDismissIt) {
  popup->Show(Args());
  EXPECT_FALSE(Shown("_confirmation"));
  PressCard("_otherCard");
  EXPECT_TRUE(Shown("_confirmation"));
  // Declining hides the confirmation and reports nothing, and the popup stays open for another
  // choice.
  Press("_noButton");
  EXPECT_FALSE(Shown("_confirmation"));
  EXPECT_TRUE(results.empty());
  // Result has not been called yet, so the popup refuses to close; an answer is required.
  EXPECT_FALSE(popup->TryClose());
  PressCard("_currentCard");
  // A second tap that lands before the confirmation is hidden reaches the same button.
  platform::Button* yes = Part("_yesButton").GetComponentInChildren<platform::Button>();
  ASSERT_NE(yes, nullptr);
  yes->Press();
  // The reported value tells whether the current account is kept, so confirming the current card
  // gives true.
  EXPECT_EQ(results, std::vector<bool>{true}) << "the current account is kept";
  yes->Press();
  EXPECT_EQ(results.size(), 1u) << "the choice is reported once";
}

// Set ORVIK_SAVE_RENDERS to a folder to look at the pictures.
void Look(SelectAccountPopupTest& f, const std::string& shot, bool confirming) {
  // The skip returns from Look only, not from the test that called it. In the portrait test the
  // second call still runs and skips in the same way.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  f.popup->Show(f.Args());
  // The press comes before the frames are run, so the captured picture contains the confirmation.
  if (confirming) f.PressCard("_otherCard");
  f.host.RunFrames(3);
  platform::Renderer renderer;
  auto image =
      f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  // Leaves Look when the capture failed, so that the image's value is not read below.
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), shot);
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
  // Every label found must fit its box, which is why one account has a name as long as "Vesper the
  // Unyielding". The message gives the picture, the label's path and its text.
  for (platform::Label* label : f.popup->OwnerNode().GetComponentsInChildren<platform::Label>())
    EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
}

// Both pictures use the same popup, so the second call also covers showing it again with fresh
// arguments.
TEST_F(SelectAccountPopupTest, DrawsInPortrait) {
  Look(*this, "select_account_portrait", false);
  Look(*this, "select_account_confirm_portrait", true);
}

class SelectAccountPopupWideTest : public SelectAccountPopupTest {
 public:
  // With 1280 by 720 the width exceeds the height, and the base constructor picks the wide canvas.
  SelectAccountPopupWideTest() : SelectAccountPopupTest({1280, 720}) {}
};

TEST_F(SelectAccountPopupWideTest, DrawsInLandscape) { Look(*this, "select_account_landscape", false); }

}  // namespace
}  // namespace orvik::features::accounts
