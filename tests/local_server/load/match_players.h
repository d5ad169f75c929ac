#pragma once

// A simulated player's seat in an autochess match, played over the match server's web socket on a
// thread of its own: it takes its seat with the ticket that its player's queue token gave, buys
// offers and puts cards on the board in every preparation, one command at a time, keeps what the
// match acknowledged and told it, and on every reconnect checks the room's snapshot against that:
// the same room, no round behind the one it was told, every card it was told it bought still its own
// and every card it put on the board still there, the places it was told standing. A server killed
// and started again hands the player a new ticket for the same room, through its queue token.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "local_server/match/web_socket_client.h"
#include "model/chess/chess_frames.h"
#include "model/chess/chess_rules.h"
#include "model/chess/record_codec.h"
#include "model/networking/chess_queue_records.h"

namespace orvik::local_server::load {

class MatchSeatPlayer {
 public:
  // `readies`: the player says it is ready once it has acted, which ends the preparation at once;
  // otherwise the preparation runs its whole time.
  MatchSeatPlayer(const std::atomic<int>& port, bool readies) : _port(port), _readies(readies) {}

  // A ticket to the seat of `account` (whose id is the seat's), from a queue token: the first, or the
  // one a restart of the server renews.
  void Seat(const model::ChessQueueToken& token, const std::string& account) {
    auto secret = token.ConnectId ? model::chess::Guid::TryParse(*token.ConnectId) : std::nullopt;
    auto room = model::chess::Guid::TryParse(token.RoomId);
    auto self = model::chess::Guid::TryParse(account);
    if (!secret || !room || !self) return;
    std::lock_guard guard(_lock);
    if (_ticket && _ticket->secret == *secret) return;
    // A new secret for the same room: a restart of the server opened the room again.
    const bool resumed = _ticket && _ticket->room == *room;
    _ticket = Ticket{
        *room,  *secret, *self, ++_generation, token.RatingsValue.value_or(std::vector<std::int32_t>{}),
        resumed};
  }
  // Whether the seat's match was opened again by a restart of the server since it began.
  bool Resumed() const {
    std::lock_guard guard(_lock);
    return _ticket && _ticket->resumed;
  }
  // The match is over and its results were found in the player's history: its seat is given up.
  void Leave() {
    std::lock_guard guard(_lock);
    _ticket.reset();
    _told = {};
    _over = false;
  }

  // Whether the room has ended as the match told the player; the place it told him, from 1, if any.
  bool Over() const {
    std::lock_guard guard(_lock);
    return _over;
  }
  std::optional<int> ToldPlace() const {
    std::lock_guard guard(_lock);
    return _told.ownPlace;
  }
  // The rating change of each place, from 1, as the ticket gave it (empty for an unrated match).
  std::vector<std::int32_t> RatingChanges() const {
    std::lock_guard guard(_lock);
    return _ticket ? _ticket->ratings : std::vector<std::int32_t>{};
  }

  std::int64_t Purchases() const { return _purchases; }
  std::int64_t Moves() const { return _moves; }
  std::int64_t Rounds() const { return _rounds; }
  // Reconnects whose snapshot was checked against what the match had told, and how many of them
  // came after a restart of the server.
  std::int64_t Resumes() const { return _resumes; }
  std::int64_t Restored() const { return _restored; }
  std::int64_t PlacesChecked() const { return _placesChecked; }
  std::vector<std::string> Faults() const {
    std::lock_guard guard(_lock);
    return _faults;
  }

  // Plays until `stop`.
  void Run(const std::atomic<bool>& stop) {
    std::uint64_t refused = 0;  // the ticket generation that the server no longer knows
    while (!stop) {
      std::optional<Ticket> ticket;
      {
        std::lock_guard guard(_lock);
        if (_ticket && _ticket->generation != refused && !_over) ticket = _ticket;
      }
      const int port = _port.load();
      if (!ticket || port <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      match::testing::WebSocketClient socket(port);
      if (!socket.Open()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        continue;
      }
      if (Play(socket, *ticket, stop) == Ending::NoRoom) refused = ticket->generation;
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  struct Ticket {
    model::chess::Guid room;
    model::chess::Guid secret;
    model::chess::Guid self;
    std::uint64_t generation = 0;
    std::vector<std::int32_t> ratings;
    bool resumed = false;
  };
  // What the match has told the player, which every later snapshot of the room must keep.
  struct Told {
    std::uint8_t round = 0;
    std::set<std::int16_t> bought;
    std::set<std::int16_t> fielded;
    std::map<model::chess::Guid, std::uint8_t> places;
    std::optional<int> ownPlace;
    std::optional<std::int16_t> health;
  };
  enum class Ending { Closed, NoRoom, Stopped };
  enum class Pending { None, Buy, Move, Ready };

  Ending Play(match::testing::WebSocketClient& socket, const Ticket& ticket, const std::atomic<bool>& stop) {
    using namespace model::chess;
    if (!socket.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.secret))))
      return Ending::Closed;
    _self = ticket.self;
    _seated = false;
    _pending = Pending::None;
    auto lastPing = Clock::now();
    while (!stop) {
      if (auto message = socket.Receive(50)) {
        auto frame = ParseFrame(*message, SIZE_MAX);
        if (!frame) {
          Fault("a frame from the match server does not read");
          continue;
        }
        std::optional<Ending> ending;
        try {
          ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, kLimits,
                          [&](ChessResponseType type, ByteSpan payload) {
                            if (!ending) ending = Handle(ticket, type, payload);
                          });
        } catch (const std::exception& error) {
          Fault(std::string("a message of the match does not read: ") + error.what());
        }
        if (ending) return *ending;
      } else if (socket.Closed()) {
        return Ending::Closed;
      }
      if (Over()) return Ending::Closed;
      // The game pings every three seconds, and the server closes a connection silent for twenty.
      if (Clock::now() - lastPing > std::chrono::seconds(3)) {
        lastPing = Clock::now();
        if (!socket.Send(EncodeFrame(ChessClientCommandType::Ping))) return Ending::Closed;
      }
      // A command unanswered this long went with a connection that failed: the next one is free.
      if (_pending != Pending::None && Clock::now() - _sentAt > std::chrono::seconds(10))
        _pending = Pending::None;
      if (_seated && _pending == Pending::None && !Act(socket)) return Ending::Closed;
    }
    return Ending::Stopped;
  }

  // One command of the preparation: a card from the bench onto the board while the board has room,
  // else an offer bought (of a hero not held, so that no purchase merges away), else ready.
  bool Act(match::testing::WebSocketClient& socket) {
    using namespace model::chess;
    if (_state.State != RoomState::Preparing || _actedRound == _state.Round || _finished) return true;
    if (!_reserve.empty() && _field.size() < _fieldLimit) {
      for (std::uint8_t y = 0; y < 4; ++y) {
        for (std::uint8_t x = 0; x < 6; ++x) {
          FieldPos cell(x, y);
          if (std::any_of(_field.begin(), _field.end(),
                          [&](const ChessCard& c) { return c.Position == cell; }))
            continue;
          _movingCard = _reserve.front().Id;
          return Send(socket, Pending::Move, ChessClientCommandType::MoveCard,
                      Pack(MoveCardDTO{_movingCard, MoveTarget::Party, cell}));
        }
      }
    }
    if (_reserve.size() < ChessConstants::ClientReserveCardCount) {
      for (std::uint8_t slot = 0; slot < _shop.size(); ++slot) {
        const ChessCardBase& offer = _shop[slot];
        if (offer.HeroId == 0 || offer.Price > _money || Holds(offer.HeroId)) continue;
        return Send(socket, Pending::Buy, ChessClientCommandType::BuyCard, BuyCardPayload(slot));
      }
    }
    _actedRound = _state.Round;
    if (!_readies) return true;
    return Send(socket, Pending::Ready, ChessClientCommandType::ReadyForBattle, {});
  }

  bool Send(match::testing::WebSocketClient& socket, Pending pending,
            model::chess::ChessClientCommandType type, const model::chess::ByteBuffer& payload) {
    _pending = pending;
    _sentAt = Clock::now();
    return socket.Send(model::chess::EncodeFrame(type, payload));
  }

  bool Holds(std::int32_t hero) const {
    auto same = [&](const model::chess::ChessCard& c) { return c.HeroId == hero; };
    return std::any_of(_field.begin(), _field.end(), same) ||
           std::any_of(_reserve.begin(), _reserve.end(), same);
  }

  // One response of the match; an ending when it ends the connection.
  std::optional<Ending> Handle(const Ticket& ticket, model::chess::ChessResponseType type,
                               model::chess::ByteSpan payload) {
    using namespace model::chess;
    using Type = ChessResponseType;
    switch (type) {
      case Type::Snapshot:
        Snapshot(ticket, Unpack<RoomSnapshot>(payload, kLimits));
        break;
      case Type::Error: {
        auto error = Unpack<ChessErrorDTO>(payload, kLimits);
        if (error.Type == ChessErrorType::NoRoom) return Ending::NoRoom;
        // A refusal (a step that ended under the command); the state that follows corrects ours.
        _pending = Pending::None;
        _actedRound = _state.Round;
        break;
      }
      case Type::PrepareRoundStart: {
        auto prepare = Unpack<PrepareRoundDTO>(payload, kLimits);
        SetState(prepare.RoomState);
        for (const PrepareRoundClientPart& part : prepare.ClientChanges) {
          if (part.Position > 0) TellPlace(part.ClientId(), part.Position);
          if (part.ClientId() != _self) continue;
          _money = part.ExpMoneyPart.MoneyInfo.Money;
          _fieldLimit = part.ExpMoneyPart.ExpInfo.FieldLimit;
          _shop = part.Shop;
          TellHealth(part.Health);
        }
        if (prepare.RoomState.State == RoomState::Closed ||
            prepare.RoomState.State == RoomState::ForceClose) {
          std::lock_guard guard(_lock);
          _over = true;
        }
        break;
      }
      case Type::BattleRoundStart:
        SetState(Unpack<BattleRoundDTO>(payload, kLimits).RoomState);
        break;
      case Type::CardBought: {
        auto bought = Unpack<CardBoughtDTO>(payload, kLimits);
        if (bought.BaseInfo.ClientId != _self || !bought.Card) break;
        _money = bought.BaseInfo.MoneyInfo.Money;
        if (bought.BaseInfo.ShopIndex < _shop.size()) _shop[bought.BaseInfo.ShopIndex] = {};
        _reserve.push_back(*bought.Card);
        if (_pending == Pending::Buy) _pending = Pending::None;
        ++_purchases;
        std::lock_guard guard(_lock);
        _told.bought.insert(bought.Card->Id);
        break;
      }
      case Type::CardBoughtWithUpgrade: {
        auto bought = Unpack<CardBouhtWithUpgradeDTO>(payload, kLimits);
        if (bought.BaseInfo.ClientId != _self) break;
        _money = bought.BaseInfo.MoneyInfo.Money;
        if (bought.BaseInfo.ShopIndex < _shop.size()) _shop[bought.BaseInfo.ShopIndex] = {};
        Upgrade(bought.UpgradeInfo);
        if (_pending == Pending::Buy) _pending = Pending::None;
        break;
      }
      case Type::CardMove: {
        auto moved = Unpack<CardMovedDTO>(payload, kLimits);
        if (moved.ClientId != _self) break;
        for (const MoveCardDTO& move : moved.MovedCards) Move(move);
        if (_pending == Pending::Move) _pending = Pending::None;
        break;
      }
      case Type::ClientCardsSnapshot: {
        auto cards = Unpack<ClientCardsSnapshot>(payload, kLimits);
        _field = cards.Field;
        _reserve = cards.Reserve;
        break;
      }
      case Type::ShopRefreshed: {
        auto shop = Unpack<ShopRefreshedDTO>(payload, kLimits);
        if (shop.ClientId != _self) break;
        _shop = shop.Shop;
        _money = shop.MoneyInfo.Money;
        break;
      }
      case Type::ClientMoneyChange: {
        auto money = Unpack<ClientMoneyDTO>(payload, kLimits);
        if (money.ClientId == _self) _money = money.Money.Money;
        break;
      }
      case Type::ExpBought: {
        auto exp = Unpack<ExpBoughtDTO>(payload, kLimits);
        if (exp.ClientId != _self) break;
        _money = exp.MoneyInfo.Money;
        _fieldLimit = exp.ExpInfo.FieldLimit;
        break;
      }
      case Type::CardChanges: {
        auto changes = Unpack<CardChangesDTO>(payload, kLimits);
        if (changes.ClientId != _self) break;
        for (const ChessCard& card : changes.Changed) {
          for (auto* cards : {&_field, &_reserve})
            for (ChessCard& held : *cards)
              if (held.Id == card.Id) held = card;
        }
        break;
      }
      case Type::ReadyForBtlChanged:
        if (Unpack<ReadyForBtlDto>(payload, kLimits).ClientId == _self && _pending == Pending::Ready)
          _pending = Pending::None;
        break;
      case Type::ClientHealthChange: {
        auto health = Unpack<ClientHealthDTO>(payload, kLimits);
        if (health.ClientId == _self) TellHealth(health.Health);
        break;
      }
      case Type::ClientPositionChange: {
        auto place = Unpack<ClientPositionDTO>(payload, kLimits);
        TellPlace(place.ClientId, place.Position);
        break;
      }
      case Type::ClientStateChange: {
        auto state = Unpack<ClientStateDTO>(payload, kLimits);
        if (state.ClientId == _self && state.State == ClientState::Finished) _finished = true;
        break;
      }
      default:
        break;
    }
    return std::nullopt;
  }

  // The room's snapshot on taking the seat: checked against what the match told before, then the
  // player's whole model.
  void Snapshot(const Ticket& ticket, const model::chess::RoomSnapshot& room) {
    using namespace model::chess;
    const ClientSnapshot* own = nullptr;
    for (const ClientSnapshot& client : room.Clients)
      if (client.Id == _self) own = &client;
    std::lock_guard guard(_lock);
    if (room.Id != ticket.room) {
      Fault("the seat's snapshot is of room " + room.Id.ToString() + ", not " + ticket.room.ToString(),
            false);
      return;
    }
    if (own != nullptr && (_told.round > 0 || !_told.bought.empty())) {
      ++_resumes;
      if (ticket.generation > 1) ++_restored;
      if (room.State.Round < _told.round)
        Fault("the match is back at round " + std::to_string(room.State.Round) + " after round " +
                  std::to_string(_told.round),
              false);
      std::set<std::int16_t> held, fielded;
      if (own->Cards) {
        for (const ChessCard& card : own->Cards->Field) held.insert(card.Id), fielded.insert(card.Id);
        for (const ChessCard& card : own->Cards->Reserve) held.insert(card.Id);
      }
      for (std::int16_t id : _told.bought)
        if (!held.count(id))
          Fault("an acknowledged purchase, card " + std::to_string(id) + ", is gone" +
                    Where(ticket, room, held),
                false);
      for (std::int16_t id : _told.fielded)
        if (!fielded.count(id))
          Fault("card " + std::to_string(id) + " is off the board it was put on", false);
      if (_told.health && own->Health > *_told.health)
        Fault("the player's health went back up to " + std::to_string(own->Health), false);
      for (const auto& [client, place] : _told.places) {
        for (const ClientSnapshot& seat : room.Clients) {
          if (seat.Id != client) continue;
          ++_placesChecked;
          if (seat.Position != place)
            Fault("a place told as " + std::to_string(place) + " is now " + std::to_string(seat.Position),
                  false);
        }
      }
    }
    if (own == nullptr) {
      Fault("the room has no seat of the player's", false);
      return;
    }
    _seated = true;
    _state = room.State;
    // A room played again after a restart may have ended meanwhile.
    if (room.State.State == RoomState::Closed || room.State.State == RoomState::ForceClose) _over = true;
    _told.round = std::max(_told.round, room.State.Round);
    _money = own->Money;
    _shop = own->Shop;
    _fieldLimit = own->ExpInfo.FieldLimit;
    _field = own->Cards ? own->Cards->Field : std::vector<ChessCard>{};
    _reserve = own->Cards ? own->Cards->Reserve : std::vector<ChessCard>{};
    _finished = own->State == ClientState::Finished;
    _actedRound = own->ReadyForBattle ? room.State.Round : 0;
  }

  // Where a fault was found, so that a failed soak says what it can of its cause: the room, its
  // round and the one last told, the ticket's generation and whether a restart opened the room
  // again, the cards told bought and those the snapshot held.
  std::string Where(const Ticket& ticket, const model::chess::RoomSnapshot& room,
                    const std::set<std::int16_t>& held) const {
    auto list = [](const std::set<std::int16_t>& ids) {
      std::string text;
      for (std::int16_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
      return "{" + text + "}";
    };
    return " (room " + room.Id.ToString() + " at round " + std::to_string(room.State.Round) +
           ", told round " + std::to_string(_told.round) + ", ticket " + std::to_string(ticket.generation) +
           (ticket.resumed ? ", opened again by a restart" : "") + "; told bought " + list(_told.bought) +
           ", held " + list(held) + ")";
  }

  void SetState(const model::chess::RoomStateDTO& state) {
    if (state.Round > _state.Round) ++_rounds;
    _state = state;
    std::lock_guard guard(_lock);
    _told.round = std::max(_told.round, state.Round);
  }
  void TellPlace(const model::chess::Guid& client, std::uint8_t place) {
    std::lock_guard guard(_lock);
    _told.places[client] = place;
    if (client == _self) _told.ownPlace = place;
  }
  void TellHealth(std::int16_t health) {
    std::lock_guard guard(_lock);
    _told.health = health;
  }
  void Move(const model::chess::MoveCardDTO& move) {
    using namespace model::chess;
    auto take = [&](std::vector<ChessCard>& from) -> std::optional<ChessCard> {
      auto found =
          std::find_if(from.begin(), from.end(), [&](const ChessCard& c) { return c.Id == move.CardId; });
      if (found == from.end()) return std::nullopt;
      ChessCard card = *found;
      from.erase(found);
      return card;
    };
    std::optional<ChessCard> card = take(_field);
    if (!card) card = take(_reserve);
    if (!card) return;
    card->Position = move.NewPosition;
    const bool toField = move.Target == MoveTarget::Party;
    (toField ? _field : _reserve).push_back(*card);
    if (move.CardId == _movingCard && toField) ++_moves;
    std::lock_guard guard(_lock);
    if (toField) {
      _told.fielded.insert(move.CardId);
    } else {
      _told.fielded.erase(move.CardId);
    }
  }
  void Upgrade(const model::chess::CardUpgradePart& upgrade) {
    using namespace model::chess;
    std::lock_guard guard(_lock);
    for (std::int16_t id : upgrade.RemovedCards) {
      for (auto* cards : {&_field, &_reserve})
        std::erase_if(*cards, [&](const ChessCard& c) { return c.Id == id; });
      _told.bought.erase(id);
      _told.fielded.erase(id);
    }
    if (upgrade.UpgradedCard)
      for (auto* cards : {&_field, &_reserve})
        for (ChessCard& held : *cards)
          if (held.Id == upgrade.UpgradedCard->Id) held = *upgrade.UpgradedCard;
  }

  void Fault(std::string text, bool lock = true) {
    if (lock) {
      std::lock_guard guard(_lock);
      if (_faults.size() < 8) _faults.push_back(std::move(text));
    } else if (_faults.size() < 8) {
      _faults.push_back(std::move(text));
    }
  }

  static constexpr model::chess::MsgLimits kLimits{
      .maxDepth = 64, .maxString = 1 << 20, .maxElements = 1 << 20};

  const std::atomic<int>& _port;
  const bool _readies;
  mutable std::mutex _lock;
  // Under the lock: the ticket, what was told, whether the room ended, the faults found.
  std::optional<Ticket> _ticket;
  std::uint64_t _generation = 0;
  Told _told;
  bool _over = false;
  std::vector<std::string> _faults;
  // The match thread's own.
  model::chess::Guid _self;
  bool _seated = false;
  bool _finished = false;
  model::chess::RoomStateDTO _state;
  std::uint8_t _actedRound = 0;
  std::int16_t _money = 0;
  std::uint8_t _fieldLimit = 0;
  std::vector<model::chess::ChessCardBase> _shop;
  std::vector<model::chess::ChessCard> _field, _reserve;
  Pending _pending = Pending::None;
  Clock::time_point _sentAt;
  std::int16_t _movingCard = 0;
  std::atomic<std::int64_t> _purchases{0}, _moves{0}, _rounds{0}, _resumes{0}, _restored{0},
      _placesChecked{0};
};

}  // namespace orvik::local_server::load
