/*
 * Checks the reading of clan records from JSON, their equality, and the profile that holds the
 * player's own clan. The strict reader returns nothing without a usable id, while the lenient one
 * fills in defaults. A parsed clan then travels through a notifier to ClanProfile, which takes
 * over its details on joining and drops them on leaving.
 */
#include <gtest/gtest.h>

#include "model/clans/clan.h"
#include "model/players/player_records.h"

namespace orvik::model {
namespace {

using generic::ParseJson;

TEST(ClanBaseData, LooksInClanInfoOrClanWithTheOuterKeysWinning) {
  // The name exists at both levels and the outer B wins; id and prefix are found only inside
  // clan_info and are still used.
  auto nested = ClanBaseData::Parse(
      ParseJson(R"({"clan_info": {"id": "c1", "name": "A", "prefix": "P"}, "name": "B"})"));
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->ID, "c1");
  EXPECT_EQ(nested->Name, "B");
  EXPECT_EQ(nested->Prefix, "P");
  EXPECT_EQ(ClanBaseData::Parse(ParseJson(R"({"clan": {"id": "c1"}})"))->ID, "c1");
  EXPECT_FALSE(ClanBaseData::Parse(ParseJson(R"({"id": "  "})")));
  // A clan key that is not an object rejects the whole record, even with a valid id beside it.
  EXPECT_FALSE(ClanBaseData::Parse(ParseJson(R"({"clan": 4, "id": "outer"})")));
  // The id argument replaces the one in the JSON, and a blank argument is rejected although the
  // JSON has an id.
  auto given = ClanBaseData::Parse("c2", ParseJson(R"({"id": "c1", "name": "A"})"));
  EXPECT_EQ(given->ID, "c2");
  EXPECT_EQ(given->Name, "A");
  EXPECT_FALSE(ClanBaseData::Parse(" ", ParseJson(R"({"id": "c1"})")));
  // Privacy may come as a name or a number; a name that is not recognised gives Unknown instead of
  // failing.
  for (const char* privacy : {R"("InvitesOnly")", "2"})
    EXPECT_EQ(
        ClanBaseData::Parse(ParseJson(std::string(R"({"id": "c", "privacy": )") + privacy + "}"))->Privacy,
        ClanPrivacy::InvitesOnly);
  EXPECT_EQ(ClanBaseData::Parse(ParseJson(R"({"id": "c", "privacy": "closed"})"))->Privacy,
            ClanPrivacy::Unknown);
}

TEST(ClanBaseData, TheLenientReaderNeverRejectsAndTheFullClanReadsItsDetails) {
  ClanBaseData base = ClanBaseData::ParseBaseData(ParseJson("{}"));
  // Missing fields become an all-zero id and the literal text null, so callers cannot test for an
  // empty string here.
  EXPECT_EQ(base.ID, "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(base.Name, "null");
  EXPECT_EQ(base.Prefix, "null");
  EXPECT_FALSE(base.Logo);

  auto empty = Clan::Parse(ParseJson("{}"));
  EXPECT_EQ(empty->Location(), "WOR");
  EXPECT_EQ(empty->Description(), "null");
  EXPECT_EQ(empty->RealmId(), -1);
  EXPECT_FALSE(empty->KingsSince());
  EXPECT_EQ(empty->CreatedAt(), generic::DateTime::MinValue());

  auto clan =
      Clan::Parse(ParseJson(R"({"id": "c", "emblem": "1_2_3_4", "realm_owner_since": "2024-02-03T00:00:00Z",
    "science_points": 6000000000, "min_level": 30, "realm_id": 2})"));
  EXPECT_EQ(clan->KingsSince(), generic::DateTime(2024, 2, 3));
  // Six billion does not fit in 32 bits.
  EXPECT_EQ(clan->SciencePoints(), 6000000000);
  EXPECT_EQ(clan->MinLevel(), 30);
  EXPECT_EQ(clan->RealmId(), 2);
  EXPECT_TRUE(clan->Logo());
}

TEST(ClanBaseData, EqualityCountsTheLogo) {
  auto a = ClanBaseData::Parse(ParseJson(R"({"id": "c", "name": "N", "emblem": "1_2_3_4"})"));
  auto b = ClanBaseData::Parse(ParseJson(R"({"id": "c", "name": "N"})"));
  // The records differ only in the logo; copying it across makes them equal.
  EXPECT_FALSE(IsEqual(a, b));
  b->Logo = a->Logo;
  EXPECT_TRUE(IsEqual(a, b));
  // Two absent clans are equal, but an absent one never equals a present one.
  EXPECT_TRUE(IsEqual(std::optional<ClanBaseData>(), std::optional<ClanBaseData>()));
  EXPECT_FALSE(IsEqual(a, std::optional<ClanBaseData>()));
}

}  // namespace
}  // namespace orvik::model

#include "framework/events/notifier.h"
#include "model/clans/clan_profile.h"
#include "model/events/networking_events.h"

namespace orvik::model {
namespace {

TEST(ClanProfile, TakesAJoinedClansDetailsAndForgetsThemOnLeavingButKeepsTheArena) {
  // Declared before the profile, the notifier is destroyed after it, so the profile's pointer
  // stays valid for the profile's whole life.
  framework::Notifier<INetworkingEvent> notifier;
  ClanProfile profile;
  // The notifier must be set before OnInjected, after which the profile is expected to react to
  // joining and leaving.
  profile.NetworkingNotifier = &notifier;
  profile.OnInjected();
  auto clan = Clan::Parse(ParseJson(R"({"id": "c", "country": "DEU", "max_users": 30})"));
  clan->SetMedals({{5, generic::Quad(2)}});
  // The cast passes the clan as the interface pointer instead of a pointer to the concrete class.
  notifier.Notify<NetworkingEvents::PlayerJoinedClan>(static_cast<IClan*>(clan.get()));
  EXPECT_EQ(profile.Location(), "DEU");
  EXPECT_EQ(profile.MaxMembersCount(), 30);
  ASSERT_TRUE(profile.Medals());
  ClanArenaSnapshot arena;
  arena.SetRound(4);
  profile.Restore(&arena);
  profile.SetChestNotificationAt(generic::DateTime(2024, 1, 1));
  // Leaving clears location, medals and the chest notification time, but the arena round of 4 must
  // survive.
  notifier.Notify<NetworkingEvents::PlayerLeftClan>();
  EXPECT_FALSE(profile.Location());
  EXPECT_FALSE(profile.Medals());
  EXPECT_FALSE(profile.ChestNotificationAt());
  EXPECT_EQ(profile.Arena().Round(), 4);
  // Restoring from a null snapshot resets the arena to round 1; the cast gives the null a definite
  // pointer type.
  profile.Restore(static_cast<const ClanArenaSnapshot*>(nullptr));
  EXPECT_EQ(profile.Arena().Round(), 1);
  profile.OnDispose();
}

}  // namespace
}  // namespace orvik::model
