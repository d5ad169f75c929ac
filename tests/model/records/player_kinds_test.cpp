/*
 * Covers the different shapes in which a player arrives: battle, rating, title holder, realm list
 * and full record. The parsers look for the same facts at different depths of the JSON and fall
 * back to defaults or refuse the row. The last test sends parsed records through a notifier to a
 * profile, which takes them over and answers questions about the clan, the account and the
 * restarts.
 */
#include "model/players/player_kinds.h"

#include <gtest/gtest.h>

#include "framework/events/notifier.h"
#include "model/events/networking_session_events.h"
#include "model/players/user_profile.h"

namespace orvik::model {
namespace {

using generic::ParseJson;

// The id and the user info may sit in the row itself or inside "user", but both must be found. The
// info may be an empty object; without an id it is not enough.
TEST(PlayerBattleData, NeedsAnIdAndUserInfoAndFallsBackToTheRatingForItsScore) {
  auto player = PlayerBattleData::Parse(
      ParseJson(R"({"rating": 1500, "user": {"id": "p", "user_info_ex": {"name": "N"}}})"));
  ASSERT_TRUE(player);
  EXPECT_EQ(player->ID, "p");
  EXPECT_EQ(player->Name, "N");
  // No separate chess score was sent, so the row's rating of 1500 becomes the points.
  EXPECT_EQ(player->ChessScore.Points, 1500);
  EXPECT_EQ(player->Location, "WOR");
  EXPECT_FALSE(player->Clan);
  EXPECT_FALSE(player->Spectator);
  EXPECT_FALSE(PlayerBattleData::Parse(ParseJson(R"({"user": {"user_info_ex": {}}})")));
  EXPECT_FALSE(PlayerBattleData::Parse(ParseJson(R"({"id": "p"})")));
  // "q" has no user info and 3 is no object, so one of the three entries is left.
  EXPECT_EQ(
      PlayerBattleData::ParseList(ParseJson(R"([{"id": "p", "user_info_ex": {}}, {"id": "q"}, 3])")).size(),
      1u);
}

TEST(PlayerRatingData, FindsThePlayerAndItsClanWhereverTheRowPutsThem) {
  PlayerRatingData row = PlayerRatingData::Parse(
      ParseJson(R"({"user_info": {"id": "p", "clan_info": {"prefix": "AB", "clan_role": 2}}})"));
  EXPECT_EQ(row.ID, "p");
  EXPECT_EQ(row.ClanPrefixData.Prefix, "AB");
  EXPECT_EQ(row.Rank, ClanRank::Admin);
  // This form takes the id from the caller, for rows that do not carry one, and finds the prefix
  // at the top level.
  PlayerRatingData flat =
      PlayerRatingData::Parse("given", ParseJson(R"({"prefix": "CD", "country": "DEU"})"));
  EXPECT_EQ(flat.ID, "given");
  EXPECT_EQ(flat.ClanPrefixData.Prefix, "CD");
  EXPECT_EQ(flat.Rank, ClanRank::Unknown);
  EXPECT_EQ(flat.Location, "DEU");
}

TEST(PlayerWithTitleData, ReadsTitleEntriesWithTheirHolders) {
  auto holders = PlayerWithTitleData::ParseList(ParseJson(R"({"titles": [{"title": {"config_id": 3,
    "user": {"id": "p", "prefix": "AB"}}}, {"config_id": 4}, 5]})"));
  ASSERT_TRUE(holders);
  // An entry without the "title" wrapper is kept with an empty player id; just the number is
  // skipped. Callers must expect holders without an id.
  ASSERT_EQ(holders->size(), 2u);
  EXPECT_EQ((*holders)[0].ID, "p");
  EXPECT_EQ((*holders)[0].ClanPrefixData.Prefix, "AB");
  EXPECT_EQ((*holders)[0].Title.ID, 3);
  EXPECT_EQ((*holders)[1].ID, "");
  // A "titles" value that is no list gives no result at all, so it can be told from an empty list.
  EXPECT_FALSE(PlayerWithTitleData::ParseList(ParseJson(R"({"titles": 5})")));
}

TEST(Player, ReadsItsTitleNestedOrFromItsOwnObject) {
  using generic::DateTime;
  Player nested = Player::Parse(ParseJson(R"({"id": "p", "config_id": 9,
    "realm_title": {"config_id": 4, "expires_at": "2024-05-06T01:00:00Z"}})"));
  // The nested title wins: config id 4 is taken and the player's own 9 ignored. The unlock time is
  // missing and becomes MaxValue.
  EXPECT_EQ(nested.Title, (TitleData{4, DateTime(2024, 5, 6, 1, 0), DateTime::MaxValue()}));
  Player flat =
      Player::Parse(ParseJson(R"({"id": "p", "config_id": 7, "unlocked_at": "2024-05-07T00:00:00Z"})"));
  EXPECT_EQ(flat.Title, (TitleData{7, DateTime::MaxValue(), DateTime(2024, 5, 7, 0, 0)}));
  EXPECT_EQ(Player::Parse(ParseJson(R"({"realm_title": null})")).Title, TitleData());
}

// The clan's role 4 beats the player's role 1, giving Elder. "newbie" and "member_since" are
// missing from the clan object and so come from the player.
TEST(PlayerClanData, ReadsTheMembershipFromTheClanFirstThenThePlayerAndNotWithoutAClan) {
  using generic::DateTime;
  const auto reply = ParseJson(R"({"id": "p", "name": "N", "max_reached_level": 120, "clan_role": 1,
    "newbie": true, "member_since": "2024-01-02T00:00:00Z",
    "clan_info": {"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "prefix": "AB", "clan_role": 4}})");
  const PlayerClanData expected{ClanBaseData::Parse(reply["clan_info"]), DateTime(2024, 1, 2, 0, 0),
                                ClanRank::Elder, true};
  // Without this check the comparisons below could pass with no clan on either side.
  ASSERT_TRUE(expected.Clan);
  PlayerRealmlistData listed = PlayerRealmlistData::Parse(reply);
  // The cast narrows the comparison to the shared membership part, so two different player types
  // can be held against one expected value.
  EXPECT_EQ(static_cast<const PlayerClanData&>(listed), expected);
  EXPECT_EQ(static_cast<const PlayerClanData&>(Player::Parse(reply)), expected);
  EXPECT_EQ(listed.ID, "p");
  EXPECT_EQ(listed.MaxReachedLevel, 120);
  EXPECT_EQ(listed.ClanPrefix(), "AB");
  // The player's own keys are no membership without a clan to belong to.
  for (const char* clanless : {R"({"clan_role": 1, "newbie": true})", R"({"clan_info": {}, "clan_role": 1})",
                               R"({"clan_info": 5, "newbie": true})"}) {
    EXPECT_EQ(static_cast<const PlayerClanData&>(PlayerRealmlistData::Parse(ParseJson(clanless))),
              PlayerClanData())
        << clanless;
  }
  EXPECT_EQ(PlayerRealmlistData::Parse(ParseJson("[]")).ClanPrefix(), "");
}

TEST(UserProfile, FollowsTheSessionsRecordsAndKnowsWhetherThePlayerHasAClan) {
  // Declared before the profile, so it is destroyed after it and the profile's pointer stays valid
  // throughout.
  framework::Notifier<INetworkingEvent> notifier;
  UserProfile profile;
  // The notifier has to be in place before OnInjected, and records sent after that call reach the
  // profile.
  profile.NetworkingNotifier = &notifier;
  profile.OnInjected();
  EXPECT_FALSE(HasClan(profile));
  EXPECT_TRUE(profile.Data().FirstProfile);
  notifier.Notify<NetworkingSessionEvents::ApplySessionData<Player>>(
      Player::Parse(ParseJson(R"({"id": "p", "clan_info": {"id": "c"}, "ascension_count": 2})")));
  notifier.Notify<NetworkingSessionEvents::ApplySessionData<PlayerAccountData>>(
      PlayerAccountData::Parse(ParseJson(R"({"trump": 512})")));
  EXPECT_TRUE(HasClan(profile));
  EXPECT_EQ(profile.ClanId(), "c");
  EXPECT_FALSE(profile.Account().CanChangeName);
  profile.OnDarkRitual();
  // The record brought 2 ascensions and the ritual adds one, giving 3 without a new reply from the
  // server.
  EXPECT_EQ(profile.RestartsCount(), 3);
  profile.Data().OnNameChanged();
  // Restoring from null resets the saved data: the name change just counted is gone and
  // notifications are on.
  profile.Data().Restore(nullptr);
  EXPECT_EQ(profile.Data().NameChangesCount, 0);
  EXPECT_TRUE(profile.Data().PushNotificationsEnabled);
  profile.OnDispose();
}

}  // namespace
}  // namespace orvik::model
