#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/play_session.h"
#include "model/ui/view_type.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/popups/confirmation_popup.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The deletion of the account asked for from the settings, in both layouts.
class AccountDeletionPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  std::string Layout() const { return GetParam() ? "_landscape" : "_portrait"; }
  // Holds the question's dialog as tall as its title, what it shows and its answers.
  static void ExpectFits(platform::Node& popup, std::string_view what) {
    platform::Node* content = popup.Find("_content");
    ASSERT_TRUE(content != nullptr && content->ChildCount() >= 2);
    platform::Node& box = content->Child(content->ChildCount() - 1);
    platform::Node* title = box.Find("_title");
    ASSERT_NE(title, nullptr);
    std::vector<platform::Node*> shown;
    for (std::size_t i = title->SiblingIndex() + 1; i + 1 < box.ChildCount(); ++i)
      if (box.Child(i).ActiveInHierarchy()) shown.push_back(&box.Child(i));
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectTheDialogAsTallAsItShows(box, *title, shown, box.Child(box.ChildCount() - 1), what));
  }
};

// The settings' deletion row asks whether to delete, then for the keyword, each in a dialog as tall as
// what it asks; its "no" leaves the account as it was.
TEST_P(AccountDeletionPlay, TheDeletionIsAskedThenItsKeywordInDialogsAsTallAsTheyAsk) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_deleteButton"));
  ASSERT_TRUE(Settled());
  auto* popup = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->OwnerNode().ActiveInHierarchy(); }, 10)) << "the question";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("account_deletion_question" + Layout()));
  ASSERT_NO_FATAL_FAILURE(ExpectFits(popup->OwnerNode(), "the deletion's question"));
  Press(One(popup->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(popup->IsCheckingInput()) << "the first yes asks for the keyword";
  ASSERT_NO_FATAL_FAILURE(Save("account_deletion_keyword" + Layout()));
  ASSERT_NO_FATAL_FAILURE(ExpectFits(popup->OwnerNode(), "the deletion's keyword"));
  Press(One(popup->OwnerNode(), "_noButton"));
  platform::Node* content = popup->OwnerNode().Find("_content");
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(Await([&] { return !content->ActiveInHierarchy(); }, 10)) << "no puts it away";
  auto db = Server();
  auto asked = db.Prepare("SELECT COUNT(*) FROM game_account_deletions");
  ASSERT_TRUE(asked.Step());
  EXPECT_EQ(asked.Int(0), 0) << "nothing is asked of the server";
}

INSTANTIATE_TEST_SUITE_P(Layouts, AccountDeletionPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Landscape") : std::string("Portrait");
                         });

}  // namespace
}  // namespace orvik::app
