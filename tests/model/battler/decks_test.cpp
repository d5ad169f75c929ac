/*
 * Checks that deck records survive what a server may send: missing keys, wrong types, empty slots
 * and masked numbers. The tests start from JSON text, parse it into parties of optional cards, and
 * compare slot by slot, because a card's position in its party carries meaning. The profile tests
 * go one step further: they change or replace the decks a DecksProfile holds and look at the
 * result through its accessors. The masking tests run a full circle, from plain cards to masked
 * cards to JSON and back, and both directions must use the same time.
 */
#include "model/battler/decks.h"

#include <gtest/gtest.h>

#include "config/heroes/battler_hero_entry.h"
#include "framework/events/notifier.h"
#include "model/battler/decks_profile.h"
#include "model/events/networking_session_events.h"

namespace orvik::model {
namespace {

using generic::Json;
using generic::ParseJson;

// Keeps an empty slot as nullopt instead of leaving it out, so a card that moved to another slot
// makes the comparison fail.
std::vector<std::optional<std::int32_t>> Ids(const BattlerDeckParty& party) {
  std::vector<std::optional<std::int32_t>> ids;
  for (const auto& card : party.Cards) ids.push_back(card ? std::optional(card->Id) : std::nullopt);
  return ids;
}

TEST(BattlerDeck, ReadsPartiesWithEmptySlotsAndIgnoresAnAttackThatIsNoList) {
  // Both null and the bare number 7 become empty slots, and the party keeps its length of three.
  BattlerDeck deck = BattlerDeck::Parse(ParseJson(
      R"({"defence": [[{"battler_id": 5}, null, 7]], "attack": 3, "attacks_left": 2,
          "shield_until": "2024-05-01T10:00:00Z", "refill_at": "soon"})"));
  EXPECT_TRUE(deck.HasRemoteDecks);
  ASSERT_EQ(deck.DefenseParties.size(), 1u);
  EXPECT_EQ(Ids(deck.DefenseParties[0]),
            (std::vector<std::optional<std::int32_t>>{5, std::nullopt, std::nullopt}));
  EXPECT_TRUE(deck.AttackParties.empty());
  EXPECT_EQ(deck.AttacksLeft, 2);
  EXPECT_EQ(deck.ShieldUntil, generic::DateTime(2024, 5, 1, 10, 0));
  // The text "soon" is no date, and it reads as MinValue without failing the rest of the deck.
  EXPECT_EQ(deck.RefillAt, generic::DateTime::MinValue());
  // An attack list alone does not count as remote decks. The first deck had a defence list and an
  // unusable attack, and there the flag was set.
  EXPECT_FALSE(BattlerDeck::Parse(ParseJson(R"({"attack": []})")).HasRemoteDecks);
}

TEST(BattlerDeck, SerializesTheAskedShapeFillingGapsWithZeroPairs) {
  // The last two arguments are the number of parties and the slots per party. One party of two
  // pairs asked for as 2 by 3 gains one [0,0] in its own row and then a whole row of them.
  Json pairs = BattlerDeck::SerializeParties(
      {{std::pair<std::int64_t, std::int64_t>{3, 1}, std::pair<std::int64_t, std::int64_t>{4, 2}}}, 2, 3);
  EXPECT_EQ(generic::WriteJson(pairs), "[[[3,1],[4,2],[0,0]],[[0,0],[0,0],[0,0]]]");
}

TEST(SquadDecks, PadSiegePartiesAndFillChessSquads) {
  BossSiegeParties siege = BossSiegeParties::Parse(ParseJson(R"({"squads": [[{"battler_id": 1}]]})"));
  // Missing parties are filled up to three, but the cards inside a party are not: the first one
  // still has its single slot.
  ASSERT_EQ(siege.Parties.size(), 3u);
  EXPECT_EQ(siege.Parties[0].Cards.size(), 1u);
  EXPECT_FALSE(siege.JustCreated);
  // An index without "squads" is still read, yet the record counts as just created, since no
  // squads came with it.
  BossSiegeParties index = BossSiegeParties::Parse(ParseJson(R"({"active_squad_no": 2})"));
  EXPECT_EQ(index.Parties.size(), 3u);
  EXPECT_EQ(index.CurrentParty, 2);
  EXPECT_TRUE(index.JustCreated);

  ChessDeck chess =
      ChessDeck::Parse(ParseJson(R"({"squads": [[1, 2, 3], "x", [4, 5, 6, 7, 8, 9, 10], [11]]})"));
  EXPECT_FALSE(chess.JustCreated);
  EXPECT_EQ(chess.Parties,
            (std::vector<std::vector<std::int32_t>>{
                {1, 2, 3, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {4, 5, 6, 7, 8, 9}, {11, 0, 0, 0, 0, 0}}));
  EXPECT_TRUE(ChessDeck::Parse(Json()).JustCreated);
}

TEST(DecksProfile, UpdatesPadAndReportTheFirstSaveOnce) {
  DecksProfile profile;
  BattlerDeckParty party = BattlerDeckParty::Parse(ParseJson(R"([{"battler_id": 9}])"));
  // The result is true for the first save only; the same call again gives false. Index 4 lies past
  // the end of the list, which therefore grows to five parties.
  EXPECT_TRUE(profile.UpdateSiege(party, 4));
  EXPECT_FALSE(profile.UpdateSiege(party, 4));
  ASSERT_EQ(profile.SiegeDecks().Parties.size(), 5u);
  EXPECT_EQ(Ids(profile.SiegeDecks().Parties[4]), (std::vector<std::optional<std::int32_t>>{9}));
  // The chess decks have a first save of their own, so this is true although the siege decks were
  // saved before.
  EXPECT_TRUE(profile.UpdateChess({9, 8}, 0));

  // One call clears the hero from both kinds of deck. A siege slot becomes empty and a chess slot
  // becomes 0, while hero 8 stays at index 1 and does not move up.
  profile.RemoveHero(9);
  EXPECT_EQ(Ids(profile.SiegeDecks().Parties[4]), (std::vector<std::optional<std::int32_t>>{std::nullopt}));
  EXPECT_EQ(profile.Chess().Parties[0], (std::vector<std::int32_t>{0, 8}));
}

TEST(DecksProfile, RestoresFromTheSessionDecksItIsHanded) {
  // The profile is given the plain address of this notifier, so the notifier is declared first and
  // is destroyed last.
  framework::Notifier<INetworkingEvent> notifier;
  DecksProfile live;
  // The pointer has to be set before OnInjected, after which the profile reacts to the event sent
  // below.
  live.NetworkingNotifier = &notifier;
  live.OnInjected();
  auto session = DecksProfile::FromSession(ParseJson(
      R"({"battler_deck": {"defence": []}, "autochess_deck": {"squads": [], "active_squad_no": 1},
          "labyrinth_deck": {"squads": [[], []]}})"));
  // The event type is a template over the exact pointer type, so the session is converted to a
  // pointer to const IDecksProfile to match it.
  notifier.Notify<NetworkingSessionEvents::ApplySessionData<std::shared_ptr<const IDecksProfile>>>(
      std::shared_ptr<const IDecksProfile>(session));
  // Empty lists are enough to count as data: "defence" and "squads" hold nothing here, yet the
  // decks no longer look new. The siege decks had no key in the session and still report
  // JustCreated.
  EXPECT_TRUE(live.Battler().HasRemoteDecks);
  EXPECT_EQ(live.ChessIndex(), 1);
  EXPECT_FALSE(live.Chess().JustCreated);
  EXPECT_FALSE(live.LabyrinthDecks().JustCreated);
  EXPECT_TRUE(live.SiegeDecks().JustCreated);
  live.OnDispose();
}

TEST(Decks, ClampAndCountTowersByTheBattlerConfiguration) {
  BattlerDeckParties parties{BattlerDeckParty::Parse(
      ParseJson(R"([{"battler_id": 1, "count": 3}, {"battler_id": 2, "count": 1}, null])"))};
  // Clamp returns whether it changed a card. The count 3 drops to 1 in the first call, so the
  // second finds nothing to do, and the empty slot is passed over both times.
  EXPECT_TRUE(Clamp(parties, 1));
  EXPECT_EQ(parties[0].Cards[0]->Count, 1);
  EXPECT_FALSE(Clamp(parties, 1));

  config::BattlerHeroEntry tower, hero;
  tower.Type = battle_engine::CardType::Tower;
  hero.Type = battle_engine::CardType::Hero;
  // Returns addresses of the two local entries, so the lookup must not be used after this test
  // ends. Id 3 has no entry and gives null.
  BattlerHeroLookup lookup = [&](std::int32_t id) -> const config::BattlerHeroEntry* {
    return id == 1 ? &tower : id == 2 ? &hero : nullptr;
  };
  auto cards =
      BattlerDeckParty::Parse(ParseJson(R"([{"battler_id": 1}, {"battler_id": 2}, {"battler_id": 3}, null])"))
          .Cards;
  // The two counts need not add up to the number of slots. Of four slots, id 1 is a tower and id 2
  // is not, while the unknown id 3 and the empty slot fall into neither count.
  EXPECT_EQ(CountOfTowerOrTree(cards, lookup), 1);
  EXPECT_EQ(CountOfNotTowerOrTree(cards, lookup), 1);
  EXPECT_TRUE(IsTowerOrTree(cards[0], lookup));
  EXPECT_FALSE(IsTowerOrTree(cards[2], lookup));
}

TEST(MaskedParties, UnmaskWhatTheServerMaskedAndSkipUnsecuredValuesWithoutADraw) {
  const generic::DateTime time(2024, 3, 9, 12, 34, 56);
  Json list =
      ParseJson(R"([[{"battler_id": 30, "stars": 5, "rarity": 320, "guild_rank": 1000, "valor_rank": 5,
    "cap": 4, "talents": [1, 2], "runes": [4015, 4020]}, null]])");
  BattlerDeckParties plain = ParseParties(list);
  BattlerDeckParties masked = plain;
  MaskParties(masked, time);
  // Without this check a mask that changes nothing would pass the round trip below.
  EXPECT_NE(masked[0].Cards[0]->Id, 30);

  // Rebuild the masked form as the server sends it, then read it back.
  auto write = [](const BattlerDeckParties& parties, bool unsecuredCap) {
    const BattlerCardData& c = *parties[0].Cards[0];
    Json card = Json::MakeObject();
    card.Set("battler_id", c.Id);
    card.Set("stars", c.Stars);
    card.Set("rarity", c.Rarity);
    card.Set("guild_rank", c.GuildRank);
    card.Set("valor_rank", c.Valor);
    // The key tells the reader whether the value was masked: "cap" is unmasked on reading,
    // "us_cap" is taken as it stands.
    card.Set(unsecuredCap ? "us_cap" : "cap", c.Cap);
    Json talents = Json::MakeArray(), runes = Json::MakeArray();
    for (auto t : c.Talents) talents.Push(t);
    for (auto r : c.Runes) runes.Push(r);
    card.Set("talents", talents);
    card.Set("runes", runes);
    Json party = Json::MakeArray();
    party.Push(card);
    // The empty second slot is written as null, and it must come back as an empty slot without
    // upsetting the card before it.
    party.Push(Json());
    Json result = Json::MakeArray();
    result.Push(party);
    return result;
  };
  BattlerDeckParties read = ParseMaskedParties(write(masked, false), time);
  const BattlerCardData& card = *read[0].Cards[0];
  EXPECT_EQ(card.Id, 30);
  EXPECT_EQ(card.Rarity, 320);
  EXPECT_EQ(card.Cap, 4);
  EXPECT_EQ(card.Talents, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(card.Runes, (std::vector<std::int32_t>{4015, 4020}));
  EXPECT_FALSE(read[0].Cards[1]);

  // With the cap sent unmasked, the talents take the draw the cap would have used.
  BattlerDeckParties unsecured = plain;
  unsecured[0].Cards[0]->UnsecuredCap = true;
  MaskParties(unsecured, time);
  BattlerDeckParties back = ParseMaskedParties(write(unsecured, true), time);
  EXPECT_EQ(back[0].Cards[0]->Cap, 4);
  EXPECT_EQ(back[0].Cards[0]->Talents, (std::vector<std::int32_t>{1, 2}));
  // Both forms start from the same talents and the same time, so a different masked value can only
  // come from the shifted draw. The round trip alone would also pass if both directions still used
  // up a draw for the cap.
  EXPECT_NE(unsecured[0].Cards[0]->Talents[0], masked[0].Cards[0]->Talents[0]);
}

TEST(MaskedParties, ALockedDeckUnmasksBothSidesByItsCreationTime) {
  BattlerDeckParties defence = ParseParties(ParseJson(R"([[{"battler_id": 11, "stars": 2}]])"));
  BattlerDeckParties attack = ParseParties(ParseJson(R"([[{"battler_id": 12, "stars": 3}]])"));
  const generic::DateTime time(2024, 7, 8, 9, 10, 11);
  // Each side is masked by a call of its own with the same time, so reading the attack must not
  // carry on from the draws made for the defence.
  MaskParties(defence, time);
  MaskParties(attack, time);
  // Writes one card as a party list. All values are integers, so the text needs no escaping, and
  // the four fields the input left out are written too, as masking left them.
  auto card = [](const BattlerDeckParties& parties) {
    const BattlerCardData& c = *parties[0].Cards[0];
    return generic::ParseJson(
        "[[{\"battler_id\": " + std::to_string(c.Id) + ", \"stars\": " + std::to_string(c.Stars) +
        ", \"rarity\": " + std::to_string(c.Rarity) + ", \"guild_rank\": " + std::to_string(c.GuildRank) +
        ", \"valor_rank\": " + std::to_string(c.Valor) + ", \"cap\": " + std::to_string(c.Cap) + "}]]");
  };
  Json lock = Json::MakeObject();
  // The creation time is the only time the reader gets. It has to be the one used for masking, or
  // the ids would not come back as 11 and 12.
  lock.Set("created_at", time.ToString());
  Json deck = Json::MakeObject();
  deck.Set("defence", card(defence));
  deck.Set("attack", card(attack));
  lock.Set("deck", deck);
  BattlerDeck read = BattlerDeck::ParseLocked(lock);
  ASSERT_TRUE(read.HasRemoteDecks);
  EXPECT_EQ(read.DefenseParties[0].Cards[0]->Id, 11);
  EXPECT_EQ(read.DefenseParties[0].Cards[0]->Stars, 2);
  EXPECT_EQ(read.AttackParties[0].Cards[0]->Id, 12);
  // A null record gives a deck without remote decks and does not throw.
  EXPECT_FALSE(BattlerDeck::ParseLocked(Json()).HasRemoteDecks);
}

}  // namespace
}  // namespace orvik::model
