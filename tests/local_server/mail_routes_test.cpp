// The mail routes against the server's store: letters between two players with attachments spent from
// the writer and granted once to the reader on deletion, favourites and their limit, threads, clan
// letters by rank, and the 404s that the client reads as a letter gone.
#include <gtest/gtest.h>

#include <string>

#include "local_server/game/clans/influence_store.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "model/formulas/gold_packs.h"
#include "model/mail/letters.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using model::ClanRank;
using platform::HttpMethod;

// Loot 50 may be given away; loot 0 (gold) may not.
constexpr std::int32_t kGem = 50;

class MailRoutesTest : public PlayTest {
 protected:
  // Every writer here has the influence that attaching loot asks (100 in the shipped tables).
  void SetUp() override {
    PlayTest::SetUp();
    GiveInfluence(_player);
  }
  void GiveInfluence(const Player& player) {
    RouteContext context = Direct();
    game::clans::SaveMemberInfluence(context, player.account, {.points = 100});
  }

  struct Other {
    Player player;
    std::string session;
    int counter = 500;
  };

  Other NewOther() {
    Other other{NewPlayer(), {}};
    other.session = StartSession(other.player)["session_id"].AsString();
    GiveInfluence(other.player);
    return other;
  }
  platform::HttpResult CallAs(Other& other, HttpMethod method, const std::string& path,
                              const std::string& body = "") {
    return Send(method, path, body, Headers(other.player, other.session, std::to_string(++other.counter)));
  }
  Json OkAs(Other& other, HttpMethod method, const std::string& path, const std::string& body = "") {
    auto result = CallAs(other, method, path, body);
    EXPECT_EQ(result.status, 200) << path << ": " << result.BodyText();
    return JsonOf(result);
  }
  std::int64_t HeldBy(const Player& player, std::int32_t loot) {
    RouteContext context = Direct();
    return game::ItemAmount(context, player.account, loot);
  }

  static std::string Letter(const std::string& to, const std::string& text, const std::string& attachments,
                            const std::string& answered = "") {
    Json body = Json::MakeObject();
    body.Set("recipient_id", to);
    body.Set("body", text);
    body.Set("attachments", generic::ParseJson(attachments));
    if (!answered.empty()) body.Set("in_reply_to", answered);
    return generic::WriteJson(body);
  }
  static std::string Ids(std::initializer_list<std::string> ids) {
    Json body = Json::MakeObject();
    Json list = Json::MakeArray();
    for (const auto& id : ids) list.Push(id);
    body.Set("ids", list);
    return generic::WriteJson(body);
  }
  std::string PostSystem(const std::string& to, std::int64_t gems) {
    RouteContext context = Direct();
    world::Letter letter;
    letter.type = "system";
    letter.body.Set("subtype", 6);
    if (gems > 0) letter.items = {{kGem, gems}};
    return world::PostLetter(context, to, letter);
  }
};

TEST_F(MailRoutesTest, ALetterWithAttachmentsIsGrantedOnceAndShowsReadToItsWriter) {
  Other reader = NewOther();
  Grant(kGem, 8);
  Json sent =
      Ok(HttpMethod::Post, "/api/profile/messages", Letter(reader.player.account, "Hi {0}", "[50,5]"));
  const std::string id = sent["message"]["id"].AsString();
  EXPECT_EQ(Held(kGem), 3);
  EXPECT_EQ(sent["message"]["sender"]["id"].AsString(), _player.account);
  EXPECT_EQ(sent["message"]["user"]["id"].AsString(), reader.player.account);

  // Every reply counts the letter as unread and, until the mail is fetched, as new.
  Json session = StartSession(reader.player);
  reader.session = session["session_id"].AsString();
  EXPECT_EQ(session["mail"]["unread"].AsInt(), 1);
  EXPECT_EQ(session["mail"]["new"].AsInt(), 1);
  Json mail = OkAs(reader, HttpMethod::Get, "/api/profile/messages");
  EXPECT_EQ(mail["mail"]["new"].AsInt(), 0);
  EXPECT_EQ(mail["mail"]["unread"].AsInt(), 1);
  ASSERT_EQ(mail["inbox"].AsArray().size(), 1u);
  const Json& letter = mail["inbox"][0];
  EXPECT_EQ(letter["id"].AsString(), id);
  EXPECT_EQ(letter["type"].AsString(), "private_mail");
  EXPECT_EQ(letter["state"].AsInt(), 1);
  EXPECT_EQ(letter["items"]["50"].AsInt(), 5);
  EXPECT_EQ(generic::ParseJson(letter["body"].AsString())["text"].AsString(), "Hi {0}");
  // The game reads it as a private letter from the writer, with its loot.
  auto [inbox, none] = model::LetterData::ParseDict(&mail, reader.player.account);
  ASSERT_TRUE(inbox && inbox->size() == 1u);
  EXPECT_EQ(inbox->front()->Type, model::MailType::PrivateMail);
  ASSERT_TRUE(inbox->front()->Correspondent);
  EXPECT_EQ(inbox->front()->Correspondent->ID, _player.account);
  ASSERT_EQ(inbox->front()->Loot.size(), 1u);
  EXPECT_EQ(inbox->front()->Loot[0].Count(), generic::Quad(5));

  OkAs(reader, HttpMethod::Put, "/api/profile/messages/" + id + "/read");
  OkAs(reader, HttpMethod::Delete, "/api/profile/messages/destroy_many", Ids({id}));
  // A batch sent again after a lost answer grants nothing more.
  OkAs(reader, HttpMethod::Delete, "/api/profile/messages/destroy_many", Ids({id}));
  EXPECT_EQ(HeldBy(reader.player, kGem), 5);

  RestartServer();
  reader.session = StartSession(reader.player)["session_id"].AsString();
  EXPECT_TRUE(OkAs(reader, HttpMethod::Get, "/api/profile/messages")["inbox"].AsArray().empty());
  EXPECT_EQ(HeldBy(reader.player, kGem), 5);

  Resume();
  Json mine = Ok(HttpMethod::Get, "/api/profile/messages");
  ASSERT_EQ(mine["sent"].AsArray().size(), 1u);
  EXPECT_EQ(mine["sent"][0]["id"].AsString(), id);
  EXPECT_EQ(mine["sent"][0]["state"].AsInt(), 4);  // deleted by its reader, the loot taken
  EXPECT_TRUE(mine["clan_sent"].AsArray().empty());
}

TEST_F(MailRoutesTest, TheListMarksWhatItShowedAndALetterOfTheSameInstantAfterItStaysNew) {
  PostSystem(_player.account, 0);
  PostSystem(_player.account, 0);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile")["mail"]["new"].AsInt(), 2);
  Json list = Ok(HttpMethod::Get, "/api/profile/messages");
  EXPECT_EQ(list["mail"]["new"].AsInt(), 0);
  EXPECT_EQ(list["mail"]["unread"].AsInt(), 2);
  // The mark is kept before the list is answered: the next reply, and a restart, keep it.
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile")["mail"]["new"].AsInt(), 0);
  // A letter of the same clock tick as the list, made after it, is new all the same.
  PostSystem(_player.account, 0);
  RestartServer();
  Resume();
  Json after = Ok(HttpMethod::Get, "/api/profile");
  EXPECT_EQ(after["mail"]["new"].AsInt(), 1);
  EXPECT_EQ(after["mail"]["unread"].AsInt(), 3);
  // A list with nothing new to mark changes nothing and keeps no reply.
  Ok(HttpMethod::Get, "/api/profile/messages");
  RouteContext context = Direct();
  auto replies = context.db.Prepare("SELECT COUNT(*) FROM game_replies");
  replies.Step();
  const std::int64_t kept = replies.Int(0);
  Ok(HttpMethod::Get, "/api/profile/messages");
  replies.Reset();
  replies.Step();
  EXPECT_EQ(replies.Int(0), kept);
}

TEST_F(MailRoutesTest, AStoreThatKeptFetchTimesKeepsWhichLettersAreNew) {
  Other never = NewOther();
  PostSystem(_player.account, 0);
  PostSystem(never.player.account, 0);
  const std::int64_t fetchedAt = _clock.UtcNow().Ticks();
  _clock.Advance(generic::TimeSpan::FromSeconds(5));
  PostSystem(_player.account, 0);
  PostSystem(_player.account, 0);
  {
    // The store as the mail kept it before: the time of each player's last fetch.
    RouteContext context = Direct();
    context.db.Exec("DROP TABLE mail_seen");
    context.db.Exec("CREATE TABLE mail_fetches (player TEXT PRIMARY KEY, at INTEGER NOT NULL)");
    context.db.Prepare("INSERT INTO mail_fetches (player, at) VALUES (?, ?)")
        .Bind(1, _player.account)
        .Bind(2, fetchedAt)
        .Run();
  }
  RestartServer();
  Resume();
  Json mine = Ok(HttpMethod::Get, "/api/profile");
  EXPECT_EQ(mine["mail"]["unread"].AsInt(), 3);
  EXPECT_EQ(mine["mail"]["new"].AsInt(), 2);
  never.session = StartSession(never.player)["session_id"].AsString();
  EXPECT_EQ(OkAs(never, HttpMethod::Get, "/api/profile")["mail"]["new"].AsInt(), 1);
  {
    RouteContext context = Direct();
    auto old = context.db.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'mail_fetches'");
    old.Step();
    EXPECT_EQ(old.Int(0), 0);
  }
  // Brought over once: a second start finds the marks as they are.
  RestartServer();
  Resume();
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile")["mail"]["new"].AsInt(), 2);
}

TEST_F(MailRoutesTest, AttachmentsMustBeHeldAndTradeableAndNothingIsSpentOnARefusal) {
  Other reader = NewOther();
  Grant(kGem, 4);
  struct Case {
    std::string to, attachments;
    int status;
  } cases[] = {
      {reader.player.account, "[50,5]", 409},  // more than is held
      {reader.player.account, "[0,5]", 409},   // gold may not be given away
      {reader.player.account, "[50,-1]", 400},
      {reader.player.account, "[50]", 400},
      {reader.player.account, "[999999,1]", 400},
      {_player.account, "[50,1]", 409},  // to oneself
      {"00000000-0000-4000-8000-000000000000", "[50,1]", 404},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/messages", Letter(c.to, "x", c.attachments)), c.status)
        << c.to << " " << c.attachments;
  }
  EXPECT_EQ(Held(kGem), 4);
  EXPECT_TRUE(OkAs(reader, HttpMethod::Get, "/api/profile/messages")["inbox"].AsArray().empty());
}

TEST_F(MailRoutesTest, ReadFavouriteAndThreadDeletionAnswerNotFoundForAnotherPlayersLetter) {
  Other other = NewOther();
  const std::string theirs = PostSystem(other.player.account, 0);
  EXPECT_EQ(Status(HttpMethod::Put, "/api/profile/messages/" + theirs + "/read"), 404);
  EXPECT_EQ(Status(HttpMethod::Put, "/api/profile/messages/" + theirs + "/mark"), 404);
  EXPECT_EQ(Status(HttpMethod::Delete, "/api/profile/message_threads/no-such-thread"), 404);
  // Deleting another's letter in a batch does nothing to it.
  Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", Ids({theirs}));
  EXPECT_EQ(OkAs(other, HttpMethod::Get, "/api/profile/messages")["inbox"].AsArray().size(), 1u);
}

TEST_F(MailRoutesTest, FavouritesStopAtTheLimitAreNeverDeletedAndKeepAcrossARestart) {
  std::vector<std::string> ids;
  for (int i = 0; i < 21; ++i) ids.push_back(PostSystem(_player.account, 2));
  for (int i = 0; i < 20; ++i) {
    Json reply = Ok(HttpMethod::Put, "/api/profile/messages/" + ids[i] + "/mark");
    EXPECT_EQ(reply["message"]["state"].AsInt(), 3);
  }
  auto refused = Call(HttpMethod::Put, "/api/profile/messages/" + ids[20] + "/mark");
  EXPECT_EQ(refused.status, 409);
  EXPECT_NE(refused.BodyText().find("MAIL_RESTR_FAV"), std::string::npos);

  Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", Ids({ids[0], ids[20]}));
  EXPECT_EQ(Held(kGem), 2);  // only the letter that was not a favourite

  RestartServer();
  Resume();
  Json inbox = Ok(HttpMethod::Get, "/api/profile/messages")["inbox"];
  ASSERT_EQ(inbox.AsArray().size(), 20u);
  for (const Json& letter : inbox.AsArray()) EXPECT_EQ(letter["state"].AsInt(), 3);
  Json unmarked = Ok(HttpMethod::Put, "/api/profile/messages/" + ids[0] + "/unmark");
  EXPECT_EQ(unmarked["message"]["state"].AsInt(), 2);
}

// A favourite outlives its expiry, across a restart, as the game keeps it; the letter beside it with the
// same expiry is gone, and the favourite goes once it is unmarked.
TEST_F(MailRoutesTest, AFavouriteOutlivesItsExpiryAcrossARestart) {
  std::vector<std::string> ids;
  {
    RouteContext context = Direct();
    world::Letter letter;
    letter.type = "system";
    letter.body.Set("subtype", 6);
    letter.items = {{kGem, 3}};
    letter.expiresAt = _clock.UtcNow() + generic::TimeSpan::FromHours(1);
    ids.push_back(world::PostLetter(context, _player.account, letter));
    ids.push_back(world::PostLetter(context, _player.account, letter));
  }
  Ok(HttpMethod::Put, "/api/profile/messages/" + ids[0] + "/mark");
  _clock.Advance(generic::TimeSpan::FromHours(2));
  RestartServer();
  Resume();
  Json inbox = Ok(HttpMethod::Get, "/api/profile/messages")["inbox"];
  ASSERT_EQ(inbox.AsArray().size(), 1u);
  EXPECT_EQ(inbox[0]["id"].AsString(), ids[0]);
  EXPECT_EQ(inbox[0]["state"].AsInt(), 3);
  // The game reads it as its favourite and keeps it though its expiry has passed.
  Json whole = Json::MakeObject();
  whole.Set("inbox", inbox);
  auto [parsed, sent] = model::LetterData::ParseDict(&whole, _player.account);
  ASSERT_TRUE(parsed && parsed->size() == 1u);
  EXPECT_EQ(parsed->front()->State, model::LetterState::favorite);
  EXPECT_TRUE(parsed->front()->ExpiresAt && *parsed->front()->ExpiresAt < _clock.UtcNow());
  EXPECT_EQ(Status(HttpMethod::Put, "/api/profile/messages/" + ids[1] + "/mark"), 404);

  Json unmarked = Ok(HttpMethod::Put, "/api/profile/messages/" + ids[0] + "/unmark");
  EXPECT_EQ(unmarked["message"]["state"].AsInt(), 2);
  EXPECT_TRUE(Ok(HttpMethod::Get, "/api/profile/messages")["inbox"].AsArray().empty());
  EXPECT_EQ(Held(kGem), 0) << "an expired letter gives nothing";
}

TEST_F(MailRoutesTest, AnAnswerJoinsTheThreadAndDeletingTheThreadKeepsItsFavourite) {
  Other reader = NewOther();
  Grant(kGem, 10);
  const std::string first = Ok(HttpMethod::Post, "/api/profile/messages",
                               Letter(reader.player.account, "one", "[50,1]"))["message"]["id"]
                                .AsString();
  Json answer =
      OkAs(reader, HttpMethod::Post, "/api/profile/messages", Letter(_player.account, "re", "[]", first));
  const std::string thread = answer["message"]["thread_id"].AsString();
  EXPECT_FALSE(thread.empty());
  const std::string second =
      Ok(HttpMethod::Post, "/api/profile/messages",
         Letter(reader.player.account, "two", "[50,2]", answer["message"]["id"].AsString()))["message"]["id"]
          .AsString();
  Json inbox = OkAs(reader, HttpMethod::Get, "/api/profile/messages")["inbox"];
  ASSERT_EQ(inbox.AsArray().size(), 2u);
  for (const Json& letter : inbox.AsArray()) EXPECT_EQ(letter["thread_id"].AsString(), thread);

  OkAs(reader, HttpMethod::Put, "/api/profile/messages/" + second + "/mark");
  OkAs(reader, HttpMethod::Delete, "/api/profile/message_threads/" + thread);
  EXPECT_EQ(HeldBy(reader.player, kGem), 1);
  inbox = OkAs(reader, HttpMethod::Get, "/api/profile/messages")["inbox"];
  ASSERT_EQ(inbox.AsArray().size(), 1u);
  EXPECT_EQ(inbox[0]["id"].AsString(), second);
}

TEST_F(MailRoutesTest, AFetchSinceATimeGivesOnlyTheLettersChangedSince) {
  PostSystem(_player.account, 0);
  _clock.Advance(generic::TimeSpan::FromMinutes(5));
  const std::int64_t since = _clock.UtcNow().ToUnixSeconds();
  const std::string fresh = PostSystem(_player.account, 0);
  Json inbox = Ok(HttpMethod::Get, "/api/profile/messages/?since=" + std::to_string(since))["inbox"];
  ASSERT_EQ(inbox.AsArray().size(), 1u);
  EXPECT_EQ(inbox[0]["id"].AsString(), fresh);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile/messages")["inbox"].AsArray().size(), 2u);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/profile/messages/?since=soon"), 400);
}

TEST_F(MailRoutesTest, AClanLetterGoesToTheChosenMembersWithTheirAttachmentsByRank) {
  const std::string clan = "c0ffee00-0000-4000-8000-000000000001";
  std::vector<Other> members;
  for (int i = 0; i < 4; ++i) members.push_back(NewOther());
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clan, ClanRank::Leader, {}, false});
    world::SetMembership(context, members[0].player.account, {clan, ClanRank::Member, {}, false});
    world::SetMembership(context, members[1].player.account, {clan, ClanRank::Warrior, {}, false});
    world::SetMembership(context, members[2].player.account, {clan, ClanRank::Member, {}, false});
  }
  Grant(kGem, 35);
  auto body = [&](const std::vector<std::string>& to, const std::string& attachments) {
    Json json = Json::MakeObject();
    Json list = Json::MakeArray();
    for (const auto& id : to) list.Push(id);
    json.Set("recipients", list);
    json.Set("body", "To all, from {0}");
    json.Set("attachments", generic::ParseJson(attachments));
    return generic::WriteJson(json);
  };
  const std::vector<std::string> three{members[0].player.account, members[1].player.account,
                                       members[2].player.account};
  // One who is not of the clan refuses the whole letter.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/" + clan + "/clan_messages",
                   body({members[0].player.account, members[3].player.account}, "[50,10]")),
            409);
  EXPECT_EQ(Held(kGem), 35);
  Ok(HttpMethod::Post, "/api/clans/" + clan + "/clan_messages", body(three, "[50,10]"));
  EXPECT_EQ(Held(kGem), 5);
  for (int i = 0; i < 3; ++i) {
    Json inbox = OkAs(members[i], HttpMethod::Get, "/api/profile/messages")["inbox"];
    ASSERT_EQ(inbox.AsArray().size(), 1u);
    EXPECT_EQ(inbox[0]["type"].AsString(), "clan_mail");
    EXPECT_EQ(generic::ParseJson(inbox[0]["body"].AsString())["recepients"].AsArray().size(), 3u);
    OkAs(members[i], HttpMethod::Delete, "/api/profile/messages/destroy_many",
         Ids({inbox[0]["id"].AsString()}));
    EXPECT_EQ(HeldBy(members[i].player, kGem), 10);
  }
  Json mine = Ok(HttpMethod::Get, "/api/profile/messages");
  ASSERT_EQ(mine["clan_sent"].AsArray().size(), 1u);
  auto clanSent = model::LetterData::ParseList(mine.Find("clan_sent"), _player.account, true);
  ASSERT_TRUE(clanSent && clanSent->size() == 1u);
  EXPECT_EQ(clanSent->front()->Correspondent->ID, _player.account);

  // A member without the right, and a player of no clan, are refused and spend nothing.
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clan, ClanRank::Warrior, {}, false});
  }
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/" + clan + "/clan_messages", body(three, "[50,1]")), 403);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/other-clan/clan_messages", body(three, "[50,1]")), 403);
  EXPECT_EQ(Held(kGem), 5);
}

// The operator's notices: none without a token in the settings, refused with a wrong one, and posted as
// system letters that the game reads, to the chosen players with their gift, taken once, or to every
// player; a notice to a player the server does not keep posts nothing.
TEST_F(MailRoutesTest, TheOperatorPostsSystemLettersOnlyWithItsToken) {
  const std::string gift =
      R"({"notice":"admin_gift","items":{"50":3},"expires_in_days":7,"to":[")" + _player.account + R"("]})";
  auto post = [&](const std::string& body, const std::string& token) {
    return Send(HttpMethod::Post, "/api/operator/letters", body, {{"X-Operator-Token", token}});
  };
  EXPECT_EQ(post(gift, "").status, 404) << "no operator route without a token in the settings";
  _operatorToken = "ledger-of-the-deep";
  RestartServer();
  Resume();
  Other other = NewOther();
  EXPECT_EQ(post(gift, "ledger-of-the-dee").status, 403);
  EXPECT_EQ(Send(HttpMethod::Post, "/api/operator/letters", gift).status, 403);
  const struct {
    const char* body;
    int status;
  } refused[] = {{R"({"notice":"free_gold"})", 400},
                 {R"({"notice":"maintenance_upcoming","duration":600})", 400},
                 {R"({"notice":"admin_gift","items":{"50":0}})", 400},
                 {R"({"notice":"admin_gift","items":{"gem":1}})", 400},
                 {R"({"notice":"admin_gift","items":{"50":1},"to":["no-such-player"]})", 404}};
  for (const auto& refusal : refused)
    EXPECT_EQ(post(refusal.body, "ledger-of-the-deep").status, refusal.status) << refusal.body;
  EXPECT_TRUE(Ok(HttpMethod::Get, "/api/profile/messages")["inbox"].AsArray().empty())
      << "a refused notice posts nothing";

  auto posted = post(gift, "ledger-of-the-deep");
  ASSERT_EQ(posted.status, 200) << posted.BodyText();
  EXPECT_EQ(JsonOf(posted)["posted"].AsInt(), 1);
  Json mail = Ok(HttpMethod::Get, "/api/profile/messages");
  auto [inbox, none] = model::LetterData::ParseDict(&mail, _player.account);
  ASSERT_TRUE(inbox && inbox->size() == 1u);
  const auto& letter = *inbox->front();
  EXPECT_EQ(letter.Type, model::MailType::System);
  EXPECT_EQ(letter.Subtype, static_cast<std::int32_t>(model::SystemMailSubtype::AdminGift));
  ASSERT_EQ(letter.Loot.size(), 1u);
  EXPECT_EQ(letter.Loot[0].Count(), generic::Quad(3));
  EXPECT_TRUE(letter.ExpiresAt.has_value());
  const std::int64_t before = Held(kGem);
  Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", Ids({letter.Id}));
  Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", Ids({letter.Id}));
  EXPECT_EQ(Held(kGem), before + 3) << "the gift is taken once";
  EXPECT_TRUE(OkAs(other, HttpMethod::Get, "/api/profile/messages")["inbox"].AsArray().empty())
      << "only the chosen player has the gift";

  // An upcoming maintenance goes to every player, with its start and length as the game reads them.
  posted = post(R"({"notice":"maintenance_upcoming","starting_at":"2026-04-02T03:00:00Z","duration":5400})",
                "ledger-of-the-deep");
  ASSERT_EQ(posted.status, 200) << posted.BodyText();
  EXPECT_EQ(JsonOf(posted)["posted"].AsInt(), 2);
  mail = OkAs(other, HttpMethod::Get, "/api/profile/messages");
  auto [theirs, sent] = model::LetterData::ParseDict(&mail, other.player.account);
  ASSERT_TRUE(theirs && theirs->size() == 1u);
  const auto& notice = *theirs->front();
  EXPECT_EQ(notice.Subtype, static_cast<std::int32_t>(model::SystemMailSubtype::UpcomingMaintenance));
  const auto start = generic::DateTime::TryParse(notice.Contents["starting_at"].AsString());
  ASSERT_TRUE(start);
  EXPECT_EQ(*start, generic::DateTime(2026, 4, 2, 3, 0, 0));
  EXPECT_EQ(notice.Contents["duration"].AsInt(), 5400);
}

// Leveled gold in a letter is gold: the game issues it into the purse, worth the reward at the run's
// highest level, so the server pays the same there when the letter is taken, and keeps no item of it;
// both kinds of a letter's gold count as gold earned.
TEST_F(MailRoutesTest, ALettersLeveledGoldIsPaidIntoThePurseAsTheGameShowsIt) {
  constexpr std::int32_t kLeveledGold = 41;
  ASSERT_EQ(Data().Loot()[config::LootType::LeveledGold], kLeveledGold);
  std::string id;
  {
    RouteContext context = Direct();
    game::RunLevels run;
    run.currentLevel = 20;
    run.currentMaxLevel = 20;
    game::SaveRunLevels(context, _player.account, run);
    world::Letter letter;
    letter.type = "system";
    letter.body.Set("subtype", 6);
    letter.items = {{kLeveledGold, 10}, {Unique(config::LootType::Gold), 500}};
    id = world::PostLetter(context, _player.account, letter);
  }
  SetGold(generic::Quad(7));
  Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", Ids({id}));
  const generic::Quad paid = model::gold_packs::RewardGold(10, 20);
  ASSERT_GT(paid, generic::Quad::Zero);
  EXPECT_EQ(Gold(), generic::Quad(507) + paid);
  EXPECT_EQ(Held(kLeveledGold), 0);
  EXPECT_EQ(Stat(kGoldEarned), generic::Quad(500) + paid) << "a letter's gold of either kind is gold earned";
  RestartServer();
  EXPECT_EQ(Gold(), generic::Quad(507) + paid);
}

}  // namespace
}  // namespace orvik::local_server::testing
