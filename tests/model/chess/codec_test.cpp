/*
 * Pins down the bytes exchanged in chess: a frame is one type byte, a four-byte little-endian
 * length and a payload, and record payloads are MessagePack. Sending goes from a record through
 * Pack to EncodeFrame; receiving goes through ParseFrame or ForEachResponse to Unpack. Many tests
 * compare with bytes written out by hand, because a round trip alone would also pass if writer and
 * reader shared the same mistake. The rest cover input that must be refused, which shows as an
 * empty frame or as a FormatError.
 */
#include <gtest/gtest.h>

#include "generic/debug/errors.h"
#include "model/chess/chess_frames.h"
#include "model/chess/record_codec.h"

namespace orvik::model::chess {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Expected bytes of a short string: the length sits in the low five bits of the first byte, so
// "Msg" gives 0xa3 and three letters. It holds for up to 31 characters; a longer text would spill
// into the tag bits.
Bytes Str(std::string_view text) {
  Bytes out{static_cast<std::uint8_t>(0xa0 | text.size())};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

const Guid kGuid = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
// The first three groups of the Guid are stored with their low byte first, so 00112233 becomes 33
// 22 11 00. The last eight bytes keep the order of the text.
const Bytes kGuidWire = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                         0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

TEST(ChessFrames, CommandFramesAreByteExact) {
  EXPECT_EQ(EncodeFrame(ChessClientCommandType::Ping), (Bytes{0x64, 0, 0, 0, 0}));
  EXPECT_EQ(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(2)), (Bytes{0x03, 1, 0, 0, 0, 0x02}));
  EXPECT_EQ(EncodeFrame(ChessClientCommandType::SellCard, Pack(std::int16_t{5})),
            (Bytes{0x05, 1, 0, 0, 0, 0x05}));
  // The connect payload is the bare 16 bytes, hence the length 0x10. It has no extension header,
  // unlike a Guid written by Pack.
  EXPECT_EQ(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(kGuid)),
            Cat({{0x01, 0x10, 0, 0, 0}, kGuidWire}));
  EXPECT_EQ(ReadConnectPayload(kGuidWire), kGuid);
}

// The stated length must equal the bytes that follow the header, so a payload that is too long is
// refused just like one that is too short.
TEST(ChessFrames, ParseRefusesAWrongLengthOrAnOversizedMessage) {
  Bytes ping = {0x64, 0, 0, 0, 0};
  auto frame = ParseFrame(ping);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->type, 0x64);
  EXPECT_TRUE(frame->payload.empty());
  EXPECT_FALSE(ParseFrame(Bytes{0x03, 2, 0, 0, 0, 0x02}));        // says 2, holds 1
  EXPECT_FALSE(ParseFrame(Bytes{0x03, 0, 0, 0, 0, 0x02}));        // says 0, holds 1
  // The length is read as a signed number: four 0xff bytes mean -1.
  EXPECT_FALSE(ParseFrame(Bytes{0x03, 0xff, 0xff, 0xff, 0xff}));  // negative
  // Three bytes cannot even hold the five-byte header.
  EXPECT_FALSE(ParseFrame(Bytes{0x64, 0, 0}));
  // The limit counts the whole message: 5 header bytes and 100 payload bytes make 105, which is
  // still allowed when the limit is 105.
  Bytes big = EncodeFrame(ChessClientCommandType::MoveCard, Bytes(100, 0));
  EXPECT_FALSE(ParseFrame(big, 64));
  EXPECT_TRUE(ParseFrame(big, 105));
}

TEST(ChessCodec, IntegersTakeTheShortestSignedFormAndUnsignedOnlyForUnsigned32) {
  struct Row {
    std::int64_t value;
    Bytes bytes;
  };
  // The rows sit on both sides of each change of form. 127 fits in one byte, while 128 is too big
  // for a signed byte and goes straight to 16 bits; -32 is the last negative number in one byte,
  // and -33 needs a tag.
  for (const Row& row : std::vector<Row>{{0, {0x00}},
                                         {127, {0x7f}},
                                         {128, {0xd1, 0x00, 0x80}},
                                         {200, {0xd1, 0x00, 0xc8}},
                                         {-1, {0xff}},
                                         {-32, {0xe0}},
                                         {-33, {0xd0, 0xdf}},
                                         {-128, {0xd0, 0x80}},
                                         {-129, {0xd1, 0xff, 0x7f}},
                                         {32768, {0xd2, 0x00, 0x00, 0x80, 0x00}},
                                         {4294967296, {0xd3, 0, 0, 0, 1, 0, 0, 0, 0}}}) {
    EXPECT_EQ(Pack(row.value), row.bytes) << row.value;
    EXPECT_EQ(Unpack<std::int64_t>(row.bytes), row.value) << row.value;
  }
  // An unsigned byte is still written in signed form, so 255 takes a 16-bit value. Only the 32-bit
  // unsigned type uses the unsigned tags, as the next two lines show.
  EXPECT_EQ(Pack(std::uint8_t{255}), (Bytes{0xd1, 0x00, 0xff}));
  EXPECT_EQ(Pack(std::uint32_t{200}), (Bytes{0xcc, 0xc8}));
  EXPECT_EQ(Pack(std::uint32_t{70000}), (Bytes{0xce, 0x00, 0x01, 0x11, 0x70}));
  // Any integer form reads into any integer member.
  EXPECT_EQ(Unpack<std::int16_t>(Bytes{0xcd, 0x01, 0x2c}), 300);
  EXPECT_EQ(Unpack<std::uint8_t>(Bytes{0xcc, 0xc8}), 200);
}

// A value outside its member's range does not read; it is never wrapped onto another value.
TEST(ChessCodec, AnIntegerOutsideItsMembersRangeDoesNotRead) {
  // The outermost values of a range do read, so the check must include its limits. An unsigned
  // 64-bit form is fine as well, as long as the value fits the signed member.
  EXPECT_EQ(Unpack<std::int16_t>(Pack(std::int64_t{-32768})), -32768);
  EXPECT_EQ(Unpack<std::uint8_t>(Pack(std::int64_t{255})), 255);
  EXPECT_EQ(Unpack<std::int64_t>(Bytes{0xcf, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), INT64_MAX);
  // One more than 2 to the power of 63, which a plain cast to a signed 64-bit number would turn
  // negative.
  const Bytes uint64Top{0xcf, 0x80, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_THROW(Unpack<std::int16_t>(Pack(std::int64_t{70000})), generic::FormatError);
  EXPECT_THROW(Unpack<std::int16_t>(Pack(std::int64_t{-32769})), generic::FormatError);
  EXPECT_THROW(Unpack<std::uint8_t>(Pack(std::int64_t{256})), generic::FormatError);
  EXPECT_THROW(Unpack<std::uint8_t>(Pack(std::int64_t{-1})), generic::FormatError);
  // This is 2 to the power of 32 plus 5, so cutting it to 32 bits would quietly give 5.
  EXPECT_THROW(Unpack<std::int32_t>(Pack(std::int64_t{4294967301})), generic::FormatError);
  EXPECT_THROW(Unpack<std::uint32_t>(Pack(std::int64_t{-1})), generic::FormatError);
  EXPECT_THROW(Unpack<std::int64_t>(uint64Top), generic::FormatError);
  // 258 is 256 + 2, and 2 is the valid target Party. Narrowing to a byte before checking would
  // accept it.
  EXPECT_THROW(Unpack<MoveTarget>(Pack(std::int64_t{258})), generic::FormatError);
  // The members of records and their nested positions and byte lists are read alike.
  MsgWriter move;
  move.MapHeader(3);
  move.String("CardId");
  move.Int(1);
  move.String("Target");
  move.Int(1);
  move.String("NewPosition");
  move.MapHeader(2);
  move.String("X");
  // The only bad value in this record: 257 would become a believable 1 if it were cut to a byte.
  move.Int(257);
  move.String("Y");
  move.Int(0);
  EXPECT_THROW(Unpack<MoveCardDTO>(move.Take()), generic::FormatError);
  MsgWriter items;
  items.ArrayHeader(2);
  items.Int(3);
  // 259 cut to a byte would be 3, the same as the entry before it.
  items.Int(259);
  EXPECT_THROW(Unpack<std::vector<std::uint8_t>>(items.Take()), generic::FormatError);
}

TEST(ChessCodec, StringAndBinaryHeadersSwitchAtTheirLimits) {
  // Only the header is compared; n must not be larger than the packed size, as the copy does not
  // check it.
  auto head = [](const Bytes& packed, std::size_t n) {
    return Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n));
  };
  EXPECT_EQ(head(Pack(std::string(31, 'a')), 1), (Bytes{0xbf}));
  EXPECT_EQ(head(Pack(std::string(32, 'a')), 2), (Bytes{0xd9, 32}));
  EXPECT_EQ(head(Pack(std::string(256, 'a')), 3), (Bytes{0xda, 0x01, 0x00}));
  EXPECT_EQ(head(Pack(Bytes(254, 7)), 2), (Bytes{0xc4, 254}));
  // Binary data moves to the wider header one step before the length field is full: 255 already
  // takes two length bytes, and 65535 takes four.
  EXPECT_EQ(head(Pack(Bytes(255, 7)), 3), (Bytes{0xc5, 0x00, 0xff}));
  EXPECT_EQ(head(Pack(Bytes(65535, 7)), 5), (Bytes{0xc6, 0x00, 0x00, 0xff, 0xff}));
  EXPECT_EQ(Unpack<Bytes>(Pack(Bytes(255, 7))), Bytes(255, 7));
}

TEST(ChessCodec, MoveAndWatchingRecordsAreByteExact) {
  MoveCardDTO move{.CardId = 300, .Target = MoveTarget::Party, .NewPosition = FieldPos(2, 1)};
  // A record is a map whose keys are the member names, in a fixed order. The enum goes out as its
  // number, and the position is a nested map, where FieldPos(2, 1) gives X 2 and Y 1.
  Bytes expected = Cat({{0x83},
                        Str("CardId"),
                        {0xd1, 0x01, 0x2c},
                        Str("Target"),
                        {0x02},
                        Str("NewPosition"),
                        {0x82},
                        Str("X"),
                        {0x02},
                        Str("Y"),
                        {0x01}});
  EXPECT_EQ(Pack(move), expected);
  MoveCardDTO back = Unpack<MoveCardDTO>(expected);
  EXPECT_EQ(back.CardId, 300);
  EXPECT_EQ(back.Target, MoveTarget::Party);
  EXPECT_EQ(back.NewPosition, FieldPos(2, 1));

  BtlWatchingDTO watching{.Watched = true, .RoundId = 3, .ActionId = 200};
  EXPECT_EQ(
      Pack(watching),
      Cat({{0x83}, Str("Watched"), {0xc3}, Str("RoundId"), {0x03}, Str("ActionId"), {0xd1, 0x00, 0xc8}}));
}

TEST(ChessCodec, ReadersIgnoreUnknownKeysAndKeepDefaultsForMissingOnes) {
  // The keys come in another order than usual, with an unknown one in the middle. Its value is an
  // array of two items that has to be skipped whole, or "Type" would not be found where the reader
  // looks next.
  Bytes error = Cat({{0x83}, Str("Msg"), Str("poor"), Str("Extra"), {0x92, 0x01, 0xc0}, Str("Type"), {0x04}});
  auto dto = Unpack<ChessErrorDTO>(error);
  EXPECT_EQ(dto.Type, ChessErrorType::NotEnoughMoney);
  EXPECT_EQ(dto.Msg, "poor");
  auto partial = Unpack<ClientExpInfo>(Cat({{0x81}, Str("Lvl"), {0x04}}));
  EXPECT_EQ(partial.Lvl, 4);
  EXPECT_EQ(partial.Experience, 0);
  // An empty payload is the default value.
  EXPECT_EQ(Unpack<ChessErrorDTO>({}).Type, ChessErrorType::None);
  EXPECT_FALSE(Unpack<bool>({}));
}

TEST(ChessCodec, GuidsAndDatesTravelAsTheirExtensions) {
  Bytes guid = Cat({{0xd8, 0x2b}, kGuidWire});
  EXPECT_EQ(Pack(kGuid), guid);
  EXPECT_EQ(Unpack<Guid>(guid), kGuid);
  // A Guid is also accepted as text, though it is written only as the extension.
  EXPECT_EQ(Unpack<Guid>(Pack(std::string("00112233-4455-6677-8899-aabbccddeeff"))), kGuid);
  // An empty optional is written as nil, a single byte.
  EXPECT_EQ(Pack(std::optional<Guid>()), (Bytes{0xc0}));

  DateTime when(2026, 12, 30, 6, 30);
  Bytes date = Pack(when);
  // The 18 bytes are two of extension header, a byte of 1, eight bytes of ticks and seven zero
  // bytes.
  ASSERT_EQ(date.size(), 18u);
  EXPECT_EQ(date[0], 0xd8);
  EXPECT_EQ(date[1], 0x28);
  EXPECT_EQ(date[2], 1);
  std::uint64_t ticks = 0;
  // The ticks are stored with the high byte first, so each step moves the earlier bytes up by
  // eight bits.
  for (int i = 3; i < 11; ++i) ticks = (ticks << 8) | date[static_cast<std::size_t>(i)];
  EXPECT_EQ(ticks, static_cast<std::uint64_t>(when.Ticks()));
  EXPECT_EQ(Bytes(date.begin() + 11, date.end()), Bytes(7, 0));
  EXPECT_EQ(Unpack<DateTime>(date), when);
  // The ticks become about 9.15e18, still a positive signed number, so only a check against the
  // calendar's range can refuse them.
  date[3] = 0x7f;  // past the calendar
  EXPECT_THROW(Unpack<DateTime>(date), generic::FormatError);
}

TEST(ChessCodec, ClientSnapshotAppliesCardsBeforeItsViews) {
  ClientSnapshot snapshot;
  snapshot.Id = kGuid;
  snapshot.Money = 7;
  snapshot.SetFieldCards({ChessCard{{.HeroId = 4, .Price = 1, .Tier = Tier::One, .Worth = 1}, 11}});
  snapshot.SetReserveCards({});
  Bytes bytes = Pack(snapshot);
  MsgValue tree = DecodeMsg(bytes);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < tree.MapSize(); ++i) keys.push_back(tree.Key(i).text);
  // Gives the position of a key in the written map. A missing key yields the end position, so a
  // lost "Cards" fails the first comparison below.
  auto at = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  // Order matters to a reader that applies keys as they come: "Cards" sets both lists, and would
  // overwrite views that had been applied earlier.
  EXPECT_LT(at("Cards"), at("FieldCards"));
  EXPECT_LT(at("FieldCards"), at("ReserveCards"));

  // A view that arrives before "Cards" still wins over it, as when applied after.
  MsgWriter out;
  out.MapHeader(2);
  out.String("FieldCards");
  WriteValue(out, std::vector<ChessCard>{ChessCard{{.HeroId = 9}, 21}});
  out.String("Cards");
  WriteValue(out, ClientCardsSnapshot{.Field = {ChessCard{{.HeroId = 4}, 11}}, .Reserve = {}});
  auto read = Unpack<ClientSnapshot>(out.Take());
  ASSERT_TRUE(read.Cards);
  ASSERT_EQ(read.Cards->Field.size(), 1u);
  // Card 21 came from the view and card 11 from "Cards", which was written last.
  EXPECT_EQ(read.Cards->Field[0].Id, 21);
  EXPECT_TRUE(Unpack<ClientSnapshot>(bytes).Equals(snapshot));
}

TEST(ChessCodec, RoomSnapshotRoundTripsWithItsBattleLog) {
  RoomSnapshot room;
  room.Id = kGuid;
  room.ServerTime = DateTime(2026, 1, 2, 3, 4, 5);
  room.State = {.State = RoomState::Preparing,
                .RoundType = RoomRoundType::Npc,
                .NextStepTime = DateTime(2026, 1, 2, 3, 5),
                .StepStartTime = {},
                .Round = 2};
  ClientSnapshot player;
  // The id differs in every run, so it may only be compared with itself after the round trip.
  player.Id = Guid::Random();
  player.Shop = {{.HeroId = 3, .Price = 1, .Tier = Tier::One, .Worth = 1}, {.HeroId = 5}};
  player.BonusItems = {1, 200};
  player.Health = 100;
  player.SetFieldCards({ChessCard{{.HeroId = 3}, 1, 2, 0, 0, 0, FieldPos(1, 2), false}});
  room.Clients = {player, player};
  generic::Json log = generic::Json::MakeObject();
  log.Set("winner", 1);
  log.Set("ratio", 0.5);
  // Too large for 32 bits, so the log must keep its integers in 64. The array also mixes a number
  // with a text.
  log["rounds"].Push(generic::Json(std::int64_t{-5000000000}));
  log["rounds"].Push("text");
  room.BattleData.FinalDecks = log;
  room.BattleData.Base.Winner = ArenaWinner::Defender;

  auto back = Unpack<RoomSnapshot>(Pack(room));
  EXPECT_TRUE(back.Equals(room));
  EXPECT_EQ(back.ServerTime, room.ServerTime);
  EXPECT_EQ(back.BattleData.FinalDecks, log);
  EXPECT_EQ(back.BattleData.Base.Winner, ArenaWinner::Defender);
  EXPECT_EQ(back.Clients[1].BonusItems, (Bytes{1, 200}));
  // Packing the copy again compares each field that is written, whatever Equals looks at.
  EXPECT_EQ(Pack(back), Pack(room));
}

TEST(ChessCodec, DecoderRefusesWhatPassesItsLimits) {
  // Builds depth - 1 arrays of one element around a zero. The innermost value counts as a level
  // too, so 32 means 31 arrays and a number.
  auto nested = [](int depth) {
    Bytes out(static_cast<std::size_t>(depth - 1), 0x91);
    out.push_back(0x00);
    return out;
  };
  EXPECT_NO_THROW(DecodeMsg(nested(32)));
  EXPECT_THROW(DecodeMsg(nested(33)), generic::FormatError);
  Bytes longText = Pack(std::string(4097, 'x'));
  EXPECT_THROW(DecodeMsg(longText), generic::FormatError);
  EXPECT_NO_THROW(DecodeMsg(longText, {.maxString = 5000}));
  MsgWriter wide;
  // Each element is a single byte and the input is complete, so it is the count alone that is
  // refused.
  wide.ArrayHeader(1025);
  for (int i = 0; i < 1025; ++i) wide.Int(0);
  EXPECT_THROW(DecodeMsg(wide.Take()), generic::FormatError);
  // A count that the input cannot hold fails before anything is reserved for it.
  EXPECT_THROW(DecodeMsg(Bytes{0xdd, 0xff, 0xff, 0xff, 0xff}, {.maxElements = SIZE_MAX}),
               generic::FormatError);
  // The header announces 0x7fffffff bytes and one follows.
  EXPECT_THROW(DecodeMsg(Bytes{0xc6, 0x7f, 0xff, 0xff, 0xff, 0x00}), generic::FormatError);
  // A complete value followed by another byte is refused; the input must hold exactly one value.
  EXPECT_THROW(DecodeMsg(Bytes{0x01, 0x02}), generic::FormatError);
  // MessagePack reserves this tag and never uses it.
  EXPECT_THROW(DecodeMsg(Bytes{0xc1}), generic::FormatError);
  // Well-formed input, but a number where the record needs a map.
  EXPECT_THROW(Unpack<MoveCardDTO>(Bytes{0x05}), generic::FormatError);
}

TEST(ChessFrames, ResponseListsUnfoldInOrderAndNested) {
  ClientMoneyDTO money{.ClientId = kGuid, .Money = {.Money = 9, .MoneyDelta = -1}};
  Bytes inner = EncodeResponseList({{ChessResponseType::Pong, {}}});
  // A nested list is stored as a payload under its own type, so the frame header has to come off
  // first.
  auto innerFrame = ParseFrame(inner);
  ASSERT_TRUE(innerFrame);
  Bytes list = EncodeResponseList({{ChessResponseType::Snapshot, Pack(RoomSnapshot{.Id = kGuid})},
                                   {ChessResponseType::ClientMoneyChange, Pack(money)},
                                   {ChessResponseType::ResponseList, innerFrame->payload}});
  auto frame = ParseFrame(list);
  ASSERT_TRUE(frame);
  std::vector<ChessResponseType> seen;
  ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {},
                  [&](ChessResponseType type, ByteSpan payload) {
                    seen.push_back(type);
                    if (type == ChessResponseType::ClientMoneyChange) {
                      EXPECT_EQ(Unpack<ClientMoneyDTO>(payload).Money.Money, 9);
                    }
                    if (type == ChessResponseType::Snapshot)
                      EXPECT_EQ(Unpack<RoomSnapshot>(payload).Id, kGuid);
                  });
  // The inner list leaves no entry of its own: its Pong appears in its place, after the two
  // entries that came before it.
  EXPECT_EQ(seen, (std::vector{ChessResponseType::Snapshot, ChessResponseType::ClientMoneyChange,
                               ChessResponseType::Pong}));
}

}  // namespace
}  // namespace orvik::model::chess
