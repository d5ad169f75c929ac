/*
 * Runs one auto-battler match as a state machine: waiting for players, then preparing and battling
 * in turn until one seat or none is left, the round limit is reached or the match is stopped. Time
 * comes in through the `now` arguments, and the calls that take input first run Advance, which
 * plays the steps that have fallen due. Frames are queued in _out for TakeOutgoing. Chance comes
 * from _random, so the same seed and the same inputs in the same order play the same match, and a
 * changed order of draws changes what follows. Battles are worked out in full at StartBattling,
 * and FinishBattling applies their damage later.
 */
#include "local_server/match/match_room.h"

#include <algorithm>

#include "generic/debug/errors.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/battle/simulator.h"
#include "model/chess/record_codec.h"

namespace orvik::local_server::match {

using namespace model::chess;

namespace {

// Experience needed from each level to the next, from level 1; the last level needs none.
constexpr std::int16_t kLevelExperience[] = {2, 2, 6, 10, 20, 36, 56, 80};
// The table above holds eight steps, so levels run from 1 to 9 and ExpInfoAt reads index level - 1
// up to 7. Raising this without lengthening the table would read past its end.
constexpr std::uint8_t kTopLevel = 9;
constexpr std::uint8_t kExpBuyCost = 4;
constexpr std::int32_t kExpBought = 4;
constexpr std::uint8_t kRefreshCost = 2;
constexpr std::uint8_t kRoundExperience = 2;
// A player places cards in rows 0 to 3 of the eight. The opponent's cards are placed in the same
// rows and turned onto rows 4 to 7 by SideOf when a battle is set up.
constexpr std::uint8_t kOwnRows = 4;
constexpr std::uint8_t kBoardColumns = 6;
constexpr std::uint8_t kBoardRows = 8;

// `experience` is the total gained since the start, not the part gained within the level.
// CurLvlExp is the total at which the level begins: level 3 begins at 2 + 2 = 4 and ends at 4 + 6
// = 10. The caller must pass a level from 1 to kTopLevel that fits the total, since nothing here
// checks it.
ClientExpInfo ExpInfoAt(std::uint8_t level, std::int16_t experience) {
  ClientExpInfo info;
  info.Lvl = level;
  info.Experience = experience;
  info.FieldLimit = level;
  info.CurLvlExp = 0;
  for (std::uint8_t l = 1; l < level; ++l)
    info.CurLvlExp = static_cast<std::int16_t>(info.CurLvlExp + kLevelExperience[l - 1]);
  info.NextLvlExp =
      level < kTopLevel ? static_cast<std::int16_t>(info.CurLvlExp + kLevelExperience[level - 1]) : 0;
  return info;
}

// The pointer leads into the vector, so adding or erasing cards there may leave it dangling.
// Callers look a card up again by its id after such a change.
ChessCard* FindCard(std::vector<ChessCard>& cards, std::int16_t id) {
  auto found = std::find_if(cards.begin(), cards.end(), [&](const ChessCard& c) { return c.Id == id; });
  return found == cards.end() ? nullptr : &*found;
}

// Reserve slots are numbered from 1; none when the bench is full.
std::optional<std::uint8_t> FreeReserveSlot(const std::vector<ChessCard>& reserve) {
  // The lowest free number is taken, so a gap left by a sold card is filled first: with slots 1
  // and 3 held, a new card goes to 2. The order of the vector plays no part, as only Position.X
  // names the slot.
  for (std::uint8_t slot = 1; slot <= ChessConstants::ClientReserveCardCount; ++slot) {
    if (std::none_of(reserve.begin(), reserve.end(),
                     [&](const ChessCard& c) { return c.Position.X == slot; })) {
      return slot;
    }
  }
  return std::nullopt;
}

// The price is worked out again from the tier and stars rather than taken from the offer. Position
// is not set here, so a card bound for the bench needs its slot from the caller.
ChessCard MakeCard(const ChessCardBase& offer, std::int16_t id, std::uint8_t stars) {
  ChessCard card;
  static_cast<ChessCardBase&>(card) = offer;
  card.Id = id;
  card.Stars = stars;
  card.Price = ChessUtils::GetCardPrice(offer.Tier, stars, 0);
  card.Worth = card.Price;
  return card;
}

}  // namespace

// Null content, or content without its money table, throws ArgumentError before any seat is made.
// The room opens at round 0, waiting for connections until `connectWait` has passed or every
// player is in, whichever comes first.
MatchRoom::MatchRoom(Guid roomId, std::vector<MatchSeat> seats, std::shared_ptr<const MatchContent> content,
                     MatchTimings timings, std::uint64_t seed, DateTime now)
    : _id(roomId),
      _seats(std::move(seats)),
      _contentHeld(content ? std::move(content) : throw generic::ArgumentError("content")),
      _content(*_contentHeld),
      _timings(timings),
      _random(seed) {
  if (_content.money == nullptr) throw generic::ArgumentError("content.money");
  for (const MatchSeat& seat : _seats) {
    Seat client;
    client.bot = seat.bot;
    client.s.Id = seat.clientId;
    client.s.Health = _timings.startHealth;
    client.s.Money = _content.money->GetStartMoney();
    // A bot has no connection to wait for and counts as present from the start. A player who has
    // still not come when the first round opens is turned to Disconnected by StartPreparing.
    client.s.State = seat.bot ? ClientState::Connected : ClientState::WaitingForConnect;
    client.s.Cards.emplace();
    client.s.ExpInfo = ExpInfoAt(1, 0);
    client.s.ShopRefreshCost = kRefreshCost;
    client.s.ExpBuyCost = kExpBuyCost;
    _clients.push_back(std::move(client));
  }
  // Shops are dealt in seat order from the room's generator, so the order of the seats is part of
  // what a seed decides. StartPreparing keeps these shops for round 1 and deals anew from round 2.
  for (Seat& client : _clients) client.s.Shop = DealShop(client);
  _state.State = RoomState::WaitForConnections;
  _state.StepStartTime = now;
  _state.NextStepTime = now + _timings.connectWait;
}

// Closed is set by CloseRoom when the match plays out, ForceClose by Stop. Advance, Resume and
// Stop do nothing to a room in either state.
bool MatchRoom::Ended() const {
  return _state.State == RoomState::Closed || _state.State == RoomState::ForceClose;
}

MatchRoom::Seat* MatchRoom::Find(const Guid& clientId) {
  for (Seat& seat : _clients) {
    if (seat.s.Id == clientId) return &seat;
  }
  return nullptr;
}

const ClientSnapshot* MatchRoom::Client(const Guid& clientId) const {
  for (const Seat& seat : _clients) {
    if (seat.s.Id == clientId) return &seat.s;
  }
  return nullptr;
}

// This copy carries every seat's shop. What goes to a player is built by SnapshotFor, which
// empties the shops of the others.
RoomSnapshot MatchRoom::Snapshot(DateTime now) const {
  RoomSnapshot room;
  room.Id = _id;
  for (const Seat& seat : _clients) room.Clients.push_back(seat.s);
  room.State = _state;
  room.ExpBuyCount = _expBuyCount;
  room.ServerTime = now;
  return room;
}

RoomSnapshot MatchRoom::SnapshotFor(const Guid& clientId, DateTime now) const {
  RoomSnapshot room = Snapshot(now);
  for (ClientSnapshot& client : room.Clients) {
    if (client.Id != clientId) client.Shop.clear();
  }
  // His own battle's end, never another pair's: the battles of a round are fought at its start, so
  // another's would tell him its outcome before it is played.
  for (const Seat& seat : _clients) {
    if (seat.s.Id == clientId) room.BattleData = seat.lastBattle;
  }
  return room;
}

// The queue is left empty, so a frame is handed out once, in the order it was queued. The caller
// has to deliver what it takes.
std::vector<Outgoing> MatchRoom::TakeOutgoing() { return std::exchange(_out, {}); }

// The frame is encoded once and copied to each connected player. Those away miss it and catch up
// from the snapshot that Connected sends them when they return.
void MatchRoom::Broadcast(ChessResponseType type, ByteBuffer payload) {
  ByteBuffer frame = EncodeFrame(type, payload);
  for (const Seat& seat : _clients) {
    if (!seat.bot && seat.connected) _out.push_back({seat.s.Id, frame});
  }
}

// Unlike Broadcast, this does not look at whether the client is connected; where that matters the
// caller tests it first.
void MatchRoom::SendTo(const Guid& clientId, ChessResponseType type, ByteBuffer payload) {
  _out.push_back({clientId, EncodeFrame(type, payload)});
}

void MatchRoom::BroadcastApart(ChessResponseType type, const Guid& clientId, ByteBuffer own,
                               ByteBuffer others) {
  ByteBuffer ownFrame = EncodeFrame(type, own);
  ByteBuffer othersFrame = EncodeFrame(type, others);
  for (const Seat& seat : _clients) {
    if (!seat.bot && seat.connected)
      _out.push_back({seat.s.Id, seat.s.Id == clientId ? ownFrame : othersFrame});
  }
}

void MatchRoom::Connected(const Guid& clientId, DateTime now) {
  Seat* seat = Find(clientId);
  if (seat == nullptr || seat->bot) return;
  // Steps already due are played before the player counts as present, as they would have been had
  // he come a moment later than them. One who arrives after `connectWait` thus finds round 1
  // already begun and joins it as a returning player.
  Advance(now);
  seat->connected = true;
  // A seat that has finished the match keeps its state: coming back lets its player watch but does
  // not put him in play again.
  if (seat->s.State == ClientState::WaitingForConnect || seat->s.State == ClientState::Disconnected) {
    seat->s.State = ClientState::Connected;
    Broadcast(ChessResponseType::ClientStateChange, Pack(ClientStateDTO{seat->s.Id, seat->s.State}));
  }
  // Queued after the state change, so that the snapshot already shows him as connected.
  SendTo(clientId, ChessResponseType::Snapshot, Pack(SnapshotFor(clientId, now)));
  // The snapshot does not carry the bonuses still to choose.
  if (!seat->offered.empty() && _state.State == RoomState::Preparing)
    SendTo(clientId, ChessResponseType::ClientBonusesToChoose, Pack(seat->offered));
  // The room starts as soon as every player is in.
  if (_state.State == RoomState::WaitForConnections &&
      std::all_of(_clients.begin(), _clients.end(), [](const Seat& s) { return s.bot || s.connected; })) {
    // The round is started at `now` instead of the planned time, and StartPreparing overwrites
    // NextStepTime, so the old connection deadline cannot start a second round.
    StartPreparing(now);
  }
}

void MatchRoom::Disconnected(const Guid& clientId, DateTime now) {
  Seat* seat = Find(clientId);
  if (seat == nullptr || !seat->connected) return;
  Advance(now);
  seat->connected = false;
  // A finished seat stays Finished when its player leaves; only its `connected` flag drops, which
  // stops broadcasts to it.
  if (seat->s.State == ClientState::Connected) {
    seat->s.State = ClientState::Disconnected;
    Broadcast(ChessResponseType::ClientStateChange, Pack(ClientStateDTO{seat->s.Id, seat->s.State}));
  }
}

// The largest payload in bytes that Command accepts for a type, checked before anything is
// unpacked. Types with no case of their own get 0: with a payload they are refused as
// InvalidArguments here, and an unknown one without a payload goes on to Handle's default and is
// refused there.
std::size_t MatchRoom::MaxPayload(ChessClientCommandType type) {
  using Type = ChessClientCommandType;
  switch (type) {
    case Type::BuyCard:
      return 1;
    // A card's id, packed.
    case Type::SellCard:
      return 8;
    // The records below, packed by their fields' names with their largest values, take from 33 to
    // 49 bytes.
    case Type::MoveCard:
    case Type::BtlWatchingInfo:
    case Type::ChooseBonusItem2:
      return 64;
    case Type::StartSpectating:
      return 96;
    // The shop's reroll and lock, a level bought and the ready sign carry nothing.
    default:
      return 0;
  }
}

bool MatchRoom::Command(const Guid& clientId, ChessClientCommandType type, ByteSpan payload, DateTime now) {
  // The command is judged against the state the room has reached by `now`. A purchase that arrives
  // after preparing has run out finds the room battling and is refused, even if nothing else had
  // moved the room on yet.
  Advance(now);
  Seat* seat = Find(clientId);
  if (seat == nullptr) return false;
  std::optional<Refusal> refusal;
  try {
    if (payload.size() > MaxPayload(type))
      refusal = Refusal{ChessErrorType::InvalidArguments, "The command's payload is longer than it takes"};
    else
      refusal = Handle(*seat, type, payload, now);
  } catch (const generic::FormatError&) {
    // Handle unpacks a payload before it calls the method that acts on it, so a payload that does
    // not read leaves the seat as it was. It is answered like any other refusal.
    refusal = Refusal{ChessErrorType::InvalidArguments, "The command's payload does not read"};
  }
  if (refusal) SendCorrection(*seat, *refusal);
  return !refusal;
}

// Both ends of the step move by the same amount, so its length is kept: a step from 100 to 130
// with a shift of 50 runs from 150 to 180. Without it the next Advance would play the time the
// room was down as missed steps. A zero or negative shift, or an ended room, changes nothing.
void MatchRoom::Resume(TimeSpan shift) {
  if (Ended() || shift <= TimeSpan::Zero()) return;
  _state.StepStartTime = _state.StepStartTime + shift;
  _state.NextStepTime = _state.NextStepTime + shift;
}

std::vector<Guid> MatchRoom::ConnectedPlayers() const {
  std::vector<Guid> connected;
  for (const Seat& seat : _clients) {
    if (!seat.bot && seat.connected) connected.push_back(seat.s.Id);
  }
  return connected;
}

std::optional<MatchRoom::Refusal> MatchRoom::Handle(Seat& seat, ChessClientCommandType type, ByteSpan payload,
                                                    DateTime now) {
  using Type = ChessClientCommandType;
  // A player out of the match still watches the others.
  if (type == Type::StartSpectating) return Spectate(seat, Unpack<SpectateDTO>(payload), now);
  // This stands after spectating and before all the rest, so the cases below need not ask whether
  // the seat is still in play.
  if (ChessClientExtensions::FinishedPlaying(SnapshotClient(seat.s)))
    return Refusal{ChessErrorType::Forbidden, "The player is out"};
  bool preparing = _state.State == RoomState::Preparing;
  switch (type) {
    case Type::BuyCard:
      if (!preparing) return Refusal{ChessErrorType::Forbidden, "Not while battling"};
      // Command has already refused anything longer than one byte, so this catches the empty
      // payload before `payload[0]` reads it.
      if (payload.size() != 1) return Refusal{ChessErrorType::InvalidArguments, "A slot takes one byte"};
      return Buy(seat, payload[0]);
    case Type::SellCard:
      if (!preparing) return Refusal{ChessErrorType::Forbidden, "Not while battling"};
      return Sell(seat, Unpack<std::int16_t>(payload));
    case Type::MoveCard:
      if (!preparing) return Refusal{ChessErrorType::Forbidden, "Not while battling"};
      return Move(seat, Unpack<MoveCardDTO>(payload));
    case Type::RefreshShop:
      if (!preparing) return Refusal{ChessErrorType::Forbidden, "Not while battling"};
      return Reroll(seat);
    case Type::BuyExp:
      if (!preparing) return Refusal{ChessErrorType::Forbidden, "Not while battling"};
      return BuyExp(seat);
    case Type::SwitchShopLock:
      seat.s.ShopIsLocked = !seat.s.ShopIsLocked;
      // Switching the lock starts its one-round count again, so a player who unlocks and locks
      // once more gets another full round of keeping. The lock can be switched in a battle too,
      // since it takes effect at the next StartPreparing.
      seat.lockHeld = false;
      SendTo(seat.s.Id, ChessResponseType::ClientShopLockChanged, Pack(seat.s.ShopIsLocked));
      return std::nullopt;
    case Type::ReadyForBattle: {
      if (!preparing) return Refusal{ChessErrorType::Forbidden, "Not while battling"};
      seat.s.ReadyForBattle = true;
      Broadcast(ChessResponseType::ReadyForBtlChanged, Pack(ReadyForBtlDto{seat.s.Id, true}));
      bool allReady = std::all_of(_clients.begin(), _clients.end(), [&](const Seat& s) {
        return s.bot || !s.connected || !Alive(s) || s.s.ReadyForBattle;
      });
      // Bots, players away and seats out of the match do not hold the others up. The battle is not
      // started here: NextStepTime is brought forward to `now`, and the next Advance that reaches
      // it starts the battle by the usual path.
      if (allReady && _state.NextStepTime > now) {
        _state.NextStepTime = now;
        Broadcast(ChessResponseType::AdjustNextStepTime, Pack(now));
      }
      return std::nullopt;
    }
    case Type::BtlWatchingInfo: {
      auto watching = Unpack<BtlWatchingDTO>(payload);
      // The client sends the negation of what it shows: Watched is set while the show is skipped.
      seat.s.BattleWatched = watching.Watched;
      return std::nullopt;
    }
    case Type::ChooseBonusItem2:
      if (!preparing) return Refusal{ChessErrorType::Forbidden, "Not while battling"};
      return ChooseBonus(seat, Unpack<ChooseBonus2DTO>(payload));
    default:
      return Refusal{ChessErrorType::Forbidden, "Not a player's command"};
  }
}

void MatchRoom::OfferBonuses(Seat& seat, std::size_t index) {
  // An offer lasts one preparing step; anything left from before goes even when this round offers
  // nothing. With `creatureRounds` at 3, items are offered in rounds 2, 3 and 4, the rounds that
  // follow the three creature battles.
  seat.offered.clear();
  const std::int32_t round = _state.Round;
  RoundBonus bonus;
  if (round >= 2 && round <= _timings.creatureRounds + 1) {
    // A creature round won or lost earns a choice of up to three items not held yet, of the tiers
    // the match has reached, each player starting at another place of the table.
    const std::int32_t topTier = 1 + round / _timings.rarityEvery;
    const auto alive = static_cast<std::int32_t>(AliveSeats().size());
    std::vector<std::uint8_t> open;
    for (const MatchContent::Item& item : _content.items)
      if (item.tier <= topTier && item.minAlive <= alive &&
          std::find(seat.s.BonusItems.begin(), seat.s.BonusItems.end(), item.id) == seat.s.BonusItems.end())
        open.push_back(item.id);
    bonus.Type = RoundBonusType::BonusItem;
    // The window starts at index + round and wraps. With five items open, seat 1 in round 2 starts
    // at 3 and gets places 3, 4 and 0. Stopping at open.size() keeps an item from being offered
    // twice when fewer than three are open, and an empty list never reaches the modulo.
    for (std::size_t i = 0; i < open.size() && bonus.Ids.size() < 3; ++i)
      bonus.Ids.push_back(open[(i + index + static_cast<std::size_t>(round)) % open.size()]);
  } else if (round > _timings.creatureRounds + 1 && _timings.rarityEvery > 0 &&
             (round - 1) % _timings.rarityEvery == 0 && _content.maxRarity > 0) {
    // The same cards the client offers in its picker, so a row's id is the card it shows.
    bonus.Type = RoundBonusType::CardRarity;
    // With `rarityEvery` at 5 and `creatureRounds` at 3, this is reached in rounds 6, 11, 16 and
    // so on. The ids here are card ids of the player's own cards, where the branch above gives
    // item ids.
    bonus.Ids = ChessUtils::GetCardIdsForRarityUpgrade(SnapshotClient(seat.s), _content.maxRarity);
  }
  // With nothing to give, `offered` stays empty, and a choice sent all the same is refused by
  // ChooseBonus.
  if (bonus.Ids.empty()) return;
  seat.offered.push_back(std::move(bonus));
  if (seat.bot) {
    // A bot takes the first thing offered.
    GrantBonus(seat, seat.offered.front().Type, seat.offered.front().Ids.front());
    seat.offered.clear();
    return;
  }
  // A player who is away is not sent the offer now; Connected sends it if he returns while the
  // room is still preparing.
  if (seat.connected) SendTo(seat.s.Id, ChessResponseType::ClientBonusesToChoose, Pack(seat.offered));
}

std::optional<MatchRoom::Refusal> MatchRoom::ChooseBonus(Seat& seat, const ChooseBonus2DTO& choice) {
  if (seat.offered.empty()) return Refusal{ChessErrorType::InvalidArguments, "No bonus is offered"};
  // The client names the offer it answers by its place, always the first one here.
  if (choice.BonusIndex >= seat.offered.size())
    return Refusal{ChessErrorType::InvalidArguments, "No such bonus is offered"};
  // A copy, because the offer is erased from the list before the bonus is granted.
  const RoundBonus bonus = seat.offered[choice.BonusIndex];
  // A choice confirmed with no row picked declines the bonus: the index is -1 as a byte.
  if (choice.ItemIndex == 0xFF && choice.ItemId == 0) {
    seat.offered.erase(seat.offered.begin() + choice.BonusIndex);
    return std::nullopt;
  }
  // The row and the id must agree, so a choice made from an outdated list is refused instead of
  // granting something else that now stands in that row.
  if (choice.ItemIndex >= bonus.Ids.size() || bonus.Ids[choice.ItemIndex] != choice.ItemId)
    return Refusal{ChessErrorType::InvalidArguments, "The bonus was not offered"};
  if (bonus.Type == RoundBonusType::CardRarity) {
    ClientCardsSnapshot& cards = *seat.s.Cards;
    auto id = static_cast<std::int16_t>(choice.ItemId);
    ChessCard* card = FindCard(cards.Field, id);
    if (card == nullptr) card = FindCard(cards.Reserve, id);
    // The card may have been sold or merged since the offer.
    if (card == nullptr) return Refusal{ChessErrorType::InvalidArguments, "The card is not the player's"};
    // GrantBonus does nothing, silently, for a card that is gone or at the top rarity. Testing
    // both here first gives the player a refusal and leaves his offer open for another choice.
    if (card->Rarity >= _content.maxRarity)
      return Refusal{ChessErrorType::InvalidArguments, "The card's rarity is the highest"};
  }
  seat.offered.erase(seat.offered.begin() + choice.BonusIndex);
  GrantBonus(seat, bonus.Type, choice.ItemId);
  return std::nullopt;
}

void MatchRoom::GrantBonus(Seat& seat, RoundBonusType type, std::int32_t id) {
  if (type == RoundBonusType::BonusItem) {
    seat.s.BonusItems.push_back(static_cast<std::uint8_t>(id));
    Broadcast(ChessResponseType::ClientBonusItems,
              Pack(ClientBonusItemsChangeDTO{seat.s.Id, seat.s.BonusItems}));
    return;
  }
  ClientCardsSnapshot& cards = *seat.s.Cards;
  ChessCard* card = FindCard(cards.Field, static_cast<std::int16_t>(id));
  if (card == nullptr) card = FindCard(cards.Reserve, static_cast<std::int16_t>(id));
  // Does nothing when the card is gone or its rarity cannot rise. A player's choice was already
  // checked by ChooseBonus, while a bot's offer comes here directly.
  if (card == nullptr || card->Rarity >= _content.maxRarity) return;
  card->Rarity = static_cast<std::int16_t>(card->Rarity + 1);
  CardChangesDTO changes;
  changes.ClientId = seat.s.Id;
  changes.Changed.push_back(*card);
  Broadcast(ChessResponseType::CardChanges, Pack(changes));
}

std::optional<MatchRoom::Refusal> MatchRoom::Spectate(Seat& seat, const SpectateDTO& request, DateTime now) {
  if (Find(request.ObservableClientId) == nullptr)
    return Refusal{ChessErrorType::InvalidArguments, "No such player in the room"};
  auto fought = _fought.find(request.ObservableClientId);
  // Outside a battle, or for a player without one, there is nothing to watch but the board.
  if (_state.State != RoomState::Battling || fought == _fought.end()) return std::nullopt;
  // `now` cut down to its whole second, which serves as the key of the count below. The count
  // starts again when the second changes, so it is a limit for each clock second and not for a
  // sliding one.
  const DateTime second(now.Ticks() - now.Ticks() % TimeSpan::FromSeconds(1).Ticks());
  if (seat.spectatedSecond != second) {
    seat.spectatedSecond = second;
    seat.spectatedInSecond = 0;
  }
  // Past the limit the request is still accepted but gets no answer. A refusal would send a
  // correction and so cost a frame for every request over the limit.
  if (seat.spectatedInSecond >= kSpectatedPerSecond) return std::nullopt;
  ++seat.spectatedInSecond;
  // The battle is turned into its message at the first request and kept packed beside the outcome,
  // so further viewers cost only a send. It goes when _fought is cleared at the end of the battle.
  if (!fought->second.watched) {
    ObservableClientBtlDto dto;
    dto.Base = fought->second.base;
    const generic::Json log = fought->second.outcome.ToDict();
    // The watched battle starts from its first round: the decks as they opened it, then every round.
    generic::Json::Array decks;
    if (const generic::Json* both = log.Find("decks"))
      for (const char* key : {"first_deck", "second_deck"})
        if (const generic::Json* deck = both->Find(key)) decks.push_back(*deck);
    dto.Snapshot = generic::Json::MakeObject();
    dto.Snapshot.Set("round", 0);
    dto.Snapshot.Set("ind", 0);
    dto.Snapshot.Set("decks", generic::Json(std::move(decks)));
    if (const generic::Json* rounds = log.Find("rounds"))
      if (const generic::Json::Array* list = rounds->IfArray()) dto.Rounds = *list;
    fought->second.watched = Pack(dto);
  }
  SendTo(seat.s.Id, ChessResponseType::SpectateData, *fought->second.watched);
  return std::nullopt;
}

// One frame carries the error together with the seat's shop, money, cards and lock as the server
// holds them, so that a client which had already shown the refused action can return to the true
// state. The money changes are 0 because a refusal moves none.
void MatchRoom::SendCorrection(Seat& seat, const Refusal& refusal) {
  std::vector<ChessResponseDTO> list;
  list.push_back({ChessResponseType::Error, Pack(ChessErrorDTO{refusal.type, refusal.message})});
  list.push_back(
      {ChessResponseType::ShopRefreshed, Pack(ShopRefreshedDTO{seat.s.Id, {seat.s.Money, 0}, seat.s.Shop})});
  list.push_back({ChessResponseType::ClientMoneyChange, Pack(ClientMoneyDTO{seat.s.Id, {seat.s.Money, 0}})});
  list.push_back({ChessResponseType::ClientCardsSnapshot, Pack(*seat.s.Cards)});
  list.push_back({ChessResponseType::ClientShopLockChanged, Pack(seat.s.ShopIsLocked)});
  _out.push_back({seat.s.Id, EncodeResponseList(list), true});
}

// The balance is held between 0 and INT16_MAX, and the sum is made in 32 bits so that it cannot
// wrap before the clamp. What is returned is the change asked for, which callers report beside the
// new balance. Spending must be checked against the balance beforehand, as too large a cost would
// simply end at 0.
std::int16_t MatchRoom::ChangeMoney(Seat& seat, std::int32_t delta) {
  seat.s.Money = static_cast<std::int16_t>(std::clamp<std::int32_t>(seat.s.Money + delta, 0, INT16_MAX));
  return static_cast<std::int16_t>(delta);
}

std::optional<MatchRoom::Refusal> MatchRoom::Buy(Seat& seat, std::uint8_t slot) {
  if (slot >= seat.s.Shop.size() || seat.s.Shop[slot].HeroId == 0) {
    return Refusal{ChessErrorType::InvalidArguments, "The shop slot is empty"};
  }
  // A copy, since the shop slot is blanked below while the offer is still needed to make the card.
  ChessCardBase offer = seat.s.Shop[slot];
  if (offer.Price > seat.s.Money) return Refusal{ChessErrorType::InvalidArguments, "Not enough money"};
  ClientCardsSnapshot& cards = *seat.s.Cards;
  // One-star copies of this hero, on the field and the bench together. Two of them mean that the
  // card being bought completes a set of three.
  auto ones = std::count_if(cards.Field.begin(), cards.Field.end(),
                            [&](const ChessCard& c) { return c.HeroId == offer.HeroId && c.Stars == 1; }) +
              std::count_if(cards.Reserve.begin(), cards.Reserve.end(),
                            [&](const ChessCard& c) { return c.HeroId == offer.HeroId && c.Stars == 1; });
  auto freeSlot = FreeReserveSlot(cards.Reserve);
  // A full bench does not stop a purchase that completes three, because the new card is merged
  // away at once and needs no slot. This is the last check; from here on the purchase goes
  // through.
  if (!freeSlot && ones < 2) return Refusal{ChessErrorType::InvalidArguments, "The bench is full"};

  std::int16_t delta = ChangeMoney(seat, -offer.Price);
  seat.s.Shop[slot] = ChessCardBase{};
  CardBoughtBasePart base{seat.s.Id, {seat.s.Money, delta}, slot};
  // The id comes from the seat's own counter and is not used again after a sale or merge, so a
  // late command about a card that is gone cannot hit another one.
  ChessCard card = MakeCard(offer, seat.nextCardId++, ChessConstants::BaseCardStars);
  if (ones < 2) {
    // `freeSlot` has a value here: with fewer than two copies, a full bench was refused above.
    card.Position = FieldPos(*freeSlot, 0);
    cards.Reserve.push_back(card);
    Broadcast(ChessResponseType::CardBought, Pack(CardBoughtDTO{base, card}));
    return std::nullopt;
  }
  // The new card completes three: it never reaches the bench, and the merge cascades.
  cards.Reserve.push_back(card);
  ChessCard* kept = nullptr;
  // MergeFrom takes the hero from the last card of the reserve, so the new card must have been
  // pushed just before. As three one-star copies now exist, at least one merge happens and `kept`
  // is not null afterwards.
  std::vector<std::int16_t> removed = MergeFrom(seat, kept);
  // The clients were never told of the new card as a card of its own, so its id is left out of the
  // ones they are to remove.
  std::erase(removed, card.Id);
  Broadcast(ChessResponseType::CardBoughtWithUpgrade,
            Pack(CardBouhtWithUpgradeDTO{base, CardUpgradePart{*kept, removed}}));
  return std::nullopt;
}

std::vector<std::int16_t> MatchRoom::MergeFrom(Seat& seat, ChessCard*& kept) {
  ClientCardsSnapshot& cards = *seat.s.Cards;
  std::vector<std::int16_t> removed;
  std::int32_t hero = cards.Reserve.back().HeroId;
  kept = nullptr;
  // Climbs one star at a time, since a merge may complete a set on the level above. With two
  // two-star copies and three one-star copies, the first pass makes a third two-star card and the
  // second makes one three-star card, with four ids removed. The pointers are gathered anew in
  // each pass because the erasing below moves cards.
  for (std::uint8_t stars = 1; stars < 9; ++stars) {
    std::vector<ChessCard*> same;
    for (auto* list : {&cards.Field, &cards.Reserve}) {
      for (ChessCard& c : *list) {
        if (c.HeroId == hero && c.Stars == stars) same.push_back(&c);
      }
    }
    // A level without three copies yields no new card for the next one, so the climb ends here.
    if (same.size() < 3) break;
    // The card that stays is the first of the field, else of the bench; the others go.
    ChessCard* stay = same[0];
    for (std::size_t i = 1; i < 3; ++i) removed.push_back(same[i]->Id);
    // Taken before the erasing, which shifts the cards and leaves `stay` pointing at the wrong
    // one. The card is then found again by this id.
    std::int16_t stayId = stay->Id;
    for (auto* list : {&cards.Field, &cards.Reserve}) {
      std::erase_if(*list, [&](const ChessCard& c) {
        return std::find(removed.begin(), removed.end(), c.Id) != removed.end();
      });
    }
    stay = FindCard(cards.Field, stayId);
    if (stay == nullptr) stay = FindCard(cards.Reserve, stayId);
    stay->Stars = static_cast<std::uint8_t>(stars + 1);
    stay->Price = ChessUtils::GetCardPrice(stay->Tier, stay->Stars, 0);
    stay->Worth = stay->Price;
    kept = stay;
  }
  // A kept card is never the one just bought unless nothing else was there to keep.
  return removed;
}

std::optional<MatchRoom::Refusal> MatchRoom::Sell(Seat& seat, std::int16_t cardId) {
  ClientCardsSnapshot& cards = *seat.s.Cards;
  ChessCard* card = FindCard(cards.Field, cardId);
  if (card == nullptr) card = FindCard(cards.Reserve, cardId);
  if (card == nullptr) return Refusal{ChessErrorType::InvalidArguments, "The card is not the player's"};
  // Done before the erasing, while `card` still points at the card. The card gives back its full
  // current price, which a merge has recomputed for its higher stars.
  std::int16_t delta = ChangeMoney(seat, card->Price);
  std::erase_if(cards.Field, [&](const ChessCard& c) { return c.Id == cardId; });
  std::erase_if(cards.Reserve, [&](const ChessCard& c) { return c.Id == cardId; });
  Broadcast(ChessResponseType::CardSold, Pack(CardSoldDTO{seat.s.Id, {seat.s.Money, delta}, cardId}));
  return std::nullopt;
}

std::optional<MatchRoom::Refusal> MatchRoom::Move(Seat& seat, const MoveCardDTO& move) {
  ClientCardsSnapshot& cards = *seat.s.Cards;
  bool onField = FindCard(cards.Field, move.CardId) != nullptr;
  if (!onField && FindCard(cards.Reserve, move.CardId) == nullptr) {
    return Refusal{ChessErrorType::InvalidArguments, "The card is not the player's"};
  }
  FieldPos to = move.NewPosition;
  bool toField = move.Target == MoveTarget::Party;
  if (move.Target != MoveTarget::Party && move.Target != MoveTarget::Reserve) {
    return Refusal{ChessErrorType::InvalidArguments, "Unknown target"};
  }
  // Field cells count from 0, columns 0 to 5 and rows 0 to 3, while bench slots count from 1 and
  // lie in row 0. This keeps a card off the opponent's half and keeps bench positions in the form
  // FreeReserveSlot expects.
  if (toField ? (to.X >= kBoardColumns || to.Y >= kOwnRows)
              : (to.X < 1 || to.X > ChessConstants::ClientReserveCardCount || to.Y != 0)) {
    return Refusal{ChessErrorType::InvalidArguments, "The cell is not on the player's side"};
  }
  auto& target = toField ? cards.Field : cards.Reserve;
  auto& source = onField ? cards.Field : cards.Reserve;
  ChessCard* moving = FindCard(source, move.CardId);
  FieldPos from = moving->Position;
  // The moving card itself is not an occupant, so putting a card back on its own cell is a plain
  // move and not a swap with itself.
  auto occupant = std::find_if(target.begin(), target.end(),
                               [&](const ChessCard& c) { return c.Id != move.CardId && c.Position == to; });
  bool swap = occupant != target.end();
  // A full field takes more cards: the client shows those beyond the limit shaking, and only the
  // cards within the limit fight.
  std::vector<MoveCardDTO> moves;
  if (swap) {
    // The card on the cell takes the moving card's place, in the moving card's area.
    std::int16_t otherId = occupant->Id;
    // The other card goes to where the moving card came from. If a card from bench slot 4 is
    // dropped on cell (2, 0), the card standing there goes to slot 4.
    MoveTarget back = onField ? MoveTarget::Party : MoveTarget::Reserve;
    moves.push_back({otherId, back, from});
  }
  moves.push_back(move);
  // The cards are looked up by id in each pass, because the first move of a swap may erase from
  // and add to the vectors, and `moving` and `occupant` cannot be relied on after that.
  for (const MoveCardDTO& m : moves) {
    ChessCard* card = FindCard(cards.Field, m.CardId);
    bool wasField = card != nullptr;
    if (!card) card = FindCard(cards.Reserve, m.CardId);
    // Copied before the card is erased from its old list, where `card` points.
    ChessCard copy = *card;
    copy.Position = m.NewPosition;
    bool nowField = m.Target == MoveTarget::Party;
    if (wasField == nowField) {
      card->Position = m.NewPosition;
      continue;
    }
    // A card that changes area is appended to the end of the other list. This order counts:
    // Fighting takes cards from the front of the field, so one added to a field already at its
    // limit stays out of the battle until a place opens before it.
    std::erase_if(wasField ? cards.Field : cards.Reserve,
                  [&](const ChessCard& c) { return c.Id == m.CardId; });
    (nowField ? cards.Field : cards.Reserve).push_back(copy);
  }
  Broadcast(ChessResponseType::CardMove, Pack(CardMovedDTO{seat.s.Id, moves}));
  return std::nullopt;
}

std::optional<MatchRoom::Refusal> MatchRoom::Reroll(Seat& seat) {
  if (seat.s.ShopRefreshCost > seat.s.Money)
    return Refusal{ChessErrorType::InvalidArguments, "Not enough money"};
  // The cost was checked above, so the balance does not reach the clamp in ChangeMoney. The lock
  // is left alone: a locked shop can still be rerolled, and the new offers are then the ones kept.
  std::int16_t delta = ChangeMoney(seat, -seat.s.ShopRefreshCost);
  seat.s.Shop = DealShop(seat);
  // The others are told the money the reroll took, never the offers it dealt.
  BroadcastApart(ChessResponseType::ShopRefreshed, seat.s.Id,
                 Pack(ShopRefreshedDTO{seat.s.Id, {seat.s.Money, delta}, seat.s.Shop}),
                 Pack(ShopRefreshedDTO{seat.s.Id, {seat.s.Money, delta}, {}}));
  return std::nullopt;
}

std::optional<MatchRoom::Refusal> MatchRoom::BuyExp(Seat& seat) {
  if (seat.s.ExpInfo.Lvl >= kTopLevel)
    return Refusal{ChessErrorType::InvalidArguments, "The top level is reached"};
  if (seat.s.ExpBuyCost > seat.s.Money) return Refusal{ChessErrorType::InvalidArguments, "Not enough money"};
  std::int16_t delta = ChangeMoney(seat, -seat.s.ExpBuyCost);
  // Counted for the whole room, not for this seat, and sent along in each snapshot.
  ++_expBuyCount;
  AddExperience(seat, kExpBought);
  Broadcast(ChessResponseType::ExpBought,
            Pack(ExpBoughtDTO{seat.s.Id, {seat.s.Money, delta}, seat.s.ExpInfo}));
  return std::nullopt;
}

void MatchRoom::AddExperience(Seat& seat, std::int32_t amount) {
  // The total grows and the level is found from it, so one gain may pass several levels: from 0 at
  // level 1, buying 4 passes 2 and reaches 4, which is level 3. At the top level the total still
  // grows, up to INT16_MAX.
  std::int32_t experience = seat.s.ExpInfo.Experience + amount;
  std::uint8_t level = seat.s.ExpInfo.Lvl;
  while (level < kTopLevel && experience >= ExpInfoAt(level, 0).NextLvlExp) ++level;
  seat.s.ExpInfo = ExpInfoAt(level, static_cast<std::int16_t>(std::min<std::int32_t>(experience, INT16_MAX)));
}

std::vector<ChessCardBase> MatchRoom::DealShop(const Seat& seat) {
  // The best tier on offer grows with the level: tiers 1 and 2 at level 1, one more each two levels.
  auto topTier = static_cast<std::uint8_t>(std::min<int>(8, 2 + (seat.s.ExpInfo.Lvl - 1) / 2));
  // At level 5 the pool holds tiers up to 2 + 4 / 2 = 4, and at level 9 up to 6. The pool is made
  // anew for each deal, so a change of level shows in the next shop.
  std::vector<const MatchContent::Hero*> pool;
  for (const auto& hero : _content.heroes) {
    if (static_cast<std::uint8_t>(hero.tier) <= topTier) pool.push_back(&hero);
  }
  std::vector<ChessCardBase> shop;
  for (int i = 0; i < ChessConstants::ClientShopCardCount; ++i) {
    if (pool.empty()) {
      shop.emplace_back();
      continue;
    }
    // The hero is put back after each draw, so a shop can hold the same one several times, and
    // each hero in the pool is equally likely. The pool's order comes from the content, so
    // reordering the heroes changes what a seed deals.
    const auto* hero = pool[static_cast<std::size_t>(_random.Below(static_cast<std::int32_t>(pool.size())))];
    ChessCardBase offer;
    offer.HeroId = hero->battlerId;
    offer.Tier = hero->tier;
    offer.Price = ChessUtils::GetCardPrice(hero->tier, ChessConstants::BaseCardStars, 0);
    offer.Worth = offer.Price;
    shop.push_back(offer);
  }
  return shop;
}

bool MatchRoom::Alive(const Seat& seat) const {
  return !ChessClientExtensions::FinishedPlaying(SnapshotClient(seat.s));
}

// The seats come in room order, which StartBattling's shuffle and the stable sorts by standing
// start from. The pointers lead into _clients, and the list is a picture of the moment: callers
// ask again after Finish has changed a seat.
std::vector<MatchRoom::Seat*> MatchRoom::AliveSeats() {
  std::vector<Seat*> alive;
  for (Seat& seat : _clients) {
    if (Alive(seat)) alive.push_back(&seat);
  }
  return alive;
}

void MatchRoom::Advance(DateTime now) {
  // Each step that has come runs at its own time, so a long pause plays the steps it missed in order.
  for (int guard = 0; guard < 1000 && !Ended() && _state.NextStepTime <= now; ++guard) {
    // The planned time and not `now`, so that delays do not add up. With the battle due at 100, 40
    // for a battle and 30 for preparing, a call at 180 starts a battle at 100, a round at 140 and
    // a battle at 170, then stops because the next step is at 210. The guard bounds one call to
    // 1000 steps.
    DateTime at = _state.NextStepTime;
    switch (_state.State) {
      case RoomState::WaitFilling:
      case RoomState::WaitForConnections:
      case RoomState::Battling:
        if (_state.State == RoomState::Battling) FinishBattling(at);
        // FinishBattling may have closed the room, in which case no further round is opened.
        if (!Ended()) StartPreparing(at);
        break;
      case RoomState::Preparing:
        StartBattling(at);
        break;
      default:
        break;
    }
  }
}

void MatchRoom::StartPreparing(DateTime now) {
  // Read before the round is raised. The first round follows no battle, so it pays nothing and
  // keeps the shops dealt by the constructor.
  bool first = _state.Round == 0;
  _state.Round = static_cast<std::uint8_t>(_state.Round + 1);
  _state.State = RoomState::Preparing;
  _state.RoundType =
      _state.Round <= _timings.creatureRounds ? RoomRoundType::Npc : RoomRoundType::RandomPlayer;
  _state.StepStartTime = now;
  _state.NextStepTime = now + _timings.prepare;
  PrepareRoundDTO prepare;
  prepare.RoomState = _state;
  for (Seat& seat : _clients) {
    seat.s.ReadyForBattle = false;
    seat.s.BattleWatched = false;
    if (seat.s.State == ClientState::WaitingForConnect) seat.s.State = ClientState::Disconnected;
    if (!Alive(seat)) continue;
    std::int16_t delta = 0;
    if (!first) {
      BattleRoundResultDTO income;
      std::uint8_t streak = seat.wonLast ? seat.winStreak : seat.loseStreak;
      // The round passed is the one just fought, as _state.Round has already moved on. `streak` is
      // the run of wins or of losses, depending on how that battle ended.
      _content.money->FillRoundMoney(static_cast<std::uint8_t>(_state.Round - 1), seat.wonLast, streak,
                                     seat.s.Money, income);
      income.Exp = kRoundExperience;
      delta = ChangeMoney(seat, income.GetMoneySum());
      // Experience is added before the shop is dealt, so a level gained from the round already
      // widens the tiers on offer.
      AddExperience(seat, income.Exp);
      if (!seat.bot) SendTo(seat.s.Id, ChessResponseType::BattleRoundResult, Pack(income));
      // A locked shop is kept for one round, then unlocks.
      if (seat.s.ShopIsLocked && !seat.lockHeld) {
        // `lockHeld` marks a lock that has carried the shop over once. A shop locked in round 3 is
        // kept into round 4, and at round 5 it unlocks and is dealt anew.
        seat.lockHeld = true;
      } else {
        seat.s.ShopIsLocked = false;
        seat.lockHeld = false;
        seat.s.Shop = DealShop(seat);
      }
    }
    PrepareRoundClientPart part;
    // Health is a wider signed number in the seat but one byte in this message, so it is held to 0
    // to 255 instead of wrapping.
    part.Health = static_cast<std::uint8_t>(std::clamp<int>(seat.s.Health, 0, 255));
    part.State = seat.s.State;
    part.ExpMoneyPart = ExpBoughtDTO{seat.s.Id, {seat.s.Money, delta}, seat.s.ExpInfo};
    part.Shop = seat.s.Shop;
    part.ShopIsLocked = seat.s.ShopIsLocked;
    part.Position = seat.s.Position;
    prepare.ClientChanges.push_back(std::move(part));
  }
  // Each player is told the round with his own shop, the other seats' shops left empty.
  for (const Seat& viewer : _clients) {
    if (viewer.bot || !viewer.connected) continue;
    PrepareRoundDTO told = prepare;
    for (PrepareRoundClientPart& part : told.ClientChanges) {
      if (part.ClientId() != viewer.s.Id) part.Shop.clear();
    }
    SendTo(viewer.s.Id, ChessResponseType::PrepareRoundStart, Pack(told));
  }
  // Offers follow the round's own message, so a client hears of the new round before it is asked
  // to choose. The seat's place shifts which items it is offered, and seats out of the match get
  // none.
  for (std::size_t i = 0; i < _clients.size(); ++i)
    if (Alive(_clients[i])) OfferBonuses(_clients[i], i);
  PlayBots();
}

void MatchRoom::PlayBots() {
  for (Seat& seat : _clients) {
    if (!seat.bot || !Alive(seat)) continue;
    // A bot buys what it can afford, cheapest slot first, keeping two coins, then fills its board.
    for (bool bought = true; bought;) {
      bought = false;
      // The first slot that can be bought is taken, and the scan starts over because money and
      // shop have changed. With 7 coins an offer at 5 passes and one at 6 does not, as 6 + 2 is
      // more than 7. A refused purchase moves on to the next slot, and the loop ends because each
      // purchase empties a slot.
      for (std::uint8_t slot = 0; slot < seat.s.Shop.size(); ++slot) {
        const ChessCardBase& offer = seat.s.Shop[slot];
        if (offer.HeroId != 0 && offer.Price + 2 <= seat.s.Money && !Buy(seat, slot)) {
          bought = true;
          break;
        }
      }
    }
    // The draw is made only when the bot can pay and keep 4 coins, so how many numbers are drawn
    // depends on the bots' money. Swapping the two conditions would change the rest of the match
    // for the same seed.
    if (seat.s.Money >= seat.s.ExpBuyCost + 4 && _random.Percent(50)) BuyExp(seat);
    ClientCardsSnapshot& cards = *seat.s.Cards;
    while (cards.Field.size() < seat.s.ExpInfo.FieldLimit && !cards.Reserve.empty()) {
      std::optional<FieldPos> cell;
      for (std::uint8_t y = 0; y < kOwnRows && !cell; ++y) {
        for (std::uint8_t x = 0; x < kBoardColumns && !cell; ++x) {
          // Columns are tried in the order 2, 3, 4, 5, 0, 1, so a row fills from the middle before
          // its left edge, and row 0 is filled before row 1.
          FieldPos candidate(static_cast<std::uint8_t>((x + 2) % kBoardColumns), y);
          if (std::none_of(cards.Field.begin(), cards.Field.end(),
                           [&](const ChessCard& c) { return c.Position == candidate; }))
            cell = candidate;
        }
      }
      // Leaving on a refusal matters: the same card would stay at the front of the bench and the
      // loop would not end. A move that succeeds takes it off the bench, which brings up the next
      // one.
      if (!cell || Move(seat, {cards.Reserve.front().Id, MoveTarget::Party, *cell})) break;
    }
  }
}

namespace {

// The field's cards within the player's limit, in field order; those beyond it stay out of the battle.
std::vector<ChessCard> Fighting(const std::vector<ChessCard>& field, std::size_t fieldLimit) {
  // The smaller of the two, so a field with fewer cards than the limit is taken whole and the
  // iterator does not run past its end.
  const std::size_t limit = std::min(field.size(), fieldLimit);
  return {field.begin(), field.begin() + static_cast<std::ptrdiff_t>(limit)};
}

// Turns the player's cards into a side of the battle, with `cards` and `cells` in step by index. A
// mirrored side is turned by half a circle on the 6 by 8 board: (1, 1) is cell 1 * 6 + 1 = 7 for
// the attacker and becomes (4, 6), cell 40, for the defender.
battle::BattleSide SideOf(const std::vector<ChessCard>& field, bool mirrored) {
  battle::BattleSide side;
  for (const ChessCard& card : field) {
    battle::BattleCardInput input;
    input.configId = card.HeroId;
    input.stars = card.Stars;
    input.rarity = card.Rarity;
    input.gild = card.Guildpoints;
    input.valor = card.Valor;
    side.cards.emplace_back(input);
    int x = mirrored ? kBoardColumns - 1 - card.Position.X : card.Position.X;
    int y = mirrored ? kBoardRows - 1 - card.Position.Y : card.Position.Y;
    side.cells.push_back(y * kBoardColumns + x);
  }
  return side;
}

// The alliance groups that a player's bonus items unlock, in the items' order.
std::vector<std::int32_t> UnlockedBy(const std::vector<std::uint8_t>& held, const MatchContent& content) {
  // Several items may unlock the same group, and it is listed once. An item whose
  // `unlocksAlliance` is 0 or less adds nothing.
  std::vector<std::int32_t> groups;
  for (std::uint8_t id : held) {
    for (const MatchContent::Item& item : content.items)
      if (item.id == id && item.unlocksAlliance > 0 &&
          std::find(groups.begin(), groups.end(), item.unlocksAlliance) == groups.end())
        groups.push_back(item.unlocksAlliance);
  }
  return groups;
}

}  // namespace

// Every battle is fought to its end here, and the time until NextStepTime is for showing it.
// Health, streaks and places stay as they were until FinishBattling reads the results from
// _fought.
void MatchRoom::StartBattling(DateTime now) {
  _state.State = RoomState::Battling;
  _state.StepStartTime = now;
  _state.NextStepTime = now + _timings.battle;
  _fought.clear();
  // A bonus not chosen while preparing lapses.
  for (Seat& seat : _clients) seat.offered.clear();
  std::vector<Seat*> alive = AliveSeats();
  // Opponents: a shuffled ring, so that each player attacks one and is attacked by one.
  for (std::size_t i = alive.size(); i > 1; --i) {
    // Walking down from the end and swapping with a place at or below the current one gives each
    // order the same chance, as long as Below does. The shuffle runs in creature rounds too, where
    // it sets the order in which seats draw their battle seeds.
    std::swap(alive[i - 1], alive[static_cast<std::size_t>(_random.Below(static_cast<std::int32_t>(i)))]);
  }
  bool creatures = _state.RoundType == RoomRoundType::Npc;
  for (std::size_t i = 0; i < alive.size(); ++i) {
    Seat& seat = *alive[i];
    // With A, B, C, D in the shuffled ring, A attacks B, B attacks C, C attacks D and D attacks A.
    // A seat's result comes from the battle it attacks in, and defending in another's costs it
    // nothing. With two left, each attacks the other in a battle of its own.
    Seat* opponent = creatures || alive.size() < 2 ? nullptr : alive[(i + 1) % alive.size()];
    std::vector<ChessCard> enemy;
    if (opponent != nullptr) {
      enemy = Fighting(opponent->s.Cards->Field, opponent->s.ExpInfo.FieldLimit);
    } else if (auto found = _content.creatures.find(_state.Round); found != _content.creatures.end()) {
      // Creatures stand in row 1 from column 1 onwards, with column 0 as the sixth, and SideOf
      // turns them to the far side like a player's cards.
      std::uint8_t x = 1;
      for (std::int32_t id : found->second) {
        ChessCard creature;
        creature.HeroId = id;
        creature.Stars = 1;
        creature.Tier = Tier::One;
        creature.Position = FieldPos(static_cast<std::uint8_t>(x++ % kBoardColumns), 1);
        enemy.push_back(creature);
      }
    }
    battle::BattleInput input;
    input.mode = battle::BattleMode::Chess;
    input.boardWidth = kBoardColumns;
    input.attacker = SideOf(Fighting(seat.s.Cards->Field, seat.s.ExpInfo.FieldLimit), false);
    input.defender = SideOf(enemy, true);
    input.attacker.unlockedAlliances = UnlockedBy(seat.s.BonusItems, _content);
    if (opponent != nullptr) input.defender.unlockedAlliances = UnlockedBy(opponent->s.BonusItems, _content);
    // Drawn even when the battle below is decided without a fight, so an empty field does not
    // shift the numbers that later battles get.
    input.seed = _random.Next();
    BattleRoundDTO dto;
    dto.RoomState = _state;
    dto.Btl.Base.Attacker = seat.s.Id;
    if (opponent) {
      dto.Btl.Base.Defender = opponent->s.Id;
      dto.PairBtlClientId = opponent->s.Id;
    }
    battle::BattleOutcome outcome;
    // Without a catalogue, or with a side that has no cards, there is no fight. A side with cards
    // beats an empty one; when both are empty, or both have cards but no catalogue is there to
    // fight them, nobody wins.
    if (_content.catalogue != nullptr && !input.attacker.cards.empty() && !input.defender.cards.empty()) {
      outcome = battle::Fight(input, *_content.catalogue);
    } else {
      outcome.winner = input.attacker.cards.empty() == input.defender.cards.empty()
                           ? ArenaWinner::None
                           : (input.attacker.cards.empty() ? ArenaWinner::Defender : ArenaWinner::Attacker);
    }
    dto.Btl.Base.Winner = outcome.winner;
    // A battle without a winner comes in here as well: its strike stays 0, but the damage table is
    // still asked for the round and that result.
    if (outcome.winner != ArenaWinner::Attacker) {
      // The standing enemy cards strike the player: each counts its stars.
      std::int16_t strike = 0;
      if (outcome.winner == ArenaWinner::Defender) {
        for (const ChessCard& card : enemy) strike = static_cast<std::int16_t>(strike + card.Stars);
      }
      dto.Btl.Base.Dmg = strike;
      dto.Btl.Base.AbsoluteDmg =
          _content.damage ? _content.damage->GetAbsoluteDmg(_state.Round, outcome.winner) : std::int16_t{0};
    }
    if (!seat.bot) {
      generic::Json decks = generic::Json::MakeObject();
      decks.Set("first_deck", outcome.firstDeck);
      decks.Set("second_deck", outcome.secondDeck);
      // Kept for a player who is away too, since SnapshotFor puts it in the snapshot he gets on
      // his return.
      seat.lastBattle = {dto.Btl.Base, std::move(decks)};
    }
    // The log is written only for a player who is sent it: most battles are the bots', and a room
    // played again from its journal sends nothing.
    if (!seat.bot && seat.connected) {
      dto.Btl.Battle = outcome.ToDict();
      SendTo(seat.s.Id, ChessResponseType::BattleRoundStart, Pack(dto));
    }
    // The outcome is moved away here, so this has to stay the last use of it. The empty third part
    // is the spectators' message, which Spectate packs on the first request.
    _fought[seat.s.Id] = {dto.Btl.Base, std::move(outcome), std::nullopt};
  }
}

void MatchRoom::FinishBattling(DateTime) {
  std::vector<Seat*> falling;
  for (Seat* seat : AliveSeats()) {
    auto fought = _fought.find(seat->s.Id);
    if (fought == _fought.end()) continue;
    const BattleRoundBtlBasePart& base = fought->second.base;
    bool won = base.Winner == ArenaWinner::Attacker;
    // A battle without a winner counts as a loss: it ends a run of wins and lengthens a run of
    // losses. StartPreparing pays the round's income from these counts and from `wonLast`.
    seat->winStreak = won ? static_cast<std::uint8_t>(seat->winStreak + 1) : 0;
    seat->loseStreak = won ? 0 : static_cast<std::uint8_t>(seat->loseStreak + 1);
    seat->wonLast = won;
    std::int32_t damage = base.Dmg + base.AbsoluteDmg;
    if (damage > 0) {
      seat->s.Health = static_cast<std::int16_t>(std::max<std::int32_t>(0, seat->s.Health - damage));
      Broadcast(ChessResponseType::ClientHealthChange, Pack(ClientHealthDTO{seat->s.Id, seat->s.Health}));
    }
    // The fallen are gathered first and finished after the loop, because their places depend on
    // how many fell in the same round.
    if (seat->s.Health <= 0) falling.push_back(seat);
  }
  _fought.clear();
  // Those who fall together share the places below the standing, the stronger one placed higher.
  std::size_t standing = AliveSeats().size() - falling.size();
  std::stable_sort(falling.begin(), falling.end(), [](const Seat* a, const Seat* b) {
    return StandardPositionComparer::Compare(SnapshotClient(a->s), SnapshotClient(b->s)) > 0;
  });
  // With five in play and two falling, three are left standing, so the stronger of the fallen
  // takes place 4 and the other place 5. If the last two fall together nobody is left standing,
  // and they take places 1 and 2.
  for (std::size_t i = 0; i < falling.size(); ++i) {
    Finish(*falling[i], static_cast<std::uint8_t>(standing + 1 + i), FinishReason::Normal);
  }
  std::vector<Seat*> alive = AliveSeats();
  // Asked again after the fallen were finished. One seat left is the winner and gets place 1; none
  // left means the last ones fell together and already have their places. Either way the room
  // closes and Advance opens no further round.
  if (alive.size() <= 1) {
    if (alive.size() == 1) Finish(*alive[0], 1, FinishReason::Normal);
    CloseRoom(FinishReason::Normal);
  } else if (_state.Round >= _timings.roundLimit) {
    // Out of rounds, those still in play are ranked by the same comparison as the fallen and take
    // the places from 1. The seats that fell earlier already hold the places below them.
    std::stable_sort(alive.begin(), alive.end(), [](const Seat* a, const Seat* b) {
      return StandardPositionComparer::Compare(SnapshotClient(a->s), SnapshotClient(b->s)) > 0;
    });
    for (std::size_t i = 0; i < alive.size(); ++i) {
      Finish(*alive[i], static_cast<std::uint8_t>(i + 1), FinishReason::RoundLimit);
    }
    CloseRoom(FinishReason::RoundLimit);
  }
}

// Places are handed out by the caller, and `place` must be at least 1, since the result sends
// place - 1 as an unsigned byte. The seat is changed before the broadcasts, which read the new
// state from it.
void MatchRoom::Finish(Seat& seat, std::uint8_t place, FinishReason reason) {
  seat.s.Position = place;
  seat.s.State = ClientState::Finished;
  Broadcast(ChessResponseType::ClientPositionChange, Pack(ClientPositionDTO{seat.s.Id, place}));
  Broadcast(ChessResponseType::ClientStateChange, Pack(ClientStateDTO{seat.s.Id, seat.s.State}));
  // The result counts places from 0; the snapshot's position from 1.
  Broadcast(ChessResponseType::BaseClientResults,
            Pack(BaseClientResultDTO{seat.s.Id, static_cast<std::uint8_t>(place - 1), reason}));
}

void MatchRoom::Stop(DateTime now) {
  // Steps already due are played first and may end the match by themselves; then the places they
  // gave stand, and nothing is stopped.
  Advance(now);
  if (Ended()) return;
  std::vector<Seat*> alive = AliveSeats();
  std::stable_sort(alive.begin(), alive.end(), [](const Seat* a, const Seat* b) {
    return StandardPositionComparer::Compare(SnapshotClient(a->s), SnapshotClient(b->s)) > 0;
  });
  for (std::size_t i = 0; i < alive.size(); ++i)
    Finish(*alive[i], static_cast<std::uint8_t>(i + 1), FinishReason::AdminStop);
  // Set before the broadcast because the frame carries _state: this is how the clients learn that
  // the room was closed by force.
  _state.State = RoomState::ForceClose;
  Broadcast(ChessResponseType::PrepareRoundStart, Pack(PrepareRoundDTO{_state, {}}));
}

// The caller must have given out the places beforehand, as this only closes the room. The reason
// goes unused here; the clients get it with each seat's result from Finish.
void MatchRoom::CloseRoom(FinishReason) {
  _state.State = RoomState::Closed;
  // The match ends with a step into the closed state; a stopped processor would read as a failure.
  Broadcast(ChessResponseType::PrepareRoundStart, Pack(PrepareRoundDTO{_state, {}}));
}

}  // namespace orvik::local_server::match
