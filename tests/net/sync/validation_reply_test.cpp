/*
 * Feeds JSON replies to ValidationReplyParser and checks which events it raises, in what order,
 * and whether ParseResponse reports success. The fixture subscribes to three notifiers and turns
 * each event into a line of text in one shared list, so a whole reply is judged by comparing lists
 * of strings. Tickets and Held are fakes for the ticket test: one names the tickets that exist,
 * the other says how many the player holds. Subscriptions come before the parse, and the list has
 * to be cleared between replies because the handlers only append to it.
 */
#include "net/sync/validation_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/quest_events.h"
#include "model/events/server_offers_events.h"
#include "model/events/validation_events.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/quests/quest_data.h"

namespace orvik::net {
namespace {

using generic::Json;
using model::ValidationEvents;

// Every event the parser raises, as one line each, in the order raised.
class ValidationReplyTest : public ::testing::Test {
 protected:
  // Runs before each test body, on a fresh fixture, so the list starts empty. The closures capture
  // this, which holds because the notifiers that keep them are members of the same object.
  void SetUp() override {
    using HeroList = std::shared_ptr<const std::vector<model::HeroData>>;
    validation.Subscribe<ValidationEvents::ValidationResponseReceived>(
        generic::Handler<>::Closure([this] { heard.push_back("received"); }));
    validation.Subscribe<ValidationEvents::HeroesReceived>(generic::Handler<HeroList>::Closure(
        [this](HeroList heroes) { heard.push_back("heroes " + std::to_string(heroes->size())); }));
    validation.Subscribe<ValidationEvents::PendingLootStatus>(generic::Handler<bool>::Closure(
        [this](bool on) { heard.push_back(std::string("pending loot ") + (on ? "on" : "off")); }));
    validation.Subscribe<ValidationEvents::PendingAchievementsStatus>(generic::Handler<bool>::Closure(
        [this](bool on) { heard.push_back(std::string("pending achievements ") + (on ? "on" : "off")); }));
    validation.Subscribe<ValidationEvents::ValidationFinished>(generic::Handler<bool>::Closure(
        [this](bool failed) { heard.push_back(std::string("finished ") + (failed ? "failed" : "ok")); }));
    using QuestMap = std::map<std::string, std::shared_ptr<const model::QuestData>>;
    // The line carries the map's size and the source string: "quests 0 validation" is an empty map
    // sent with the source "validation".
    quests.Subscribe<model::QuestEvents::UpdateData>(
        generic::Handler<QuestMap, std::string>::Closure([this](QuestMap map, std::string source) {
          heard.push_back("quests " + std::to_string(map.size()) + " " + source);
        }));
    networking.Subscribe<model::NetworkingEvents::NewMailCountReceived>(
        generic::Handler<std::int32_t>::Closure(
            [this](std::int32_t count) { heard.push_back("mail " + std::to_string(count)); }));
    // Adps alone is noted, cut to an int so that the text reads "3" without decimals. A change in
    // another modifier or in the fraction would not show here.
    networking.Subscribe<model::NetworkingSessionEvents::UpdateModifiers>(
        generic::Handler<model::Modifiers>::Closure([this](model::Modifiers m) {
          heard.push_back("modifiers " + std::to_string(static_cast<int>(m.Adps)));
        }));
  }

  framework::Notifier<model::IValidationEvent> validation;
  framework::Notifier<model::IQuestEvent> quests;
  framework::Notifier<model::INetworkingEvent> networking;
  // Declared after the notifiers because members are built in order of declaration and the parser
  // takes all three in its constructor.
  ValidationReplyParser parser{validation, quests, networking};
  // Shared by all notifiers, which is what lets a test check the order between, say, a mail event
  // and a quest event.
  std::vector<std::string> heard;
};

TEST_F(ValidationReplyTest, EachKeyIsHandledInTheRepliesOrder) {
  struct Case {
    std::string reply;
    bool ok;
    // The expected lines; the test body compares them with the fixture's list of the same name.
    std::vector<std::string> heard;
  };
  // "received" opens and "finished" closes every row, failed ones too. A wrong type is treated by
  // key: "heroes":5 fails the reply, though the loot flag after it is still raised, while
  // "has_pending_loot":1 or "mail":2 raises nothing and fails nothing. Empty input differs as
  // well: an empty "heroes" raises "heroes 0", an empty "pending_heroes" raises no event, and
  // "quests" gives an event for [] but none for {}. "modifiers":7 still raises an event, with Adps
  // at 1.
  const Case cases[] = {
      {R"({"pending_heroes":[]})", true, {"received", "finished ok"}},
      {R"({"heroes":[]})", true, {"received", "heroes 0", "finished ok"}},
      {R"({"heroes":5,"has_pending_loot":true})", false, {"received", "pending loot on", "finished failed"}},
      {R"({"pending_heroes":[{"state":"idle"}],"has_pending_achievements":false,"has_pending_loot":1})",
       true,
       {"received", "heroes 1", "pending achievements off", "finished ok"}},
      {R"({"mail":{"new":4},"modifiers":{"adps":3},"quests":[]})",
       true,
       {"received", "mail 4", "modifiers 3", "quests 0 validation", "finished ok"}},
      {R"({"modifiers":7,"mail":2,"quests":{}})", true, {"received", "modifiers 1", "finished ok"}},
      {R"({"mail":{}})", true, {"received", "mail 0", "finished ok"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    // EXPECT rather than ASSERT, so a failing row prints its reply and the remaining rows still
    // run.
    EXPECT_EQ(parser.ParseResponse(generic::ParseJson(c.reply)), c.ok) << c.reply;
    EXPECT_EQ(heard, c.heard) << c.reply;
  }
}

// A loot configuration that knows nothing but two tickets. Lookups return null, an empty list or
// -1, so a test built on it reaches real data through GetInappTickets alone.
class Tickets final : public config::ILootConfig {
 public:
  std::shared_ptr<const config::ILootBaseEntry> operator[](int32_t) const override { return nullptr; }
  int32_t operator[](config::LootType) const override { return -1; }
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(int32_t, int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::ILootChestData> GetChest(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(int32_t, int32_t) const override { return -1; }
  // Builds new entries on each call, with the ids 501 and 502 and the type InappTicket. The ticket
  // test relies on exactly these two ids.
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override {
    std::vector<std::shared_ptr<const config::InappTicketEntry>> tickets;
    for (int32_t id : {501, 502}) {
      auto ticket = std::make_shared<config::InappTicketEntry>();
      ticket->Base = config::LootBaseData(id, config::LootType::InappTicket, 0, false, false);
      tickets.push_back(ticket);
    }
    return tickets;
  }
  const std::vector<int32_t>& BossSiegeSummonItems() const override { return _none; }
  const std::vector<int32_t>& LabyrinthSummonItems() const override { return _none; }

 private:
  // Backs the two accessors that return a reference, which need a vector that outlives the call.
  std::vector<int32_t> _none;
};

// A loot helper that reports the counts a test gives it and refuses or ignores every change, so an
// update raised by the parser does not alter what is held.
class Held final : public model::ILootHelper {
 public:
  bool Spend(config::LootType, generic::Quad, std::int32_t) override { return false; }
  // Zero for another loot type and for an id without an entry; the storage type plays no part.
  // With counts {501: 2}, ticket 501 gives 2 and ticket 502 gives zero.
  generic::Quad Count(config::LootType type, std::int32_t id, model::LootStorageType) const override {
    auto found = counts.find(id);
    return type == config::LootType::InappTicket && found != counts.end() ? generic::Quad(found->second)
                                                                          : generic::Quad::Zero;
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
  std::map<std::int32_t, std::int64_t> counts;
};

TEST_F(ValidationReplyTest, OffersAreAnnouncedAfterEveryOtherKeyAndAMalformedOneFailsTheReply) {
  // The offers notifier is the parser's optional fourth argument. The fixture's own parser has
  // none, hence a second one here that shares the other notifiers and the list.
  framework::Notifier<model::IServerOfferEvent> offers;
  offers.Subscribe<model::ServerOffersEvents::OffersReceived>(
      generic::Handler<model::ServerOfferList>::Closure(
          [this](model::ServerOfferList list) { heard.push_back("offers " + std::to_string(list.size())); }));
  ValidationReplyParser withOffers{validation, quests, networking, &offers};
  // "offers" stands before "mail" in the reply, yet its line comes after the mail line.
  EXPECT_TRUE(withOffers.ParseResponse(generic::ParseJson(R"({"offers":[],"mail":{"new":1}})")));
  EXPECT_EQ(heard, (std::vector<std::string>{"received", "mail 1", "offers 0", "finished ok"}));
  heard.clear();
  // Four entries go in and a list of two comes out, with the reply still successful: the bare 7
  // and the kind "nope" are dropped, not counted as failures.
  EXPECT_TRUE(withOffers.ParseResponse(generic::ParseJson(
      R"({"offers":[{"kind":"inter_ads"},7,{"kind":"nope"},{"kind":"legacy","id":"l","data":{}}]})")));
  EXPECT_EQ(heard, (std::vector<std::string>{"received", "offers 2", "finished ok"}));
  heard.clear();
  // One malformed offer holds back the whole announcement: there is not even an "offers 0" line.
  EXPECT_FALSE(withOffers.ParseResponse(generic::ParseJson(R"({"offers":[{"kind":"bottles","id":"b"}]})")));
  EXPECT_EQ(heard, (std::vector<std::string>{"received", "finished failed"}));
  heard.clear();
  // Without the key there is no offers event, and nothing from the earlier replies is announced
  // again.
  EXPECT_TRUE(withOffers.ParseResponse(generic::ParseJson(R"({"mail":{}})")));
  EXPECT_EQ(heard, (std::vector<std::string>{"received", "mail 0", "finished ok"}));
}

TEST_F(ValidationReplyTest, TicketsFollowTheServerAndAHeldTicketItDoesNotListDropsToZero) {
  Tickets config;
  Held held;
  std::vector<std::vector<config::LootData>> updates;
  validation.Subscribe<ValidationEvents::LootUpdate>(generic::Handler<std::vector<config::LootData>>::Closure(
      [&](std::vector<config::LootData> loot) { updates.push_back(loot); }));
  // The parser is given plain pointers, so both objects have to live until the last parse, as
  // these locals do.
  parser.SetTicketSources(&config, &held);

  // Two of ticket 501 are held and the reply lists none, so 501 is set to zero. Ticket 502 is
  // already at zero and is left out of the update.
  held.counts = {{501, 2}};
  EXPECT_TRUE(parser.ParseResponse(generic::ParseJson(R"({"tickets":[]})")));
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], (std::vector<config::LootData>{{501, generic::Quad::Zero}}));

  updates.clear();
  // The listed count equals the held one, so no event is raised at all, not even one with an empty
  // list.
  EXPECT_TRUE(parser.ParseResponse(generic::ParseJson(R"({"tickets":[[501, 2]]})")));
  EXPECT_TRUE(updates.empty());

  // A lower count the server lists stands as listed.
  EXPECT_TRUE(parser.ParseResponse(generic::ParseJson(R"({"tickets":[[501, 1], [502, 3]]})")));
  // The held counts are still {501: 2}, so 501 goes from 2 to 1 and 502 from 0 to 3, both in a
  // single event.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], (std::vector<config::LootData>{{501, generic::Quad(1)}, {502, generic::Quad(3)}}));

  updates.clear();
  // A value that is no array is passed over. It must not act like the empty array above, which
  // would drop the held 501 to zero.
  EXPECT_TRUE(parser.ParseResponse(generic::ParseJson(R"({"tickets":5})")));
  EXPECT_TRUE(updates.empty());
}

}  // namespace
}  // namespace orvik::net
