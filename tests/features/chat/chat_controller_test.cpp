// The chat controller: which channels a player reads and under which ids, pages forward and back,
// own lines from sending to delivered with no duplicate and retried under the same id, history that
// never pages before a line the service does not know, blocked senders, notices and translations.
#include <functional>
#include <set>

#include "chat_fixture.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"

namespace orvik::features::chat::testing {
namespace {

using model::ChatMessageState;
using model::ChatType;
using model::ChatWritePermission;

// Lines the tests receive from the service are stamped with this moment plus a few seconds, so
// their order in a channel is fixed and does not depend on the clock.
const generic::DateTime T0(2026, 4, 1, 11, 0);

TEST_F(ChatTest, ChannelsByClanAndRankUnderTheRealmsIds) {
  // The preference names a channel this player does not get: no local realm is set up yet.
  // Authentication has to replace it, which the later check for Common shows.
  settings.SetPreferedChatType(ChatType::Local);
  Authenticate();
  // Without a clan and without a local chat a single channel is connected. Its id is the realm's
  // prefix followed by the channel's own name.
  EXPECT_EQ(chats.connected, std::vector<std::string>{"REALM_1_GLOBAL"});
  EXPECT_FALSE(controller.CanReadChat(ChatType::Clan));
  EXPECT_FALSE(controller.GetChatID(ChatType::Clan));
  EXPECT_EQ(settings.PreferedChatType(), ChatType::Common);
  EXPECT_TRUE(controller.Initialized());

  JoinClan("c1", model::ClanRank::Warrior);
  // The first string becomes the end of the channel's id, so LOCAL_DE in realm 1 reads as
  // REALM_1_LOCAL_DE.
  realms.local = {std::string("LOCAL_DE"), std::string("flag_de")};
  // Cleared so that the comparison below sees only the ids connected by the second authentication.
  chats.connected.clear();
  Authenticate();
  // The clan's channel comes first and its id carries no realm prefix. The local channel takes the
  // place of the global one instead of being added to it. The order matters to other tests, which
  // answer the clan's page before the common one.
  EXPECT_EQ(chats.connected, (std::vector<std::string>{"CL-c1", "REALM_1_LOCAL_DE"}));
  EXPECT_FALSE(controller.CanReadChat(ChatType::ClanLeaders));
  // The leaders' channel has an id even for a rank that may not read it. An id is therefore no
  // proof of the right to read; CanReadChat has to be asked as well.
  EXPECT_EQ(controller.GetChatID(ChatType::ClanLeaders), "REALM_1_CLANS");
  // The rank changes with no new authentication, so the next check passes only if the right is
  // worked out from the current rank at each call.
  me.player.Rank = model::ClanRank::Admin;
  EXPECT_TRUE(controller.CanReadChat(ChatType::ClanLeaders));
}

TEST_F(ChatTest, WriteRightsFollowTheLevelOfTheChannelsRestriction) {
  Authenticate();
  // Without a local chat the common channel answers to the local channel's restriction.
  level.level = 9;
  // The limit is inclusive: level 9 is refused and level 10, just below, is allowed.
  EXPECT_EQ(controller.CanWriteToChat(ChatType::Common, 0), ChatWritePermission::NotReachedLevel);
  level.level = 10;
  EXPECT_EQ(controller.CanWriteToChat(ChatType::Common, 0), ChatWritePermission::Allow);
  // A channel that cannot be read is refused for that reason, although level 10 has just been
  // enough for the common one.
  EXPECT_EQ(controller.CanWriteToChat(ChatType::Clan, 0), ChatWritePermission::CantRead);
  // A missing rule closes the channel rather than opening it: with no rules left even level 99999
  // counts as not reached.
  restrictions.rules.clear();
  level.level = 99999;
  EXPECT_EQ(controller.CanWriteToChat(ChatType::Common, 0), ChatWritePermission::NotReachedLevel);
}

TEST_F(ChatTest, PagesGoBackwardFirstThenForwardFromTheNewestLine) {
  Authenticate();
  // Answer replies to an outstanding page request and returns what that request asked for, so the
  // direction and limit can be checked after the reply. The lines arrive oldest first and keep
  // that order in the list.
  Asked first = Answer({Message(Record("ann", "one"), T0), Message(Record("bob", "two"), T0.AddSeconds(5))});
  EXPECT_FALSE(first.forward);
  EXPECT_EQ(first.limit, 25);
  // TakeEvents also empties the record, so each later check sees only what happened since the one
  // before.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"updated Common NewMessages"});
  auto& lines = controller.GetMessages(ChatType::Common);
  ASSERT_EQ(lines.Count(), 2U);

  // Left empty until the callback runs, which tells a callback that never came from one that
  // reported false.
  std::optional<bool> finished;
  controller.RequestNewMessages(ChatType::Common, [&](bool ok) { finished = ok; });
  Asked next = Answer({});
  EXPECT_TRUE(next.forward);
  EXPECT_EQ(next.limit, 100);
  // The forward page starts at the newest line held, index 1 of the two, and its limit is 100
  // where the first page backward had 25.
  EXPECT_EQ(next.from, lines.At(1).Id);
  // An empty page is still a success for the caller; only the event tells that nothing came.
  EXPECT_EQ(finished, true);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"nothing Common"});

  controller.GetHistory(ChatType::Common, nullptr);
  // The second argument false makes the request fail. The history then reports a failed event,
  // where an empty but successful page reported nothing new.
  Asked history = Answer({}, false);
  // History pages back from the oldest line held, the opposite end of the list from the one a
  // forward page starts at.
  EXPECT_EQ(history.till, lines.At(0).Id);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"failed Common"});
}

TEST_F(ChatTest, AnOwnLineGoesFromSendingToDeliveredWithNoDuplicate) {
  Authenticate();
  Answer({});
  // Angle brackets are taken out of the text, which leaves nothing here. An empty line is neither
  // listed nor sent: the counts of one below belong to the next line alone.
  controller.SendTextMessage(ChatType::Common, "<<>>", nullptr);
  EXPECT_TRUE(requests.sent.empty());
  std::vector<bool> results;
  controller.SendTextMessage(ChatType::Common, "Hi <b>all</b>",
                             [&](const std::string&, bool ok) { results.push_back(ok); });
  Run(0.5);
  auto& lines = controller.GetMessages(ChatType::Common);
  ASSERT_EQ(lines.Count(), 1U);
  // A copy, not a reference: the line in the list changes its state and is later replaced by the
  // service's record, while the id kept here is compared to the end of the test.
  const model::ChatMessage line = lines.At(0);
  EXPECT_EQ(line.State, ChatMessageState::Sending);
  EXPECT_TRUE(line.IsTemporary);
  // Only the bracket characters go and the letters between them stay, so <b>all</b> turns into
  // ball/b.
  EXPECT_EQ(line.Text, "Hi ball/b");
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/chat_messages");
  EXPECT_EQ(requests.sent[0]->Params["chat_id"].AsString(), "REALM_1_GLOBAL");
  // The line's own id travels with the request as its uid. The service's copy later comes back
  // under that id, which is how the two are known to be one line.
  EXPECT_EQ(requests.sent[0]->Params["uid"].AsString(), line.Id.ToString());
  requests.FailTask(requests.sent[0]);
  Run(0.5);
  EXPECT_EQ(lines.At(0).State, ChatMessageState::FailedToSend);
  // The callback has run once, with false. Sending itself reported nothing before the outcome was
  // known.
  EXPECT_EQ(results, std::vector<bool>{false});

  // The retry works on the line already listed and returns it to Sending at once, before any time
  // has run.
  controller.RetrySending(ChatType::Common, line.Id,
                          [&](const std::string&, bool ok) { results.push_back(ok); });
  EXPECT_EQ(lines.At(0).State, ChatMessageState::Sending);
  Run(0.5);
  ASSERT_EQ(requests.sent.size(), 2U);
  // The second request repeats the uid of the first. With a fresh one the service's copy could not
  // be matched to the listed line and would show up as a second line.
  EXPECT_EQ(requests.sent[1]->Params["uid"].AsString(), line.Id.ToString());
  requests.Answer(requests.sent[1], "{}");
  Run(0.5);
  EXPECT_EQ(lines.At(0).State, ChatMessageState::SentSuccessfully);

  controller.RequestNewMessages(ChatType::Common, nullptr);
  // The record is given the id of the sent line, as the service would return it. It has to replace
  // the temporary line, so the count stays at one and IsTemporary turns false.
  Answer({Message(Record("me-id", "Hi ball/b"), clock.now, line.Id)});
  ASSERT_EQ(lines.Count(), 1U);
  EXPECT_FALSE(lines.At(0).IsTemporary);
  EXPECT_EQ(lines.At(0).State, ChatMessageState::SentSuccessfully);
}

TEST_F(ChatTest, HistoryNeverPagesBeforeALineTheServiceDoesNotKnow) {
  Authenticate();
  // The first page comes back empty, so the line sent next is the only one in the channel and it
  // is temporary.
  Answer({});
  controller.SendTextMessage(ChatType::Common, "first words", nullptr);
  std::optional<bool> finished;
  controller.GetHistory(ChatType::Common, [&](bool ok) { finished = ok; });
  // The callback hears false at once, with no time run and no request made: the only id to page
  // back from belongs to a line the service has not confirmed.
  EXPECT_EQ(finished, false);
  EXPECT_TRUE(chats.asked.empty());
}

TEST_F(ChatTest, BlockedSendersLeaveEveryChannelButTheClansAndComeBackWhenUnblocked) {
  // Clan membership gives two channels and so two first pages to answer, the clan's before the
  // common one.
  JoinClan("c1", model::ClanRank::Member);
  Authenticate();
  Answer({Message(Record("bob", "clan hi"), T0)});                                             // clan
  Answer({Message(Record("bob", "hi"), T0), Message(Record("ann", "yo"), T0.AddSeconds(1))});  // common
  // The events of the first pages are dropped so that the block's single event can be compared
  // exactly.
  TakeEvents();
  blocking.Notify<model::PlayerBlockingEvents::PlayerBlockingChanged>("bob", true);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"updated Current PlayerBlocked"});
  // Only the line from ann is left in the common channel, while the clan's keeps the one from bob.
  EXPECT_EQ(controller.GetMessages(ChatType::Common).Count(), 1U);
  EXPECT_EQ(controller.GetMessages(ChatType::Clan).Count(), 1U);
  EXPECT_TRUE(controller.IsBlocked("bob"));

  // Lines that arrive after the block are filtered in the same way: the common channel stays at
  // one line and the clan's grows to two.
  controller.RequestNewMessages(ChatType::Common, nullptr);
  Answer({Message(Record("bob", "again"), T0.AddSeconds(2))});
  controller.RequestNewMessages(ChatType::Clan, nullptr);
  Answer({Message(Record("bob", "clan again"), T0.AddSeconds(2))});
  EXPECT_EQ(controller.GetMessages(ChatType::Common).Count(), 1U);
  EXPECT_EQ(controller.GetMessages(ChatType::Clan).Count(), 2U);

  // The notice is a line of its own, so the common channel now holds ann's line and the notice.
  controller.SendIgnoreMessage(ChatType::Common, "bob", "Bob", 0);
  EXPECT_EQ(controller.GetMessages(ChatType::Common).Count(), 2U);
  TakeEvents();
  blocking.Notify<model::PlayerBlockingEvents::PlayerBlockingChanged>("bob", false);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"updated Current PlayerUnblocked"});
  // Unblocking takes the notice away again and leaves ann's line. Bob's removed lines do not
  // return by themselves; they have to be fetched.
  EXPECT_EQ(controller.GetMessages(ChatType::Common).Count(), 1U);
  controller.RequestNewMessages(ChatType::Common, nullptr);
  Asked refill = Answer({});
  // After an unblock the next request for new messages pages backward from the oldest line left
  // instead of forward. Bob's first line is older than ann's, so a forward page would not bring it
  // back.
  EXPECT_FALSE(refill.forward);
  EXPECT_EQ(refill.limit, 25);
  EXPECT_EQ(refill.till, controller.GetMessages(ChatType::Common).At(0).Id);
}

TEST_F(ChatTest, AtMostFiveNoticesOfIgnoredPlayersStay) {
  Authenticate();
  Answer({});
  // Six notices, p0 to p5, are added to a channel that keeps five. The oldest, p0, is dropped, so
  // p1 stands first and the notice's Message holds the ignored player's id.
  for (int i = 0; i < 6; ++i) controller.SendIgnoreMessage(ChatType::Common, "p" + std::to_string(i), "P", 0);
  auto& lines = controller.GetMessages(ChatType::Common);
  ASSERT_EQ(lines.Count(), 5U);
  EXPECT_EQ(lines.At(0).Message, "p1");
  EXPECT_EQ(lines.At(4).Type, model::ChatMessageType::UserIgnored);
}

TEST_F(ChatTest, TheStartUpsSwitchDecidesAtAuthenticationWhetherLinesAreTranslated) {
  bool chatTranslate = false;
  // The switch is handed over as a function and read when asked for. This local object hides the
  // fixture's member of the same name for the rest of the test.
  ChatTranslationSettings settings([&chatTranslate] { return chatTranslate; });
  controller.TranslationSettings = &settings;
  // The player asks for translation before authenticating, and the switch still wins.
  controller.SetTranslation(true, "de");
  Authenticate();
  EXPECT_FALSE(controller.AutoTranslateSupported()) << "the bootstrap reply turned translations off";
  // The controller holds a plain pointer to a local object and outlives it, so the pointer is
  // taken back before the test ends.
  controller.TranslationSettings = nullptr;
}

TEST_F(ChatTest, PendingTranslationsAreAskedInBatchesThreeTimesAtMost) {
  controller.SetTranslation(true, "de");
  Authenticate();
  EXPECT_TRUE(controller.AutoTranslateSupported());
  ostrel::ChatMessages pending;
  for (int i = 0; i < 120; ++i) {
    auto message =
        std::static_pointer_cast<ostrel::ChatMessageBase>(Message(Record("ann", "hallo"), T0.AddSeconds(i)));
    // State 1 marks the line as waiting for its translation, which is what makes the controller
    // ask for it later.
    message->SetTranslationState(1);
    pending.push_back(message);
  }
  Answer(pending);
  // Nothing is asked at once; the first request waits about two seconds.
  EXPECT_TRUE(chats.asked.empty());
  Run(2.5);
  ASSERT_EQ(chats.asked.size(), 3U);
  // A multiset, because the sizes matter and not the order of the requests: 120 lines in batches
  // of at most 50 make 50, 50 and 20.
  std::multiset<std::size_t> sizes;
  for (const Asked& asked : chats.asked) sizes.insert(asked.ids.size());
  EXPECT_EQ(sizes, (std::multiset<std::size_t>{20, 50, 50}));
  // Every batch fails in each round. The first attempt above and these two make three, and 20.5
  // seconds are enough for the longest of the waits between them.
  for (int round = 0; round < 2; ++round) {
    while (!chats.asked.empty()) Answer({}, false);
    Run(20.5);
    EXPECT_EQ(chats.asked.size(), 3U) << round;
  }
  while (!chats.asked.empty()) Answer({}, false);
  // After the third failure the lines are given up: twice the longest wait passes without a
  // request.
  Run(40);
  EXPECT_TRUE(chats.asked.empty());
}

TEST_F(ChatTest, UntranslatedLinesAreAskedAgainAfterTwoTenAndTwentySecondsUntilTranslated) {
  controller.SetTranslation(true, "de");
  Authenticate();
  std::vector<ostrel::Guid> ids;
  ostrel::ChatMessages pending;
  for (int i = 0; i < 3; ++i) {
    auto message =
        std::static_pointer_cast<ostrel::ChatMessageBase>(Message(Record("ann", "hallo"), T0.AddSeconds(i)));
    message->SetTranslationState(1);
    ids.push_back(message->Id());
    pending.push_back(message);
  }
  Answer(pending);
  // Builds the service's record of a line again under its first id, now in state 2 with a text.
  // The same id makes it an update of the listed line and not a new one.
  auto translated = [&](std::size_t i) {
    auto message = std::static_pointer_cast<ostrel::ChatMessageBase>(
        Message(Record("ann", "hallo"), T0.AddSeconds(static_cast<double>(i)), ids[i]));
    message->SetTranslationState(2);
    message->SetTranslation("hello");
    return message;
  };
  // Brackets the moment of a request: none by the end of the quiet time, exactly one within the
  // next 1.5 seconds. A quiet time of 1.5 thus proves a wait between 1.5 and 3 seconds, which fits
  // the two in the test's name.
  auto asksAfter = [&](double quiet, const std::vector<ostrel::Guid>& expected) {
    Run(quiet);
    EXPECT_TRUE(chats.asked.empty()) << "asked before " << quiet << " s";
    Run(1.5);
    // ASSERT leaves only this lambda, not the test, so the caller goes on after a failure here.
    ASSERT_EQ(chats.asked.size(), 1U) << "not asked after " << quiet << " s";
    EXPECT_EQ(chats.asked.front().ids, expected);
  };
  // Finds a line by its id and not by its place. The pointer leads into the controller's own list,
  // and it is null when the line is missing.
  auto line = [&](std::size_t i) -> const model::ChatMessage* {
    auto& lines = controller.GetMessages(ChatType::Common);
    for (std::size_t at = 0; at < lines.Count(); ++at)
      if (lines.At(at).Id == ids[i]) return &lines.At(at);
    return nullptr;
  };
  asksAfter(1.5, ids);
  TakeEvents();
  // Only one of the three lines comes back translated. The other two stay pending and form the
  // next request.
  Answer({translated(0)});
  Run(0.5);
  const model::ChatMessage* first = line(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TranslationState, model::ChatMessage::TRANSLATED);
  EXPECT_EQ(first->Translation, std::optional<std::string>("hello"));
  // A translation is announced as its own kind of update, so it is not mistaken for new messages.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"updated Common Translation"});
  // The translated line is asked no more; a failed attempt leads to the last one.
  asksAfter(9, {ids[1], ids[2]});
  Answer({}, false);
  asksAfter(19, {ids[1], ids[2]});
  Answer({translated(1), translated(2)});
  // Sixty seconds is well past the longest wait, so silence here shows that no attempt is left
  // running.
  Run(60);
  EXPECT_TRUE(chats.asked.empty());
  ASSERT_NE(line(2), nullptr);
  EXPECT_EQ(line(2)->TranslationState, model::ChatMessage::TRANSLATED);
}

// A line to the clan's channel refused (403) to a member his clan has sent away asks the clan's profile
// to confirm it; the line shows its retry mark as any failed line does. Other channels ask nothing.
TEST_F(ChatTest, ALineRefusedByTheClansChannelIsTheNewsOfAKick) {
  int kicks = 0;
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&kicks](std::shared_ptr<const model::NetworkingException>) { ++kicks; });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  JoinClan("c1", model::ClanRank::Warrior);
  Authenticate();
  // Fails the newest request as the network would: the exception is made from the request itself,
  // given a status, stored by Fail and then delivered by DispatchFailed.
  const auto refuseLast = [&](int status) {
    auto failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    Run(0.5);
  };
  // The same refusal is given to both channels, and only the clan's may count as a kick.
  for (const ChatType type : {ChatType::Common, ChatType::Clan}) {
    controller.SendTextMessage(type, "Hello", nullptr);
    Run(0.5);
    ASSERT_FALSE(requests.sent.empty());
    refuseLast(403);
    EXPECT_EQ(controller.GetMessages(type).At(0).State, ChatMessageState::FailedToSend);
  }
  controller.SendTextMessage(ChatType::Clan, "Again", nullptr);
  Run(0.5);
  // A server error on the clan's channel is no kick, so of the three failures only one is counted.
  refuseLast(500);
  EXPECT_EQ(kicks, 1) << "the clan's refusal alone";
  EXPECT_EQ(requests.stops, 0) << "a line's failure never stops the game";
  // The handler holds a reference to a local counter, so it is unsubscribed before the counter
  // goes out of scope.
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

// A siege or a recipe shared to the clan's chat, or a shared recipe learnt, by a member sent away while
// he plays is refused: the news of the kick, not a failure that stops the game. Any other refusal, a
// learnt share that is gone (404) among them, is told and stops nothing; a lost connection stops the
// requests.
TEST_F(ChatTest, AKickedMembersRefusedSharesAreTheNewsOfTheKickAndNoStop) {
  int told = 0;
  const auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException>) { ++told; });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  std::vector<std::string> refused;
  // Keeps the address of each refused request, one entry per event, so the size is the number of
  // kicks reported.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) { refused.push_back(error->Url); });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  // No time is run after the failure, so the events have to be raised while DispatchFailed is
  // running.
  const auto refuse = [&](int status) {
    auto failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
  };
  // In each case kick tells which event is expected: true for the refused clan route, false for
  // the general refusal. The two exclude each other.
  struct Case {
    std::function<void()> send;
    int status;
    bool kick;
  };
  const std::vector<Case> cases = {
      {[&] { controller.SendBossSiege("s1"); }, 403, true},
      {[&] { controller.SendLairSiege("s2"); }, 403, true},
      {[&] { controller.SendRecipe(7); }, 403, true},
      {[&] { controller.LearnRecipe("r1", nullptr); }, 403, true},
      {[&] { controller.SendBossSiege("s1"); }, 500, false},
      {[&] { controller.SendRecipe(7); }, 409, false},
      {[&] { controller.LearnRecipe("r1", nullptr); }, 404, false},
  };
  // Running totals, so each case must raise its own event exactly once and leave the other count
  // where it was.
  int refusals = 0;
  std::size_t kicks = 0;
  for (const Case& each : cases) {
    each.send();
    ASSERT_FALSE(requests.sent.empty());
    refuse(each.status);
    refusals += each.kick ? 0 : 1;
    kicks += each.kick ? 1 : 0;
    EXPECT_EQ(told, refusals) << requests.sent.back()->ShortUrl << " " << each.status;
    EXPECT_EQ(refused.size(), kicks) << requests.sent.back()->ShortUrl << " " << each.status;
  }
  EXPECT_EQ(requests.stops, 0) << "no refusal stops the game";
  controller.SendLairSiege("s2");
  // Status 0 stands for a request that got no reply at all, which is the one failure here that
  // stops the requests.
  refuse(0);
  EXPECT_EQ(requests.stops, 1) << "a lost connection does";
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);
}

// A shared recipe learnt after its share's day ran out, between the card's showing and its tap, is
// refused as ended: the refusal is told, nothing is learnt and the game goes on.
TEST_F(ChatTest, ALearntShareThatEndedIsToldAndStopsNothing) {
  int told = 0;
  // Adds one only for status 410, so a refusal told with another status would leave the count at
  // zero.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) { told += error->StatusCode == 410; });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // Two layers tell two things apart: the outer one is filled when the callback runs, the inner
  // one only when a recipe was learnt.
  std::optional<std::optional<config::RecipeData>> learnt;
  controller.LearnRecipe("r1", [&learnt](std::optional<config::RecipeData> recipe) { learnt = recipe; });
  ASSERT_FALSE(requests.sent.empty());
  auto failure = requests.sent.back()->MakeException("The share has expired");
  failure.StatusCode = 410;
  requests.sent.back()->Fail(failure);
  requests.sent.back()->DispatchFailed();
  Run(0.5);
  EXPECT_EQ(requests.stops, 0) << "an ended share stops nothing";
  EXPECT_EQ(told, 1) << "the refusal is told";
  // Asserted and not just expected, since the next line reads through the outer optional.
  ASSERT_TRUE(learnt.has_value()) << "the card hears the answer";
  EXPECT_FALSE(learnt->has_value()) << "nothing is learnt";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

}  // namespace
}  // namespace orvik::features::chat::testing
