// The records that the match client and the match server exchange, as plain values. Each lists its
// members once, in wire order, through a static Visit that serves encoding, decoding and counting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "battle_engine/field_pos.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/chess/chess_enums.h"

namespace orvik::model::chess {

using battle_engine::FieldPos;
using generic::DateTime;
using ostrel::Guid;
// A battle log of the card battler, kept as the battle-log reader takes it.
using BattleLogMap = generic::Json;

// Self is deduced as const or mutable, so one member list serves both writing and reading. The
// macro is variadic because the statements contain commas. Each string is the member's key and is
// independent of the C++ name: renaming a member must leave its string alone, and reordering the
// calls changes the wire order.
#define ORVIK_CHESS_VISIT(...)          \
  template <class Self, class V>        \
  static void Visit(Self& self, V& v) { \
    __VA_ARGS__                         \
  }

// A card offered in a shop.
struct ChessCardBase {
  std::int32_t HeroId = 0;
  std::uint8_t Price = 0;
  // The type is qualified because the member has the same name and hides it inside the struct.
  chess::Tier Tier = chess::Tier::None;
  // ChessUtils::GetClientWorth adds this up over a player's cards to break ties in the standings.
  std::uint8_t Worth = 0;
  ORVIK_CHESS_VISIT(v("HeroId", self.HeroId); v("Price", self.Price); v("Tier", self.Tier);
                    v("Worth", self.Worth);)
};

// A card a player owns.
struct ChessCard : ChessCardBase {
  // Tells apart two owned cards of the same hero, which share HeroId. GetCardIdsForRarityUpgrade
  // returns this value, not the hero's.
  std::int16_t Id = 0;
  std::uint8_t Stars = 0;
  std::int16_t Rarity = 0;
  std::int16_t Guildpoints = 0;
  std::int16_t Valor = 0;
  // For cards on the bench, GetCardIdsForRarityUpgrade takes X as their order, whatever their
  // place in the list.
  FieldPos Position;
  bool DontReturnToCardPool = false;
  // The base members are visited first and in the same record, not as a nested one, so an owned
  // card begins with the four members of a shop card. A member added to ChessCardBase therefore
  // shifts everything that follows here.
  ORVIK_CHESS_VISIT(ChessCardBase::Visit(self, v); v("Id", self.Id); v("Stars", self.Stars);
                    v("Rarity", self.Rarity); v("Guildpoints", self.Guildpoints); v("Valor", self.Valor);
                    v("Position", self.Position); v("DontReturnToCardPool", self.DontReturnToCardPool);)

  // Same hero, id, stars, rarity and cell; price, tier, worth, gild points and valor do not count.
  bool Equals(const ChessCard& other) const;
};

// An offer of bonuses to choose from: card rarities or bonus items.
struct RoundBonus {
  RoundBonusType Type = RoundBonusType::None;
  std::vector<std::int32_t> Ids;
  ORVIK_CHESS_VISIT(v("Type", self.Type); v("Ids", self.Ids);)
};

// ---- Sent by the client ----

struct MoveCardDTO {
  // CardMovedDTO and BattleRoundClientPart nest this record too, so a change to it also alters
  // messages that come from the server.
  std::int16_t CardId = 0;
  MoveTarget Target = MoveTarget::Reserve;
  FieldPos NewPosition;
  ORVIK_CHESS_VISIT(v("CardId", self.CardId); v("Target", self.Target); v("NewPosition", self.NewPosition);)
};

// Names the choice by two indexes alone; ChooseBonus2DTO also carries the item's id.
struct ChooseBonusDTO {
  std::uint8_t BonusIndex = 0;
  std::int32_t ItemIndex = 0;
  ORVIK_CHESS_VISIT(v("BonusIndex", self.BonusIndex); v("ItemIndex", self.ItemIndex);)
};

// ItemIndex is one byte here but 32 bits in ChooseBonusDTO, so an index above 255 does not fit.
struct ChooseBonus2DTO {
  std::uint8_t BonusIndex = 0;
  std::uint8_t ItemIndex = 0;
  std::int32_t ItemId = 0;
  ORVIK_CHESS_VISIT(v("BonusIndex", self.BonusIndex); v("ItemIndex", self.ItemIndex);
                    v("ItemId", self.ItemId);)
};

struct BtlWatchingDTO {
  bool Watched = false;
  std::uint8_t RoundId = 0;
  std::int16_t ActionId = 0;
  ORVIK_CHESS_VISIT(v("Watched", self.Watched); v("RoundId", self.RoundId); v("ActionId", self.ActionId);)
};

struct SpectateDTO {
  Guid ObservableClientId;
  bool AddRounds = false;
  ORVIK_CHESS_VISIT(v("ObservableClientId", self.ObservableClientId); v("AddRounds", self.AddRounds);)
};

// The three ids have the same type, so the compiler does not catch a swap; only the member names
// keep them apart.
struct SpectatorConnectDto {
  Guid RoomId;
  Guid SpectatingAt;
  Guid ClientId;
  ORVIK_CHESS_VISIT(v("RoomId", self.RoomId); v("SpectatingAt", self.SpectatingAt);
                    v("ClientId", self.ClientId);)
};

// IChessNetworking also hands this record to listeners, through OnBattleWatched.
struct BtlWatchedDTO {
  Guid ClientId;
  bool Alive = false;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("Alive", self.Alive);)
};

// ---- Sent by the server ----

struct ClientMoneyPart {
  // Nested in each record that reports a change of money. It holds the balance as well as the
  // change, so a reader can take Money as it is without adding up deltas.
  std::int16_t Money = 0;
  std::int16_t MoneyDelta = 0;
  ORVIK_CHESS_VISIT(v("Money", self.Money); v("MoneyDelta", self.MoneyDelta);)
};

// Shared by ClientSnapshot and ExpBoughtDTO. SnapshotClient reads Experience and Lvl from it,
// while ClientSnapshot::Equals compares only Experience.
struct ClientExpInfo {
  std::int16_t Experience = 0;
  std::uint8_t Lvl = 0;
  std::uint8_t FieldLimit = 0;
  std::int16_t NextLvlExp = 0;
  std::int16_t CurLvlExp = 0;
  ORVIK_CHESS_VISIT(v("Experience", self.Experience); v("Lvl", self.Lvl); v("FieldLimit", self.FieldLimit);
                    v("NextLvlExp", self.NextLvlExp); v("CurLvlExp", self.CurLvlExp);)
};

// Used in RoomSnapshot and in the messages that start a round or a battle. RoomSnapshot::Equals
// ignores RoundType and StepStartTime.
struct RoomStateDTO {
  RoomState State = RoomState::WaitFilling;
  RoomRoundType RoundType = RoomRoundType::None;
  DateTime NextStepTime;
  DateTime StepStartTime;
  std::uint8_t Round = 0;
  ORVIK_CHESS_VISIT(v("State", self.State); v("RoundType", self.RoundType);
                    v("NextStepTime", self.NextStepTime); v("StepStartTime", self.StepStartTime);
                    v("Round", self.Round);)
};

// A player's cards: those on the board and those on the bench.
struct ClientCardsSnapshot {
  // Equals compares both lists position by position, so the same cards in another order count as
  // different.
  std::vector<ChessCard> Field;
  std::vector<ChessCard> Reserve;
  ORVIK_CHESS_VISIT(v("Field", self.Field); v("Reserve", self.Reserve);)

  bool Equals(const ClientCardsSnapshot& other) const;
};

// What the shared rules need of a player.
class IChessClient {
 public:
  // Virtual so that an implementation can be destroyed through a pointer to this interface.
  virtual ~IChessClient() = default;
  virtual Guid ClientId() const = 0;
  virtual std::int16_t Experience() const = 0;
  virtual std::int16_t Money() const = 0;
  virtual std::int16_t Health() const = 0;
  // A smaller place ranks higher: StandardPositionComparer subtracts places in reverse.
  virtual std::uint8_t Place() const = 0;
  // Null means that the cards are not known, which differs from an empty list. ChessUtils checks
  // both card lists for null before walking them, and other callers must do the same.
  virtual const std::vector<ChessCard>* FieldCards() const = 0;
  virtual const std::vector<ChessCard>* ReserveCards() const = 0;
  virtual ClientState State() const = 0;
  virtual std::uint8_t Lvl() const = 0;
};

// One player's whole state in a room.
struct ClientSnapshot {
  Guid Id;
  std::vector<ChessCardBase> Shop;
  std::vector<std::uint8_t> BonusItems;
  // SnapshotClient reports this as Place.
  std::uint8_t Position = 0;
  std::int16_t Health = 0;
  std::int16_t Money = 0;
  ClientState State = ClientState::None;
  // Empty when the snapshot says nothing about cards. Equals treats that as different from a
  // present value with two empty lists.
  std::optional<ClientCardsSnapshot> Cards;
  ClientExpInfo ExpInfo;
  bool ShopIsLocked = false;
  std::uint8_t ShopRefreshCost = 0;
  std::uint8_t ExpBuyCost = 0;
  bool BattleWatched = false;
  bool ReadyForBattle = false;

  // Views of Cards: null while Cards is; setting one makes Cards.
  const std::vector<ChessCard>* FieldCards() const { return Cards ? &Cards->Field : nullptr; }
  // The pointer leads into Cards, so it must not be used after Cards is reset or the snapshot is
  // destroyed.
  const std::vector<ChessCard>* ReserveCards() const { return Cards ? &Cards->Reserve : nullptr; }
  // Leaves the bench as it was. If Cards was null, the bench becomes an empty list, and
  // ReserveCards then returns a pointer instead of null.
  void SetFieldCards(std::vector<ChessCard> cards) { CardsOrNew().Field = std::move(cards); }
  void SetReserveCards(std::vector<ChessCard> cards) { CardsOrNew().Reserve = std::move(cards); }
  // Creates the value only when there is none. Calling emplace every time would wipe the board
  // when the bench is set, and the other way round.
  ClientCardsSnapshot& CardsOrNew() { return Cards ? *Cards : Cards.emplace(); }

  // The views travel after "Cards" under keys of their own; a reader applies "Cards" first.
  template <class Self, class V>
  static void Visit(Self& self, V& v) {
    // Written out by hand because the two views are computed and have no members of their own for
    // the macro to visit.
    v("Id", self.Id);
    v("Shop", self.Shop);
    v("BonusItems", self.BonusItems);
    v("Position", self.Position);
    v("Health", self.Health);
    v("Money", self.Money);
    v("State", self.State);
    v("Cards", self.Cards);
    // A const snapshot is being written or counted, so the views are derived from Cards. A writer
    // must pass the snapshot as const: a mutable one takes the other branch, where the views are
    // visited as empty optionals.
    if constexpr (std::is_const_v<Self>) {
      v("FieldCards", ViewOf(self.FieldCards()));
      v("ReserveCards", ViewOf(self.ReserveCards()));
    } else {
      // The views are read into locals first, so a null or absent one leaves the lists that came
      // with Cards untouched.
      std::optional<std::vector<ChessCard>> field;
      std::optional<std::vector<ChessCard>> reserve;
      v("FieldCards", field);
      v("ReserveCards", reserve);
      // A view that is present replaces its half of Cards. If Cards brought 3 board and 2 bench
      // cards and FieldCards holds 4, the result is 4 and 2. If Cards was null and only FieldCards
      // is present, Cards is created with an empty bench. Applying the views before "Cards" is
      // read would let that read overwrite them.
      if (field) self.SetFieldCards(std::move(*field));
      if (reserve) self.SetReserveCards(std::move(*reserve));
    }
    v("ExpInfo", self.ExpInfo);
    v("ShopIsLocked", self.ShopIsLocked);
    v("ShopRefreshCost", self.ShopRefreshCost);
    v("ExpBuyCost", self.ExpBuyCost);
    v("BattleWatched", self.BattleWatched);
    v("ReadyForBattle", self.ReadyForBattle);
  }

  // Same id, shop heroes, bonus items, place, health, money, cards, experience and refresh cost.
  bool Equals(const ClientSnapshot& other) const;

 private:
  // Copies the list, so the value handed to the visitor does not depend on Cards. A null pointer
  // becomes an empty optional, which keeps unknown cards distinct from an empty list.
  static std::optional<std::vector<ChessCard>> ViewOf(const std::vector<ChessCard>* cards) {
    return cards ? std::optional(*cards) : std::nullopt;
  }
};

// A snapshot seen through the rules' interface.
class SnapshotClient final : public IChessClient {
 public:
  // Keeps a reference, not a copy: the snapshot must outlive this object, and a temporary passed
  // here would be gone after the statement. Later changes to the snapshot show through at once.
  explicit SnapshotClient(const ClientSnapshot& snapshot) : _s(snapshot) {}
  Guid ClientId() const override { return _s.Id; }
  std::int16_t Experience() const override { return _s.ExpInfo.Experience; }
  std::int16_t Money() const override { return _s.Money; }
  std::int16_t Health() const override { return _s.Health; }
  std::uint8_t Place() const override { return _s.Position; }
  const std::vector<ChessCard>* FieldCards() const override { return _s.FieldCards(); }
  const std::vector<ChessCard>* ReserveCards() const override { return _s.ReserveCards(); }
  ClientState State() const override { return _s.State; }
  std::uint8_t Lvl() const override { return _s.ExpInfo.Lvl; }

 private:
  // Being a reference, it also rules out assigning one SnapshotClient to another.
  const ClientSnapshot& _s;
};

// The part common to BattleRoundBtlEndSnapshot, BattleRoundBtlPart and ObservableClientBtlDto.
// Winner names a side, not a player, so it has to be resolved through Attacker or Defender to get
// a client id.
struct BattleRoundBtlBasePart {
  Guid Attacker;
  Guid Defender;
  std::int16_t Dmg = 0;
  std::int16_t AbsoluteDmg = 0;
  ArenaWinner Winner = ArenaWinner::None;
  ORVIK_CHESS_VISIT(v("Attacker", self.Attacker); v("Defender", self.Defender); v("Dmg", self.Dmg);
                    v("AbsoluteDmg", self.AbsoluteDmg); v("Winner", self.Winner);)
};

// The counterpart of BattleRoundBtlPart inside a room snapshot: the same base part, but with
// FinalDecks in place of Battle.
struct BattleRoundBtlEndSnapshot {
  BattleRoundBtlBasePart Base;
  BattleLogMap FinalDecks;
  ORVIK_CHESS_VISIT(v("Base", self.Base); v("FinalDecks", self.FinalDecks);)
};

// The whole room.
struct RoomSnapshot {
  Guid Id;
  std::vector<ClientSnapshot> Clients;
  RoomStateDTO State;
  std::uint8_t ExpBuyCount = 0;
  // Left out of Equals, as are ExpBuyCount and BattleData, so two snapshots of an unchanged room
  // taken at different moments still compare equal.
  DateTime ServerTime;
  BattleRoundBtlEndSnapshot BattleData;
  ORVIK_CHESS_VISIT(v("Id", self.Id); v("Clients", self.Clients); v("State", self.State);
                    v("ExpBuyCount", self.ExpBuyCount); v("ServerTime", self.ServerTime);
                    v("BattleData", self.BattleData);)

  // Same id, equal clients in order, and the same state, step end and round.
  bool Equals(const RoomSnapshot& other) const;
};

struct ClientStateDTO {
  Guid ClientId;
  ClientState State = ClientState::None;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("State", self.State);)
};

struct ClientHealthDTO {
  Guid ClientId;
  std::int16_t Health = 0;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("Health", self.Health);)
};

// Money is a nested record, so the balance is read as Money.Money.
struct ClientMoneyDTO {
  Guid ClientId;
  ClientMoneyPart Money;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("Money", self.Money);)
};

struct ClientPositionDTO {
  Guid ClientId;
  std::uint8_t Position = 0;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("Position", self.Position);)
};

struct ClientBonusItemsChangeDTO {
  Guid ClientId;
  std::vector<std::uint8_t> Items;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("Items", self.Items);)
};

// Carries only the number of cards; the cards themselves are not in this record.
struct FieldCardsCountChangeDTO {
  Guid ClientId;
  std::uint8_t FieldCardCount = 0;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("FieldCardCount", self.FieldCardCount);)
};

struct ExpCostDTO {
  Guid ClientId;
  std::uint8_t ExpBuyCost = 0;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("ExpBuyCost", self.ExpBuyCost);)
};

struct ReadyForBtlDto {
  Guid ClientId;
  bool ReadyForBtl = false;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("ReadyForBtl", self.ReadyForBtl);)
};

// Sent alone and also nested as ExpMoneyPart in PrepareRoundClientPart, which takes its client id
// from here.
struct ExpBoughtDTO {
  Guid ClientId;
  ClientMoneyPart MoneyInfo;
  ClientExpInfo ExpInfo;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("MoneyInfo", self.MoneyInfo); v("ExpInfo", self.ExpInfo);)
};

// Has no id member of its own. ClientId() returns the one inside ExpMoneyPart, so that part must
// be filled in for the change to be matched to a player.
struct PrepareRoundClientPart {
  std::uint8_t Health = 0;
  ClientState State = ClientState::None;
  ExpBoughtDTO ExpMoneyPart;
  std::vector<ChessCardBase> Shop;
  bool ShopIsLocked = false;
  std::uint8_t Position = 0;
  ORVIK_CHESS_VISIT(v("Health", self.Health); v("State", self.State); v("ExpMoneyPart", self.ExpMoneyPart);
                    v("Shop", self.Shop); v("ShopIsLocked", self.ShopIsLocked); v("Position", self.Position);)

  const Guid& ClientId() const { return ExpMoneyPart.ClientId; }
};

// The member RoomState is a whole RoomStateDTO; the enum of the same name is its State member.
struct PrepareRoundDTO {
  RoomStateDTO RoomState;
  std::vector<PrepareRoundClientPart> ClientChanges;
  ORVIK_CHESS_VISIT(v("RoomState", self.RoomState); v("ClientChanges", self.ClientChanges);)
};

// What both purchase messages, CardBoughtDTO and CardBouhtWithUpgradeDTO, have in common.
struct CardBoughtBasePart {
  Guid ClientId;
  ClientMoneyPart MoneyInfo;
  std::uint8_t ShopIndex = 0;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("MoneyInfo", self.MoneyInfo);
                    v("ShopIndex", self.ShopIndex);)
};

// Card can be null, so a reader must check it before use.
struct CardBoughtDTO {
  CardBoughtBasePart BaseInfo;
  std::optional<ChessCard> Card;
  ORVIK_CHESS_VISIT(v("BaseInfo", self.BaseInfo); v("Card", self.Card);)
};

// Used after a purchase and for an upgrade on its own. RemovedCards lists card ids, not hero ids.
// It holds no client id; the enclosing record supplies that.
struct CardUpgradePart {
  std::optional<ChessCard> UpgradedCard;
  std::vector<std::int16_t> RemovedCards;
  ORVIK_CHESS_VISIT(v("UpgradedCard", self.UpgradedCard); v("RemovedCards", self.RemovedCards);)
};

// Reports a purchase and an upgrade in a single message. The client id is in BaseInfo.
struct CardBouhtWithUpgradeDTO {
  CardBoughtBasePart BaseInfo;
  CardUpgradePart UpgradeInfo;
  ORVIK_CHESS_VISIT(v("BaseInfo", self.BaseInfo); v("UpgradeInfo", self.UpgradeInfo);)
};

// An upgrade without a purchase, so the client id stands here directly and there is no money or
// shop index.
struct CardUpgradeDTO {
  Guid ClientId;
  CardUpgradePart UpgradeInfo;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("UpgradeInfo", self.UpgradeInfo);)
};

struct CardSoldDTO {
  Guid ClientId;
  ClientMoneyPart MoneyInfo;
  std::int16_t CardId = 0;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("MoneyInfo", self.MoneyInfo); v("CardId", self.CardId);)
};

struct CardMovedDTO {
  Guid ClientId;
  std::vector<MoveCardDTO> MovedCards;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("MovedCards", self.MovedCards);)
};

// A card's own Position does not say whether it belongs to the board or the bench, so Target goes
// with it.
struct CardWithTarget {
  std::optional<ChessCard> Card;
  MoveTarget Target = MoveTarget::Reserve;
  ORVIK_CHESS_VISIT(v("Card", self.Card); v("Target", self.Target);)
};

// The three lists differ in detail: new cards come whole with a target, changed cards come whole
// without one, and removed cards come as ids only.
struct CardChangesDTO {
  Guid ClientId;
  std::vector<CardWithTarget> New;
  std::vector<ChessCard> Changed;
  std::vector<std::int16_t> Removed;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("New", self.New); v("Changed", self.Changed);
                    v("Removed", self.Removed);)
};

struct ShopRefreshedDTO {
  Guid ClientId;
  ClientMoneyPart MoneyInfo;
  std::vector<ChessCardBase> Shop;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("MoneyInfo", self.MoneyInfo); v("Shop", self.Shop);)
};

// A card id and its new price.
struct CardPrice {
  // The types match ChessCard::Id and ChessCardBase::Price. The generic names are also the keys on
  // the wire.
  std::int16_t Item1 = 0;
  std::uint8_t Item2 = 0;
  ORVIK_CHESS_VISIT(v("Item1", self.Item1); v("Item2", self.Item2);)
};

// Shop entries are complete cards with their prices, while owned cards are given only as pairs of
// id and price.
struct CardPriceChangeDTO {
  std::vector<ChessCardBase> Shop;
  std::vector<CardPrice> Cards;
  ORVIK_CHESS_VISIT(v("Shop", self.Shop); v("Cards", self.Cards);)
};

struct BattleRoundBtlPart {
  BattleRoundBtlBasePart Base;
  BattleLogMap Battle;
  ORVIK_CHESS_VISIT(v("Base", self.Base); v("Battle", self.Battle);)
};

// One MoneyInfo covers all the cards in CardIds together; there is no amount per card.
struct BattleRoundAutoSellPart {
  std::vector<std::int16_t> CardIds;
  ClientMoneyPart MoneyInfo;
  ORVIK_CHESS_VISIT(v("CardIds", self.CardIds); v("MoneyInfo", self.MoneyInfo);)
};

// AutoSellInfo is null when the message reports no automatic sale for this player.
struct BattleRoundClientPart {
  Guid ClientId;
  std::vector<MoveCardDTO> MovedCards;
  std::optional<BattleRoundAutoSellPart> AutoSellInfo;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("MovedCards", self.MovedCards);
                    v("AutoSellInfo", self.AutoSellInfo);)
};

// PairBtlClientId is optional, so having no such client is told apart from any id value. Btl is a
// single battle, while ClientChanges can cover several players.
struct BattleRoundDTO {
  RoomStateDTO RoomState;
  std::vector<BattleRoundClientPart> ClientChanges;
  BattleRoundBtlPart Btl;
  std::optional<Guid> PairBtlClientId;
  ORVIK_CHESS_VISIT(v("RoomState", self.RoomState); v("ClientChanges", self.ClientChanges);
                    v("Btl", self.Btl); v("PairBtlClientId", self.PairBtlClientId);)
};

// SimpleMoneyGiver::FillRoundMoney sets the money members. It leaves Exp alone, and leaves
// WinMoney alone after a loss, so the zero defaults matter.
struct BattleRoundResultDTO {
  std::int16_t WinMoney = 0;
  std::int16_t StreakMoney = 0;
  std::int16_t RoundMoney = 0;
  std::int16_t PercentMoney = 0;
  std::uint8_t Exp = 0;
  ORVIK_CHESS_VISIT(v("WinMoney", self.WinMoney); v("StreakMoney", self.StreakMoney);
                    v("RoundMoney", self.RoundMoney); v("PercentMoney", self.PercentMoney);
                    v("Exp", self.Exp);)

  // The four kinds of money as a 16-bit sum; experience is not money.
  std::int16_t GetMoneySum() const {
    // The unsigned operands are promoted to int, where four of them cannot overflow, and the final
    // cast keeps the low 16 bits. Negative amounts still add up: -5 becomes 65531, plus 10 is
    // 65541, which is cast back to 5.
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(WinMoney) + static_cast<std::uint16_t>(StreakMoney) +
        static_cast<std::uint16_t>(RoundMoney) + static_cast<std::uint16_t>(PercentMoney));
  }
};

struct ObservableClientBtlDto {
  BattleRoundBtlBasePart Base;
  BattleLogMap Snapshot;
  std::vector<BattleLogMap> Rounds;
  ORVIK_CHESS_VISIT(v("Base", self.Base); v("Snapshot", self.Snapshot); v("Rounds", self.Rounds);)
};

struct BaseClientResultDTO {
  Guid ClientId;
  std::uint8_t Place = 0;
  FinishReason Reason = FinishReason::Normal;
  ORVIK_CHESS_VISIT(v("ClientId", self.ClientId); v("Place", self.Place); v("Reason", self.Reason);)
};

// The change in rating is not sent; it is PointsAfter minus PointsBefore. The client id comes from
// Base.
struct RatingClientResultDTO {
  std::int16_t PointsBefore = 0;
  std::int16_t PointsAfter = 0;
  BaseClientResultDTO Base;
  ORVIK_CHESS_VISIT(v("PointsBefore", self.PointsBefore); v("PointsAfter", self.PointsAfter);
                    v("Base", self.Base);)

  const Guid& ClientId() const { return Base.ClientId; }
};

struct ChessErrorDTO {
  ChessErrorType Type = ChessErrorType::None;
  std::string Msg;
  ORVIK_CHESS_VISIT(v("Type", self.Type); v("Msg", self.Msg);)
};

// One element of a response list: a response type and its payload without a frame header.
struct ChessResponseDTO {
  // May itself be ResponseList. ForEachResponse then opens Data as another list, one level deeper.
  ChessResponseType RespType = ChessResponseType::None;
  // Still packed: the bytes must be decoded as the record that belongs to RespType.
  std::vector<std::uint8_t> Data;
  ORVIK_CHESS_VISIT(v("RespType", self.RespType); v("Data", self.Data);)
};

#undef ORVIK_CHESS_VISIT

}  // namespace orvik::model::chess
