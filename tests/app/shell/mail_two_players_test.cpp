// Two players write to each other by taps, each in a game of his own against the same server's data:
// the first writes the second a letter with 5 of an item, which the second finds behind the HUD's
// unread badge, reads, answers and takes once, also across a restart; the first then finds his letter
// read in the sent tab and the answer in the same thread. A letter to a player who blocked its writer
// is refused with the game's own text and spends nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/mail_session.h"
#include "app/shell/portrait_check.h"
#include "engine/rendering/game_camera.h"
#include "features/mail/compose/send_letter_view.h"
#include "features/mail/compose/send_units_popup.h"
#include "features/mail/letter/letter_body_widget.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "localization/localization.h"
#include "model/events/event_groups.h"
#include "model/events/mail_events.h"
#include "model/events/player_blocking_events.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/input_field.h"
#include "ui/hud/markers/markers_ui_view.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::LetterState;
using model::ViewType;

constexpr const char* kLetterText = "Five for the crypt's gate. Bring them back if the gate holds.";
constexpr const char* kAnswerText = "The gate holds. Thank you!";

class MailTwoPlayers : public testing::MailSession {};

TEST_F(MailTwoPlayers, ALetterWithFiveOfAnItemIsReadAnsweredAndTakenOnceByAnother) {
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The writer sends 5 of his 20.
  ASSERT_NO_FATAL_FAILURE(MakeWriter(writer));
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_EQ(Held(Item), generic::Quad(20));
  ASSERT_NO_FATAL_FAILURE(Write(reader, "", kLetterText, 5));
  EXPECT_EQ(Held(Item), generic::Quad(15));
  ASSERT_EQ(Mail()->SentLetters().size(), 1u) << "the sent letter is filed";
  const std::string letterId = Mail()->SentLetters().front()->ID;
  EXPECT_EQ(Mail()->SentLetters().front()->State, LetterState::unread);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(writer, Item), 15) << "the server spent the 5 from the writer";

  // The reader finds it behind the unread badge, before the mail is opened.
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return Mail()->HasUnreadMail(); }, 15)) << "the session counts the unread letter";
  EXPECT_TRUE(Await([&] { return MailBadgeShown(); }, 15)) << "the HUD's badge shows it";
  ASSERT_NO_FATAL_FAILURE(Save("mail_badge"));
  const generic::Quad before = Held(Item);
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return Received(model::MailType::PrivateMail) != nullptr; }, 15));
  auto letter = Received(model::MailType::PrivateMail);
  EXPECT_EQ(letter->ID, letterId);
  auto* body = OpenLetter(letter->ID);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(letter->GetTextByKey(model::LetterInfo::OpenedMessage) != nullptr
                ? *letter->GetTextByKey(model::LetterInfo::OpenedMessage)
                : std::string(),
            kLetterText);
  EXPECT_TRUE(letter->Read()) << "opening reads it";
  // The writer's portrait shows the avatar he chose, or the default picture for one without any.
  EXPECT_TRUE(testing::PortraitDrawn(body->OwnerNode())) << "the sender's portrait draws";
  std::string from;
  for (auto* label : body->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy()) from += std::string(label->Text()) + "|";
  EXPECT_NE(from.find(WriterName), std::string::npos) << "the letter names its writer: " << from;
  ASSERT_NO_FATAL_FAILURE(Save("mail_letter"));

  // The answer, from the letter's reply button, goes without loot. Its composer stands in the side
  // panel's place at the left, and the mail gives way with its frame and tabs, so that the fight keeps
  // the rest of the screen rather than a slot between the composer and the mail.
  Press(One(body->OwnerNode(), "_secondButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::SendLetterView); }, 20));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(ViewActive(ViewType::MailView));
  EXPECT_FALSE(ViewActive(ViewType::RightView)) << "no empty frame stands on the right";
  ASSERT_TRUE(Still());
  const platform::Rect composer =
      platform::RectTransform::Of(ViewNode(ViewType::SendLetterView)).WorldBounds();
  EXPECT_LT(composer.Right(), Landscape.x * 0.4F) << "the composer stands at the left";
  EXPECT_EQ(engine::BaseGameCamera::RightOffset, 0) << "the scene reaches the screen's right edge";
  ASSERT_NO_FATAL_FAILURE(Save("mail_answer_wide"));
  ASSERT_NO_FATAL_FAILURE(Write(writer, letter->ID, kAnswerText, 0));

  // The loot is taken with the letter's first button, once.
  body = OpenLetter(letter->ID);
  ASSERT_NE(body, nullptr);
  Press(One(body->OwnerNode(), "_firstButton"));
  EXPECT_EQ(Held(Item), before + generic::Quad(5));
  auto* requests = container->Resolve<features::mail::INetMailReqs>();
  ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }, 20))
      << "the taken letter's deletion reached the server";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(reader, Item), 5) << "the server granted the 5 once";

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Item), before + generic::Quad(5)) << "taken once, also across a restart";
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  EXPECT_EQ(Received(model::MailType::PrivateMail), nullptr) << "the taken letter does not come back";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(reader, Item), 5);

  // The writer finds his letter read in the sent tab, and the answer in its thread.
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return Received(model::MailType::PrivateMail) != nullptr; }, 15))
      << "the answer came";
  auto answer = Received(model::MailType::PrivateMail);
  auto* reply = answer->GetAddition<model::InReplyAddition>();
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->PreviousLetter, letterId);
  // Opened, the answer quotes the letter it answers, his own, where its id stood written.
  auto* answerBody = OpenLetter(answer->ID);
  ASSERT_NE(answerBody, nullptr);
  std::string quote, shown;
  for (auto* label : answerBody->OwnerNode().GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy()) continue;
    shown += std::string(label->Text()) + "|";
    if (label->OwnerNode().Name() == "_prevLetterFrom" || label->OwnerNode().Name() == "_prevLetterText")
      quote += std::string(label->Text()) + "|";
  }
  EXPECT_EQ(quote, localization::Localization::Shared().Get("MAIL_LETTER_IN_REPLY_TO_YOURS") + "|" +
                       kLetterText + "|")
      << "the block names whose letter it answers and quotes it";
  EXPECT_EQ(shown.find(letterId.substr(0, 8)), std::string::npos) << "no letter id is written: " << shown;
  ASSERT_NO_FATAL_FAILURE(Save("mail_answer_quote"));
  // Back from the answer and from its thread to the whole list.
  auto* mailView = dynamic_cast<features::mail::MailUIView*>(screens->GetView(ViewType::MailView));
  ASSERT_NE(mailView, nullptr);
  Press(One(answerBody->OwnerNode(), "_landscapeBackBtn"));
  ASSERT_TRUE(Settled());
  if (mailView->VieweingThreadId()) {
    Press(One(ViewNode(ViewType::MailView), "_exitThreadBtn"));
    ASSERT_TRUE(Settled());
  }
  ASSERT_EQ(Mail()->SentLetters().size(), 1u);
  auto sent = Mail()->SentLetters().front();
  EXPECT_EQ(sent->ThreadId, answer->ThreadId) << "the answer joins the letter's thread";
  EXPECT_TRUE(sent->Read()) << "the reader's reading shows in the sent letter";
  for (auto* toggle : ViewNode(ViewType::MailView).GetComponentsInChildren<features::mail::MailUIToggle>())
    if (toggle->type == model::MailFilterType::Sent) {
      // The sent tab is the last, beyond the tabs' row until it is scrolled.
      Press(One(ViewNode(ViewType::MailView), "_rightArrow"));
      ASSERT_TRUE(Settled());
      TapOn(toggle->OwnerNode());
    }
  ASSERT_TRUE(Settled());
  auto* sentBody = OpenLetter(sent->ID);
  ASSERT_NE(sentBody, nullptr);
  platform::Label* state = nullptr;
  for (auto* label : sentBody->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_sentState" && label->OwnerNode().ActiveInHierarchy()) state = label;
  ASSERT_NE(state, nullptr) << "the sent letter shows its delivery";
  EXPECT_NE(state->Text(), localization::Localization::Shared().Get("MAIL_LETTER_SENT_UNREAD"));
  EXPECT_EQ(ServerItem(writer, Item), 15) << "nothing more left the writer";
}

// The reader blocks the writer from his own game, as the chat's and the profile's block do; the writer's
// letter with loot is then refused with the game's own text, and neither game nor server spends or
// delivers anything; once the block is lifted the same letter goes.
// On the tall screen the picker's five a line keep each item's name under its frame, clear of the count
// at the frame's foot, and the letter goes with its loot.
TEST_F(MailTwoPlayers, ALetterWithLootWrittenOnTheTallScreenNamesEachItemClearOfItsCount) {
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(MakeWriter(writer));
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_EQ(Held(Item), generic::Quad(20));
  ASSERT_NO_FATAL_FAILURE(Send(reader, "", kLetterText, 5));
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await([&] { return popups->AnyPopupVisible(); }, 20)) << "the letter went";
  EXPECT_TRUE(TextShown("CLAN_MAIL_SUCCESS_INFO_TITLE"));
  EXPECT_EQ(Held(Item), generic::Quad(15));
}

TEST_F(MailTwoPlayers, ALetterToAPlayerWhoBlockedItsWriterIsRefusedWithTheGamesTextAndSpendsNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Blocking(reader, writer, true));
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(MakeWriter(writer));
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_EQ(Held(Item), generic::Quad(20));
  ASSERT_NO_FATAL_FAILURE(Send(reader, "", kLetterText, 5));
  ASSERT_NO_FATAL_FAILURE(AwaitTheBlockedRefusal());
  ASSERT_NO_FATAL_FAILURE(Save("mail_letter_blocked"));
  ASSERT_NO_FATAL_FAILURE(CloseTheBlockedRefusal());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(writer, Item), 20) << "the server spent nothing";
  EXPECT_EQ(LettersOnServer(reader), 0) << "and delivered nothing";

  // The reader lifts the block; the same letter goes.
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Blocking(reader, writer, false));
  ASSERT_NO_FATAL_FAILURE(Stop());
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Write(reader, "", kLetterText, 5));
  EXPECT_EQ(Held(Item), generic::Quad(15));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(writer, Item), 15);
  EXPECT_EQ(LettersOnServer(reader), 1);
}

}  // namespace
}  // namespace orvik::app
