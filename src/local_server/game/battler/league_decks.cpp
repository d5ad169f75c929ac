/*
 * Checks the parties a player sends, keeps them as JSON text in one row an account, and builds
 * battle cards from them when a fight or a reply needs them. ReadParties and ReadParty do the
 * checking and must run before SaveDeck, which writes what it is given. The row holds only loot
 * ids and counts, so Cards looks up heroes and units again at each call and a saved deck follows
 * what the player holds now. Slots keep their positions throughout, an empty one being written out
 * rather than dropped.
 */
#include "local_server/game/battler/league_decks.h"

#include <map>

#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "local_server/game/battler/league_attack_counts.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game::battler {

using battle_engine::CardType;
using generic::DateTime;
using generic::Json;

namespace {

// An empty slot is written as [0, 0], so the slots after it keep their places when ReadStoredPairs
// reads the text back.
Json PartiesPairs(const std::vector<StoredParty>& parties) {
  Json list = Json::MakeArray();
  for (const StoredParty& party : parties) {
    Json slots = Json::MakeArray();
    for (const auto& pair : party) {
      Json slot = Json::MakeArray();
      slot.Push(pair ? pair->first : 0);
      slot.Push(pair ? pair->second : 0);
      slots.Push(std::move(slot));
    }
    list.Push(std::move(slots));
  }
  return list;
}

// Reads leniently, as nobody is there to answer a refusal: text that is no list gives no parties,
// a party that is no list becomes an empty party, and a pair without a positive id and count
// becomes an empty slot. [[[7, 1], [0, 0]]] gives one party with card 7 in its first slot and
// nothing in its second.
std::vector<StoredParty> ReadStoredPairs(const std::string& text) {
  std::vector<StoredParty> parties;
  const Json list = generic::ParseJson(text);
  if (!list.IsArray()) return parties;
  for (const Json& slots : list.AsArray()) {
    StoredParty party;
    if (slots.IsArray())
      for (const Json& slot : slots.AsArray()) {
        const std::int64_t id = slot[0].IfInt() ? *slot[0].IfInt() : 0;
        const std::int64_t count = slot[1].IfInt() ? *slot[1].IfInt() : 0;
        if (id > 0 && count > 0)
          party.emplace_back(std::pair<std::int32_t, std::int64_t>(static_cast<std::int32_t>(id), count));
        else
          party.emplace_back(std::nullopt);
      }
    parties.push_back(std::move(party));
  }
  return parties;
}

// A time that is absent or cannot be parsed reads as none, so the deck then counts as having no
// such time.
std::optional<DateTime> ReadTime(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return DateTime::TryParse(*text);
}

std::optional<std::string> TimeText(const std::optional<DateTime>& time) {
  if (!time) return std::nullopt;
  return time->ToString();
}

// The clicker hero whose item grants the card, owned by the player; none otherwise.
std::optional<model::HeroData> OwnedHero(RouteContext& context, const std::string& account,
                                         const config::BattlerHeroEntry& card) {
  // Heroes are stored under the hero's own ID, not the battle card's, so the card's ID is first
  // matched to its hero entry. A card that no hero stands for gives none.
  std::shared_ptr<const config::HeroConfigEntry> hero =
      GameData::Of(context).Battler().FindByBattlerId(card.ID);
  if (!hero) return std::nullopt;
  return LoadHero(context, account, hero->ID);
}

}  // namespace

void AddLeagueDeckSchemas(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS battler_decks (account_uid TEXT PRIMARY KEY, defence TEXT NOT NULL,"
      " attack TEXT NOT NULL, shield_until TEXT, next_shield_at TEXT)");
}

// The pairs come back as saved, without a new check against what the player owns; Cards does that.
std::optional<StoredDeck> LoadDeck(RouteContext& context, const std::string& account) {
  Statement query = context.db.Prepare(
      "SELECT defence, attack, shield_until, next_shield_at FROM battler_decks WHERE account_uid = ?");
  query.Bind(1, account);
  if (!query.Step()) return std::nullopt;
  return StoredDeck{.defence = ReadStoredPairs(query.Text(0)),
                    .attack = ReadStoredPairs(query.Text(1)),
                    .shieldUntil = ReadTime(query.OptText(2)),
                    .nextShieldAt = ReadTime(query.OptText(3))};
}

// Replaces the whole row, both sides and both times. A caller that changes one side must load the
// deck first and pass the rest back, or the rest is lost.
void SaveDeck(RouteContext& context, const std::string& account, const StoredDeck& deck) {
  context.db
      .Prepare(
          "INSERT OR REPLACE INTO battler_decks (account_uid, defence, attack, shield_until, next_shield_at)"
          " VALUES (?, ?, ?, ?, ?)")
      .Bind(1, account)
      .Bind(2, generic::WriteJson(PartiesPairs(deck.defence)))
      .Bind(3, generic::WriteJson(PartiesPairs(deck.attack)))
      .Bind(4, TimeText(deck.shieldUntil))
      .Bind(5, TimeText(deck.nextShieldAt))
      .Run();
}

// One refused party refuses the whole list, so a caller that saves afterwards leaves the stored
// deck as it was. Fewer parties than the limit are accepted.
std::vector<StoredParty> ReadParties(RouteContext& context, const std::string& account, const Json& list) {
  const config::IBattlerConfig& battler = GameData::Of(context).Battler();
  const Json::Array* parties = list.IfArray();
  if (!parties || parties->size() > static_cast<std::size_t>(battler.PartiesCount()))
    Refuse(400, "A deck is a list of at most " + std::to_string(battler.PartiesCount()) + " parties");
  std::vector<StoredParty> read;
  for (const Json& slots : *parties)
    read.push_back(ReadParty(context, account, slots, battler.PartyHeroesCount()));
  return read;
}

StoredParty ReadParty(RouteContext& context, const std::string& account, const Json& slots,
                      std::int32_t maxCards) {
  const config::IBattlerConfig& battler = GameData::Of(context).Battler();
  const Json::Array* cards = slots.IfArray();
  if (!cards || cards->size() > static_cast<std::size_t>(maxCards))
    Refuse(400, "A party is a list of at most " + std::to_string(maxCards) + " cards");
  StoredParty party;
  // Starts empty for each party, so the check for a repeated card looks within one party only.
  // Empty slots are not entered and may repeat.
  std::map<std::int32_t, std::int64_t> used;
  for (const Json& slot : *cards) {
    const Json::Array* pair = slot.IfArray();
    // A slot that is no list, or not of exactly two members, leaves both pointers null and meets
    // the same refusal as a member that is no integer.
    const std::int64_t* lootId = pair && pair->size() == 2 ? (*pair)[0].IfInt() : nullptr;
    const std::int64_t* count = pair && pair->size() == 2 ? (*pair)[1].IfInt() : nullptr;
    // The upper bound on the loot id keeps the narrowing to 32 bits below from changing its value.
    if (!lootId || !count || *lootId < 0 || *lootId > 1'000'000'000 || *count < 0)
      Refuse(400, "A card is a pair of a loot id and a count");
    // The id alone marks an empty slot: [0, 5] is taken like [0, 0], and its count is dropped.
    if (*lootId == 0) {
      party.emplace_back(std::nullopt);
      continue;
    }
    const auto id = static_cast<std::int32_t>(*lootId);
    std::shared_ptr<const config::BattlerHeroEntry> card = battler.FindByLootId(id);
    if (!card) Refuse(400, "No battle card is granted by loot " + std::to_string(id));
    if (used.contains(id)) Refuse(400, "A party holds card " + std::to_string(card->ID) + " twice");
    // Heroes and units are owned in different ways: a hero is looked up in the hero store and must
    // be neither inactive nor dead, while a unit stack is measured against the item amount held
    // under its loot id.
    if (card->Type == CardType::Hero) {
      if (*count != 1) Refuse(400, "A hero card stands alone in its slot");
      std::optional<model::HeroData> hero = OwnedHero(context, account, *card);
      if (!hero || hero->Inactive() || hero->Dead())
        Refuse(409, "The hero of card " + std::to_string(card->ID) + " is not the player's to send");
    } else {
      if (*count < 1 || *count > battler.UnitsLimit())
        Refuse(400, "A stack holds 1 to " + std::to_string(battler.UnitsLimit()) + " cards");
      // With 30 units held, a stack of 40 is refused here even when the limit allows 40.
      if (ItemAmount(context, account, id) < *count)
        Refuse(409, "The player holds fewer than " + std::to_string(*count) + " of card " +
                        std::to_string(card->ID));
    }
    used[id] = *count;
    party.emplace_back(std::pair<std::int32_t, std::int64_t>(id, *count));
  }
  return party;
}

model::BattlerDeckParties Cards(RouteContext& context, const std::string& account,
                                const std::vector<StoredParty>& parties) {
  const config::IBattlerConfig& battler = GameData::Of(context).Battler();
  model::BattlerDeckParties out;
  for (const StoredParty& stored : parties) {
    model::BattlerDeckParty party;
    for (const auto& pair : stored) {
      std::optional<model::BattlerCardData> card;
      // An empty slot and a loot id the config does not know both leave this null, and the slot
      // then gets no card.
      std::shared_ptr<const config::BattlerHeroEntry> entry =
          pair ? battler.FindByLootId(pair->first) : nullptr;
      if (entry && entry->Type == CardType::Hero) {
        if (std::optional<model::HeroData> hero = OwnedHero(context, account, *entry);
            hero && !hero->Inactive()) {
          card = model::BattlerCardData{.Id = entry->ID,
                                        .GuildRank = hero->Gild,
                                        .Rarity = hero->Rarity,
                                        .Stars = hero->Stars,
                                        .Count = 1,
                                        .Valor = hero->Valor,
                                        .Cap = hero->Cap,
                                        .Runes = hero->Runes,
                                        .Talents = hero->Talents};
        }
      } else if (entry) {
        // The saved count is a ceiling and the units held now may lower it: a stack saved as 50
        // fields 20 when 20 are left, still 50 when 80 are held, and leaves its slot empty at 0.
        const std::int64_t held = std::min(pair->second, ItemAmount(context, account, pair->first));
        if (held > 0) card = model::BattlerCardData{.Id = entry->ID, .Count = held};
      }
      // Pushed even when there is no card, so each later card keeps the slot the player gave it.
      party.Cards.push_back(std::move(card));
    }
    out.push_back(std::move(party));
  }
  return out;
}

// This form is for replies and cannot be read back by ReadParty: it names a card by its battle ID
// instead of its loot id, and each card is an object rather than a pair. A unit stack shows the
// default rank, rarity and stars of BattlerCardData, as Cards sets only its ID and count.
Json PartiesJson(const model::BattlerDeckParties& parties) {
  Json list = Json::MakeArray();
  for (const model::BattlerDeckParty& party : parties) {
    Json cards = Json::MakeArray();
    for (const std::optional<model::BattlerCardData>& card : party.Cards) {
      if (!card) {
        cards.Push(Json());
        continue;
      }
      Json dict = Json::MakeObject();
      dict.Set("battler_id", card->Id);
      dict.Set("count", card->Count);
      dict.Set("rarity", card->Rarity);
      dict.Set("stars", card->Stars);
      dict.Set("guild_rank", card->GuildRank);
      dict.Set("valor_rank", card->Valor);
      dict.Set("cap", card->Cap);
      Json runes = Json::MakeArray();
      for (std::int32_t rune : card->Runes) runes.Push(rune);
      dict.Set("runes", std::move(runes));
      Json talents = Json::MakeArray();
      for (std::int32_t node : card->Talents) talents.Push(node);
      dict.Set("talents", std::move(talents));
      cards.Push(std::move(dict));
    }
    list.Push(std::move(cards));
  }
  return list;
}

// Both sides pass through Cards, so the reply may show fewer units than the saved row, which is
// left unchanged. A time that is not set has no key at all, rather than a null.
Json DeckJson(RouteContext& context, const std::string& account, const StoredDeck& deck) {
  Json json = Json::MakeObject();
  json.Set("defence", PartiesJson(Cards(context, account, deck.defence)));
  json.Set("attack", PartiesJson(Cards(context, account, deck.attack)));
  if (deck.shieldUntil) json.Set("shield_until", deck.shieldUntil->ToString());
  if (deck.nextShieldAt) json.Set("next_shield_at", deck.nextShieldAt->ToString());
  WriteAttacks(context, account, json);
  return json;
}

}  // namespace orvik::local_server::game::battler
