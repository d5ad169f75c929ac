/*
 * Feeds realm entity replies to the parsers and checks the records, refusals and defaults that
 * come out. A castle, a clan mine and a lair share one entry point, which picks the added parts by
 * the type text and can report why it refused. The list parser runs several entities through and
 * keys them by mission id, so replies about the same place fall together. Party collections are
 * read separately from the attackers and defenders of a reply.
 */
#include "model/realm/realm_entities.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

using config::RealmEntityType;
using generic::DateTime;
using generic::Json;
using generic::ParseJson;

// Written in capitals on purpose: the parsed ServerId is expected in lower case, and the list test
// looks a castle up with this capital form.
constexpr const char* kGuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// Builds a castle reply whose JSON object stays open until the return, so that "guarded_by" can be
// added last. A null pointer leaves the key out, which the parser treats differently from an empty
// list "[]".
Json Castle(const char* guardedBy) {
  std::string text = std::string(R"({"id": ")") + kGuid + R"(", "type": "Realm::DarkCastle",
    "powers": {"attackers": {"power": 5, "total": 2}, "defenders": {"power": 9}},
    "owner": {"id": "c", "name": "Owners", "members": [{"id": "w", "clan_role": 3}, {"id": "e", "clan_role": 4}]})";
  if (guardedBy != nullptr) text += std::string(R"(, "guarded_by": )") + guardedBy;
  return ParseJson(text + "}");
}

// The castle's own part needs a readable "guarded_by" list, even an empty one. The main flag,
// Id.Special, needs an entry in it: "[]" gives an outpost, one object gives the main castle.
TEST(RealmEntityData, ACastleHasTheAttackersThenTheOwnersAndIsMainOnlyWithDependencies) {
  std::string error;
  auto outpost = RealmEntityData::Parse(Castle("[]"), DateTime(), &error);
  ASSERT_TRUE(outpost) << error;
  EXPECT_FALSE(outpost->Id.Special);
  EXPECT_EQ(outpost->Id.ConfigId, MissionId::RealmConfigId);
  EXPECT_EQ(outpost->Id.ServerId, "0f8fad5b-d9cb-469f-a165-70867728950e");
  ASSERT_EQ(outpost->Sides.size(), 2u);
  // The reply names no attacking clan, so the attackers' side carries the all-zero id. It still
  // comes first, with its party count taken from "total".
  EXPECT_EQ(outpost->Sides[0].ID(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(outpost->Sides[0].Parties, 2);
  EXPECT_EQ(outpost->Sides[1].ID(), "c");
  // The defenders' power of 9 goes to the owner's side, since the owner is the one defending.
  EXPECT_EQ(outpost->Sides[1].Power, 9);
  EXPECT_EQ(outpost->OwnerId, "c");
  EXPECT_FALSE(outpost->Irrelevant);
  ASSERT_TRUE(outpost->DarkCastleAddition);
  // The reply lists "w" with role 3 first, yet "e" with role 4 is at index 0, so the members must
  // not be matched to the reply by position.
  EXPECT_EQ(outpost->DarkCastleAddition->OwnerClanMembers[0].ID, "e");

  auto main = RealmEntityData::Parse(Castle(R"([{"id": "x"}])"), DateTime());
  EXPECT_TRUE(main->Id.Special);
  auto unguarded = RealmEntityData::Parse(Castle(nullptr), DateTime());
  ASSERT_TRUE(unguarded);
  EXPECT_FALSE(unguarded->DarkCastleAddition);
  EXPECT_FALSE(unguarded->Id.Special);
  // An entry that is no object costs the castle its added part, but the entity itself still
  // parses.
  EXPECT_FALSE(RealmEntityData::Parse(Castle("[1]"), DateTime())->DarkCastleAddition);
}

// A refusal returns nothing and puts its reason in the optional error argument. The texts are
// compared whole, including the side count and ids built into them.
TEST(RealmEntityData, RefusesWhatCannotBeAnEntityWithItsReason) {
  struct Case {
    std::string data;
    std::string error;
  };
  // The rows climb through the checks, most of them supplying what an earlier row lacked. A mine
  // with one side or none fails on the count, two sides with one empty fail on parsing, and two
  // good sides still fail when the owner is neither of them. A lair is asked for its powers, then
  // for both attackers and defenders, then for its owner.
  const Case cases[] = {
      {"5", "Data is null"},
      {R"({"id": " ", "type": "clanmine::mine"})", "Clan mind id is not present"},
      {R"({"id": "m", "type": "castle"})", "Parse type error: castle"},
      {R"({"id": "m", "type": "clanmine::mine", "sides": [{"clan": {"id": "a"}}]})",
       "Clan mine error: Sides=1, clanmine=m"},
      {R"({"id": "m", "type": "clanmine::mine"})", "Clan mine error: Sides=0, clanmine=m"},
      {R"({"id": "m", "type": "clanmine::mine", "sides": [{"clan": {"id": "a"}}, {}]})",
       "Sides parsing error"},
      {R"({"id": "m", "type": "clanmine::mine", "owner_id": "z", "sides": [{"clan": {"id": "a"}}, {"clan": {"id": "b"}}]})",
       "No ownerid z on sides"},
      {R"({"id": "l", "type": "royalhunt::lair"})", "Can not parse powers for Lair"},
      {R"({"id": "l", "type": "royalhunt::lair", "powers": {"attackers": {}}})",
       "Can not parse attackers or defenders for Lair"},
      {R"({"id": "l", "type": "royalhunt::lair", "powers": {"attackers": {}, "defenders": {}}})",
       "Can not parse owner for Lair"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by one row cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(RealmEntityData::Parse(ParseJson(c.data), DateTime(), &error)) << c.data;
    EXPECT_EQ(error, c.error) << c.data;
  }
  auto mine = RealmEntityData::Parse(
      ParseJson(
          R"({"id": "m", "type": "clanmine::mine", "sides": [{"clan": {"id": "a"}}, {"clan": {"id": "b"}}],
    "created_at": "0001-01-01T00:00:00Z", "expires_at": "2024-01-02T00:00:00Z"})"),
      DateTime());
  ASSERT_TRUE(mine);
  // A creation time at the very start of year 1 counts as no time, so the optional stays empty,
  // while the ordinary finish time is kept.
  EXPECT_FALSE(mine->ClanMineAddition->CreateTime);
  EXPECT_EQ(mine->ClanMineAddition->FinishTime, DateTime(2024, 1, 2));
}

// "current_boss" decides whether the private part exists. The second reply lacks it and still
// parses as a lair, just without that part.
TEST(RealmEntityData, ALairKeepsItsPrivatePartOnlyWithACurrentBoss) {
  auto lair = RealmEntityData::Parse(ParseJson(R"({"id": "l", "type": "royalhunt::lair", "level": 3,
    "powers": {"attackers": {}, "defenders": {}}, "owner": {"id": "c"}, "current_boss": {"config_id": 8}, "exp": 4})"),
                                     DateTime(2024, 3, 3));
  ASSERT_TRUE(lair);
  EXPECT_EQ(lair->LairAddition->Level, 3);
  ASSERT_TRUE(lair->LairPrivate);
  EXPECT_EQ(lair->LairPrivate->CurrentBoss, 8);
  // No upgrade time was sent, so it falls back to MinValue, whereas Timestamp is the time the
  // caller passed in.
  EXPECT_EQ(lair->LairPrivate->LastUpgradeTime, DateTime::MinValue());
  EXPECT_EQ(lair->LairPrivate->Timestamp, DateTime(2024, 3, 3));
  EXPECT_FALSE(RealmEntityData::Parse(ParseJson(R"({"id": "l", "type": "royalhunt::lair",
    "powers": {"attackers": {}, "defenders": {}}, "owner": {"id": "c"}})"),
                                      DateTime())
                   ->LairPrivate);
}

// Five items end as two entities. The two castles share one key and the later, guarded one wins.
// The two mines, whose ids are not guids, also share a key, and the later one with owner "b"
// stays. The number 3 is skipped.
TEST(RealmEntityDataList, KeepsTheLaterOfOneKeyAndACastleOneSlotWhateverItsMainFlag) {
  Json list = Json::MakeArray();
  list.Push(Castle("[]"));
  list.Push(Castle(R"([{"id": "x"}])"));
  list.Push(ParseJson(
      R"({"id": "not a guid", "type": "clanmine::mine", "sides": [{"clan": {"id": "a"}}, {"clan": {"id": "b"}}]})"));
  list.Push(ParseJson(
      R"({"id": "also not", "type": "clanmine::mine", "owner_id": "b", "sides": [{"clan": {"id": "a"}}, {"clan": {"id": "b"}}]})"));
  list.Push(Json(3));
  RealmEntityDataList entities = RealmEntityDataList::Parse(list, DateTime());
  ASSERT_EQ(entities.Count(), 2u);
  // The mine comes first although the castles were pushed before it, so positions do not follow
  // the reply.
  EXPECT_EQ(entities.At(0)->Id.EntityType, RealmEntityType::ClanMine);
  EXPECT_EQ(entities.At(0)->OwnerId, "b");
  EXPECT_TRUE(entities.At(1)->Id.Special);
  // The key is built with the main flag false while the stored castle has it true. Finding it
  // shows that the flag plays no part in the comparison.
  EXPECT_TRUE(entities.Contains(MissionId::ForRealm(kGuid, RealmEntityType::DarkCastle, false)));
  // Indexing with a key that is not held throws instead of adding an empty entry.
  EXPECT_THROW(entities[MissionId::Mine(3)], std::out_of_range);
  RealmEntityDataList none;
  EXPECT_EQ(entities.Except(none).size(), 2u);
  EXPECT_TRUE(entities.Except(entities).empty());
}

// The user's clan supplies the tag and privacy of the first party. The second has no user, so its
// own "prefix" and "clan_privacy" are used.
TEST(RealmPartyData, NamesAnUnknownOwnerAndTakesTheTagFromTheClanOrTheParty) {
  auto parties = RealmPartyDataCollection::Parse(ParseJson(R"({"attackers": {"total": 7, "top": [
    {"id": "p", "units_ex": [{"battler_id": 4}, null], "user": {"id": "u", "name": null, "role": 1,
      "clan": {"privacy": 2, "prefix": "AB"}}, "arrives_at": "2024-01-01T00:00:00Z"},
    {"id": "q", "units_ex": [], "clan_privacy": 3, "prefix": "CD"}, {"id": "no units"}]}})"));
  // The count comes from "total" and may exceed the parties listed: 7 against the 2 kept here.
  EXPECT_EQ(parties.AttackersCount, 7);
  EXPECT_TRUE(parties.Defenders.empty());
  EXPECT_EQ(parties.DefendersCount, 0);
  // A party without "units_ex" is dropped, but one with an empty list stays.
  ASSERT_EQ(parties.Attackers.size(), 2u);
  const RealmPartyData& first = parties.Attackers[0];
  EXPECT_EQ(first.UserName, "N/A");
  EXPECT_EQ(first.UserType, PlayerFlag::Npc);
  EXPECT_EQ(first.Prefix, "AB");
  EXPECT_EQ(first.Privacy, ClanPrivacy::InvitesOnly);
  // The null unit keeps its place among the cards, so two entries give two cards.
  EXPECT_EQ(first.Party.Cards.size(), 2u);
  EXPECT_EQ(first.ArrivesAt, DateTime(2024, 1, 1));
  const RealmPartyData& second = parties.Attackers[1];
  EXPECT_EQ(second.UserName, "N/A");
  EXPECT_FALSE(second.UserId);
  EXPECT_EQ(second.Prefix, "CD");
  EXPECT_EQ(second.Privacy, ClanPrivacy::Private);
}

}  // namespace
}  // namespace orvik::model
