// One autochess room on the match server: eight seats (players and bots), the loop of preparing and
// battling rounds, and every command checked against the sender's own seat before it changes
// anything. It reads no clock of its own: the caller passes the time to each call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/battle/battle_random.h"
#include "local_server/battle/simulator.h"
#include "model/chess/chess_frames.h"
#include "model/chess/chess_records.h"
#include "model/chess/chess_rules.h"

namespace orvik::local_server::battle {
class BattleCatalogue;
}

namespace orvik::local_server::match {

using generic::DateTime;
using generic::TimeSpan;
using model::chess::ByteBuffer;
using model::chess::ByteSpan;
using model::chess::Guid;

// What a room deals and fights with.
struct MatchContent {
  struct Hero {
    std::int32_t battlerId = 0;
    model::chess::Tier tier = model::chess::Tier::One;
  };
  std::vector<Hero> heroes;
  // The creatures of the first rounds, by round: battler ids.
  std::map<std::int32_t, std::vector<std::int32_t>> creatures;
  // The bonus items a round bonus may offer, in the items table's order.
  struct Item {
    std::uint8_t id = 0;
    std::int32_t tier = 1;
    // The alliance group the item unlocks; 0 for none.
    std::int32_t unlocksAlliance = 0;
    // The least number of players still in the match for the item to be offered.
    std::int32_t minAlive = 0;
  };
  std::vector<Item> items;
  // The highest card rarity, as the heroes' rarity table ends; a rarity bonus raises one card a step
  // toward it. None offers no rarity bonus.
  std::int16_t maxRarity = 0;
  const model::chess::IMoneyGiver* money = nullptr;
  const model::chess::RoundMoneyAndDmgConfigTbl* damage = nullptr;
  // Fights each round; without one every battle is a draw of no rounds.
  const battle::BattleCatalogue* catalogue = nullptr;
};

struct MatchTimings {
  // How long the room waits for its players before it starts without the missing ones.
  TimeSpan connectWait = TimeSpan::FromSeconds(10);
  TimeSpan prepare = TimeSpan::FromSeconds(30);
  TimeSpan battle = TimeSpan::FromSeconds(25);
  std::int32_t creatureRounds = 3;
  std::int32_t roundLimit = 40;
  std::int16_t startHealth = 100;
  // The preparation after each creature round offers a bonus item; from then on every `rarityEvery`
  // rounds offer a better rarity for one card.
  std::int32_t rarityEvery = 5;
};

// A seat of the room: a player, who connects with the seat's secret, or a bot.
struct MatchSeat {
  Guid clientId;
  Guid connectSecret;  // empty for a bot
  bool bot = false;
};

// A frame for one client of the room.
struct Outgoing {
  Guid clientId;
  ByteBuffer frame;
  // A refusal's correction: the whole state of the seat, so a later one makes an earlier unsent one
  // needless.
  bool correction = false;
};

class MatchRoom {
 public:
  MatchRoom(Guid roomId, std::vector<MatchSeat> seats, std::shared_ptr<const MatchContent> content,
            MatchTimings timings, std::uint64_t seed, DateTime now);

  const Guid& Id() const { return _id; }
  model::chess::RoomState State() const { return _state.State; }
  bool Ended() const;
  const std::vector<MatchSeat>& Seats() const { return _seats; }

  // The seat's player has (re)connected: he gets the room's snapshot at once.
  void Connected(const Guid& clientId, DateTime now);
  void Disconnected(const Guid& clientId, DateTime now);
  // The longest payload each command takes: what the game sends for it, with room for its largest
  // values. A longer one is refused unread, so that what a room keeps of a command is bounded by it.
  static std::size_t MaxPayload(model::chess::ChessClientCommandType type);
  // The battle logs a seat is sent in a second, its asks past them answered with nothing. The game asks
  // once at each switch of the player it watches, each behind a spinner of half a second, and again
  // after a reconnect: two a second at its fastest.
  static constexpr int kSpectatedPerSecond = 4;
  // One command of the seat's player; false when it was refused, which changes nothing. A refused one
  // answers Error and then the state that undoes what the client predicted.
  bool Command(const Guid& clientId, model::chess::ChessClientCommandType type, ByteSpan payload,
               DateTime now);
  // Runs every step whose time has come.
  void Advance(DateTime now);
  // The match is cut short at `now`, once its steps that came are run: the places given stand, and
  // the players still in take the places left by their standing, as at the round limit, for the
  // reason `AdminStop`. A room that ended already is left as it is.
  void Stop(DateTime now);
  // The room comes back after the server was down: the step under way gets back the time it had left.
  void Resume(TimeSpan shift);
  const model::chess::RoomStateDTO& Step() const { return _state; }
  // The players whose connection the room counts as open.
  std::vector<Guid> ConnectedPlayers() const;

  // The whole room, as the server keeps it.
  model::chess::RoomSnapshot Snapshot(DateTime now) const;
  // The room as one seat's player is told it: the other seats' shops are theirs alone, and empty here.
  model::chess::RoomSnapshot SnapshotFor(const Guid& clientId, DateTime now) const;
  const model::chess::ClientSnapshot* Client(const Guid& clientId) const;
  std::vector<Outgoing> TakeOutgoing();

 private:
  struct Seat {
    model::chess::ClientSnapshot s;
    bool bot = false;
    bool connected = false;
    std::uint8_t winStreak = 0;
    std::uint8_t loseStreak = 0;
    bool wonLast = false;
    std::int16_t nextCardId = 1;
    bool lockHeld = false;
    // The round bonuses offered this preparation, answered first to last.
    std::vector<model::chess::RoundBonus> offered;
    // The second whose battle logs the seat was sent, and how many of them.
    DateTime spectatedSecond;
    int spectatedInSecond = 0;
    // How the seat's own last battle ended, which its snapshot carries (a player's alone: a bot is
    // sent no snapshot).
    model::chess::BattleRoundBtlEndSnapshot lastBattle;
  };
  struct Refusal {
    model::chess::ChessErrorType type;
    const char* message;
  };

  Seat* Find(const Guid& clientId);
  std::optional<Refusal> Handle(Seat& seat, model::chess::ChessClientCommandType type, ByteSpan payload,
                                DateTime now);
  std::optional<Refusal> Buy(Seat& seat, std::uint8_t slot);
  std::optional<Refusal> Sell(Seat& seat, std::int16_t cardId);
  std::optional<Refusal> Move(Seat& seat, const model::chess::MoveCardDTO& move);
  std::optional<Refusal> Reroll(Seat& seat);
  std::optional<Refusal> BuyExp(Seat& seat);
  std::optional<Refusal> ChooseBonus(Seat& seat, const model::chess::ChooseBonus2DTO& choice);
  void GrantBonus(Seat& seat, model::chess::RoundBonusType type, std::int32_t id);
  void OfferBonuses(Seat& seat, std::size_t index);
  std::optional<Refusal> Spectate(Seat& seat, const model::chess::SpectateDTO& request, DateTime now);
  void SendCorrection(Seat& seat, const Refusal& refusal);

  void StartPreparing(DateTime now);
  void StartBattling(DateTime now);
  void FinishBattling(DateTime now);
  void PlayBots();
  void Finish(Seat& seat, std::uint8_t place, model::chess::FinishReason reason);
  void CloseRoom(model::chess::FinishReason reason);

  std::vector<model::chess::ChessCardBase> DealShop(const Seat& seat);
  // Sends `own` to the seat's player and `others` to every other player connected.
  void BroadcastApart(model::chess::ChessResponseType type, const Guid& clientId, ByteBuffer own,
                      ByteBuffer others);
  void AddExperience(Seat& seat, std::int32_t amount);
  std::vector<std::int16_t> MergeFrom(Seat& seat, model::chess::ChessCard*& kept);
  std::int16_t ChangeMoney(Seat& seat, std::int32_t delta);
  bool Alive(const Seat& seat) const;
  std::vector<Seat*> AliveSeats();

  void Broadcast(model::chess::ChessResponseType type, ByteBuffer payload);
  void SendTo(const Guid& clientId, model::chess::ChessResponseType type, ByteBuffer payload);

  Guid _id;
  std::vector<MatchSeat> _seats;
  std::vector<Seat> _clients;
  std::shared_ptr<const MatchContent> _contentHeld;
  const MatchContent& _content;
  MatchTimings _timings;
  battle::BattleRandom _random;
  model::chess::RoomStateDTO _state;
  // This round's battles, by attacker, until the battle step ends.
  struct Fought {
    model::chess::BattleRoundBtlBasePart base;
    // The battle as fought, whose log a spectator of the attacker is sent.
    battle::BattleOutcome outcome;
    // What its spectators are sent, packed at the first one's ask and sent to every other as it is.
    std::optional<ByteBuffer> watched;
  };
  std::map<Guid, Fought> _fought;
  std::vector<Outgoing> _out;
  std::uint8_t _expBuyCount = 0;
};

}  // namespace orvik::local_server::match
