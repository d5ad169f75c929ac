/*
 * Drives the newcomer's entry panel the way a player would, by filling the name and calling the
 * click handlers, and then reads its answers. The panel is built from the game's real template, so
 * these tests need the content folder as well as the code. The last test needs no panel: it checks
 * that the suggested name depends on the account and not on the state of the shared random
 * generator.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "generic/random/random.h"
#include "gui/sprites/image_bind.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/animation/animator.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/input_field.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

// Without ORVIK_SOURCE_DIR the content folder is looked for under the working directory, so the
// tests then have to run from the source root.
std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// The entry panel as the game's template builds it.
class TinyEnterPopupTest : public ::testing::Test {
 protected:
  // The order counts: component types are registered before a template that uses them is built,
  // and the scene exists before its Holder is asked for as the parent.
  TinyEnterPopupTest() {
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    host.GetWorld().CreateScene("Popups");
    popup = library.Instantiate("onboarding/enter_popup", &host.GetWorld().ActiveScene().Holder())
                .GetComponent<TinyClickerEnterPopup>();
  }

  void Open() {
    popup->Show("Ashwarden", std::string("hero_1"), "Who?", "WOR", nullptr, {"hero_1", "hero_2", "hero_3"},
                {"WOR", "GBR", "RUS"});
  }
  bool Confirming() const { return popup->_confirmationPopupRoot->ActiveSelf(); }

  platform::HeadlessHost host;
  // Declared after host because it is built on the host's world; members are destroyed in reverse,
  // so the library goes before that world.
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  TinyClickerEnterPopup* popup = nullptr;
};

TEST_F(TinyEnterPopupTest, OnlyANameTheServerTakesOpensTheConfirmation) {
  ASSERT_NE(popup, nullptr);
  Open();
  EXPECT_EQ(popup->PlayerNick(), "Ashwarden");
  // The refused names are blanks only, nothing at all, a reserved name with spaces round it, and a
  // name one byte over the limit.
  for (const std::string& refused : {std::string("   "), std::string(""), std::string(" Admin "),
                                     std::string(TinyClickerEnterPopup::MaxNickBytes + 1, 'a')}) {
    popup->SetPlayerNick(refused);
    popup->OnProfileButtonClick();
    EXPECT_FALSE(Confirming()) << "\"" << refused.substr(0, 12) << "\"";
  }
  // With its four spaces this text is longer than MaxNickBytes, yet the name inside is exactly at
  // the limit, so it passes only if the spaces are cut before the length is measured.
  popup->SetPlayerNick("  " + std::string(TinyClickerEnterPopup::MaxNickBytes, 'b') + "  ");
  popup->OnProfileButtonClick();
  EXPECT_TRUE(Confirming()) << "spaces round a name do not count";
  // Opening the confirmation is not yet an answer; only the confirming click makes it one.
  EXPECT_FALSE(popup->Answered());
  popup->OnConfirmClicked();
  EXPECT_TRUE(popup->Answered());
}

TEST_F(TinyEnterPopupTest, ListsAreMadeOnceAndFlagBackKeepsTheClickedFlag) {
  Open();
  popup->ShowPortraits();
  // Shown twice on purpose: a list built anew on each showing would hold six items here.
  popup->ShowPortraits();
  ASSERT_EQ(popup->PortraitItemCount(), 3U);
  popup->PortraitItem(2)->OnButtonClick();
  EXPECT_EQ(popup->GetPlayerIcon(), "hero_3");
  EXPECT_TRUE(popup->PortraitItem(2)->_selection->ActiveSelf());
  EXPECT_FALSE(popup->PortraitItem(0)->_selection->ActiveSelf());
  popup->ShowFlags();
  ASSERT_EQ(popup->FlagItemCount(), 3U);
  popup->FlagItem(2)->OnButtonClicked();
  popup->OnFlagsBackClick();
  EXPECT_EQ(popup->PlayerFlag(), "RUS") << "the flag clicked last is the answer";
  EXPECT_EQ(popup->_flag->SpriteName(), "WOR") << "while the panel shows the one it showed";
  // The second Show offers one portrait where the first offered three, so the count below tells
  // reused items from rebuilt ones.
  popup->Show("B", std::string("hero_1"), "", "WOR", nullptr, {"hero_2"}, {"GBR"});
  popup->ShowPortraits();
  EXPECT_EQ(popup->PortraitItemCount(), 3U) << "a shorter list keeps the items it made";
}

// The newcomer's suggested name, and the picture that goes with it, are his own in every launch, whatever
// the shared generator holds; newcomers are offered names spread over the list.
TEST(TinySuggestedNick, TheNewcomersSuggestionIsHisOwnInEveryLaunch) {
  const std::string account = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
  generic::random_utils::SetSeed(1);
  const std::size_t first = tiny_canvas_utils::SuggestedNick(12, account);
  EXPECT_LT(first, 12U);
  for (std::uint64_t launch = 2; launch <= 6; ++launch) {
    // Reseeding changes what the shared generator would draw, so equal results show that the
    // suggestion does not come from it.
    generic::random_utils::SetSeed(launch);
    EXPECT_EQ(tiny_canvas_utils::SuggestedNick(12, account), first) << "launch " << launch;
  }
  std::set<std::size_t> offered;
  for (int newcomer = 0; newcomer < 24; ++newcomer)
    offered.insert(tiny_canvas_utils::SuggestedNick(12, account + std::to_string(newcomer)));
  // Asks only for a spread: 24 accounts that differ in their ending must reach at least 5 of the
  // 12 names, which leaves room for the names that coincide.
  EXPECT_GE(offered.size(), 5U);
  EXPECT_LT(tiny_canvas_utils::SuggestedNick(12, ""), 12U) << "without an account, a shared draw";
}

}  // namespace
}  // namespace orvik::onboarding
