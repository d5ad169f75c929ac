#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/play_session.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/popups/exit_popup.h"

namespace orvik::app {
namespace {

// The question whether to leave the game, as the back key puts it over the game.
class ExitQuestionPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  std::string Layout() const { return GetParam() ? "_landscape" : "_portrait"; }
  void TearDown() override {
    ui::ExitPopup::SetQuit(nullptr);
    PlaySession::TearDown();
  }
};

// The back key, pressed until no screen is left to close, asks whether to leave the game in a dialog
// as tall as its title, its question and its two answers, in both layouts; its "no" answer puts it away
// and the game goes on.
TEST_P(ExitQuestionPlay, TheBackKeyAsksWhetherToLeaveInADialogAsTallAsItsQuestion) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ui::ExitPopup::SetQuit([] { ADD_FAILURE() << "the game was only asked, never answered"; });
  for (int back = 0; back < 6 && !ui::ExitPopup::IsVisible(); ++back) {
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Settled());
  }
  ASSERT_TRUE(ui::ExitPopup::IsVisible()) << "the back key asks";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("exit_question" + Layout()));
  platform::Node& popup = ui::ExitPopup::Instance()->OwnerNode();
  platform::Node* root = popup.Find("_root");
  ASSERT_NE(root, nullptr);
  ASSERT_GE(root->ChildCount(), 2U);
  platform::Node& box = root->Child(root->ChildCount() - 1);
  platform::Node* title = box.Find("_title");
  platform::Node* question = box.Find("_description");
  ASSERT_TRUE(title != nullptr && question != nullptr);
  // What stands between the title and the answers: the divider under the title and the question.
  std::vector<platform::Node*> shown;
  for (std::size_t i = title->SiblingIndex() + 1; i + 1 < box.ChildCount(); ++i)
    shown.push_back(&box.Child(i));
  ASSERT_NE(std::find(shown.begin(), shown.end(), question), shown.end());
  platform::Node& answers = box.Child(box.ChildCount() - 1);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectTheDialogAsTallAsItShows(box, *title, shown, answers, "the exit question"));
  Press(One(popup, "_noButton"));
  EXPECT_TRUE(Await([] { return !ui::ExitPopup::IsVisible(); }, 10)) << "no puts it away";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ExitQuestionPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Landscape") : std::string("Portrait");
                         });

}  // namespace
}  // namespace orvik::app
