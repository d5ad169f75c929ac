// The mailbox: what a fetch takes in and leaves out, reading, removing and favourite marks with their
// events, the server's counts, expiry, and the letters' texts as the factory makes them.
#include "features/mail/mail_controller.h"

#include "mail_fixture.h"
#include "model/mail/mail_list_data_provider.h"
#include "ui/popups/info_popup.h"

namespace orvik::features::mail::testing {
namespace {

using generic::DateTime;
using model::LetterState;
using model::MailEvents;
using Strings = std::vector<std::string>;

// TakeEvents empties the record, so each expectation covers just the calls since the one before.
// Two empty lists still count as a first fetch, because MailRequestedOnce turns true, but they
// raise the no-changes event.
TEST_F(MailTest, AFetchMergesTheLettersAndTellsWhetherAnythingChanged) {
  controller.UpdateMail(List({}), List({}));
  EXPECT_TRUE(controller.MailRequestedOnce());
  EXPECT_EQ(TakeEvents(), Strings{"unchanged"});

  // The extra text gives the sender as "me", the id the fixture passes to the parser as the
  // reader's own, and adds the receiving user. The letter comes in the second list and must end up
  // marked as sent.
  auto sent =
      Letter("s", "private_mail", 2, R"({"text":"hi"})", R"("sender":{"id":"me"},"user":{"id":"you"})");
  controller.UpdateMail(List({Letter("a", "private_mail", 1)}), List({sent}));
  EXPECT_EQ(TakeEvents(), Strings{"updated"});
  ASSERT_EQ(controller.SentLetters().size(), 1u);
  EXPECT_TRUE(controller.SentLetters()[0]->Sent);

  // The same sent letter again changes nothing; a received letter is made anew.
  controller.UpdateMail(List({}), List({Letter("s", "private_mail", 2, R"({"text":"hi"})")}));
  EXPECT_EQ(TakeEvents(), Strings{"unchanged"});
  // The received letter "a" comes back with the same id, state and body, yet the fetch reports a
  // change. A sent letter repeated in the same way does not, so the two lists follow different
  // merge rules.
  controller.UpdateMail(List({Letter("a", "private_mail", 1)}), List({}));
  EXPECT_EQ(TakeEvents(), Strings{"updated"});
  // State 4 is read as deleted. The known sent letter takes the new state and keeps its place in
  // the list, so it is still at index 0 afterwards.
  controller.UpdateMail(List({}), List({Letter("s", "private_mail", 4, R"({"text":"hi"})")}));
  EXPECT_EQ(controller.SentLetters()[0]->State, LetterState::deleted);
}

// State set on this side has to outlast what the server repeats. Otherwise a fetch that crosses a
// read or a deletion on its way would bring the old letter back.
TEST_F(MailTest, LettersReadOrRemovedHereStaySoThroughLaterFetches) {
  controller.UpdateMail(
      List({Letter("a", "system", 1, R"({"subtype":6})"), Letter("b", "system", 1, R"({"subtype":6})")}),
      std::nullopt);
  TakeEvents();
  controller.ReadLetter("a");
  // The order counts: the letter is changed and announced first, then the unread count, and the
  // request event comes last. Listeners on the request event therefore find the mailbox already up
  // to date.
  EXPECT_EQ(TakeEvents(), (Strings{"letter updated a", "unread", "send read a"}));
  // Reading a letter that is already read raises nothing, so no second read request goes out for
  // it.
  controller.ReadLetter("a");
  EXPECT_TRUE(TakeEvents().empty());
  controller.RemoveLetter("b", true);
  EXPECT_EQ(TakeEvents(), (Strings{"unread", "deleted b", "send deleted b"}));

  // Both letters return in state 1, as if the server had not yet heard of the read or the
  // deletion. Letter "a" keeps its read state, "b" stays out, and so no unread mail is left.
  controller.UpdateMail(
      List({Letter("a", "system", 1, R"({"subtype":6})"), Letter("b", "system", 1, R"({"subtype":6})")}),
      std::nullopt);
  ASSERT_EQ(controller.IncomeLetters().size(), 1u);
  EXPECT_EQ(controller.IncomeLetters()[0]->State, LetterState::read);
  EXPECT_FALSE(controller.HasUnreadMail());
}

TEST_F(MailTest, ExpiredLettersAreLeftOutExceptFavouritesAndGoWhileTheMailboxIsOpen) {
  const std::string gone = R"("expires_at":"2026-04-01T12:00:00Z")";  // stored a minute earlier
  // The stored time is a minute before this one, so the letter runs out at 12:01:00. The runs
  // further down are measured against that moment: 59 seconds fall short of it, and 1.5 more pass
  // it.
  const std::string soon = R"("expires_at":"2026-04-01T12:02:00Z")";
  controller.UpdateMail(List({Letter("old", "system", 1, R"({"subtype":6})", gone),
                              Letter("fav", "system", 3, R"({"subtype":6})", gone),
                              Letter("soon", "system", 1, R"({"subtype":6})", soon),
                              Letter("marked", "system", 1, R"({"subtype":6})", soon)}),
                        std::nullopt);
  Strings ids;
  for (const auto& letter : controller.IncomeLetters()) ids.push_back(letter->ID);
  // "old" and "fav" share the same past expiry, and just the favourite, state 3, gets in. The
  // order of the fetch is kept, which the index 2 used for "marked" below relies on.
  EXPECT_EQ(ids, (Strings{"fav", "soon", "marked"}));

  // Made a favourite after the expiring list was built: it never expires.
  controller.IncomeLetters()[2]->State = LetterState::favorite;
  TakeEvents();
  Run(59);
  EXPECT_TRUE(TakeEvents().empty());
  Run(1.5);
  // Expiry changes the unread count and announces the deletion, but there is no "send deleted"
  // event: the server is not asked to remove a letter that ran out by itself.
  EXPECT_EQ(TakeEvents(), (Strings{"unread", "deleted soon"}));
  // Five more seconds raise nothing further. "fav" and "marked" are both past their expiry by now
  // and remain because they are favourites.
  Run(5);
  ASSERT_EQ(controller.IncomeLetters().size(), 2u);
  EXPECT_TRUE(TakeEvents().empty());
}

// A favourite outlives its expiry; unmarked past it, the server lists it no more, and it leaves the
// mailbox at once rather than at the next start.
TEST_F(MailTest, AFavouriteUnmarkedPastItsExpiryLeavesTheMailbox) {
  const std::string gone = R"("expires_at":"2026-04-01T12:00:00Z")";
  controller.UpdateMail(List({Letter("fav", "system", 3, R"({"subtype":6})", gone),
                              Letter("kept", "system", 3, R"({"subtype":6})")}),
                        std::nullopt);
  Run(2);
  ASSERT_EQ(controller.IncomeLetters().size(), 2u) << "favourites stay past their expiry";
  // Switching asks the server and leaves the state as it was until the answer comes. Both letters
  // are still favourites during the next run, so the expiry check passes over "fav".
  controller.SwitchFavourite("fav");
  controller.SwitchFavourite("kept");
  Run(2);
  EXPECT_EQ(controller.IncomeLetters().size(), 2u) << "nothing goes while the server's answer waits";
  // The server's answer in state 2 ends the favourite mark. With its expiry long past, "fav" goes
  // on the next check, while "kept" has no expiry to compare.
  controller.UpdateLetter(Letter("fav", "system", 2, R"({"subtype":6})", gone));
  controller.UpdateLetter(Letter("kept", "system", 2, R"({"subtype":6})"));
  TakeEvents();
  Run(1);
  // No "unread" event comes with this deletion, unlike the expiry of an unread letter: the letter
  // was already read, so the count did not change.
  EXPECT_EQ(TakeEvents(), Strings{"deleted fav"});
  ASSERT_EQ(controller.IncomeLetters().size(), 1u);
  EXPECT_EQ(controller.IncomeLetters()[0]->ID, "kept") << "a letter without an expiry stays";
}

// The limit is the max_fav_letters value of 3 from the fixture's constants table. Letters "1" to
// "3" fill it, so marking "4" is refused on this side with a popup, and no request event is
// raised.
TEST_F(MailTest, FavouritesStopAtTheLimitAndWaitForTheServer) {
  controller.UpdateMail(
      List({Letter("1", "system", 3, R"({"subtype":6})"), Letter("2", "system", 3, R"({"subtype":6})"),
            Letter("3", "system", 3, R"({"subtype":6})"), Letter("4", "system", 2, R"({"subtype":6})")}),
      std::nullopt);
  TakeEvents();
  controller.SwitchFavourite("4");
  EXPECT_TRUE(TakeEvents().empty());
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1u);
  EXPECT_EQ(popups.Args<ui::InfoPopupArgs>(0)->Info, "[MAIL_RESTR_FAV|3]");
  EXPECT_TRUE(popups.shown[0].force);

  // Taking a mark off is allowed at the limit. The request event comes first and the letter's
  // update second, with the waiting flag set by the time the test looks.
  controller.SwitchFavourite("1");
  EXPECT_EQ(TakeEvents(), (Strings{"send fav 1 off", "letter updated 1"}));
  // This copies the shared pointer, not the letter. UpdateLetter must change the same object in
  // place, or the checks after it would still see the old state and the waiting flag.
  const auto letter = controller.IncomeLetters()[0];
  EXPECT_TRUE(letter->FavReqWaiting);
  // A letter whose favourite request is still open can't be deleted, so a removal can't overtake
  // the pending answer.
  EXPECT_FALSE(letter->CanDelete());
  EXPECT_EQ(letter->State, LetterState::favorite);
  controller.UpdateLetter(Letter("1", "system", 2, R"({"subtype":6})"));
  EXPECT_EQ(letter->State, LetterState::read);
  EXPECT_FALSE(letter->FavReqWaiting);
}

TEST_F(MailTest, TheServersCountsShowUnreadMailUntilAFetchLoadsIt) {
  EXPECT_FALSE(controller.HasUnreadMail());
  networking.Notify<model::NetworkingEvents::UnreadMailCountReceived>(2);
  // The same count a second time raises no event, which is why two notices give a single "unread".
  networking.Notify<model::NetworkingEvents::UnreadMailCountReceived>(2);
  EXPECT_EQ(TakeEvents(), Strings{"unread"});
  EXPECT_TRUE(controller.HasUnreadMail());
  // A fetch with neither list still clears the server's count. From then on the loaded letters
  // decide, and there are none.
  controller.UpdateMail(std::nullopt, std::nullopt);
  EXPECT_FALSE(controller.HasUnreadMail());
  networking.Notify<model::NetworkingEvents::NewMailCountReceived>(1);
  EXPECT_TRUE(controller.HasUnloadedUnreadMail());
  // Stopping the game puts the mailbox back to its state before the first fetch: nothing requested
  // yet, and the latest request time at its minimum.
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_FALSE(controller.MailRequestedOnce());
  EXPECT_EQ(controller.LatestMailRequestTime(), DateTime::MinValue());
}

TEST_F(MailTest, PlayersLettersKeepTheirTextAndAClanLetterNamesItsSender) {
  // The body is JSON inside a JSON string, so the \r and \n escapes in the raw text become real
  // characters when the body is parsed. In the recipients list the bare 7 is no player record and
  // is skipped, which leaves one recipient.
  controller.UpdateMail(
      List({Letter("c", "clan_mail", 1,
                   R"({"text":"Hi {0}, {1} {{0}}\r\nbye\r","recepients":[{"id":"me","name":"Me"},7]})"),
            Letter("p", "private_mail", 1, R"({"in_reply_to":"c"})"),
            Letter("n", "npc_private_mail", 1, R"({"text":"NPC_HELLO"})")}),
      List({Letter("cs", "clan_mail", 2, R"({"text":"To all"})", R"("user":{"id":"me"})", true)}));
  auto find = [this](const std::string& id) {
    for (const auto& letter : controller.IncomeLetters())
      if (letter->ID == id) return letter;
    // An id not found among the received letters falls through to the first sent letter, not to
    // null. A check on a letter that was left out would then run against "cs".
    return controller.SentLetters().front();
  };
  auto clan = find("c");
  // The opened text puts the sender's name, "You" from the fixture, in place of {0}, turns {{0}}
  // into {0} and leaves {1}. The closed text keeps its braces. In both, "\r\n" and a lone "\r"
  // become "\n".
  EXPECT_EQ(*clan->GetTextByKey("opened_message"), "Hi You, {1} {0}\nbye\n");
  EXPECT_EQ(*clan->GetTextByKey("closed_message"), "Hi {0}, {1} {{0}}\nbye\n");
  EXPECT_EQ(*clan->GetTextByKey("closed_title"), "[MAIL_CLAN_MSG_CLOSED_TITLE]");
  ASSERT_TRUE(clan->GetAddition<model::LetterRecipientsAddition>());
  EXPECT_EQ(clan->GetAddition<model::LetterRecipientsAddition>()->Recipients.size(), 1u);

  auto empty = find("p");
  // A body without text falls back to localized lines, and the closed and opened views use
  // different keys.
  EXPECT_EQ(*empty->GetTextByKey("closed_message"), "[MAIL_CLAN_MSG_CLOSED_MESSAGE]");
  EXPECT_EQ(*empty->GetTextByKey("opened_message"), "[MAIL_CLAN_NO_MSG_TEXT]");
  ASSERT_TRUE(empty->GetAddition<model::InReplyAddition>());
  EXPECT_EQ(empty->GetAddition<model::InReplyAddition>()->PreviousLetter, "c");
  // The NPC letter's text is itself a key. The fixture's HasKey accepts the "NPC_" prefix, so the
  // text is looked up and shows in brackets.
  EXPECT_EQ(*find("n")->GetTextByKey("opened_message"), "[NPC_HELLO]");

  const auto& sent = controller.SentLetters().front();
  EXPECT_EQ(sent->IconID, "mail_icon_clan_info");
  EXPECT_EQ(*sent->GetTextByKey("opened_title"), "[MAIL_CLAN_SENT_TITLE]");
}

// Letters the factory can't make are dropped from the fetch without harming the others: a rating
// with place 0 and a system letter of subtype 9. A subtype may also come as a name, as
// "admin_gift" does.
TEST_F(MailTest, TheGamesLettersTakeTheirTextsAndLoot) {
  controller.UpdateMail(
      List({Letter("r", "battler_ratings", 1, R"({"place":3,"league_id":"1"})",
                   R"("items":{"50":5},"sender":null)"),
            Letter("norank", "battler_ratings", 1, R"({"place":0,"league_id":"1"})"),
            Letter("sys", "system", 1, R"({"subtype":"admin_gift"})"),
            Letter("sys9", "system", 1, R"({"subtype":9})"), Letter("lvl", "info", 1, R"({"subtype":2})")}),
      std::nullopt);
  std::map<std::string, std::shared_ptr<model::LetterInfo>> byId;
  for (const auto& letter : controller.IncomeLetters()) byId[letter->ID] = letter;
  EXPECT_FALSE(byId.contains("norank"));
  EXPECT_FALSE(byId.contains("sys9"));
  // The map's operator[] inserts a null pointer for a missing id, so this check has to stop the
  // test before "r" is dereferenced.
  ASSERT_TRUE(byId.contains("r"));
  EXPECT_EQ(byId["r"]->GetAddition<model::BattlerRatingAddition>()->Rating, 3);
  auto* loot = byId["r"]->GetAddition<model::LootLetterAddition>();
  ASSERT_TRUE(loot);
  ASSERT_EQ(loot->Loot.size(), 1u);
  EXPECT_EQ(loot->Loot[0].Count, generic::Quad(5));
  EXPECT_EQ(*byId["sys"]->GetTextByKey("opened_title"), "[MAIL_ADMIN_GIFT_OPEN_TITLE]");
  ASSERT_TRUE(byId.contains("lvl"));
  EXPECT_EQ(byId["lvl"]->IconID, "UI_hero02");
}

// Just the exact {0} is replaced and doubled braces shrink to one, so "{{0}}" shows "{0}" and not
// the name. Whatever else a player may type passes through unchanged: {1}, {0:D}, a lone brace or
// a percent sign.
TEST(SenderNameFormat, KnowsOnlyTheSendersPlaceAndDoubledBraces) {
  struct Case {
    const char *text, *shown;
  } cases[] = {
      {"Hi {0}!", "Hi Ann!"},
      {"{0}{0}", "AnnAnn"},
      {"{{0}}", "{0}"},
      {"{1} {0:D} {", "{1} {0:D} {"},
      {"}", "}"},
      {"%s %n", "%s %n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatWithSenderName(c.text, "Ann"), c.shown) << c.text;
}

}  // namespace
}  // namespace orvik::features::mail::testing
