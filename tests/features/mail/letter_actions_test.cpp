// The letter actions over the mailbox: taking a letter issues its loot once with its source and warns
// about trading at most three times, a thread goes but for its favourites, and an answer goes to the
// sender and the other recipients.
#include "features/mail/letter_actions_controller.h"

#include "../support/service_fakes.h"
#include "engine/preferences/cached_preferences.h"
#include "features/clans/requests/clan_requests.h"
#include "mail_fixture.h"
#include "model/events/request_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_services.h"
#include "model/networking/networking_exception.h"
#include "net/features/profile_requests.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/info_popup.h"

namespace orvik::features::mail::testing {
namespace {

using generic::Json;
using model::LetterButtonType;
using model::LootIssueSource;
using Strings = std::vector<std::string>;

// Answers every cost with zero and keeps each call for hidden points as a pair of hero id and
// count, in call order.
class Gilds final : public model::IHeroGildController {
 public:
  std::int32_t DegildCost() const override { return 0; }
  std::int32_t MaxGildCost(std::int32_t, std::pair<std::int64_t, std::int64_t>&) const override { return 0; }
  std::int32_t OneGildCost(std::int32_t, std::pair<std::int64_t, std::int64_t>&) const override { return 0; }
  void ProcessHiddenGildPoints(std::int32_t heroId, std::int32_t count) override {
    points.emplace_back(heroId, count);
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> points;
};

// Rank changes as plain tasks that remember whom they name; the rest is never asked for here.
class RankChanges final : public clans::INetworkingClanRequests {
 public:
  std::shared_ptr<clans::ClanTask> RequestClanInfo(const std::string&,
                                                   std::shared_ptr<model::ClanBonusInfo>) override {
    return nullptr;
  }
  generic::Steps SendKickFromClanRequest(std::string) override { co_return; }
  generic::Steps SendLeaveClanRequest() override { co_return; }
  generic::Steps SendJoinClanRequest(std::string, std::function<void(generic::DateTime)>) override {
    co_return;
  }
  generic::Steps TryJoinNewbieClan() override { co_return; }
  std::shared_ptr<clans::ClanTask> CreateClanRequest(const model::IClan&, std::int32_t) override {
    return nullptr;
  }
  std::shared_ptr<net::RequestTask> UpdateClanRequest(const model::IClan&) override { return nullptr; }
  // Puts the player in the address and the new rank, as a number, under "role". The clan is fixed
  // as c1, the id that the leadership tests give the player's clan.
  std::shared_ptr<net::RequestTask> ChangePlayerClanRankRequest(const std::string& playerId,
                                                                model::ClanRank rank) override {
    Json params = Json::MakeObject();
    params.Set("role", static_cast<std::int32_t>(rank));
    return std::make_shared<net::RequestTask>(net::HttpMethod::PUT, "/clans/c1/users/" + playerId,
                                              std::move(params));
  }
};

class OwnProfile final : public net::INetworkingProfileRequests {
 public:
  std::shared_ptr<net::HashTask<model::Player>> RequestPlayerProfile() override {
    // Any answer parses to a default Player, so a test can complete the request with an empty
    // object. What matters here is when the profile is asked for, not what it holds.
    return std::make_shared<net::HashTask<model::Player>>(
        net::HttpMethod::GET, "/profile", Json(), std::vector<net::CustomHeader>{},
        [](net::RequestTask&, const Json&) { return std::optional<model::Player>(model::Player{}); });
  }
};

// Joins the letter actions to the mail fixture's mailbox and to fakes for the other services. A
// test fills the mailbox with UpdateMail, presses a button through the notifier, and reads the
// outcome from the popups, the held loot, the sent requests and the recorded events.
class LetterActionsTest : public MailTest {
 protected:
  void SetUp() override {
    MailTest::SetUp();
    // The count of trade warnings sits in shared preferences, which outlast a single test. A count
    // left over from an earlier test would use up some of the three warnings, so it is reset here
    // and again in TearDown.
    engine::PlayerPrefsWithCache::Shared().SetInt(LetterActionsController::TradeOutKey, 0);
    actions.MailNotifier = &mailEvents;
    actions.UINotifier = &uiEvents;
    actions.MailController = &controller;
    actions.LootController = &loot;
    actions.LootDescriber = &describer;
    actions.HeroGildController = &gilds;
    actions.UserProfile = &me;
    actions.ClanRequests = &clanRequests;
    actions.ProfileRequests = &profileRequests;
    actions.RequestController = &requests;
    actions.RoutineExecutor = &runner;
    actions.PopupManager = &popups;
    actions.Localization = &texts;
    // Comes after the pointers above are set, because the controller may use them from this call
    // on.
    actions.OnInjected();
    // Adds thread deletions to the log that TakeEvents returns, beside the events the base fixture
    // records.
    Record1<model::MailEvents::ThreadDeleted>("thread deleted");
  }
  void TearDown() override {
    // The controller is disposed first, while the notifiers and the base fixture's services are
    // still in place.
    actions.OnDispose();
    engine::PlayerPrefsWithCache::Shared().SetInt(LetterActionsController::TradeOutKey, 0);
    MailTest::TearDown();
  }
  // Searches the income letters by id and returns null for a letter that has gone or was never
  // there.
  std::shared_ptr<model::LetterInfo> Find(const std::string& id) {
    for (const auto& letter : controller.IncomeLetters())
      if (letter->ID == id) return letter;
    return nullptr;
  }
  // Sends the event of a button press instead of calling the controller, so its subscription is
  // tested too. The letter has to be in the mailbox still, otherwise the event carries null.
  void Press(const std::string& id, LetterButtonType button) {
    mailEvents.Notify<model::MailEvents::LetterActionButtonClick>(Find(id), button);
  }

  framework::Notifier<model::IUIEvent> uiEvents;
  loot::testing::HeldLoot loot;
  Gilds gilds;
  RankChanges clanRequests;
  OwnProfile profileRequests;
  features::testing::FakeRequests requests;
  // Declared after the fakes it points to, so it is destroyed before them.
  LetterActionsController actions;
};

TEST_F(LetterActionsTest, TakingALetterIssuesItsLootAndWarnsOfTradingOnlyThreeTimes) {
  model::LetterData::List letters;
  // Five letters are two more than the warning's limit of three, so the last two show what happens
  // beyond it.
  for (int i = 0; i < 5; ++i)
    letters.push_back(Letter("p" + std::to_string(i), "private_mail", 1, "{}", R"("items":{"50":5})"));
  letters.push_back(Letter("r", "battler_ratings", 1, R"({"place":2,"league_id":"1"})",
                           R"("items":{"51":2},"sender":null)"));
  controller.UpdateMail(letters, std::nullopt);
  // Drops the events of filling the mailbox, so that the next read starts with those of the
  // presses.
  TakeEvents();
  for (int i = 0; i < 5; ++i) Press("p" + std::to_string(i), LetterButtonType::Loot);
  // All five letters issue their loot, 5 times 5 making 25, though only three popups appear: the
  // limit holds back the warning, not the loot.
  EXPECT_EQ(loot.held[50], 25);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 3u);
  // Only the first event is compared, but the call also empties the log before the next letter is
  // pressed.
  EXPECT_EQ(TakeEvents().front(), "unread");
  Press("r", LetterButtonType::Loot);
  EXPECT_EQ(loot.held[51], 2);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 3u);
  // Taking the loot also removes the letter. The order counts: the unread change comes first, then
  // the deletion, then its sending.
  EXPECT_EQ(TakeEvents(), (Strings{"unread", "deleted r", "send deleted r"}));
  EXPECT_TRUE(controller.IncomeLetters().empty());
}

TEST_F(LetterActionsTest, EachKindOfLetterIssuesWithItsOwnSource) {
  // The table holds kinds that differ by subtype alone: clan_mine 0 is the start and 1 the finish,
  // and realm 1 has a source while realm 0 has none. An empty optional is a different answer from
  // Default, which the system letter gets.
  struct Case {
    const char* type;
    int subtype;
    std::optional<LootIssueSource> source;
  } cases[] = {
      {"pvp_random", 1, LootIssueSource::PVP},
      {"battler_ratings", 1, LootIssueSource::BattlerRatings},
      {"clan_mine", 0, LootIssueSource::ClanMineStarted},
      {"clan_mine", 1, LootIssueSource::ClanMineFinished},
      {"dark_castle", 1, LootIssueSource::DarkCastleHorseshoes},
      {"realm", 1, LootIssueSource::RealmReturn},
      {"realm", 0, std::nullopt},
      {"system", 6, LootIssueSource::Default},
  };
  for (const auto& c : cases) {
    auto data = Letter("x", c.type, 1, R"({"subtype":)" + std::to_string(c.subtype) + "}");
    // The letter is built by hand and not by a creator, so its subtype is given as an argument as
    // well as in the body.
    model::LetterInfo letter(data, {}, c.subtype);
    EXPECT_EQ(LetterActionsController::IssueSource(letter), c.source) << c.type << " " << c.subtype;
  }
}

TEST_F(LetterActionsTest, ALetterThatAsksForConfirmationGoesOnlyOnceConfirmed) {
  controller.UpdateMail(
      List({Letter("c", "system", 1, R"({"subtype":6,"confirm":true})", R"("items":{"50":1})")}),
      std::nullopt);
  // With "confirm" set in the body, the press only opens a popup that lists the loot. The letter
  // stays and nothing is decided until OnConfirm runs.
  Press("c", LetterButtonType::Delete);
  ASSERT_EQ(popups.Count<ui::ConfirmationPopup>(), 1u);
  auto args = popups.Args<ui::ConfirmationPopupArgs>(0);
  EXPECT_EQ(args->Text, "[CONFIRM_POPUP_LETTER_TEXT_RECEIVE]");
  ASSERT_TRUE(args->Loot);
  EXPECT_EQ(args->Loot->size(), 1u);
  EXPECT_EQ(controller.IncomeLetters().size(), 1u);
  args->OnConfirm();
  EXPECT_TRUE(controller.IncomeLetters().empty());
  // The button was Delete, yet the loot attached to the letter is still issued.
  EXPECT_EQ(loot.held[50], 1);
}

TEST_F(LetterActionsTest, DeletingAThreadKeepsItsFavouriteAndTellsTheServerOnce) {
  // Thread T holds a with a loot of 1, b with none, and the favourite f with a loot of 4. The
  // letter o belongs to another thread and has to be left alone.
  controller.UpdateMail(List({Letter("a", "private_mail", 1, "{}", R"("thread_id":"T","items":{"50":1})"),
                              Letter("b", "private_mail", 2, "{}", R"("thread_id":"T")"),
                              Letter("f", "private_mail", 3, "{}", R"("thread_id":"T","items":{"50":4})"),
                              Letter("o", "private_mail", 1, "{}", R"("thread_id":"U")")}),
                        std::nullopt);
  TakeEvents();
  Press("a", LetterButtonType::DeleteThread);
  popups.Args<ui::ConfirmationPopupArgs>(0)->OnConfirm();
  // Both a and b go, but a single event names the thread; no deletion is reported for each letter.
  EXPECT_EQ(TakeEvents(), (Strings{"unread", "thread deleted T", "updated"}));
  Strings left;
  for (const auto& letter : controller.IncomeLetters()) left.push_back(letter->ID);
  EXPECT_EQ(left, (Strings{"f", "o"}));
  // Only the 1 from a is issued. Had the favourite been taken along, the sum would be 5.
  EXPECT_EQ(loot.held[50], 1);
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 0u);  // no trade warning for a thread
}

TEST_F(LetterActionsTest, AnAnswerGoesToTheSenderAndTheOtherRecipients) {
  std::shared_ptr<const model::ShowSendLetterCommandDto> shown;
  // Takes the place of the view that would open, keeping the command so that its fields can be
  // compared.
  uiEvents.Subscribe<model::UIEvents::ShowSendLetterView>(
      generic::Handler<std::shared_ptr<const model::ShowSendLetterCommandDto>>::Closure(
          [&shown](std::shared_ptr<const model::ShowSendLetterCommandDto> dto) { shown = std::move(dto); }));
  controller.UpdateMail(
      List({Letter("c", "clan_mail", 1, R"({"recepients":[{"id":"ann"},{"id":"me"},{"id":"bob"}]})")}),
      std::nullopt);
  Press("c", LetterButtonType::Reply);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->ClanLetter);
  EXPECT_EQ(shown->PrevLetterId, "c");
  // The sender comes first, then the letter's recipients in their own order without the player
  // himself: ann, me, bob turns into you, ann, bob.
  EXPECT_EQ(shown->Recipients, (Strings{"you", "ann", "bob"}));
}

// A leader answers an admin's request for the lead: he types the clan's name, the lead passes to the
// letter's writer, his own profile is read again, and the letter offers the change no more. A refused
// change stops there.
TEST_F(LetterActionsTest, TheLeaderHandsTheLeadToTheWriterOnceHeTypedTheClansName) {
  // Clan and rank are set before UpdateMail because the letters made there carry CanManageChanges.
  // The clan's id matches the letter's clan_id, and owner_info names the player.
  me.player.Clan = model::ClanBaseData{};
  me.player.Clan->ID = "c1";
  // The tag in the name tells apart the places that need the raw name from those that show it as
  // literal text.
  me.player.Clan->Name = "Delvers <b>";
  me.player.Rank = model::ClanRank::Leader;
  const std::string body =
      R"({"subtype":8,"clan_id":"c1","user_info":{"id":"adm","name":"Ann","max_reached_level":1600},)"
      R"("owner_info":{"id":"me"}})";
  // Two letters with the same body: L is for the change that succeeds, N for the one that is
  // refused.
  controller.UpdateMail(List({Letter("L", "clan_changes", 1, body, R"("sender":null)"),
                              Letter("N", "clan_changes", 1, body, R"("sender":null)")}),
                        std::nullopt);
  auto letter = Find("L");
  ASSERT_TRUE(letter);
  // Points into the letter, which the shared pointer above keeps alive. It is read again after the
  // change, to see that this very addition was altered.
  auto* ownership = letter->GetAddition<model::ChangeClanOwnershipAddition>();
  ASSERT_NE(ownership, nullptr);
  ASSERT_TRUE(ownership->CanManageChanges);
  TakeEvents();

  Press("L", LetterButtonType::ConfirmLeadershipChange);
  ASSERT_EQ(popups.Count<ui::ConfirmationPopup>(), 1u);
  EXPECT_TRUE(popups.shown[0].force);
  auto args = popups.Args<ui::ConfirmationPopupArgs>(0);
  EXPECT_EQ(args->Title, "[CONFIRM_POPUP_CLAN_OWNER_CHANGE_TITLE]");
  // The text to be typed stays raw, tag included, while the prompt shows the name through Literal
  // so that the tag is not read as markup.
  EXPECT_EQ(args->ConfirmationText, "Delvers <b>");
  EXPECT_EQ(args->Text2, "[CONFIRM_POPUP_ENTER_CLAN_NAME_TEXT|" + ui::UIHelper::Literal("Delvers <b>") + "]");
  EXPECT_EQ(args->Error, "[CONFIRM_POPUP_ENTER_CLAN_NAME_ERROR]");
  EXPECT_TRUE(requests.sent.empty()) << "nothing goes before the name is typed";

  // Stands for a popup that has accepted the typed name; the callback itself takes no text.
  args->OnConfirm();
  // The change runs step by step on the runner, so time has to pass before each request appears.
  // The requests go one after the other, the profile only once the rank change is answered.
  Run(0.1);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans/c1/users/adm");
  EXPECT_EQ(requests.sent[0]->Params.Find("role")->AsInt(), static_cast<int>(model::ClanRank::Leader));
  requests.Answer(requests.sent[0], "{}");
  Run(0.1);
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[1]->ShortUrl, "/profile");
  // The news waits for the profile's answer, so no popup may appear between the two requests.
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 0u);
  requests.Answer(requests.sent[1], "{}");
  Run(0.1);
  ASSERT_EQ(popups.Count<ui::InfoPopup>(), 1u);
  // The index counts popups of both kinds: 0 is the confirmation, 1 this news, and 2 the
  // confirmation for N below.
  EXPECT_EQ(popups.Args<ui::InfoPopupArgs>(1)->Info, "[CLAN_LEADER_CHANGED_POPUP_TEXT]");
  EXPECT_FALSE(ownership->CanManageChanges);
  EXPECT_EQ(TakeEvents(), (Strings{"letter updated L"}));

  // The same answer to a letter whose change the server refuses.
  Press("N", LetterButtonType::ConfirmLeadershipChange);
  popups.Args<ui::ConfirmationPopupArgs>(2)->OnConfirm();
  Run(0.1);
  ASSERT_EQ(requests.sent.size(), 3u);
  // L used requests 0 and 1, so this is N's rank change. Its failure ends the run before the
  // profile, the news and the letter's update, which is why N can still offer the change.
  requests.FailTask(requests.sent[2]);
  Run(0.1);
  EXPECT_EQ(requests.sent.size(), 3u) << "no profile after a refusal";
  EXPECT_EQ(popups.Count<ui::InfoPopup>(), 1u);
  EXPECT_TRUE(Find("N")->GetAddition<model::ChangeClanOwnershipAddition>()->CanManageChanges);
  EXPECT_TRUE(TakeEvents().empty());
}

// The profile read once the lead has passed, refused by the server, is told and the change's news still
// follows, the letter offering the change no more; a lost connection stops the game.
TEST_F(LetterActionsTest, ARefusedProfileAfterTheLeadPassedIsToldAndTheChangeStands) {
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  actions.NetworkingNotifier = &networking;
  me.player.Clan = model::ClanBaseData{};
  me.player.Clan->ID = "c1";
  me.player.Clan->Name = "Delvers";
  me.player.Rank = model::ClanRank::Leader;
  const std::string body =
      R"({"subtype":8,"clan_id":"c1","user_info":{"id":"adm","name":"Ann","max_reached_level":1600},)"
      R"("owner_info":{"id":"me"}})";
  controller.UpdateMail(List({Letter("A", "clan_changes", 1, body, R"("sender":null)"),
                              Letter("B", "clan_changes", 1, body, R"("sender":null)"),
                              Letter("C", "clan_changes", 1, body, R"("sender":null)")}),
                        std::nullopt);
  // Status 0 stands for a lost connection, while 409 and 500 are answers in which the server
  // refuses.
  struct Case {
    const char* letter;
    int status;
  } cases[] = {{"A", 409}, {"B", 500}, {"C", 0}};
  std::size_t infos = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Press(c.letter, LetterButtonType::ConfirmLeadershipChange);
    // Each round adds a confirmation and then a news popup, so the confirmation just opened is the
    // last one shown: index 0, then 2, then 4.
    popups.Args<ui::ConfirmationPopupArgs>(popups.shown.size() - 1)->OnConfirm();
    Run(0.1);
    requests.Answer(requests.sent.back(), "{}");
    Run(0.1);
    ASSERT_EQ(requests.sent.back()->ShortUrl, "/profile");
    // The failure is made by hand because its status differs from case to case.
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = c.status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    Run(0.1);
    // The expected count grows by one each round, to 1, 2 and 3, so the news is required even
    // after the lost connection.
    EXPECT_EQ(popups.Count<ui::InfoPopup>(), ++infos) << "the lead passed all the same";
    EXPECT_FALSE(Find(c.letter)->GetAddition<model::ChangeClanOwnershipAddition>()->CanManageChanges);
  }
  // The 0 is missing from the list: a lost connection is not told as a refusal but shows up as the
  // one stop.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
  // The notifier is local to this test, while TearDown disposes the controller after the test body
  // has ended, so the pointer must not stay.
  actions.NetworkingNotifier = nullptr;
}

}  // namespace
}  // namespace orvik::features::mail::testing
