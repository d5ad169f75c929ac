/*
 * Checks how server offers and loot results are read from JSON. The parser picks a record type
 * from the offer's kind, and the tests cast the shared pointer down to reach the fields of that
 * type. Offers whose kind is not recognised are skipped, but a malformed offer of a known kind
 * makes the whole list throw.
 */
#include "model/offers/server_offers.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

using generic::Json;
using generic::ParseJson;

// Gives null when the offer is not a priced one, so the result must be checked before use if the
// kind is in doubt.
std::shared_ptr<IRealServerOfferDto> Real(const ServerOfferPtr& offer) {
  return std::dynamic_pointer_cast<IRealServerOfferDto>(offer);
}

TEST(ServerOfferParser, ChoosesTheRecordByTheExactKind) {
  // Kinds match by exact case, so "SAVAD_1" is skipped, as are a numeric, an empty and a missing
  // kind. Five of the nine elements remain.
  ServerOfferList offers = ServerOfferParser::ParseList(ParseJson(R"([
    {"kind": "SAVAD_1", "id": "a", "data": {}},
    {"kind": "savad_2", "id": "b", "data": {"old_bottles": 4, "bottles_profit": 5}},
    {"kind": "savad_3", "id": "c", "data": {"old_bottles": 4, "bottles_profit": 5}},
    {"kind": "inter_ads", "extra": 1},
    {"kind": "legacy", "id": null, "data": {"product_id": "12"}},
    {"kind": "ny2021", "id": "n", "data": {}},
    {"kind": 3}, {"kind": ""}, {"id": "no kind"}])"));
  ASSERT_EQ(offers.size(), 5u);
  auto second = std::dynamic_pointer_cast<TraderOfferDto>(offers[0]);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Kind(), ServerOfferKind::Trader2);
  // The bottle numbers are read for savad_3 but not for savad_2, although both carry the same
  // data.
  EXPECT_EQ(second->BottlesBefore, 0);
  auto third = std::dynamic_pointer_cast<TraderOfferDto>(offers[1]);
  EXPECT_EQ(third->BottlesBefore, 4);
  EXPECT_EQ(third->Bonus, 5);
  EXPECT_EQ(offers[2]->Kind(), ServerOfferKind::AdOn);
  EXPECT_EQ(offers[2]->Id(), "");
  // A legacy offer accepts a null id, which reads as empty, and takes its lot number from the text
  // "12".
  auto legacy = std::dynamic_pointer_cast<LegacyServerOfferDto>(offers[3]);
  EXPECT_EQ(legacy->LotId, 12);
  EXPECT_EQ(legacy->Id(), "");
  auto ny = Real(offers[4]);
  EXPECT_EQ(ny->LootPriceCount(), -1);
  EXPECT_EQ(ny->PriceType(), config::LootType::VoidShard);
  EXPECT_EQ(ny->TitleKey(), "OFFER_NY2021_TITLE");
}

TEST(ServerOfferParser, ReadsTheSharedFieldsOfAPricedOffer) {
  // The new price comes from product_id, not new_price, and an empty one still counts as given.
  // Noon at +02:00 becomes 10:00 universal time. Loot items need the "L:" prefix, so "7:1" is left
  // out, and this kind ignores ticket_count.
  auto offer = Real(ServerOfferParser::TryParse(ParseJson(R"({"kind": "bottles", "id": "x",
    "expires_at": "2024-05-01T12:00:00+02:00", "data": {"product_id": "", "new_price": "np", "old_price": "op",
    "discount": "15", "loot": "L:5:2,7:1,L:6:1", "ticket_count": 4}})")));
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->Id(), "x");
  EXPECT_EQ(offer->ActiveTill(), generic::DateTime(2024, 5, 1, 10, 0));
  EXPECT_EQ(offer->NewPriceInapp(), "");
  EXPECT_EQ(offer->OldPriceInapp(), "op");
  EXPECT_EQ(offer->UsingInapps(), (std::vector<std::string>{"op", ""}));
  EXPECT_EQ(offer->Discount(), 15);
  EXPECT_EQ(offer->TicketCount(), 0);
  ASSERT_TRUE(offer->Loot());
  EXPECT_EQ(*offer->Loot(), (std::vector<config::LootData>{{5, generic::Quad(2)}, {6, generic::Quad(1)}}));
  EXPECT_EQ(offer->Limit(), (std::pair<std::int32_t, std::int32_t>{0, 0}));

  // Expiry text that is no date leaves the offer without an end, and an unreadable discount
  // becomes -1. An expiry that is not text at all is an error, as the next test shows.
  auto plain = Real(ServerOfferParser::TryParse(
      ParseJson(R"({"kind": "cb_horns", "id": "y", "expires_at": "someday", "data": {"discount": "ab"}})")));
  EXPECT_FALSE(plain->ActiveTill());
  EXPECT_FALSE(plain->Loot());
  EXPECT_EQ(plain->Discount(), -1);
}

// One bad element fails the list even if the others would read. The cases cover a null element, a
// missing or numeric id, data of the wrong type or absent, a numeric expiry or loot, and a root
// that is not an array.
TEST(ServerOfferParser, FailsTheWholeListOnAMalformedElement) {
  for (const char* list :
       {R"([null])", R"([{"kind": "bottles", "data": {}}])", R"([{"kind": "bottles", "id": 1, "data": {}}])",
        R"([{"kind": "dd_girl", "id": "a", "data": 3}])", R"([{"kind": "legacy", "id": "a"}])",
        R"([{"kind": "bottles", "id": "a", "expires_at": 5, "data": {}}])",
        R"([{"kind": "bottles", "id": "a", "data": {"loot": 5}}])", "{}"}) {
    EXPECT_THROW(ServerOfferParser::ParseList(ParseJson(list)), ServerOfferFormatError) << list;
  }
  EXPECT_TRUE(ServerOfferParser::ParseList(Json::MakeArray()).empty());
}

TEST(ServerLootResult, DropsZeroLootButKeepsZeroOrigins) {
  // Item 5 has count 0, so it is dropped from Loot but stays in Origin, giving sizes 1 and 2.
  ServerLootResult result =
      ServerLootResult::Parse(ParseJson(R"({"loot": {"5": 0, "6": 3}, "origin_loot": {"5": 0, "6": 3}})"));
  ASSERT_TRUE(result.Loot);
  EXPECT_EQ(result.Loot->size(), 1u);
  ASSERT_TRUE(result.Origin);
  EXPECT_EQ(result.Origin->size(), 2u);
  EXPECT_FALSE(result.Heroes);
  EXPECT_FALSE(ServerLootResult::Parse(ParseJson(R"({"loot": 3, "origin_loot": []})")).Loot);
}

}  // namespace
}  // namespace orvik::model
