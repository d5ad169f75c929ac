// The party a player puts together to send to a realm entity: the card in each slot, what the sending
// costs (the mount, and the revival of dead heroes), whether it may go, and the list the server reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/enums.h"
#include "model/battler/battler_card_data.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/time/client_consts.h"

namespace orvik::features::realms {

// What the party's rules ask of the game: card kinds, deaths, revival prices and the player's stock.
class ISendPartyFacts {
 public:
  virtual ~ISendPartyFacts() = default;
  // Undefined for a card the battler config does not know.
  virtual battle_engine::CardType TypeOf(std::int32_t cardId) const = 0;
  // The inventory item that stands for the card; 0 when unknown.
  virtual std::int32_t LootOf(std::int32_t cardId) const = 0;
  // A hero card with a hero entry that is dead: the player's own by the heroes profile, a camp card
  // by the army camp.
  virtual bool IsDead(const model::BattlerHeroUIInfo& card) const = 0;
  // The bottles that revive the slot's card; 0 unless it is a dead hero.
  virtual std::int64_t RevivePrice(const model::BattlerHeroUIInfo& card) const = 0;
  virtual bool Enough(std::int32_t lootId, std::int64_t count) const = 0;
};

class SendPartyData {
 public:
  using Amounts = std::map<std::int32_t, std::int64_t>;

  explicit SendPartyData(std::int32_t count);

  std::int32_t Count = 0;
  std::vector<std::optional<model::BattlerHeroUIInfo>> Cards;
  // The `Data` of each slot's card, kept in step with `Cards` by `Set`.
  std::vector<std::optional<model::BattlerCardData>> Datas;
  // Everything the sending costs; `Revive` is the part that revives dead heroes, `Send` the part
  // spent once the party has gone.
  Amounts Total, Revive, Send;
  bool CanSend = false;
  // The cost as the send button shows it.
  std::string Text;

  const std::optional<model::BattlerHeroUIInfo>& operator[](std::size_t slot) const { return Cards.at(slot); }
  void Set(std::size_t slot, std::optional<model::BattlerHeroUIInfo> card);
  bool IsCamp(std::size_t slot) const { return Cards.at(slot) && Cards.at(slot)->ShareId.has_value(); }

  // Counts the costs and whether the party may go, for a party marching on `mount`.
  void Recompute(const model::client_consts::LootConstant& mount, const ISendPartyFacts& facts);
  // The add-card panel's apply: a card already in the party takes the new count (0 empties its slot);
  // a tower or tree stands alone, so adding one, or anything to one, replaces the party; otherwise
  // the card takes the first empty slot, and a full party stays as it is. Recomputes nothing.
  void AddCard(const model::BattlerHeroUIInfo& card, std::int64_t count, const ISendPartyFacts& facts);
  // Empties the slot when there is one.
  void RemoveCard(std::int32_t slot);
  // How many of the card a slot sends: a unit's count, 1 for any other card.
  std::int64_t SentCount(std::size_t slot, const ISendPartyFacts& facts) const;
  // The list the server reads: [loot id, count] a filled slot, [loot id, count, "owner"] for a card lent
  // by another player, as JSON text.
  std::string PartyText(const ISendPartyFacts& facts) const;

  static constexpr const char* ClanMineToken = "@horse@";
  static constexpr const char* DarkCastleToken = "@harse@";
  static constexpr const char* BottleToken = "@bottle@";
};

}  // namespace orvik::features::realms
