#include "local_server/match/match_hub.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "generic/csv/csv.h"
#include "local_server/match/descriptor_shares.h"
#include "local_server/match/match_journal.h"
#include "model/chess/record_codec.h"

namespace orvik::local_server::match {
namespace {

using namespace model::chess;

// One hero of tier one, so every shop offers five of it at a price of 1.
struct Fixture : ::testing::Test {
  Fixture() {
    std::string rows = "round;gold;win;add_damage;draw_damage\n";
    for (int round = 1; round <= 40; ++round) {
      rows += std::to_string(round) + ";" + std::to_string(std::min(round, 5)) + ";1;" +
              std::to_string(2 * round) + ";" + std::to_string(3 * round) + "\n";
    }
    table.LoadData(generic::CsvUtils::LoadTable(rows, false));
    table.Process();
    content->heroes = {{1001, Tier::One}};
    content->money = &giver;
    content->damage = &table;
  }

  MatchHub& Hub() {
    // A secret of the test's own, so that the same seed deals the same match.
    if (!hub) hub = std::make_unique<MatchHub>(clock, MatchTimings{}, 0x5eed);
    return *hub;
  }

  MatchTicket Open(std::uint64_t seed = 7) {
    auto tickets = Hub().OpenRoom({player}, {}, seed, content);
    return tickets.at(0);
  }

  // Sends one frame and gives the responses that came back to the connection, lists unfolded.
  std::vector<std::pair<ChessResponseType, ByteBuffer>> Send(ConnectionId connection,
                                                             const ByteBuffer& frame) {
    Hub().Received(connection, frame);
    return Take(connection);
  }

  std::vector<std::pair<ChessResponseType, ByteBuffer>> Take(ConnectionId connection) {
    std::vector<std::pair<ChessResponseType, ByteBuffer>> seen;
    for (auto& [to, bytes] : Hub().TakeOutgoing()) {
      if (to != connection) continue;
      auto frame = ParseFrame(bytes, SIZE_MAX);
      EXPECT_TRUE(frame);
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        seen.emplace_back(type, ByteBuffer(payload.begin(), payload.end()));
                      });
    }
    return seen;
  }

  static const ByteBuffer* Find(const std::vector<std::pair<ChessResponseType, ByteBuffer>>& seen,
                                ChessResponseType type) {
    for (const auto& [t, payload] : seen) {
      if (t == type) return &payload;
    }
    return nullptr;
  }

  ClientSnapshot Connect(ConnectionId connection, const MatchTicket& ticket) {
    Hub().Opened(connection);
    auto seen =
        Send(connection, EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    const ByteBuffer* snapshot = Find(seen, ChessResponseType::Snapshot);
    EXPECT_TRUE(snapshot);
    auto room = Unpack<RoomSnapshot>(*snapshot);
    EXPECT_EQ(room.ServerTime, clock.UtcNow());
    for (const ClientSnapshot& client : room.Clients) {
      if (client.Id == ticket.clientId) return client;
    }
    ADD_FAILURE() << "the snapshot lacks the player";
    return {};
  }

  generic::VirtualClock clock{DateTime(2026, 12, 30, 8, 0)};
  RoundMoneyAndDmgConfigTbl table;
  SimpleMoneyGiver giver{table};
  std::shared_ptr<MatchContent> content = std::make_shared<MatchContent>();
  std::unique_ptr<MatchHub> hub;
  Guid player = Guid::Parse("11111111-2222-3333-4444-555555555555");
};

TEST_F(Fixture, ConnectingGivesTheSnapshotAndPingsArePongedAtOnce) {
  MatchTicket ticket = Open();
  EXPECT_NE(ticket.connectSecret, ticket.clientId);
  Hub().Opened(1);
  // Before Connect a command does nothing; a ping is still answered.
  EXPECT_TRUE(Send(1, EncodeFrame(ChessClientCommandType::BuyExp)).empty());
  auto pong = Send(1, EncodeFrame(ChessClientCommandType::Ping));
  ASSERT_EQ(pong.size(), 1u);
  EXPECT_EQ(pong[0].first, ChessResponseType::Pong);
  ClientSnapshot me = Connect(1, ticket);
  EXPECT_EQ(me.Money, 5);
  EXPECT_EQ(me.Health, 100);
  EXPECT_EQ(me.Shop.size(), 5u);
  EXPECT_EQ(Hub().Snapshot(ticket.roomId)->Clients.size(), 8u);
  // The only player is in, so the room prepares its first round.
  EXPECT_EQ(Hub().Snapshot(ticket.roomId)->State.State, RoomState::Preparing);
}

TEST_F(Fixture, UnreadableFramesAreIgnoredAndAWrongSecretFindsNoRoom) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  EXPECT_TRUE(Send(1, ByteBuffer{0x03, 9, 0, 0, 0, 0x00}).empty());  // length disagrees
  EXPECT_TRUE(Send(1, EncodeFrame(std::uint8_t{77})).empty());       // no such command
  EXPECT_TRUE(Send(1, ByteBuffer{0x64}).empty());                    // no whole header
  EXPECT_TRUE(Hub().TakeClosing().empty());

  Hub().Opened(2);
  auto seen = Send(2, EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.clientId)));
  ASSERT_TRUE(Find(seen, ChessResponseType::Error));
  EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(seen, ChessResponseType::Error)).Type, ChessErrorType::NoRoom);
  EXPECT_EQ(Hub().TakeClosing(), std::vector<ConnectionId>{2});
  seen = Send(3, EncodeFrame(ChessClientCommandType::SpectatorConnect, Pack(SpectatorConnectDto{})));
  EXPECT_TRUE(seen.empty());  // an unknown connection
  Hub().Opened(3);
  seen = Send(3, EncodeFrame(ChessClientCommandType::SpectatorConnect, Pack(SpectatorConnectDto{})));
  ASSERT_TRUE(Find(seen, ChessResponseType::Error));
  EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(seen, ChessResponseType::Error)).Type, ChessErrorType::Forbidden);
}

TEST_F(Fixture, ThreeOneStarCardsMergeIntoATwoStar) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  auto first = Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
  ASSERT_TRUE(Find(first, ChessResponseType::CardBought));
  auto bought = Unpack<CardBoughtDTO>(*Find(first, ChessResponseType::CardBought));
  EXPECT_EQ(bought.BaseInfo.MoneyInfo.Money, 4);
  EXPECT_EQ(bought.BaseInfo.MoneyInfo.MoneyDelta, -1);
  ASSERT_TRUE(bought.Card);
  EXPECT_EQ(bought.Card->Position, FieldPos(1, 0));  // bench slots count from 1
  EXPECT_EQ(bought.Card->Stars, 1);
  // The first card goes onto the board, as the client does with it.
  Send(1, EncodeFrame(ChessClientCommandType::MoveCard,
                      Pack(MoveCardDTO{bought.Card->Id, MoveTarget::Party, {2, 2}})));
  Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(1)));
  auto third = Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(2)));
  ASSERT_TRUE(Find(third, ChessResponseType::CardBoughtWithUpgrade)) << "the third one-star card merges";
  auto merged = Unpack<CardBouhtWithUpgradeDTO>(*Find(third, ChessResponseType::CardBoughtWithUpgrade));
  ASSERT_TRUE(merged.UpgradeInfo.UpgradedCard);
  // The card on the board stays and rises; the bench copy goes; the bought one never appears.
  EXPECT_EQ(merged.UpgradeInfo.UpgradedCard->Id, bought.Card->Id);
  EXPECT_EQ(merged.UpgradeInfo.UpgradedCard->Stars, 2);
  EXPECT_EQ(merged.UpgradeInfo.UpgradedCard->Position, FieldPos(2, 2));
  EXPECT_EQ(merged.UpgradeInfo.RemovedCards.size(), 1u);
  EXPECT_EQ(merged.BaseInfo.MoneyInfo.Money, 2);
  const ClientSnapshot me = *Hub().Snapshot(ticket.roomId)->Clients.begin();
  ASSERT_TRUE(me.Cards);
  EXPECT_EQ(me.Cards->Field.size(), 1u);
  EXPECT_TRUE(me.Cards->Reserve.empty());
  EXPECT_EQ(me.Cards->Field[0].Price, ChessUtils::GetCardPrice(Tier::One, 2, 0));
}

TEST_F(Fixture, AForgedBuyIsRefusedWithTheCorrectingStateAndThePlayerStays) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  Send(1, EncodeFrame(ChessClientCommandType::RefreshShop));                 // 5 -> 3
  Send(1, EncodeFrame(ChessClientCommandType::RefreshShop));                 // 3 -> 1
  Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));  // 1 -> 0
  auto seen = Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(1)));
  ASSERT_TRUE(Find(seen, ChessResponseType::Error));
  EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(seen, ChessResponseType::Error)).Type,
            ChessErrorType::InvalidArguments);
  ASSERT_TRUE(Find(seen, ChessResponseType::ShopRefreshed));
  auto shop = Unpack<ShopRefreshedDTO>(*Find(seen, ChessResponseType::ShopRefreshed));
  EXPECT_EQ(shop.MoneyInfo.Money, 0);
  EXPECT_EQ(shop.Shop[1].HeroId, 1001);  // the slot the client emptied is offered again
  ASSERT_TRUE(Find(seen, ChessResponseType::ClientCardsSnapshot));
  EXPECT_EQ(Unpack<ClientCardsSnapshot>(*Find(seen, ChessResponseType::ClientCardsSnapshot)).Reserve.size(),
            1u);
  EXPECT_TRUE(Hub().TakeClosing().empty());
  // Another player's card, a cell across the board and an empty slot are refused the same way.
  struct Row {
    ByteBuffer frame;
  };
  for (const Row& row : std::vector<Row>{
           {EncodeFrame(ChessClientCommandType::SellCard, Pack(std::int16_t{99}))},
           {EncodeFrame(ChessClientCommandType::MoveCard, Pack(MoveCardDTO{1, MoveTarget::Party, {2, 4}}))},
           {EncodeFrame(ChessClientCommandType::MoveCard, Pack(MoveCardDTO{1, MoveTarget::Reserve, {0, 0}}))},
           {EncodeFrame(ChessClientCommandType::MoveCard, Pack(MoveCardDTO{1, MoveTarget::Reserve, {7, 0}}))},
           {EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0))},
           {EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(9))},
           {EncodeFrame(ChessClientCommandType::MoveCard, ByteBuffer{0xc1})}}) {
    seen = Send(1, row.frame);
    ASSERT_TRUE(Find(seen, ChessResponseType::Error));
    EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(seen, ChessResponseType::Error)).Type,
              ChessErrorType::InvalidArguments);
  }
  EXPECT_EQ(Hub().Snapshot(ticket.roomId)->Clients[0].Cards->Reserve.size(), 1u);
}

TEST_F(Fixture, AFullBoardTakesMoreCardsAndMovesSwap) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  auto a =
      Unpack<CardBoughtDTO>(*Find(Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0))),
                                  ChessResponseType::CardBought));
  auto b =
      Unpack<CardBoughtDTO>(*Find(Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(1))),
                                  ChessResponseType::CardBought));
  Send(1, EncodeFrame(ChessClientCommandType::MoveCard,
                      Pack(MoveCardDTO{a.Card->Id, MoveTarget::Party, {0, 0}})));
  // Level 1 lets one card fight, but a full board still takes a second one (the client shakes it)
  // and gives it back to the reserve on request.
  auto beyond = Send(1, EncodeFrame(ChessClientCommandType::MoveCard,
                                    Pack(MoveCardDTO{b.Card->Id, MoveTarget::Party, {1, 0}})));
  EXPECT_FALSE(Find(beyond, ChessResponseType::Error));
  ASSERT_EQ(Hub().Snapshot(ticket.roomId)->Clients[0].Cards->Field.size(), 2u);
  Send(1, EncodeFrame(ChessClientCommandType::MoveCard,
                      Pack(MoveCardDTO{b.Card->Id, MoveTarget::Reserve, {2, 0}})));
  ASSERT_EQ(Hub().Snapshot(ticket.roomId)->Clients[0].Cards->Field.size(), 1u);
  // A swap with the card on the board.
  auto swapped = Send(1, EncodeFrame(ChessClientCommandType::MoveCard,
                                     Pack(MoveCardDTO{b.Card->Id, MoveTarget::Party, {0, 0}})));
  ASSERT_TRUE(Find(swapped, ChessResponseType::CardMove));
  auto moves = Unpack<CardMovedDTO>(*Find(swapped, ChessResponseType::CardMove)).MovedCards;
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].CardId, a.Card->Id);
  EXPECT_EQ(moves[0].Target, MoveTarget::Reserve);
  EXPECT_EQ(moves[0].NewPosition, (FieldPos{2, 0}));
  auto me = Hub().Snapshot(ticket.roomId)->Clients[0];
  ASSERT_EQ(me.Cards->Field.size(), 1u);
  EXPECT_EQ(me.Cards->Field[0].Id, b.Card->Id);
  // Experience: 4 money for 4 experience takes level 1 past 2 and level 2 past 4.
  auto exp = Send(1, EncodeFrame(ChessClientCommandType::BuyExp));
  EXPECT_TRUE(Find(exp, ChessResponseType::Error)) << "3 money does not buy experience";
  auto lock = Send(1, EncodeFrame(ChessClientCommandType::SwitchShopLock));
  ASSERT_TRUE(Find(lock, ChessResponseType::ClientShopLockChanged));
  EXPECT_TRUE(Unpack<bool>(*Find(lock, ChessResponseType::ClientShopLockChanged)));
}

// A connection that floods its room with commands it may play has a second's worth taken and the rest
// dropped, answered with nothing and kept nowhere; the next second takes as many again. The seat's
// connect counted as one of its second.
TEST_F(Fixture, CommandsPastASecondsWorthAreDropped) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  auto flood = [&] {
    int answered = 0;
    for (int i = 0; i < 300; ++i) {
      if (Find(Send(1, EncodeFrame(ChessClientCommandType::SwitchShopLock)),
               ChessResponseType::ClientShopLockChanged))
        ++answered;
    }
    return answered;
  };
  EXPECT_EQ(flood(), MatchHub::kCommandsPerSecond - 1);
  EXPECT_TRUE(Find(Send(1, EncodeFrame(ChessClientCommandType::Ping)), ChessResponseType::Pong))
      << "the connection stays";
  clock.Advance(TimeSpan::FromSeconds(1));
  EXPECT_EQ(flood(), MatchHub::kCommandsPerSecond);
}

TEST_F(Fixture, ASocketCutReconnectsToTheSameBoardAndMoney) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(3)));
  Hub().Closed(1);
  EXPECT_EQ(Hub().Snapshot(ticket.roomId)->Clients[0].State, ClientState::Disconnected);
  clock.Advance(TimeSpan::FromSeconds(2));
  Hub().Advance();
  ClientSnapshot again = Connect(2, ticket);
  EXPECT_EQ(again.State, ClientState::Connected);
  EXPECT_EQ(again.Money, 4);
  ASSERT_TRUE(again.Cards);
  EXPECT_EQ(again.Cards->Reserve.size(), 1u);
  EXPECT_TRUE(again.Shop[3].HeroId == 0);
  // A second connection with the same secret takes the seat; the first is closed.
  ClientSnapshot third = Connect(3, ticket);
  EXPECT_EQ(Hub().TakeClosing(), std::vector<ConnectionId>{2});
  EXPECT_EQ(third.Money, 4);
}

// Steps the clock until the preparation of `round` has begun, giving what the player was sent.
std::vector<std::pair<ChessResponseType, ByteBuffer>> UntilPreparing(Fixture& f, const MatchTicket& ticket,
                                                                     int round) {
  std::vector<std::pair<ChessResponseType, ByteBuffer>> seen;
  for (int step = 0; step < 200; ++step) {
    auto room = f.Hub().Snapshot(ticket.roomId);
    if (!room || (room->State.State == RoomState::Preparing && room->State.Round == round)) break;
    f.clock.Advance(TimeSpan::FromSeconds(1));
    f.Hub().Advance();
    for (auto& frame : f.Take(1)) seen.push_back(std::move(frame));
  }
  return seen;
}

ByteBuffer Choose(std::uint8_t index, std::int32_t id) {
  return EncodeFrame(ChessClientCommandType::ChooseBonusItem2, Pack(ChooseBonus2DTO{0, index, id}));
}

TEST_F(Fixture, RoundBonusesAreOfferedOnceAndChosenOnlyFromTheOffer) {
  content->items = {{1, 1}, {2, 1}, {3, 1}, {9, 2}};
  content->maxRarity = 3;
  MatchTicket ticket = Open();
  Connect(1, ticket);
  EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(Send(1, Choose(0, 1)), ChessResponseType::Error)).Type,
            ChessErrorType::InvalidArguments)
      << "nothing is offered before the first round has been fought";
  auto bought =
      Unpack<CardBoughtDTO>(*Find(Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0))),
                                  ChessResponseType::CardBought));
  Send(1, EncodeFrame(ChessClientCommandType::MoveCard,
                      Pack(MoveCardDTO{bought.Card->Id, MoveTarget::Party, {2, 2}})));

  // After a creature round: items of the first tier, none held yet.
  auto seen = UntilPreparing(*this, ticket, 2);
  ASSERT_TRUE(Find(seen, ChessResponseType::ClientBonusesToChoose));
  auto offer = Unpack<std::vector<RoundBonus>>(*Find(seen, ChessResponseType::ClientBonusesToChoose));
  ASSERT_EQ(offer.size(), 1u);
  EXPECT_EQ(offer[0].Type, RoundBonusType::BonusItem);
  std::vector<std::int32_t> ids = offer[0].Ids;
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));
  // The offer comes again after a reconnect, which the snapshot alone would lose.
  Hub().Closed(1);
  Hub().Opened(2);
  auto again = Send(2, EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
  EXPECT_TRUE(Find(again, ChessResponseType::Snapshot));
  EXPECT_TRUE(Find(again, ChessResponseType::ClientBonusesToChoose));
  Hub().Closed(2);
  Connect(1, ticket);

  // A forged row or id is refused; the offered one is granted once.
  for (const ByteBuffer& forged : {Choose(0, 9), Choose(5, 1), Choose(0xFF, 2)}) {
    auto refused = Send(1, forged);
    ASSERT_TRUE(Find(refused, ChessResponseType::Error));
    EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(refused, ChessResponseType::Error)).Type,
              ChessErrorType::InvalidArguments);
  }
  auto granted = Send(1, Choose(1, offer[0].Ids[1]));
  ASSERT_TRUE(Find(granted, ChessResponseType::ClientBonusItems));
  auto items = Unpack<ClientBonusItemsChangeDTO>(*Find(granted, ChessResponseType::ClientBonusItems));
  EXPECT_EQ(items.ClientId, ticket.clientId);
  EXPECT_EQ(items.Items, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(offer[0].Ids[1])}));
  EXPECT_TRUE(Find(Send(1, Choose(0, offer[0].Ids[0])), ChessResponseType::Error)) << "one choice an offer";
  auto room = Hub().Snapshot(ticket.roomId);
  EXPECT_TRUE(std::all_of(room->Clients.begin() + 1, room->Clients.end(), [](const ClientSnapshot& bot) {
    return bot.BonusItems.size() == 1;
  })) << "bots take their bonus at once";

  // The next offer leaves out what is held; confirming with no row declines it.
  seen = UntilPreparing(*this, ticket, 3);
  offer = Unpack<std::vector<RoundBonus>>(*Find(seen, ChessResponseType::ClientBonusesToChoose));
  EXPECT_EQ(offer[0].Ids.size(), 2u);
  EXPECT_EQ(std::count(offer[0].Ids.begin(), offer[0].Ids.end(), items.Items[0]), 0);
  auto declined = Send(1, Choose(0xFF, 0));
  EXPECT_FALSE(Find(declined, ChessResponseType::Error));
  EXPECT_FALSE(Find(declined, ChessResponseType::ClientBonusItems));
  EXPECT_TRUE(Find(Send(1, Choose(0, offer[0].Ids[0])), ChessResponseType::Error));

  // An offer not taken while preparing lapses with the battle.
  seen = UntilPreparing(*this, ticket, 4);
  offer = Unpack<std::vector<RoundBonus>>(*Find(seen, ChessResponseType::ClientBonusesToChoose));
  for (int step = 0; Hub().Snapshot(ticket.roomId)->State.State == RoomState::Preparing && step < 60;
       ++step) {
    clock.Advance(TimeSpan::FromSeconds(1));
    Hub().Advance();
  }
  EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(Send(1, Choose(0, offer[0].Ids[0])), ChessResponseType::Error)).Type,
            ChessErrorType::Forbidden);

  // Later a card of the player's board is offered a better rarity, and only that card.
  seen = UntilPreparing(*this, ticket, 6);
  ASSERT_TRUE(Find(seen, ChessResponseType::ClientBonusesToChoose));
  offer = Unpack<std::vector<RoundBonus>>(*Find(seen, ChessResponseType::ClientBonusesToChoose));
  EXPECT_EQ(offer[0].Type, RoundBonusType::CardRarity);
  EXPECT_EQ(offer[0].Ids, std::vector<std::int32_t>{bought.Card->Id});
  auto raised = Send(1, Choose(0, bought.Card->Id));
  ASSERT_TRUE(Find(raised, ChessResponseType::CardChanges));
  auto changes = Unpack<CardChangesDTO>(*Find(raised, ChessResponseType::CardChanges));
  ASSERT_EQ(changes.Changed.size(), 1u);
  EXPECT_EQ(changes.Changed[0].Id, bought.Card->Id);
  EXPECT_EQ(changes.Changed[0].Rarity, 1);
  EXPECT_EQ(Hub().Snapshot(ticket.roomId)->Clients[0].Cards->Field[0].Rarity, 1);
}

// An item that needs more players still in the match than the room has left is not offered.
TEST_F(Fixture, ARoundBonusOffersOnlyItemsThePlayersLeftAreEnoughFor) {
  content->items = {{1, 1, 0, 0}, {2, 1, 0, 9}, {3, 1, 0, 8}};
  MatchTicket ticket = Open();
  Connect(1, ticket);
  auto seen = UntilPreparing(*this, ticket, 2);
  ASSERT_TRUE(Find(seen, ChessResponseType::ClientBonusesToChoose));
  auto offer = Unpack<std::vector<RoundBonus>>(*Find(seen, ChessResponseType::ClientBonusesToChoose));
  ASSERT_EQ(offer.size(), 1u);
  std::vector<std::int32_t> ids = offer[0].Ids;
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 3})) << "eight players are in, and no ninth";
}

TEST_F(Fixture, AWatcherOfABattleGetsItsLogFromTheFirstRound) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  Guid bot;
  for (int step = 0; step < 40 && Hub().Snapshot(ticket.roomId)->State.State != RoomState::Battling; ++step) {
    clock.Advance(TimeSpan::FromSeconds(5));
    Hub().Advance();
    Take(1);
  }
  auto room = Hub().Snapshot(ticket.roomId);
  ASSERT_EQ(room->State.State, RoomState::Battling);
  for (const ClientSnapshot& client : room->Clients)
    if (client.Id != ticket.clientId) bot = client.Id;
  auto seen = Send(1, EncodeFrame(ChessClientCommandType::StartSpectating, Pack(SpectateDTO{bot, true})));
  const ByteBuffer* data = Find(seen, ChessResponseType::SpectateData);
  ASSERT_TRUE(data);
  auto watched = Unpack<ObservableClientBtlDto>(*data);
  EXPECT_EQ(watched.Base.Attacker, bot);
  const generic::Json* decks = watched.Snapshot.Find("decks");
  ASSERT_TRUE(decks && decks->IsArray());
  EXPECT_EQ(decks->Size(), 2u);
  // Asked again and again in the same second: the battle's log as it was packed for the first ask, up
  // to the seat's share of the second, and past it nothing.
  const ByteBuffer first = *data;
  auto ask = [&] {
    auto again = Send(1, EncodeFrame(ChessClientCommandType::StartSpectating, Pack(SpectateDTO{bot, true})));
    const ByteBuffer* log = Find(again, ChessResponseType::SpectateData);
    return log ? std::optional<ByteBuffer>(*log) : std::nullopt;
  };
  for (int i = 1; i < MatchRoom::kSpectatedPerSecond; ++i) {
    const auto log = ask();
    ASSERT_TRUE(log.has_value()) << "ask " << i;
    EXPECT_EQ(*log, first);
  }
  EXPECT_FALSE(ask().has_value()) << "past the seat's share of the second";
  clock.Advance(TimeSpan::FromSeconds(1));
  ASSERT_EQ(Hub().Snapshot(ticket.roomId)->State.State, RoomState::Battling);
  EXPECT_TRUE(ask().has_value()) << "the next second";
  // Nobody by that id: refused, and the player stays.
  auto refused =
      Send(1, EncodeFrame(ChessClientCommandType::StartSpectating,
                          Pack(SpectateDTO{Guid::Parse("99999999-9999-9999-9999-999999999999"), true})));
  ASSERT_TRUE(Find(refused, ChessResponseType::Error));
  EXPECT_EQ(Unpack<ChessErrorDTO>(*Find(refused, ChessResponseType::Error)).Type,
            ChessErrorType::InvalidArguments);
}

TEST_F(Fixture, AReconnectTellsThePlayerOfHisOwnBattleAndOfNoOtherPairs) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  // The battles of a round are fought when it starts: a snapshot carrying a bot's would tell the
  // player how it ends before it is played. Over several rounds, so that the last one fought is
  // seldom his by chance.
  int battles = 0;
  ConnectionId connection = 1;
  for (int step = 0; step < 200 && battles < 5; ++step) {
    clock.Advance(TimeSpan::FromSeconds(5));
    Hub().Advance();
    for (auto& [type, payload] : Take(connection)) {
      if (type != ChessResponseType::BattleRoundStart) continue;
      auto mine = Unpack<BattleRoundDTO>(payload).Btl.Base;
      ++battles;
      ++connection;
      Hub().Opened(connection);
      auto seen = Send(connection,
                       EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
      const ByteBuffer* snapshot = Find(seen, ChessResponseType::Snapshot);
      ASSERT_TRUE(snapshot);
      auto told = Unpack<RoomSnapshot>(*snapshot).BattleData.Base;
      EXPECT_EQ(told.Attacker, ticket.clientId) << "battle " << battles;
      EXPECT_EQ(told.Winner, mine.Winner) << "battle " << battles;
      EXPECT_EQ(told.Dmg, mine.Dmg) << "battle " << battles;
      break;
    }
  }
  EXPECT_EQ(battles, 5);
}

TEST_F(Fixture, RoundsRunFromTheClockUntilTheMatchEndsWithPlaces) {
  MatchTicket ticket = Open();
  Connect(1, ticket);
  int rounds = 0;
  std::optional<BaseClientResultDTO> mine;
  bool income = false;
  for (int step = 0; step < 400 && Hub().Snapshot(ticket.roomId) &&
                     Hub().Snapshot(ticket.roomId)->State.State != RoomState::Closed;
       ++step) {
    clock.Advance(TimeSpan::FromSeconds(5));
    Hub().Advance();
    for (auto& [type, payload] : Take(1)) {
      if (type == ChessResponseType::BattleRoundStart) {
        auto battle = Unpack<BattleRoundDTO>(payload);
        EXPECT_EQ(battle.Btl.Base.Attacker, ticket.clientId) << "the player gets his own battle";
        ++rounds;
      }
      if (type == ChessResponseType::BattleRoundResult)
        income = Unpack<BattleRoundResultDTO>(payload).GetMoneySum() > 0;
      if (type == ChessResponseType::BaseClientResults) {
        auto result = Unpack<BaseClientResultDTO>(payload);
        if (result.ClientId == ticket.clientId) mine = result;
      }
    }
  }
  EXPECT_GE(rounds, 2);
  EXPECT_TRUE(income);
  ASSERT_TRUE(mine);
  EXPECT_LE(mine->Place, 7) << "results count places from 0";
  auto room = Hub().Snapshot(ticket.roomId);
  ASSERT_TRUE(room);
  EXPECT_EQ(room->State.State, RoomState::Closed);
  std::vector<int> places;
  for (const ClientSnapshot& client : room->Clients) places.push_back(client.Position);
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The finished room is dropped a while later, and its secret with it.
  clock.Advance(TimeSpan::FromSeconds(31));
  Hub().Advance();
  EXPECT_EQ(Hub().RoomCount(), 0u);
}

TEST_F(Fixture, ARecordedSessionPlayedAgainGivesTheSameFrames) {
  struct Input {
    TimeSpan after;
    ByteBuffer frame;
  };
  const std::vector<Input> session = {
      {TimeSpan::FromSeconds(1), EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0))},
      {TimeSpan::FromSeconds(2),
       EncodeFrame(ChessClientCommandType::MoveCard, Pack(MoveCardDTO{1, MoveTarget::Party, {2, 2}}))},
      {TimeSpan::FromSeconds(1), EncodeFrame(ChessClientCommandType::RefreshShop)},
      {TimeSpan::FromSeconds(40), EncodeFrame(ChessClientCommandType::Ping)},
      {TimeSpan::FromSeconds(30), EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(4))},
      {TimeSpan::FromSeconds(90), EncodeFrame(ChessClientCommandType::BuyExp)},
  };
  auto play = [&] {
    hub.reset();
    clock.Set(DateTime(2026, 12, 30, 8, 0));
    MatchTicket ticket = Open(99);
    Hub().Opened(1);
    std::vector<ByteBuffer> frames;
    auto record = [&] {
      for (auto& [to, bytes] : Hub().TakeOutgoing()) frames.push_back(std::move(bytes));
    };
    Hub().Received(1, EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    record();
    for (const Input& input : session) {
      clock.Advance(input.after);
      Hub().Advance();
      record();
      Hub().Received(1, input.frame);
      record();
    }
    return frames;
  };
  auto first = play();
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(play(), first);
}

TEST_F(Fixture, TheSameSeedDealsTheSameMatch) {
  auto play = [&](std::uint64_t seed) {
    hub.reset();
    MatchTicket ticket = Open(seed);
    Connect(1, ticket);
    for (int i = 0; i < 30; ++i) {
      clock.Advance(TimeSpan::FromSeconds(5));
      Hub().Advance();
    }
    auto room = *Hub().Snapshot(ticket.roomId);
    std::vector<ByteBuffer> clients;
    for (const ClientSnapshot& client : room.Clients) clients.push_back(Pack(client));
    return clients;
  };
  auto first = play(42);
  EXPECT_EQ(play(42), first);
  EXPECT_NE(play(43), first);
}

// The hub holds a bounded number of rooms: past it a new one is refused, while a room the journal
// resumes, whose players were told of it before a restart, is taken still.
TEST_F(Fixture, RoomsPastTheBoundAreRefusedButJournaledOnesResume) {
  const auto folder = std::filesystem::temp_directory_path() / ("match-rooms-" + Guid::Random().ToString());
  {
    MatchHub first(clock);
    first.KeepJournal(folder);
    first.OpenRoom({player}, {}, 1, content);
  }
  Hub().KeepJournal(folder);
  for (std::uint64_t seed = 100; Hub().RoomCount() < MatchHub::kMaxRooms; ++seed)
    Hub().OpenRoom({player}, {}, seed, content);
  EXPECT_THROW(Hub().OpenRoom({player}, {}, 99, content), RoomsFull);
  EXPECT_EQ(Hub().RoomCount(), MatchHub::kMaxRooms);
  EXPECT_EQ(Hub().OpenRoom({player}, {}, 1, content, true).size(), 1u) << "a journaled room resumes";
  std::filesystem::remove_all(folder);
}

// The rooms one client address opens are bounded apart from the hub's: past its share that address's
// next room, asked for by a player who took as many rooms as each holder, is refused while another
// address's, and a room asked for by no known address, still open. A player of that address who took
// none is seated in the place of the room played least recently.
TEST_F(Fixture, RoomsPastAnAddressesShareAreRefusedAndOtherAddressesStillOpen) {
  std::uint64_t seed = 100;
  auto playerNumbered = [&](std::size_t i) {
    std::array<std::uint8_t, 16> id = player.Bytes();
    id[13] = 0xee;
    id[14] = static_cast<std::uint8_t>(i >> 8);
    id[15] = static_cast<std::uint8_t>(i);
    return Guid(id);
  };
  // Each room a player of its own, just seated: every one is held.
  std::vector<Guid> rooms;
  for (std::size_t i = 0; i < MatchHub::kMaxRoomsPerAddress; ++i) {
    rooms.push_back(
        Hub().OpenRoom({playerNumbered(i)}, {}, seed++, content, false, "127.0.0.2").at(0).roomId);
    clock.Advance(TimeSpan::FromMilliseconds(10));
  }
  const Guid holder = playerNumbered(MatchHub::kMaxRoomsPerAddress - 1);
  EXPECT_THROW(Hub().OpenRoom({holder}, {}, seed++, content, false, "127.0.0.2"), AddressRoomsFull);
  EXPECT_EQ(Hub().RoomCount(), MatchHub::kMaxRoomsPerAddress);
  EXPECT_EQ(Hub().OpenRoom({player}, {}, seed++, content, false, "127.0.0.3").size(), 1u);
  EXPECT_EQ(Hub().OpenRoom({player}, {}, seed++, content).size(), 1u);
  // A room asked for again, which runs already, gives its seats again and counts for nothing new.
  EXPECT_EQ(Hub().OpenRoom({playerNumbered(0)}, {}, 100, content, false, "127.0.0.2").size(), 1u);
  EXPECT_EQ(Hub().RoomCount(), MatchHub::kMaxRoomsPerAddress + 2);

  const Guid newcomer = playerNumbered(900);
  EXPECT_EQ(Hub().OpenRoom({newcomer}, {}, seed++, content, false, "127.0.0.2").size(), 1u);
  EXPECT_EQ(Hub().RoomCount(), MatchHub::kMaxRoomsPerAddress + 2) << "in the place of one";
  EXPECT_FALSE(Hub().Holds(rooms.front())) << "the room played least recently";
  EXPECT_TRUE(Hub().Holds(rooms.back()));
  EXPECT_THROW(Hub().OpenRoom({playerNumbered(0)}, {}, seed++, content, false, "127.0.0.2"), AddressRoomsFull)
      << "the player put out took a room as each holder did";
}

// The store commits without waiting for the disk: a journal its results take the place of stays until
// a sync of the store that began after they were seen has put them on the disk, asked for while it
// waits, whether the hub settled the room or a restart found its journal and nobody reads it.
TEST_F(Fixture, AJournalGoesOnlyOnceTheStoresSyncAfterItsResultsIsDone) {
  const auto folder = std::filesystem::temp_directory_path() / ("match-durable-" + Guid::Random().ToString());
  MatchTicket found;
  {
    MatchHub first(clock);
    first.KeepJournal(folder);
    found = first.OpenRoom({player}, {}, 5, content).at(0);
  }
  std::int64_t begun = 4;
  std::int64_t durable = 0;
  int asked = 0;
  Hub().KeepJournal(folder);
  Hub().FollowStoreSyncs(
      {.begun = [&] { return begun; }, .durable = [&] { return durable; }, .ask = [&] { ++asked; }});
  const MatchTicket settled = Open(6);
  const auto fileOf = [&](const MatchTicket& ticket) {
    return folder / (ticket.roomId.ToString() + ".journal");
  };
  ASSERT_TRUE(std::filesystem::exists(fileOf(settled)));
  ASSERT_TRUE(std::filesystem::exists(fileOf(found)));
  Hub().Settled(settled.roomId);
  Hub().NobodyReads(found.roomId);
  for (const std::int64_t done : {0, 3, 4}) {
    durable = done;
    Hub().Advance();
    EXPECT_TRUE(std::filesystem::exists(fileOf(settled))) << "a sync begun before the results were seen";
    EXPECT_TRUE(std::filesystem::exists(fileOf(found)));
  }
  EXPECT_GE(asked, 3) << "a sync is asked for while a journal waits";
  EXPECT_TRUE(Hub().LettingGo(settled.roomId));
  EXPECT_TRUE(Hub().UnheldJournals(10).empty()) << "a journal that waits to go is given to nobody";
  begun = 9;
  durable = 5;
  Hub().Advance();
  EXPECT_FALSE(std::filesystem::exists(fileOf(settled)));
  EXPECT_FALSE(std::filesystem::exists(fileOf(found)));
  EXPECT_FALSE(Hub().LettingGo(settled.roomId));
  const int askedThen = asked;
  Hub().Advance();
  EXPECT_EQ(asked, askedThen) << "nothing waits, nothing is asked";
  hub.reset();
  std::filesystem::remove_all(folder);
}

// A journal file past its bound is not read into memory at a restart; one whose last entry a kill
// cut short is cut back before the next write, so that what comes after it reads back.
TEST_F(Fixture, JournalsAreReadWithinTheirBoundAndGoOnAfterACutEntry) {
  const auto folder = std::filesystem::temp_directory_path() / ("match-cut-" + Guid::Random().ToString());
  MatchTicket ticket;
  {
    MatchHub first(clock);
    first.KeepJournal(folder);
    ticket = first.OpenRoom({player}, {}, 3, content).at(0);
  }
  const auto file = folder / (ticket.roomId.ToString() + ".journal");
  {
    std::ofstream cut(file, std::ios::binary | std::ios::app);
    cut.write("\x30\x00\x00", 3);
  }
  Hub().KeepJournal(folder);
  auto again = Hub().OpenRoom({player}, {}, 3, content, true);
  ASSERT_EQ(again.size(), 1u);
  Connect(1, again[0]);
  Send(1, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
  hub.reset();
  std::size_t bought = 0;
  for (const MatchJournal::Entry& entry : MatchJournal(folder).Load(ticket.roomId))
    bought += entry.kind == MatchJournal::Entry::Kind::Command ? 1 : 0;
  EXPECT_EQ(bought, 1u) << "the purchase after the cut reads back";

  std::filesystem::resize_file(file, MatchJournal::kMaxFileBytes + 1);
  EXPECT_TRUE(MatchJournal(folder).Load(ticket.roomId).empty());
  EXPECT_TRUE(Hub().OpenRoom({player}, {}, 3, content, true).empty()) << "no room resumes from it";
  std::filesystem::remove_all(folder);
}

// More rooms than the journals' share of descriptors, written and synced pass after pass while the
// least recently written files make way: every entry reads back in its order, and once the journal is
// gone it holds no descriptor, each file handed to its syncs closed once, after the last of them.
TEST(MatchJournalFiles, RoomsPastTheOpenFilesShareKeepEveryEntryAndNoDescriptor) {
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  rlimit few = files;
  few.rlim_cur = DescriptorShares::kReserved + 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
  const std::size_t share = DescriptorShares::Journals();
  const auto descriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  };
  const auto folder = std::filesystem::temp_directory_path() / ("match-files-" + Guid::Random().ToString());
  const auto before = descriptors();
  std::vector<Guid> rooms;
  for (std::size_t i = 0; i < share + 8; ++i) rooms.push_back(Guid::Random());
  constexpr int kPasses = 12;
  const DateTime start(2026, 12, 30, 9, 0);
  {
    MatchJournal journal(folder);
    for (int pass = 0; pass < kPasses; ++pass) {
      const DateTime at = start + TimeSpan::FromSeconds(pass);
      for (const Guid& room : rooms)
        journal.Append(room, {.kind = MatchJournal::Entry::Kind::Advance, .at = at});
      EXPECT_TRUE(journal.Write().empty()) << "pass " << pass;
      journal.SyncIfDue(at);
      // The listing takes a descriptor of its own.
      EXPECT_LE(descriptors(), before + static_cast<std::ptrdiff_t>(share) + 1) << "pass " << pass;
    }
  }
  EXPECT_EQ(descriptors(), before) << "every file of the journal is closed";
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
  for (const Guid& room : rooms) {
    const std::vector<MatchJournal::Entry> entries = MatchJournal(folder).Load(room);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kPasses));
    for (int pass = 0; pass < kPasses; ++pass)
      EXPECT_EQ(entries[static_cast<std::size_t>(pass)].at, start + TimeSpan::FromSeconds(pass));
  }
  std::filesystem::remove_all(folder);
}

// What the game sends for each command fits the bound on its payload, at its largest values.
TEST(MatchRoomPayloads, TheGamesPayloadsFitTheirBounds) {
  using Type = ChessClientCommandType;
  const Guid someone = Guid::Parse("ffffffff-ffff-ffff-ffff-ffffffffffff");
  const std::vector<std::pair<Type, ByteBuffer>> sent = {
      {Type::BuyCard, BuyCardPayload(255)},
      {Type::SellCard, Pack(std::int16_t{-32768})},
      {Type::MoveCard, Pack(MoveCardDTO{-32768, MoveTarget::Party, {255, 255}})},
      {Type::BtlWatchingInfo, Pack(BtlWatchingDTO{true, 255, -32768})},
      {Type::ChooseBonusItem2, Pack(ChooseBonus2DTO{255, 255, -2147483647 - 1})},
      {Type::StartSpectating, Pack(SpectateDTO{someone, true})},
      {Type::SwitchShopLock, {}},
      {Type::ReadyForBattle, {}},
      {Type::RefreshShop, {}},
      {Type::BuyExp, {}},
  };
  for (const auto& [type, payload] : sent)
    EXPECT_LE(payload.size(), MatchRoom::MaxPayload(type)) << static_cast<int>(type);
}

}  // namespace
}  // namespace orvik::local_server::match
