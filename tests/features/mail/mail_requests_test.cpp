// The mail requests over the mailbox: the fetch and its cursor, read and favourite answers, the batched
// deletions before any request that touches the mail, and the bodies of the two letter sends.
#include "features/mail/requests/mail_requests.h"

#include "features/mail/requests/mail_remover.h"
#include "mail_fixture.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "ui/popups/info_popup.h"

namespace orvik::features::mail::testing {
namespace {

using generic::DateTime;
using generic::Json;

// Records what is sent, runs the sync handlers first as the real controller does, and counts the stops.
class Requests final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, net::RequestCallbackPriority) override {}
  // Handlers are kept with their flag in order of registration, and Sync later calls those whose
  // flag shares a bit with the one asked for.
  void RegisterSync(net::RequestSync flag, SyncHandler handler) override {
    syncs.emplace_back(flag, handler);
  }
  bool Any() const override { return false; }
  void Send(net::TaskPtr task, bool, net::RequestSpinner) override {
    // The sync handlers run before the task is stored. A handler may send a request of its own
    // from inside this call, and that request then stands ahead of the task in the list, which the
    // order checks on Paths rely on.
    Sync(task->Sync);
    sent.push_back(std::move(task));
  }
  void FlushImmediate() override {}
  // Counts just the aborts that ask for the game to stop, so a failure handled without a stop
  // leaves the number as it is.
  void Abort(const net::NetworkingException&, bool stopGame) override { stops += stopGame ? 1 : 0; }
  void Abort(const std::string&) override {}
  void Sync(net::RequestSync flags) override {
    for (auto& [flag, handler] : syncs)
      if (net::SharesBit(flag, flags)) handler(flags);
  }
  void ProcessCallbacks(const Json&) override {}
  void ProcessCallbacks(const Json&, net::RequestCallbackPriority) override {}

  // Plays a reply with status 200. If the task can't make its result from the text, it fails with
  // the exception it recorded, or with a plain "refused" one when it has none. IsDone is set last,
  // so a routine waiting on it finds the outcome in place.
  void Answer(const net::TaskPtr& task, const std::string& text) {
    net::RequestResult result;
    result.MessageHandler(text, 200);
    if (!task->Complete(result)) task->Fail(task->Exception.value_or(task->MakeException("refused")));
    task->IsDone = true;
  }
  // Plays a failure with the given status. The exception is stored before DispatchFailed, because
  // the failure handlers decide by its status code whether to stop the game.
  void Refuse(const net::TaskPtr& task, int status) {
    net::NetworkingException failure = task->MakeException("failed");
    failure.StatusCode = status;
    task->Fail(failure);
    task->IsDone = true;
    task->DispatchFailed();
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& task : sent) paths.push_back(task->ShortUrl);
    return paths;
  }

  std::vector<std::pair<net::RequestSync, SyncHandler>> syncs;
  std::vector<net::TaskPtr> sent;
  int stops = 0;
};

// Puts the requests on the same notifier as the mailbox, so a call such as ReadLetter on the
// controller ends in a request the test can inspect.
class MailRequestsTest : public MailTest {
 protected:
  void SetUp() override {
    // The mailbox has to be set up first, since the requests work on its controller. The teardown
    // runs the other way round, requests first.
    MailTest::SetUp();
    reqs.MailNotifier = &mailEvents;
    reqs.GlobalNotifier = &globalEvents;
    reqs.UserProfile = &me;
    reqs.MailController = &controller;
    reqs.RoutineExecutor = &runner;
    reqs.DateTimeProvider = &clock;
    reqs.RequestController = &requests;
    reqs.PopupManager = &popups;
    reqs.Localization = &texts;
    reqs.NetworkingNotifier = &networking;
    reqs.OnInjected();
  }
  void TearDown() override {
    reqs.OnDispose();
    MailTest::TearDown();
  }
  // Steps the routines once without moving a clock, so a time read before the step still equals
  // clock.now after it.
  void Step() { runner.Step(); }

  Requests requests;
  NetMailReqs reqs;
};

TEST_F(MailRequestsTest, TheFetchAsksFromTheLastFetchOnAndOneRunsAtATime) {
  reqs.RequestMail();
  // The first fetch has no answer yet, so this second call sends nothing.
  reqs.RequestMail();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/messages");
  // The clan letter comes without a type, and its place under "clan_sent" is enough to make it
  // clan mail. The received letter comes through "inbox".
  requests.Answer(
      requests.sent[0],
      R"({"inbox":[{"id":"a","state":1,"type":"private_mail","body":"{}","items":null}],"sent":[],)"
      R"("clan_sent":[{"id":"c","body":"{\"text\":\"x\"}","items":null,"user":{"id":"me"}}]})");
  Step();
  EXPECT_EQ(controller.IncomeLetters().size(), 1u);
  ASSERT_EQ(controller.SentLetters().size(), 1u);
  EXPECT_EQ(controller.SentLetters()[0]->Type, model::MailType::ClanMail);

  reqs.RequestMail();
  ASSERT_EQ(requests.sent.size(), 2u);
  // The first fetch had no cursor. This one carries the time of the last good fetch in whole Unix
  // seconds, and the clock hasn't moved since then.
  EXPECT_EQ(requests.sent[1]->ShortUrl,
            "/profile/messages/?since=" + std::to_string(clock.now.ToUnixSeconds()));
  // A reply without its clan letters fails, and the next fetch may go.
  requests.Answer(requests.sent[1], R"({"inbox":[]})");
  EXPECT_FALSE(requests.sent[1]->Success());
  Step();
  reqs.RequestMail();
  EXPECT_EQ(requests.sent.size(), 3u);
}

// A read of the mail that the server turns down goes unsaid and stops nothing, and the next read asks
// again from where the refused one began, so that its letters still come; a lost connection stops the
// game.
TEST_F(MailRequestsTest, ARefusedReadGoesUnsaidAndTheNextAsksFromTheSameTime) {
  int told = 0;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException>) { ++told; }));
  reqs.RequestMail();
  requests.Answer(requests.sent[0], R"({"inbox":[],"sent":[],"clan_sent":[]})");
  Step();
  // Worked out before the clock moves. The loop below adds 30 seconds twice, so a cursor taken
  // from the time of a refused read would differ from this text.
  const std::string since = "/profile/messages/?since=" + std::to_string(clock.now.ToUnixSeconds());
  for (const int status : {500, 409}) {
    clock.now = clock.now + generic::TimeSpan::FromSeconds(30);
    reqs.RequestMail();
    ASSERT_FALSE(requests.sent.empty());
    EXPECT_EQ(requests.sent.back()->ShortUrl, since) << status;
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->IsDone = true;
    requests.sent.back()->DispatchFailed();
    // Lets the fetch routine see that the task is done. Without it the refused fetch would still
    // count as running, and the next RequestMail would send nothing.
    Step();
  }
  EXPECT_EQ(told, 0) << "a refresh's refusal goes unsaid";
  EXPECT_EQ(requests.stops, 0);
  reqs.RequestMail();
  EXPECT_EQ(requests.sent.back()->ShortUrl, since) << "the letters of the refused reads still come";
  // No status code is set here, unlike in the loop above. That is what tells a lost connection
  // from a refusal by the server, and it leads to a stop.
  net::NetworkingException lost = requests.sent.back()->MakeException("offline");
  requests.sent.back()->Fail(lost);
  requests.sent.back()->IsDone = true;
  requests.sent.back()->DispatchFailed();
  Step();
  EXPECT_EQ(requests.stops, 1) << "a lost connection stops the game";
}

TEST_F(MailRequestsTest, DeletionsGoInOneBatchBeforeAnyRequestThatTouchesTheMail) {
  for (const char* id : {"a", "b", "c"})
    mailEvents.Notify<model::MailEvents::SendLetterDeleted>(std::string(id));
  EXPECT_TRUE(reqs.HasUnconfirmedRemovedLetters());
  // While deletions wait, the time given is one second before the deletion. Once the batch has
  // gone it is DateTime::MaxValue, which stands for nothing waiting.
  EXPECT_EQ(reqs.UnconfirmedRemovedLetterTime(), clock.now - generic::TimeSpan::FromSeconds(1));
  // The batch is held back to gather more ids: nothing has gone after 1.5 seconds, and after 2.5
  // all three go in one request, in the order they were deleted.
  Run(1.5);
  EXPECT_TRUE(requests.sent.empty());
  Run(1);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/messages/destroy_many");
  EXPECT_EQ(generic::WriteJson(requests.sent[0]->Params), R"({"ids":["a","b","c"]})");
  EXPECT_EQ(reqs.UnconfirmedRemovedLetterTime(), DateTime::MaxValue());

  // A letter sent half a second after a deletion takes the deletion with it, first.
  mailEvents.Notify<model::MailEvents::SendLetterDeleted>(std::string("d"));
  Run(0.5);
  // The send shares the mail flag, so the sync handler flushes "d" first although its wait isn't
  // over. The run of three seconds below shows that the earlier timer doesn't send it again.
  net::Send(reqs.CreateSendPrivateMessageReq("you", {}, "hi", ""), requests);
  EXPECT_EQ(requests.Paths(),
            (std::vector<std::string>{"/profile/messages/destroy_many", "/profile/messages/destroy_many",
                                      "/profile/messages"}));
  Run(3);
  EXPECT_EQ(requests.sent.size(), 3u);
}

TEST_F(MailRequestsTest, AThreadGoesAfterThePendingLettersAndOnlyA404EndsItQuietly) {
  mailEvents.Notify<model::MailEvents::SendLetterDeleted>(std::string("a"));
  mailEvents.Notify<model::MailEvents::ThreadDeleted>(std::string("T1"));
  mailEvents.Notify<model::MailEvents::ThreadDeleted>(std::string("T2"));
  // Thread deletions go at once. The first takes the waiting letter "a" ahead of itself, and the
  // second finds nothing waiting, so there is one batch and not two.
  EXPECT_EQ(requests.Paths(),
            (std::vector<std::string>{"/profile/messages/destroy_many", "/profile/message_threads/T1",
                                      "/profile/message_threads/T2"}));
  // A 404 means the thread is gone already, which is what was wanted, so it passes quietly. The
  // 500 on the other thread accounts for the single stop.
  requests.Refuse(requests.sent[1], 404);
  requests.Refuse(requests.sent[2], 500);
  Step();
  EXPECT_EQ(requests.stops, 1);
  EXPECT_EQ(reqs.UnconfirmedRemovedLetterTime(), DateTime::MaxValue());

  // Stopping drops what waits, and a later deletion starts afresh.
  mailEvents.Notify<model::MailEvents::SendLetterDeleted>(std::string("b"));
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  // Three seconds are longer than the batch waits, so "b" was dropped by the stop and not just
  // delayed. The next batch holds "c" alone.
  Run(3);
  EXPECT_EQ(requests.sent.size(), 3u);
  mailEvents.Notify<model::MailEvents::SendLetterDeleted>(std::string("c"));
  Run(3);
  ASSERT_EQ(requests.sent.size(), 4u);
  EXPECT_EQ(generic::WriteJson(requests.sent[3]->Params), R"({"ids":["c"]})");
}

TEST_F(MailRequestsTest, ALetterTheServerNoLongerKnowsLeavesTheMailboxAndOtherFailuresStopTheGame) {
  controller.UpdateMail(
      List({Letter("a", "system", 1, R"({"subtype":6})"), Letter("b", "system", 1, R"({"subtype":6})")}),
      std::nullopt);
  // The mailbox marks the letter read and raises the event, and the requests turn that into the
  // path with the letter's id.
  controller.ReadLetter("a");
  ASSERT_EQ(requests.sent.back()->ShortUrl, "/profile/messages/a/read");
  requests.Refuse(requests.sent.back(), 404);
  EXPECT_EQ(controller.IncomeLetters().size(), 1u);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 1u);
  // The letter is gone already: a second 404 shows nothing.
  requests.sent.push_back(requests.sent.back());
  // The same task is played a second time, so its first outcome has to be cleared before it can be
  // refused again.
  requests.sent.back()->Reset();
  requests.Refuse(requests.sent.back(), 404);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 1u);

  controller.SwitchFavourite("b");
  ASSERT_EQ(requests.sent.back()->ShortUrl, "/profile/messages/b/mark");
  // The answer holds the whole letter. Its state 3 reaches the mailbox as part of completing the
  // task, with no routine step in between.
  requests.Answer(
      requests.sent.back(),
      R"({"message":{"id":"b","state":3,"type":"system","body":"{\"subtype\":6}","items":null}})");
  EXPECT_EQ(controller.IncomeLetters()[0]->State, model::LetterState::favorite);
  // The path follows the letter's present state: now that "b" is a favourite, the same call asks
  // to unmark it. Had the answer above not been applied, it would ask to mark it again.
  controller.SwitchFavourite("b");
  ASSERT_EQ(requests.sent.back()->ShortUrl, "/profile/messages/b/unmark");
  requests.Refuse(requests.sent.back(), 500);
  EXPECT_EQ(requests.stops, 1);
}

TEST_F(MailRequestsTest, TheLetterSendsCarryTheirAttachmentsAndAnswers) {
  auto single = reqs.CreateSendPrivateMessageReq("you", {config::LootData(50, generic::Quad(5))}, "hi", "");
  // Attachments go as one flat list of id and count in turn, so five of item 50 is [50,5]. A
  // private letter carries in_reply_to even when it is empty.
  EXPECT_EQ(generic::WriteJson(single->Params),
            R"({"recipient_id":"you","body":"hi","attachments":[50,5],"in_reply_to":""})");
  // This flag makes waiting deletions go out before the letter.
  EXPECT_EQ(single->Sync, net::RequestSync::Mails);
  requests.Answer(single,
                  R"({"message":{"id":"s","state":1,"type":"private_mail","body":"{}","items":null}})");
  // Checks both that there is a result and that it holds a letter, before the letter is read
  // through it.
  ASSERT_TRUE(single->Result && *single->Result);
  EXPECT_EQ((*single->Result)->Id, "s");
  auto missing = reqs.CreateSendPrivateMessageReq("you", {}, "hi", "x");
  // A reply of status 200 without its "message" counts as a failure, not as a success with an
  // empty result.
  requests.Answer(missing, "{}");
  EXPECT_FALSE(missing->Success());

  auto clan = reqs.CreateSendClanMessageReq("c1", {"a", "b"}, {}, "all", "");
  EXPECT_EQ(clan->ShortUrl, "/clans/c1/clan_messages");
  // Unlike the private letter, a clan letter leaves in_reply_to out when there is nothing to
  // answer. The next request, with "L1", carries it.
  EXPECT_EQ(generic::WriteJson(clan->Params), R"({"recipients":["a","b"],"body":"all","attachments":[]})");
  auto answer = reqs.CreateSendClanMessageReq("c1", {"a"}, {}, "re", "L1");
  EXPECT_EQ(answer->Params["in_reply_to"].AsString(), "L1");
}

// A clan letter refused by the clan (403: no longer of it, or his rank may not write; 404: the clan is
// gone) asks the clan's profile where the player stands, and never stops the game. Any other failure,
// a recipient no longer of the clan (409) among them, stops the requests as before.
TEST_F(MailRequestsTest, AClanLetterRefusedByTheClanIsTheNewsOfAKick) {
  std::vector<int> refused;
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        refused.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  for (const int status : {403, 404, 409, 500}) {
    auto task = reqs.CreateSendClanMessageReq("c1", {"a"}, {}, "all", "");
    // The task is refused without being sent, since the handlers that matter belong to the task
    // itself. Of the four rounds, 403 and 404 raise the clan event, and 409 and 500 make the two
    // stops.
    requests.Refuse(task, status);
    EXPECT_FALSE(task->Success());
  }
  EXPECT_EQ(refused, (std::vector<int>{403, 404}));
  EXPECT_EQ(requests.stops, 2);
  // The handler holds a reference to a local list, while the notifier belongs to the fixture and
  // lives on into the teardown. The handler was kept in a variable so that the same one can be
  // taken off here.
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

// Missing services are refused at construction with an ArgumentError, not at the first deletion.
TEST(MailRemover, NeedsItsServices) { EXPECT_THROW(MailRemover(nullptr, nullptr), generic::ArgumentError); }

}  // namespace
}  // namespace orvik::features::mail::testing
