#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/shell/caption_check.h"
#include "app/shell/drawn_text.h"
#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "features/loot/letter_strips.h"
#include "features/mail/letter/letter_body_widget.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "generic/numbers/quad.h"
#include "localization/localization.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/button.h"
#include "ui/hud/markers/markers_ui_view.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/paging_arrows.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Ingredient = 100;

// The mail played through taps against the local server: a reward letter the server posted is read
// and its attachment taken once, a player's letter is kept as a favourite, and both stay so after a
// restart.
class MailPlay : public testing::PlaySession {
 protected:
  void Launch(glm::ivec2 screen = Landscape) {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(screen));
    loot = container->Resolve<model::ILootHelper>();
    mail = container->Resolve<model::IMailController>();
  }
  generic::Quad Count(std::int32_t lootId) const { return model::loot_helper::Count(*loot, lootId); }

  // Leaves a letter in the server's store while the game is stopped, as a rollover or a player would.
  void Post(const std::string& type, const std::string& body, const std::string& items,
            const std::string& sender, const std::string& thread = "",
            std::optional<generic::DateTime> expires = std::nullopt) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto seq = db.Prepare("SELECT COALESCE(MAX(seq), 0) FROM world_letters");
    seq.Step();
    const std::int64_t next = seq.Int(0) + 1;
    auto insert = db.Prepare(
        "INSERT INTO world_letters (id, recipient, type, state, body, items, thread_id, sender, created_at,"
        " updated_at, expires_at, seq) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, "00000000-0000-4000-8000-00000000000" + std::to_string(next));
    insert.Bind(2, uid);
    insert.Bind(3, type);
    insert.Bind(4, body);
    if (items.empty()) {
      insert.BindNull(5);
    } else {
      insert.Bind(5, items);
    }
    insert.Bind(6, thread);
    if (sender.empty()) {
      insert.BindNull(7);
    } else {
      insert.Bind(7, sender);
    }
    insert.Bind(8, serverNow.Ticks() + next);
    insert.Bind(9, serverNow.Ticks() + next);
    if (expires) {
      insert.Bind(10, expires->Ticks());
    } else {
      insert.BindNull(10);
    }
    insert.Bind(11, next);
    insert.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  std::shared_ptr<model::LetterInfo> Find(model::MailType type) {
    for (const auto& letter : mail->IncomeLetters())
      if (letter->Type == type) return letter;
    return nullptr;
  }
  // The row of a letter as the list shows it.
  features::mail::MailUIItem* Row(const std::string& id) {
    for (auto* item : ViewNode(ViewType::MailView).GetComponentsInChildren<features::mail::MailUIItem>())
      if (item->MailInfo() && item->MailInfo()->ID == id && item->OwnerNode().ActiveInHierarchy())
        return item;
    return nullptr;
  }
  // The layouts carry no mail button of the HUD yet, so the screen opens as that button opens it.
  void OpenMail() {
    screens->OpenPanelByView(ViewType::MailView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView); }, 10));
    ASSERT_TRUE(Await([&] { return mail->MailRequestedOnce() && !mail->IncomeLetters().empty(); }));
    ASSERT_TRUE(Settled());
  }

  const model::ILootHelper* loot = nullptr;
  model::IMailController* mail = nullptr;
};

TEST_F(MailPlay, ARewardIsTakenOnceAndAFavouriteIsKeptAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(Post("level_reward", "{}", R"({"100":5})", ""));
  ASSERT_NO_FATAL_FAILURE(Post("private_mail", R"({"text":"Meet me at the crypt gate."})", "",
                               R"({"id":"5d1f0a3e-1111-4222-8333-444455556666","name":"Ann"})"));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Count(Ingredient);
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  auto reward = Find(model::MailType::LevelRewardMail);
  auto letter = Find(model::MailType::PrivateMail);
  ASSERT_TRUE(reward && letter) << "both letters came with the fetch";

  // The player's letter is kept as a favourite from its row.
  auto* row = Row(letter->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_favourite"));
  ASSERT_TRUE(Await([&] { return letter->State == model::LetterState::favorite && !letter->FavReqWaiting; }))
      << "the server confirmed the favourite";

  // The reward opens beside the list and its loot is taken with the letter's button.
  auto* rewardRow = Row(reward->ID);
  ASSERT_NE(rewardRow, nullptr);
  Press(One(rewardRow->OwnerNode(), "_background"));
  auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(ViewType::MailView));
  ASSERT_TRUE(Await([&] { return view->SelectedLetter() == std::optional<std::string>(reward->ID); }));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::MailView), "_firstButton"));
  EXPECT_EQ(Count(Ingredient), before + generic::Quad(5));
  auto* requests = container->Resolve<features::mail::INetMailReqs>();
  ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }))
      << "the taken letter's deletion reached the server";
  Stop();

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Count(Ingredient), before + generic::Quad(5)) << "the server granted the attachment once";
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  EXPECT_EQ(Find(model::MailType::LevelRewardMail), nullptr) << "the taken letter does not come back";
  auto kept = Find(model::MailType::PrivateMail);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->State, model::LetterState::favorite);
}

// A favourite outlives its expiry: past it, the letter comes back after a restart as a favourite with
// no countdown, and once unmarked it leaves the list at once, as it has left the server's, and stays
// gone after the next restart.
TEST_F(MailPlay, AFavouriteOutlivesItsExpiryUntilItIsUnmarked) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(Post("private_mail", R"({"text":"The gate opens at dusk."})", "",
                               R"({"id":"5d1f0a3e-1111-4222-8333-444455556666","name":"Ann"})", "",
                               serverNow + generic::TimeSpan::FromHours(2)));
  ASSERT_NO_FATAL_FAILURE(Post("private_mail", R"({"text":"Bring the torch."})", "",
                               R"({"id":"5d1f0a3e-1111-4222-8333-444455556666","name":"Ann"})"));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  auto expiring = [&]() -> std::shared_ptr<model::LetterInfo> {
    for (const auto& letter : mail->IncomeLetters())
      if (letter->ExpiresAt) return letter;
    return nullptr;
  };
  auto letter = expiring();
  ASSERT_NE(letter, nullptr);
  const std::string id = letter->ID;
  auto* row = Row(id);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_favourite"));
  ASSERT_TRUE(Await([&] { return letter->State == model::LetterState::favorite && !letter->FavReqWaiting; }));
  Stop();

  AwayFor(generic::TimeSpan::FromHours(3));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  letter = expiring();
  ASSERT_NE(letter, nullptr) << "the favourite came back past its expiry";
  EXPECT_EQ(letter->ID, id);
  EXPECT_EQ(letter->State, model::LetterState::favorite);
  row = Row(id);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_favourite"));
  EXPECT_TRUE(Await([&] { return expiring() == nullptr; }, 10)) << "unmarked past its expiry, it goes";
  EXPECT_EQ(Row(id), nullptr) << "and its row with it";
  EXPECT_EQ(mail->IncomeLetters().size(), 1U) << "the other letter stays";
  Stop();

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  EXPECT_EQ(expiring(), nullptr) << "the server keeps it no more";
  EXPECT_EQ(mail->IncomeLetters().size(), 1U);
}

// In the tall layout the bank button at the end of the bar carries the mail's badge while a letter is
// unread, opens the mail then, and the badge goes once the letter is read.
TEST_F(MailPlay, TheTallBankButtonCarriesTheMailsBadgeUntilTheLetterIsRead) {
  ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Portrait));
  Stop();
  ASSERT_NO_FATAL_FAILURE(Post("level_reward", "{}", R"({"100":5})", ""));
  ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Portrait));
  mail = container->Resolve<model::IMailController>();
  auto badge = [&] {
    auto* markers = UiRoot().GetComponentInChildren<ui::MarkersUIView>();
    return markers != nullptr && markers->RightPanelMarkerEnabled();
  };
  ASSERT_TRUE(Await(badge, 20)) << "the badge shows before the mail is opened";
  Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && !mail->IncomeLetters().empty(); }, 20))
      << "the bank button opens the mail while a letter is unread";
  ASSERT_TRUE(Settled());
  auto letter = mail->IncomeLetters().front();
  auto* row = Row(letter->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_background"));
  ASSERT_TRUE(Await([&] { return letter->Read(); }, 10));
  screens->OpenPanelByView(ViewType::GameHUDView);
  EXPECT_TRUE(Await([&] { return !badge(); }, 10)) << "the read letter takes the badge away";
}

TEST_F(MailPlay, AThreadIsDeletedWholeButForItsFavourite) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  const std::string ann = R"({"id":"5d1f0a3e-1111-4222-8333-444455556666","name":"Ann"})";
  for (const char* text : {"First word.", "Second word.", "Third word."})
    ASSERT_NO_FATAL_FAILURE(
        Post("private_mail", std::string(R"({"text":")") + text + R"("})", "", ann, "t-ann"));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_EQ(mail->IncomeLetters().size(), 3U);
  auto newest = mail->IncomeLetters().front();
  auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(ViewType::MailView));
  // The thread shows as one row; a tap opens its letters.
  auto* row = Row(newest->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_background"));
  ASSERT_TRUE(Await([&] { return view->VieweingThreadId() == std::optional<std::string>("t-ann"); }));
  ASSERT_TRUE(Settled());
  // The oldest is kept, from its row in the thread's list; the side panel shows the newest meanwhile.
  Press(One(ViewNode(ViewType::MailView), "_landscapeBackBtn"));
  ASSERT_TRUE(Settled());
  auto oldest = mail->IncomeLetters().back();
  auto* oldestRow = Row(oldest->ID);
  ASSERT_NE(oldestRow, nullptr);
  Press(One(oldestRow->OwnerNode(), "_favourite"));
  ASSERT_TRUE(Await([&] { return oldest->State == model::LetterState::favorite && !oldest->FavReqWaiting; }));
  Press(One(ViewNode(ViewType::MailView), "_deleteThreadBtn"));
  ASSERT_TRUE(Settled());
  Press(One(UiRoot(), "_yesButton"));
  ASSERT_TRUE(Await([&] { return mail->IncomeLetters().size() == 1; })) << "the thread's other letters left";
  auto* requests = container->Resolve<features::mail::INetMailReqs>();
  ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }));
  ASSERT_TRUE(Answered());
  Stop();

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_EQ(mail->IncomeLetters().size(), 1U) << "only the favourite is back";
  EXPECT_EQ(mail->IncomeLetters().front()->ID, oldest->ID);
}

// A few letters, and a thread of them, stand in their list's frame down to the panel's foot in either
// layout, with no picture drawn under them as the panel's only one, where the frame ended under them
// over the mail's envelope drawn large.
class MailThreadPlay : public MailPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(MailThreadPlay, AThreadsFewLettersStandInTheirWholeFrame) {
  const glm::ivec2 screen = GetParam() ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  Stop();
  // A sender of a long name, 24 characters, as a player may choose.
  const std::string sender = "Annabel Whitmore-Ashgrov";
  const std::string ann = R"({"id":"5d1f0a3e-1111-4222-8333-444455556666","name":")" + sender + R"("})";
  for (const char* text : {"First word.", "Second word.", "Third word."})
    ASSERT_NO_FATAL_FAILURE(
        Post("private_mail", std::string(R"({"text":")") + text + R"("})", "", ann, "t-ann"));
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(ViewType::MailView));
  platform::Node& panel = ViewNode(ViewType::MailView);
  // The frame a list stands in runs down to the foot of the lists' place, which ends over the panel's.
  auto reachesTheFoot = [&](const char* list) {
    platform::Node* frame = testing::NodeNamed(panel, list);
    platform::Node* place = testing::NodeNamed(panel, "_lists");
    ASSERT_TRUE(frame && place && frame->ActiveInHierarchy());
    const platform::Rect at = platform::RectTransform::Of(*frame).WorldBounds();
    const platform::Rect room = platform::RectTransform::Of(*place).WorldBounds();
    EXPECT_NEAR(at.y, room.y, 1.0F) << list << "'s frame ends " << at.y - room.y
                                    << " px over its place's foot";
    EXPECT_NEAR(at.height, room.height, 1.0F) << list;
    for (const char* picture : {"_mailPicture", "_chainPicture", "_underList", "_underChain"})
      EXPECT_EQ(testing::NodeNamed(panel, picture), nullptr) << "a picture under the letters: " << picture;
  };
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(reachesTheFoot("_list"));
  // Across the wide screen the mail is drawn a fifth larger in its column, its rows taller for a sender,
  // a title and the letter's start at the wide column's sizes.
  if (GetParam()) testing::ExpectReadAtTheWideColumnSize(panel, "the mail list");
  auto* row = Row(mail->IncomeLetters().front()->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_background"));
  ASSERT_TRUE(Await([&] { return view->VieweingThreadId() == std::optional<std::string>("t-ann"); }));
  ASSERT_TRUE(Settled());
  // The wide mail reads the newest in its side panel over the list, its sender named whole over its
  // header at the wide layout's readable size, where a long name shrank to a few pixels; back from it,
  // the thread's list shows.
  if (GetParam()) {
    Save("mail_letter_long_sender_wide");
    platform::Node* name = testing::NodeNamed(panel, "_landscapeFromName");
    ASSERT_TRUE(name && name->ActiveInHierarchy());
    auto& label = *name->GetComponent<platform::Label>();
    EXPECT_NE(std::string(label.Text()).find("Whitmore"), std::string::npos) << label.Text();
    EXPECT_FALSE(label.Overflows()) << label.Text();
    EXPECT_GE(testing::DrawnTextSize(label), 10.5F) << "the sender is drawn small";
    testing::ExpectReadAtTheWideColumnSize(panel, "the letter");
    Press(One(panel, "_landscapeBackBtn"));
    ASSERT_TRUE(Settled());
  }
  ASSERT_NO_FATAL_FAILURE(reachesTheFoot("_chainList"));
  if (GetParam()) testing::ExpectReadAtTheWideColumnSize(panel, "the thread's letters");
  Save(GetParam() ? "mail_thread_wide" : "mail_thread_tall");
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailThreadPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

// A reward letter's loot names what each amount counts beside its picture, on the tall letter's page
// and in the wide side panel alike, where "5" stood bare under the item's picture.
class MailRewardPlay : public MailPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(MailRewardPlay, ALettersLootNamesWhatEachAmountCounts) {
  const glm::ivec2 screen = GetParam() ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  Stop();
  ASSERT_NO_FATAL_FAILURE(Post("level_reward", "{}", R"({"100":5,"10":40})", ""));
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  auto reward = Find(model::MailType::LevelRewardMail);
  ASSERT_NE(reward, nullptr);
  auto* row = Row(reward->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_background"));
  const ViewType reading = GetParam() ? ViewType::MailView : ViewType::LetterViewPortrait;
  features::mail::LetterBodyWidget* body = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        if (!ViewActive(reading)) return false;
        for (auto* shown : ViewNode(reading).GetComponentsInChildren<features::mail::LetterBodyWidget>())
          if (shown->OwnerNode().ActiveInHierarchy() && shown->Letter() && shown->Letter()->ID == reward->ID)
            body = shown;
        return body != nullptr;
      },
      10))
      << "the reward opens";
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "mail_reward_wide" : "mail_reward_tall");
  if (GetParam()) testing::ExpectReadAtTheWideColumnSize(ViewNode(reading), "the reward letter and its loot");
  const auto& texts = localization::Localization::Shared();
  std::map<std::string, std::string> named;
  for (auto* item : body->OwnerNode().GetComponentsInChildren<features::loot::LetterLootUIItem>()) {
    if (!item->OwnerNode().ActiveInHierarchy()) continue;
    platform::Node* amount = testing::NodeNamed(item->OwnerNode(), "_amount");
    platform::Node* name = testing::NodeNamed(item->OwnerNode(), "_name");
    ASSERT_TRUE(amount && name && amount->ActiveInHierarchy());
    const std::string figure(amount->GetComponent<platform::Label>()->Text());
    auto& label = *name->GetComponent<platform::Label>();
    named[figure] = label.Text();
    EXPECT_TRUE(testing::CaptionedBeside(item->OwnerNode(), label.Text(), *amount, 24))
        << "the " << figure << " stands beside \"" << label.Text() << "\"";
    EXPECT_FALSE(label.Overflows()) << label.Text();
    EXPECT_GE(testing::DrawnTextSize(label), 11.0F) << label.Text() << " is drawn small";
    // Each item's strip stands whole within the strip's mask, the second of a row as the first, where
    // across the wide letter it ran past the edge.
    platform::Node* strip = item->OwnerNode().Parent() ? item->OwnerNode().Parent()->Parent() : nullptr;
    ASSERT_NE(strip, nullptr);
    const platform::Rect cell = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
    const platform::Rect shown = platform::RectTransform::Of(*strip).WorldBounds();
    EXPECT_TRUE(cell.x >= shown.x - 0.5F && cell.Right() <= shown.Right() + 0.5F)
        << "the " << figure << "'s strip stands cut at the letter's edge";
  }
  EXPECT_EQ(named["5"], texts.Get("LOOT_100")) << "the ingredient's five are named";
  EXPECT_EQ(named["40"], texts.Get("LOOT_10")) << "the forty bottles are named";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailRewardPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

// A reply quotes the start of the letter it answers under its writer's name, on the tall letter's page
// and in the wide side panel alike, under the reply's own text, where the answered letter's id stood.
class MailReplyPlay : public MailPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(MailReplyPlay, AReplyQuotesTheLetterItAnswersUnderItsText) {
  const glm::ivec2 screen = GetParam() ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  Stop();
  const std::string ann = R"({"id":"5d1f0a3e-1111-4222-8333-444455556666","name":"Ann"})";
  ASSERT_NO_FATAL_FAILURE(Post("private_mail", R"({"text":"The crypt's gate is open."})", "", ann));
  std::string answered;
  {
    auto db = Server();
    auto last = db.Prepare("SELECT id FROM world_letters ORDER BY seq DESC LIMIT 1");
    ASSERT_TRUE(last.Step());
    answered = last.Text(0);
  }
  ASSERT_NO_FATAL_FAILURE(
      Post("private_mail", R"({"text":"Bring a torch.","in_reply_to":")" + answered + R"("})", "", ann));
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return mail->IncomeLetters().size() == 2; }));
  std::shared_ptr<model::LetterInfo> reply;
  for (const auto& letter : mail->IncomeLetters())
    if (letter->GetAddition<model::InReplyAddition>() != nullptr) reply = letter;
  ASSERT_NE(reply, nullptr);
  auto* row = Row(reply->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_background"));
  const ViewType reading = GetParam() ? ViewType::MailView : ViewType::LetterViewPortrait;
  features::mail::LetterBodyWidget* body = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        if (!ViewActive(reading)) return false;
        for (auto* shown : ViewNode(reading).GetComponentsInChildren<features::mail::LetterBodyWidget>())
          if (shown->OwnerNode().ActiveInHierarchy() && shown->Letter() && shown->Letter()->ID == reply->ID)
            body = shown;
        return body != nullptr;
      },
      10))
      << "the reply opens";
  ASSERT_TRUE(Settled());
  auto part = [&](const char* name) -> platform::Node* {
    platform::Node* node = testing::NodeNamed(body->OwnerNode(), name);
    return node != nullptr && node->ActiveInHierarchy() ? node : nullptr;
  };
  auto text = [&](const char* name) {
    platform::Node* node = part(name);
    auto* label = node != nullptr ? node->GetComponent<platform::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string("(hidden)");
  };
  EXPECT_EQ(text("_prevLetterFrom"),
            localization::Localization::Shared().Format("MAIL_LETTER_IN_REPLY_TO", {"Ann"}));
  EXPECT_EQ(text("_prevLetterText"), "The crypt's gate is open.");
  platform::Node* message = part("_msg");
  platform::Node* block = part("_prevLetterRoot");
  platform::Node* page = part("_page");
  ASSERT_TRUE(message && block && page);
  const platform::Rect said = platform::RectTransform::Of(*message).WorldBounds();
  const platform::Rect quoted = platform::RectTransform::Of(*block).WorldBounds();
  const platform::Rect room = platform::RectTransform::Of(*page).WorldBounds();
  // The world's y runs up the screen: the quote stands under the reply's text, inside the page.
  EXPECT_LE(quoted.Top(), said.y + 1) << "the quote stands under the reply's text";
  EXPECT_TRUE(quoted.x >= room.x - 1 && quoted.Right() <= room.Right() + 1 && quoted.y >= room.y - 1)
      << "the quote stands inside the letter's page";
  Save(GetParam() ? "mail_reply_wide" : "mail_reply_tall");
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailReplyPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

// A letter from a writer who never named himself names him in its list row and under "From" as the game
// names every nameless player, in both layouts, where the row and the header held a bare "From" over
// the letter's date.
class MailSenderPlay : public MailPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(MailSenderPlay, ALetterFromANamelessWriterNamesHimAsTheGameDoes) {
  const glm::ivec2 screen = GetParam() ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  Stop();
  ASSERT_NO_FATAL_FAILURE(Post("private_mail", R"({"text":"For the crypt"})", "",
                               R"({"id":"5d1f0a3e-1111-4222-8333-444455557777","name":""})"));
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  std::shared_ptr<model::LetterInfo> letter = Find(model::MailType::PrivateMail);
  ASSERT_NE(letter, nullptr);
  const std::string nameless = ui::UIHelper::UnknownPlayerName;
  auto* row = Row(letter->ID);
  ASSERT_NE(row, nullptr);
  platform::Node* from = testing::NodeNamed(row->OwnerNode(), "_from");
  ASSERT_TRUE(from != nullptr && from->ActiveInHierarchy());
  EXPECT_NE(std::string(from->GetComponent<platform::Label>()->Text()).find(nameless), std::string::npos)
      << "the row names the writer: " << from->GetComponent<platform::Label>()->Text();
  Press(One(row->OwnerNode(), "_background"));
  const ViewType reading = GetParam() ? ViewType::MailView : ViewType::LetterViewPortrait;
  const char* name = GetParam() ? "_landscapeFromName" : "_senderName";
  platform::Label* sender = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        if (!ViewActive(reading)) return false;
        for (auto* label : ViewNode(reading).GetComponentsInChildren<platform::Label>())
          if (label->OwnerNode().Name() == name && label->OwnerNode().ActiveInHierarchy()) sender = label;
        return sender != nullptr;
      },
      10))
      << "the letter opens with its writer's line";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(sender->Text(), nameless) << "the letter names its writer under \"From\"";
  Save(GetParam() ? "mail_nameless_sender_wide" : "mail_nameless_sender_tall");
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailSenderPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

// An empty mailbox says why as every empty list does in either layout: a mailbox open on nothing drawn
// over most of the list's place, in its whole frame, and the line right under it.
class MailEmptyPlay : public MailPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(MailEmptyPlay, AnEmptyMailboxSaysWhyUnderAPictureOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  screens->OpenPanelByView(ViewType::MailView);
  auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(ViewType::MailView));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && mail->MailRequestedOnce(); }, 10));
  ASSERT_TRUE(Await([&] { return view->NoMailShown(); }, 10)) << "the empty list says so";
  Frames(Settle);
  ASSERT_TRUE(mail->IncomeLetters().empty());
  platform::Node& panel = ViewNode(ViewType::MailView);
  Save(GetParam() ? "mail_empty_wide" : "mail_empty_tall");
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAnEmptyListFilled(panel, "_lists", "_emptyPicture", "_noMailText"));
  platform::Node* picture = testing::NodeNamed(panel, "_emptyPicture");
  ASSERT_NE(picture, nullptr);
  // The mailbox, in its tall form where the list's place is tall.
  EXPECT_TRUE(picture->GetComponent<platform::CanvasImage>()->SpriteName().starts_with("empty_mail"));
  const platform::Rect frame = platform::RectTransform::Of(*testing::NodeNamed(panel, "_list")).WorldBounds();
  const platform::Rect place =
      platform::RectTransform::Of(*testing::NodeNamed(panel, "_lists")).WorldBounds();
  EXPECT_NEAR(frame.height, place.height, 1.0F) << "the empty list keeps its frame whole";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailEmptyPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

// The tab row's arrows keep the rule of every paging arrow of the game: one stands while the row goes on
// its way and is gone at the row's end, where the left one stood greyed at the row's start. The tall
// layout shows no arrows, its row scrolled by the finger.
class MailTabArrowsPlay : public MailPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(MailTabArrowsPlay, AnArrowStandsOnlyWhereTheTabRowGoesOn) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  screens->OpenPanelByView(ViewType::MailView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && mail->MailRequestedOnce(); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& panel = ViewNode(ViewType::MailView);
  auto arrow = [&](const char* name) -> platform::Button* {
    platform::Node* node = testing::NodeNamed(panel, name);
    return node != nullptr ? node->GetComponent<platform::Button>() : nullptr;
  };
  platform::Button* left = arrow("_leftArrow");
  platform::Button* right = arrow("_rightArrow");
  ASSERT_TRUE(left != nullptr && right != nullptr);
  if (!wide) {
    EXPECT_FALSE(ui::PagingArrowShown(*left));
    EXPECT_FALSE(ui::PagingArrowShown(*right));
    return;
  }
  EXPECT_FALSE(ui::PagingArrowShown(*left)) << "at the row's start the way left leads nowhere";
  EXPECT_FALSE(left->IsInteractable());
  ASSERT_TRUE(ui::PagingArrowShown(*right)) << "the row's last tabs wait on its right";
  Save("mail_tab_arrows_start");
  Press(*right);
  ASSERT_TRUE(Await([&] { return ui::PagingArrowShown(*left) && !ui::PagingArrowShown(*right); }, 5))
      << "at the row's end the way right is gone and the way back stands";
  EXPECT_TRUE(left->IsInteractable());
  ASSERT_TRUE(Settled());
  Save("mail_tab_arrows_end");
  Press(*left);
  ASSERT_TRUE(Await([&] { return !ui::PagingArrowShown(*left) && ui::PagingArrowShown(*right); }, 5));
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailTabArrowsPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
