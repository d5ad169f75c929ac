/*
 * Opens the common popups of the whole UI through the popup manager and answers them with taps,
 * typing and the back key, in both orientations. A test fills an args object, shows the popup and
 * fetches the popup object from the storage to inspect its nodes. Counters captured by the
 * callbacks show which actions ran and how often. Popups are reused between showings, so several
 * tests show one twice to check that nothing of the first showing remains. The exit question and
 * the link opener work through static hooks, which their tests reset.
 */
#include <gtest/gtest.h>

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/input_field.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/clan_message_popup.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/exit_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/rate_game_popup.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

// The common popups of the real UI root, opened through the popup manager and answered with taps and
// keys as a player would.
class CommonPopupsTest : public ::testing::TestWithParam<bool> {
 protected:
  // The test parameter picks the orientation: true for landscape, false for portrait.
  CommonPopupsTest() : ui(GetParam()) {}
  void SetUp() override {
    ui.Start();
    ExitPopup::InstallBackKeys(ui.backKeys);
  }
  template <class P>
  P& Get() {
    // Returns the stored popup itself, the same object the manager reports as opened, so a
    // reference taken once stays useful over later showings. The popup type must be in the
    // storage, as the result is dereferenced.
    return *ui.container.Resolve<IPopupStorage>()->GetPopup<P>();
  }
  // The node under the popup's content at a path; fails the test when it is missing.
  platform::Node& At(Popup& popup, const std::string& path) {
    platform::Node* node = popup.OwnerNode().Find(path);
    EXPECT_NE(node, nullptr) << path;
    // After a failed lookup the popup's own node is returned, so the test reports the missing path
    // and goes on instead of dereferencing null.
    return node ? *node : popup.OwnerNode();
  }
  platform::Node& ById(Popup& popup, const std::string& name) {
    platform::Node* node = FindByName(popup.OwnerNode(), name);
    EXPECT_NE(node, nullptr) << name;
    return node ? *node : popup.OwnerNode();
  }
  // Searches depth first, a node before its children, and returns the first match; where a name
  // occurs twice, the earlier node in the tree wins.
  static platform::Node* FindByName(platform::Node& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
      if (platform::Node* found = FindByName(root.Child(i), name)) return found;
    return nullptr;
  }
  void Tap(platform::Node& node) {
    ui.Frames(1);  // laid out before the tap is aimed
    // The tap is aimed at a point on the screen, not at the node, so it goes through the same hit
    // testing as a player's touch. The frame after it lets the result take effect.
    ui.host.Tap(platform::RectTransform::Of(node).WorldBounds().Center());
    ui.Frames(1);
  }
  // Looks at the parents too: a node that is active under a hidden group does not count as shown.
  static bool Shown(platform::Node& node) { return node.ActiveInHierarchy(); }

  UiFixture ui;
};

TEST_P(CommonPopupsTest, AKeywordConfirmationRunsOnlyOnAMatchingInput) {
  int confirmed = 0, cancelled = 0;
  auto args = std::make_shared<ConfirmationPopupArgs>();
  args->Title = "Delete the account";
  args->Text = "Everything you own will be lost.";
  args->Text2 = "Type DELETE to confirm";
  args->Error = "That is not the word.";
  // Setting a keyword turns the confirmation into two steps, the question first and the input
  // second.
  args->ConfirmationText = "Delete";
  args->OnConfirm = [&] { ++confirmed; };
  args->OnCancel = [&] { ++cancelled; };
  ui.popups->ShowPopup<ConfirmationPopup>(args);
  auto& popup = Get<ConfirmationPopup>();
  EXPECT_EQ(ui.popups->OpenedPopup(), &popup);

  Tap(ById(popup, "_yesButton"));  // the first yes only asks for the word
  EXPECT_EQ(confirmed, 0);
  EXPECT_TRUE(Shown(ById(popup, "_keywordGroup")));
  EXPECT_FALSE(Shown(ById(popup, "_text")));

  Tap(ById(popup, "_yesButton"));  // nothing typed
  EXPECT_TRUE(Shown(ById(popup, "_error")));
  // An empty input counts as a wrong word: the error appears, the popup stays open and neither
  // action has run.
  EXPECT_EQ(popup.CurrentState(), Popup::State::Opened);

  Tap(ById(popup, "_input"));
  // Padded and in capitals on purpose: trimmed and compared without case it equals the keyword
  // Delete.
  ui.host.Type("  DELETE ");
  ui.Frames(1);
  Tap(ById(popup, "_yesButton"));
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(ui.popups->AnyPopupVisible());

  // Shown again, it starts over: the question, an empty input, no error.
  ui.popups->ShowPopup<ConfirmationPopup>(args);
  EXPECT_TRUE(Shown(ById(popup, "_text")));
  EXPECT_FALSE(Shown(ById(popup, "_keywordGroup")));
  EXPECT_EQ(ById(popup, "_input").GetComponent<platform::InputField>()->Text(), "");
  ui.Escape();  // dismissing declines
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
}

TEST_P(CommonPopupsTest, KeywordsCompareTrimmedAndWithoutCase) {
  std::string keyword = "Delete", typed = "  dELETE\t", other = "Delet";
  EXPECT_TRUE(ConfirmationPopup::CompareStrings(&keyword, &typed));
  EXPECT_FALSE(ConfirmationPopup::CompareStrings(&keyword, &other));
  EXPECT_FALSE(ConfirmationPopup::CompareStrings(&keyword, nullptr));
  // A missing string matches nothing, not even another missing one, so an absent keyword can't be
  // confirmed by absent input.
  EXPECT_FALSE(ConfirmationPopup::CompareStrings(nullptr, nullptr));
}

TEST_P(CommonPopupsTest, AMessagesCloseActionSurvivesAPopupForcedOverIt) {
  std::vector<std::string> order;
  auto message = std::make_shared<MessagePopupArgs>();
  message->Text = "The realm gates open at dawn.";
  // The two close actions write different words into one list, so the test can check their order
  // as well as their number.
  message->OnClose = [&] { order.push_back("message"); };
  message->OnCloseCallback = [&] { order.push_back("callback"); };
  ui.popups->ShowPopup<MessagePopup>(message);
  auto& popup = Get<MessagePopup>();
  // Without a confirm action or a title, neither shows.
  EXPECT_FALSE(Shown(ById(popup, "_confirmButton")));
  EXPECT_FALSE(Shown(ById(popup, "_titleGroup")));
  EXPECT_EQ(ById(popup, "_closeButton").GetComponentInChildren<platform::Label>()->Text(), "OK");

  auto question = std::make_shared<ConfirmationPopupArgs>();
  question->Text = "Leave the clan?";
  question->OnConfirm = [] {};
  // The last argument forces the question over the open message, which is suspended by it and not
  // closed.
  ui.popups->ShowPopup<ConfirmationPopup>(question, {}, true);
  EXPECT_EQ(popup.CurrentState(), Popup::State::Suspended);
  Tap(ById(Get<ConfirmationPopup>(), "_noButton"));
  EXPECT_EQ(ui.popups->OpenedPopup(), &popup);
  // The message is back on screen, and neither being covered nor being uncovered has run its close
  // actions.
  EXPECT_TRUE(order.empty());

  Tap(ById(popup, "_closeButton"));
  // OnCloseCallback runs before OnClose, each once, and only at the real close.
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "message"}));
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
}

// A dialog whose answer opens another dialog, a confirmation whose yes or no tells a shortfall or a
// message whose button asks a question, is answered once: closing the dialog it opened leaves nothing
// on screen, where the answered one came back under it, and its close action runs once.
TEST_P(CommonPopupsTest, ADialogAnsweredWithAnotherDialogStaysClosedOnceThatOneCloses) {
  struct Case {
    const char* what;
    bool message;  // a message's confirm button, else a confirmation's
    const char* button;
  };
  for (const Case& c :
       {Case{"a confirmation's yes", false, "_yesButton"}, Case{"a confirmation's no", false, "_noButton"},
        Case{"a message's confirm", true, "_confirmButton"}}) {
    SCOPED_TRACE(c.what);
    int closed = 0;
    // What the answer opens over it: a message forced over a confirmation, a question over a message.
    auto tell = [this, message = c.message] {
      // The answer opens the other kind of dialog, a question over a message or a message over a
      // confirmation. A popup type has one reused object, so the same kind would give back the
      // dialog just answered.
      if (message) {
        auto question = std::make_shared<ConfirmationPopupArgs>();
        question->Text = "Spend 20 bottles instead?";
        question->OnConfirm = [] {};
        ui.popups->ShowPopup<ConfirmationPopup>(question, {}, true);
      } else {
        auto shortfall = std::make_shared<MessagePopupArgs>();
        shortfall->Text = "Not enough bottles";
        ui.popups->ShowPopup<MessagePopup>(shortfall, {}, true);
      }
    };
    Popup* first = nullptr;
    if (c.message) {
      auto args = std::make_shared<MessagePopupArgs>();
      args->Text = "Not enough gold";
      args->ConfirmButtonTitle = "Pay in bottles";
      args->OnConfirm = tell;
      args->OnCloseCallback = [&] { ++closed; };
      ui.popups->ShowPopup<MessagePopup>(args);
      first = &Get<MessagePopup>();
    } else {
      auto args = std::make_shared<ConfirmationPopupArgs>();
      args->Text = "Buy the lot?";
      args->OnConfirm = tell;
      args->OnCancel = tell;
      args->OnCloseCallback = [&] { ++closed; };
      ui.popups->ShowPopup<ConfirmationPopup>(args);
      first = &Get<ConfirmationPopup>();
    }
    Tap(ById(*first, c.button));
    Popup* second = ui.popups->OpenedPopup();
    // Both asserts guard the taps below, which need a second dialog that is not the first one.
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first) << "the answer opens another dialog";
    // The close callback has already run while the second dialog is still open, so the first was
    // closed by the answer and not merely suspended.
    EXPECT_EQ(closed, 1);
    if (c.message) {
      Tap(ById(*second, "_noButton"));
    } else {
      Tap(ById(*second, "_closeButton"));
    }
    EXPECT_FALSE(ui.popups->AnyPopupVisible()) << "the answered dialog comes back";
    EXPECT_EQ(first->CurrentState(), Popup::State::Closed);
    // Checked again, since closing the second dialog must not close the first a second time.
    EXPECT_EQ(closed, 1);
  }
}

TEST_P(CommonPopupsTest, AClanMessageListsItsValuesInRowsAndRunsItsCloseAction) {
  int closed = 0;
  auto args = std::make_shared<MessagePopupArgs>();
  args->Title = "The link failed";
  args->Text = "The account could not be linked.";
  args->ButtonTitle = "Understood";
  args->OnClose = [&] { ++closed; };
  ui.popups->ShowPopup<ClanMessagePopup>(args);
  auto& popup = Get<ClanMessagePopup>();
  EXPECT_FALSE(Shown(ById(popup, "_divider"))) << "no values, no separators";
  EXPECT_FALSE(Shown(ById(popup, "_paramElement")));
  EXPECT_EQ(ById(popup, "_button").GetComponentInChildren<platform::Label>()->Text(), "Understood");
  Tap(ById(popup, "_button"));
  EXPECT_EQ(closed, 1);

  auto values = std::make_shared<MessagePopupArgs>();
  values->Text = "The connection was lost.";
  // The middle value contains markup, to show that values are displayed as written and not parsed.
  values->Params = {{"code", "Code 503"}, {"host", "<b>realm-2</b>"}, {"try", "Try 3"}};
  ui.popups->ShowPopup<ClanMessagePopup>(values);
  ASSERT_EQ(popup.Elements().size(), 3U);
  EXPECT_TRUE(Shown(ById(popup, "_divider")));
  std::vector<std::string> shown;
  // Kept rows may be inactive, so only those on screen are collected; the handle is tested before
  // it is used.
  for (const auto& row : popup.Elements())
    if (row.Get() && row->ActiveInHierarchy())
      shown.emplace_back(row->GetComponentInChildren<platform::Label>()->Text());
  EXPECT_EQ(shown, (std::vector<std::string>{"Code 503", UIHelper::Literal("<b>realm-2</b>"), "Try 3"}));
  Tap(ById(popup, "_button"));
  auto fewer = std::make_shared<MessagePopupArgs>();
  fewer->Params = {{"code", "Code 404"}};
  ui.popups->ShowPopup<ClanMessagePopup>(fewer);
  EXPECT_EQ(popup.Elements().size(), 3U) << "rows are kept for later showings";
  // The single value takes the first row, and the second is switched off so that realm-2 from the
  // last showing does not remain.
  EXPECT_FALSE(popup.Elements()[1]->ActiveSelf());
}

TEST_P(CommonPopupsTest, AMessageConfirmsThenCloses) {
  int confirmed = 0;
  auto args = std::make_shared<MessagePopupArgs>();
  args->Title = "Chest Found";
  args->Text = "Open it now?";
  args->ConfirmButtonTitle = "Open";
  args->OnConfirm = [&] { ++confirmed; };
  ui.popups->ShowPopup<MessagePopup>(args);
  auto& popup = Get<MessagePopup>();
  EXPECT_TRUE(Shown(ById(popup, "_titleGroup")));
  // One tap does both: it runs the action and closes the popup.
  Tap(ById(popup, "_confirmButton"));
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
}

TEST_P(CommonPopupsTest, OnlyWebLinksAreOpened) {
  std::vector<std::string> opened;
  MessageLinkOpener::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // Refused are other schemes, a bare path, a web address containing a space and an empty string.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "steam://run/1", "/usr/bin/xterm",
                              "https://host/a b", ""}) {
    EXPECT_FALSE(MessageLinkOpener::Open(refused)) << refused;
  }
  EXPECT_TRUE(MessageLinkOpener::Open("https://gloomdelver.example/support"));
  EXPECT_TRUE(MessageLinkOpener::Open("http://gloomdelver.example"));
  EXPECT_EQ(opened.size(), 2u);

  // A tap on a link in a message reaches the same gate.
  auto args = std::make_shared<MessagePopupArgs>();
  args->Text = "<link=file:///etc/passwd>Read the rules</link>";
  ui.popups->ShowPopup<MessagePopup>(args);
  Tap(ById(Get<MessagePopup>(), "_text"));
  // Still the two web addresses from above: the tap on the file link added nothing.
  EXPECT_EQ(opened.size(), 2u);
  // The opener refers to the local list, so it is removed before the list goes out of scope.
  MessageLinkOpener::SetOpener({});
}

TEST_P(CommonPopupsTest, InfoPopupButtonsAndItsLockedDismiss) {
  int clicked = 0, closed = 0;
  auto args = std::make_shared<InfoPopupArgs>();
  args->Title = "Banned";
  args->Info = "Your account is resting.";
  // The two flags cover different ways out: SkipClose keeps the popup open after its button, and
  // TryCloseLocked ignores the back key. A direct Close still works and runs the callback.
  args->SkipClose = true;
  args->TryCloseLocked = true;
  args->ButtonClicked = [&] { ++clicked; };
  args->OnCloseCallback = [&] { ++closed; };
  ui.popups->ShowPopup<InfoPopup>(args);
  auto& popup = Get<InfoPopup>();
  ui.Escape();  // locked: the back key leaves it open
  Tap(ById(popup, "_button"));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(popup.CurrentState(), Popup::State::Opened);
  EXPECT_EQ(closed, 0);
  popup.Close();
  EXPECT_EQ(closed, 1);

  // The text-and-back form: no title, no main button, only the text and the back button.
  int back = 0;
  // The same popup object now gets args without a title or a main button, so both must be hidden
  // again after the showing above.
  ui.popups->ShowPopup<InfoPopup>(
      std::make_shared<InfoPopupArgs>("Come back later.", "Back", [&] { ++back; }));
  EXPECT_FALSE(Shown(ById(popup, "_titleRow")));
  EXPECT_FALSE(Shown(ById(popup, "_button")));
  EXPECT_TRUE(Shown(ById(popup, "_backButton")));
  Tap(ById(popup, "_backButton"));
  EXPECT_EQ(back, 1);
  EXPECT_FALSE(ui.popups->AnyPopupVisible());

  // A message given with its avatar and no title, as the store's: no title row, so no rule over nothing;
  // a title given later brings the row back.
  auto untitled = std::make_shared<InfoPopupArgs>();
  untitled->Info = "The purchase was cancelled.";
  untitled->AvatarIconName = "UI_hero_event_hero_03";
  ui.popups->ShowPopup<InfoPopup>(untitled);
  // An avatar alone does not bring up the title row, yet the main button shows, unlike in the
  // text-and-back form.
  EXPECT_FALSE(Shown(ById(popup, "_titleRow")));
  EXPECT_TRUE(Shown(ById(popup, "_button")));
  popup.Close();
  auto titled = std::make_shared<InfoPopupArgs>();
  titled->Title = "Banned";
  titled->Info = "Your account is resting.";
  ui.popups->ShowPopup<InfoPopup>(titled);
  EXPECT_TRUE(Shown(ById(popup, "_titleRow")));
  popup.Close();
}

TEST_P(CommonPopupsTest, TheRateRequestShowsItsLayoutByIndex) {
  int ok = 0;
  auto args = std::make_shared<RateGameUIPopupArgs>();
  // The variant is an index into the layouts from 0, so 2 selects _layout2.
  args->Variant = 2;
  args->OnOk = [&] { ++ok; };
  ui.popups->ShowPopup<RateGameUIPopup>(args);
  auto& popup = Get<RateGameUIPopup>();
  EXPECT_FALSE(Shown(ById(popup, "_layout0")));
  EXPECT_TRUE(Shown(ById(popup, "_layout2")));
  popup.OnOkClick();
  EXPECT_EQ(ok, 1);
  args->Variant = 7;  // outside the list: every layout hidden
  ui.popups->ShowPopup<RateGameUIPopup>(args);
  for (const char* layout : {"_layout0", "_layout1", "_layout2"}) EXPECT_FALSE(Shown(ById(popup, layout)));
  // Even with no layout visible the handler still closes the popup, so an unknown variant does not
  // leave it stuck open.
  popup.OnOkClick();
  EXPECT_FALSE(ui.popups->AnyPopupVisible());
}

TEST_P(CommonPopupsTest, TheExitQuestionQuitsOnlyWithoutAnAction) {
  int quits = 0, answered = 0;
  // Replaces the real quit with a counter, since a tap on yes would otherwise go on to end the
  // program.
  ExitPopup::SetQuit([&] { ++quits; });
  ASSERT_NE(ExitPopup::Instance(), nullptr);
  // With no texts and no actions given, yes falls through to the quit hook.
  ExitPopup::ShowStatic(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, {}, {});
  EXPECT_TRUE(ExitPopup::IsVisible());
  Tap(*FindByName(ExitPopup::Instance()->OwnerNode(), "_yesButton"));
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(ExitPopup::IsVisible());

  // A given action takes the place of quitting: answered rises to 1 and quits stays at 1. The
  // false here goes with the hidden no button, leaving a single answer.
  ExitPopup::ShowStatic("OK", "EXIT", "No connection to the server.", "Error", false, [&] { ++answered; },
                        {});
  EXPECT_FALSE(Shown(*FindByName(ExitPopup::Instance()->OwnerNode(), "_noButton")));
  Tap(*FindByName(ExitPopup::Instance()->OwnerNode(), "_yesButton"));
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(quits, 1);
  ExitPopup::SetQuit({});
}

// Runs each test above twice, and the name function labels the runs by orientation instead of by
// number.
INSTANTIATE_TEST_SUITE_P(Orientations, CommonPopupsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
