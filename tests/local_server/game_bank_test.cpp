#include <map>
#include <string>

#include "attack_fixture.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/offers/offer_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/sieges/siege_store.h"
#include "model/formulas/bank_item_params.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/formulas/gold_packs.h"
#include "model/offers/server_offers.h"
#include "model/save/warp_data.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

// A lot bought for bottles or another game currency, as the bank controller sends it.
class BankRoutesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Json session = Resume();
    _seed = static_cast<std::int32_t>(session["seed"].AsInt());
  }
  std::string Body(std::int32_t lot, const std::string& session = "") {
    auto params = model::bank_item_params::Encode(lot, session.empty() ? _session : session, _seed, 1);
    Json body = Json::MakeObject();
    body.Set("task", params.task);
    body.Set("stat", params.stat);
    return generic::WriteJson(body);
  }
  int Buy(std::int32_t type, std::int32_t lot) {
    return Status(HttpMethod::Post, "/api/bank_lots/" + std::to_string(type) + "/consume", Body(lot));
  }
  std::shared_ptr<const config::BankEntry> Lot(std::int32_t id) { return Data().Bank().GetEntry(id); }
  void Pace(double secondsPerKill, std::int64_t level) {
    RouteContext context = Direct();
    game::PlayerActivity activity = game::LoadActivity(context, _player.account);
    activity.secondsPerKill = secondsPerKill;
    game::SaveActivity(context, _player.account, activity);
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = level;
    game::SavePlayer(context, player);
  }
  // An advert the network showed to its end: its impression is what an advert payment spends.
  void WatchAdvert() {
    Ok(HttpMethod::Post, "/api/max_sdk_impressions",
       R"({"ad_unit":"rewarded","ad_type":"REWARDED","net_name":"pretend","revenue":0.012,)"
       R"("revenue_precision":"exact"})");
  }
  std::int32_t _seed = 0;
};

TEST_F(BankRoutesTest, ABottlePackIsPaidAndGrantedOnTheServer) {
  auto lot = Lot(6);
  ASSERT_NE(lot, nullptr);
  ASSERT_EQ(lot->BankItemType, config::BankItemType::Packs);
  std::int32_t bottles = lot->CurrencyId;
  std::int32_t item = lot->PackFormats()[0].LootFormat.ID;
  std::int64_t before = Held(item);
  Grant(bottles, lot->PriceAmount - 1);
  EXPECT_EQ(Buy(13, 6), 409) << "a shortfall buys nothing";
  EXPECT_EQ(Held(item), before);
  Grant(bottles, 1);
  Json reply = Ok(HttpMethod::Post, "/api/bank_lots/13/consume", Body(6));
  EXPECT_EQ(Held(bottles), 0);
  EXPECT_EQ(Held(item), before + 1);
  ASSERT_EQ(reply["loot"].Size(), 1U);
  EXPECT_EQ(reply["loot"][0]["config_id"].AsInt(), item);
}

TEST_F(BankRoutesTest, TheLotMustBeNamedInThisSessionAndOfThePathsKind) {
  Grant(Lot(6)->CurrencyId, 1000);
  EXPECT_NE(
      Status(HttpMethod::Post, "/api/bank_lots/13/consume", Body(6, "00112233445566778899aabbccddeeff")), 200)
      << "another session's numbers name no lot of ours";
  EXPECT_EQ(Buy(11, 6), 400);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/bank_lots/13/consume", R"({"task":1})"), 400);
  EXPECT_EQ(Buy(13, 9999), 404);
  EXPECT_EQ(Held(Lot(6)->CurrencyId), 1000);
}

TEST_F(BankRoutesTest, ARealMoneyLotIsNeverSoldForACurrency) {
  auto lot = Lot(8);
  ASSERT_NE(lot, nullptr);
  ASSERT_EQ(lot->CurrencyId, config::BankEntry::CashCurrency);
  Grant(lot->CurrencyId, 10000);
  EXPECT_EQ(Buy(7, 8), 403);
  EXPECT_EQ(Held(lot->CurrencyId), 10000);
}

// A real-money lot as the pretend store sells it: paid at the checkout, granted by the validation of
// the caller's own order, once.
TEST_F(BankRoutesTest, AStoreLotIsGrantedOnceByItsValidatedOrder) {
  auto lot = Lot(2);
  ASSERT_NE(lot, nullptr);
  ASSERT_FALSE(lot->ProductID().empty());
  std::int32_t item = lot->PackFormats()[0].LootFormat.ID;
  std::int64_t count = lot->PackFormats()[0].LootFormat.Count;
  auto headers = Headers(_player);
  headers.emplace_back("x-app-token", "test-app-token");
  auto post = [&](const std::string& path, const std::string& body,
                  const std::vector<std::pair<std::string, std::string>>& with) {
    auto result = Send(HttpMethod::Post, path, body, with);
    EXPECT_EQ(result.status, 200) << result.BodyText();
    return JsonOf(result);
  };
  Json listed = JsonOf(Send(HttpMethod::Get, "/api/v2/in_app_purchases?platform=standalone", "", headers));
  bool found = false;
  for (const Json& product : listed.AsArray()) found |= product["identifier"].AsString() == lot->ProductID();
  EXPECT_TRUE(found) << "the bank's store lots are in the catalogue";

  std::string product = R"({"platform":"standalone","identifier":")" + lot->ProductID() + R"("})";
  Json order = post("/api/v2/in_app_purchases/checkout", product, headers);
  ASSERT_EQ(order["state"].AsString(), "paid");
  std::string validate = R"({"platform":"standalone","identifier":")" + lot->ProductID() +
                         R"(","order_id":")" + order["order_id"].AsString() + R"("})";

  // Another account cannot take this order.
  Player other = NewPlayer();
  auto otherHeaders = Headers(other);
  otherHeaders.emplace_back("x-app-token", "test-app-token");
  EXPECT_FALSE(post("/api/v2/in_app_purchases/validate", validate, otherHeaders)["status"].AsBool());
  EXPECT_EQ(Held(item), 0);

  EXPECT_TRUE(post("/api/v2/in_app_purchases/validate", validate, headers)["status"].AsBool());
  EXPECT_EQ(Held(item), count);
  EXPECT_TRUE(post("/api/v2/in_app_purchases/validate", validate, headers)["status"].AsBool());
  EXPECT_EQ(Held(item), count) << "granted once";

  Json cancelled = post(
      "/api/v2/in_app_purchases/checkout",
      R"({"platform":"standalone","identifier":")" + lot->ProductID() + R"(","outcome":"cancel"})", headers);
  EXPECT_FALSE(cancelled["status"].AsBool());
  EXPECT_EQ(Held(item), count);
}

// A VIP level the store granted stays the player's: his profile brings it back to every later start.
TEST_F(BankRoutesTest, ABoughtVipLevelComesBackWithThePlayersProfile) {
  auto lot = Lot(8);
  ASSERT_NE(lot, nullptr);
  ASSERT_EQ(lot->BankItemType, config::BankItemType::VIP);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile")["vip_account_level"].AsInt(), 0);
  {
    RouteContext context = Direct();
    game::bank::GrantStoreLot(context, _player.account, *lot);
  }
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile")["vip_account_level"].AsInt(), lot->VipLevel);
}

// The session's priced offers of bottles, which all bear the one title "Bottles at a Bargain".
std::vector<std::shared_ptr<model::IRealServerOfferDto>> BottlesOffers(const Json& session) {
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> bottles;
  for (const auto& offer : model::ServerOfferParser::ParseList(session["offers"]))
    if (auto real = std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer);
        real && real->Kind() == model::ServerOfferKind::Bottles)
      bottles.push_back(real);
  return bottles;
}

// Every real-money lot is on offer in the session, and only those: the bank lists a store lot only
// while the server offers it. The store lot of bottles at the deepest discount is also a priced offer,
// sold as that lot and giving what it gives. Only one offer of bottles stands at a time, as every such
// offer bears one title: the bargain gives way while the week's ticket chest stands, and comes back
// once the chest is claimed, until the next week's chest.
TEST_F(BankRoutesTest, TheSessionOffersEachStoreLotAndTheDeepestDiscountedBottlesOnceTheWeeksChestIsClaimed) {
  std::vector<std::int32_t> offered;
  const Json session = Resume();
  for (const auto& offer : model::ServerOfferParser::ParseList(session["offers"])) {
    if (std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer)) continue;
    auto legacy = std::dynamic_pointer_cast<model::LegacyServerOfferDto>(offer);
    ASSERT_NE(legacy, nullptr);
    offered.push_back(legacy->LotId);
    auto lot = Lot(legacy->LotId);
    ASSERT_NE(lot, nullptr);
    EXPECT_TRUE(lot->IsRealMoney()) << lot->Id;
    EXPECT_FALSE(lot->ProductID().empty()) << lot->Id;
  }
  EXPECT_EQ(offered, (std::vector<std::int32_t>{1, 2, 3, 8, 17}))
      << "the lots sold only through offers stay out";

  auto chest = BottlesOffers(session);
  ASSERT_EQ(chest.size(), 1U) << "the week's ticket chest alone";
  EXPECT_TRUE(chest.front()->Id().starts_with("tickets_")) << chest.front()->Id();
  std::int32_t ticket = -1;
  for (const auto& each : Data().Loot().GetInappTickets())
    if (each->InappId() == chest.front()->NewPriceInapp()) ticket = each->ID();
  ASSERT_GT(ticket, 0);
  Grant(ticket, 1);
  Ok(HttpMethod::Post, "/api/offers/" + chest.front()->Id() + "/purchase");

  auto bargain = BottlesOffers(Resume());
  ASSERT_EQ(bargain.size(), 1U) << "the bargain in the claimed chest's place";
  const auto& offer = *bargain.front();
  auto lot = Lot(3);
  ASSERT_NE(lot, nullptr);
  EXPECT_EQ(offer.Id(), "bottles_3");
  EXPECT_EQ(offer.NewPriceInapp(), lot->ProductID()) << "sold as the lot";
  EXPECT_EQ(offer.PriceType(), config::LootType::Cash);
  EXPECT_EQ(offer.Discount(), 40) << "the deepest";
  EXPECT_EQ(offer.TicketCount(), 0);
  EXPECT_FALSE(offer.ActiveTill().has_value());
  ASSERT_TRUE(offer.Loot().has_value());
  ASSERT_EQ(offer.Loot()->size(), 1U);
  EXPECT_EQ(offer.Loot()->front().Id(), 10);
  EXPECT_EQ(offer.Loot()->front().Count(), generic::Quad(800)) << "what the lot gives";

  // The next week's chest stands, and the bargain gives way again.
  _clock.Set(generic::DateTime(2026, 3, 2, 9, 0));
  auto next = BottlesOffers(Resume());
  ASSERT_EQ(next.size(), 1U);
  EXPECT_TRUE(next.front()->Id().starts_with("tickets_")) << next.front()->Id();
  EXPECT_NE(next.front()->Id(), chest.front()->Id());
}

// The titles of the session's priced offers, each with the ids of the offers that bear it.
std::map<std::string, std::vector<std::string>> OfferTitles(const Json& session) {
  std::map<std::string, std::vector<std::string>> byTitle;
  for (const auto& offer : model::ServerOfferParser::ParseList(session["offers"]))
    if (auto real = std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer))
      byTitle[real->TitleKey()].push_back(real->Id());
  return byTitle;
}

void ExpectEachTitleOnce(const Json& session, const char* when) {
  for (const auto& [title, ids] : OfferTitles(session))
    EXPECT_EQ(ids.size(), 1U) << when << ": " << title << " on " << ::testing::PrintToString(ids);
}

// Whatever runs at once, no two of the session's priced offers bear one title: the week's chest, with
// or without tickets held, the bargain after it, the day's sword and the weekend's trader.
TEST_F(BankRoutesTest, NoTwoOffersOfTheSessionBearOneTitle) {
  ExpectEachTitleOnce(Resume(), "a Sunday in March");
  EXPECT_EQ(OfferTitles(Resume()).size(), 3U) << "the chest, the sword and the trader";
  std::int32_t ticket = -1;
  for (const auto& offer : BottlesOffers(Resume()))
    for (const auto& each : Data().Loot().GetInappTickets())
      if (each->InappId() == offer->NewPriceInapp()) ticket = each->ID();
  ASSERT_GT(ticket, 0);
  Grant(ticket, 3);
  ExpectEachTitleOnce(Resume(), "tickets held");
  for (const auto& offer : BottlesOffers(Resume()))
    if (offer->Id().starts_with("tickets_")) Ok(HttpMethod::Post, "/api/offers/" + offer->Id() + "/purchase");
  ExpectEachTitleOnce(Resume(), "the chest claimed");
  EXPECT_EQ(OfferTitles(Resume()).size(), 3U) << "the bargain, the sword and the trader";
  _clock.Set(generic::DateTime(2026, 3, 2, 9, 0));
  ExpectEachTitleOnce(Resume(), "the next week's Monday");
  EXPECT_EQ(OfferTitles(Resume()).size(), 2U) << "the new week's chest and the sword";
}

// The priced offers of the calendar in the session's reply, by kind.
std::map<model::ServerOfferKind, std::shared_ptr<model::IRealServerOfferDto>> CalendarOffers(
    const Json& session) {
  std::map<model::ServerOfferKind, std::shared_ptr<model::IRealServerOfferDto>> offers;
  for (const auto& offer : model::ServerOfferParser::ParseList(session["offers"]))
    if (auto real = std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer);
        real && real->Kind() != model::ServerOfferKind::Bottles)
      offers[real->Kind()] = real;
  return offers;
}

TEST_F(BankRoutesTest, TheCalendarBringsTheDaysSwordTheWeekendsTraderAndTheMidwinterChest) {
  // A Sunday in March: the sword of the day and the trader of the weekend, each sold as its lot.
  auto offers = CalendarOffers(Resume());
  ASSERT_EQ(offers.size(), 2U);
  auto sword = offers[model::ServerOfferKind::Sword];
  ASSERT_NE(sword, nullptr);
  auto swordLot = Data().Bank().FindEntryByProductID(sword->NewPriceInapp());
  ASSERT_NE(swordLot, nullptr) << "sold at the store as a lot";
  EXPECT_TRUE(swordLot->IsHidden);
  EXPECT_EQ(sword->ActiveTill(), generic::DateTime(2026, 3, 2)) << "it ends at the realm's midnight";
  ASSERT_TRUE(sword->Loot().has_value());
  EXPECT_EQ(sword->Loot()->front().Count(), generic::Quad(1200)) << "what the lot gives";
  auto trader = std::dynamic_pointer_cast<model::TraderOfferDto>(offers[model::ServerOfferKind::Trader3]);
  ASSERT_NE(trader, nullptr);
  EXPECT_EQ(trader->ActiveTill(), generic::DateTime(2026, 3, 2)) << "it leaves at the week's end";
  EXPECT_EQ(trader->Loot()->front().Count(), generic::Quad(360));
  EXPECT_EQ(trader->BottlesBefore, 300);
  EXPECT_EQ(trader->Bonus, 20);

  // The next day's sword is another offer, and the trader has gone.
  _clock.Set(generic::DateTime(2026, 3, 2, 9, 0));
  offers = CalendarOffers(Resume());
  ASSERT_EQ(offers.size(), 1U);
  EXPECT_NE(offers.begin()->second->Id(), sword->Id());
}

// Horns are offered for real money to a player who fights a boss siege with attacks spent and no horn
// to restore them, until the siege ends.
TEST_F(BankRoutesTest, AFighterOfABossSiegeShortOfAttacksAndHornsIsOfferedHornsUntilTheSiegeEnds) {
  namespace sieges = game::sieges;
  constexpr std::int32_t bigHorn = 56;
  auto horns = [&] {
    auto offers = CalendarOffers(Resume());
    auto found = offers.find(model::ServerOfferKind::Horns);
    return found == offers.end() ? nullptr : found->second;
  };
  EXPECT_EQ(horns(), nullptr) << "no siege fought";
  const generic::DateTime now = _clock.UtcNow();
  sieges::Siege siege;
  siege.id = "siege-1";
  siege.bossId = 1;
  siege.battleConfigId = 1;
  siege.hp = siege.maxHp = 1000;
  siege.createdAt = siege.updatedAt = now;
  siege.expiresAt = now + generic::TimeSpan::FromMinutes(30);
  siege.playersLimit = 10;
  const std::int32_t max = sieges::RulesOf(sieges::SiegeKind::Boss).maxAttacks;
  {
    RouteContext context = Direct();
    sieges::SaveSiege(context, siege);
    sieges::AddMember(context, siege.id, _player.account);
  }
  EXPECT_EQ(horns(), nullptr) << "every attack is still there";

  {
    RouteContext context = Direct();
    sieges::Refill refill = sieges::LoadRefill(context, _player.account, sieges::SiegeKind::Boss);
    sieges::SpendAttacks(refill, 3, max, now);
    sieges::SaveRefill(context, _player.account, sieges::SiegeKind::Boss, refill);
  }
  auto offer = horns();
  ASSERT_NE(offer, nullptr) << "attacks spent and no horn";
  EXPECT_EQ(offer->PriceType(), config::LootType::Cash);
  EXPECT_EQ(offer->ActiveTill(), siege.expiresAt) << "it ends with the siege";
  auto lot = Data().Bank().FindEntryByProductID(offer->NewPriceInapp());
  ASSERT_NE(lot, nullptr) << "sold at the store as a lot";
  EXPECT_TRUE(lot->IsHidden) << "only through its offer";
  ASSERT_TRUE(offer->Loot().has_value());
  EXPECT_EQ(offer->Loot()->front().Id(), bigHorn);
  EXPECT_EQ(offer->Loot()->front().Count(), generic::Quad(lot->PackFormats().SimpleCount()));

  Grant(bigHorn, 1);
  EXPECT_EQ(horns(), nullptr) << "a horn held restores the attacks";
  {
    RouteContext context = Direct();
    game::SpendItem(context, _player.account, bigHorn, 1);
  }
  ASSERT_NE(horns(), nullptr);
  _clock.Set(siege.expiresAt + generic::TimeSpan::FromSeconds(1));
  EXPECT_EQ(horns(), nullptr) << "the siege has ended";
}

// The week's ticket chest is claimed at the server with an offer ticket, which the store sells, once
// each realm week.
TEST_F(BankRoutesTest, TheWeeksTicketChestIsClaimedWithOneTicketOnceAWeek) {
  auto chest = [&]() -> std::shared_ptr<model::IRealServerOfferDto> {
    for (const auto& offer : model::ServerOfferParser::ParseList(Resume()["offers"]))
      if (auto real = std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer);
          real && real->Id().starts_with("tickets_"))
        return real;
    return nullptr;
  };
  auto offer = chest();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->TicketCount(), 0);
  EXPECT_EQ(offer->ActiveTill(), generic::DateTime(2026, 3, 2)) << "it ends with the week";
  std::int32_t ticket = -1;
  for (const auto& each : Data().Loot().GetInappTickets())
    if (each->InappId() == offer->NewPriceInapp()) ticket = each->ID();
  ASSERT_GT(ticket, 0) << "the price is an offer ticket";
  auto ticketLot = Data().Bank().FindEntryByProductID(offer->NewPriceInapp());
  ASSERT_NE(ticketLot, nullptr) << "which the store sells";
  EXPECT_TRUE(ticketLot->IsHidden);
  EXPECT_EQ(ticketLot->PackFormats().SimpleId(), ticket);

  const std::string path = "/api/offers/" + offer->Id() + "/purchase";
  const std::int32_t bottles = 10;
  const std::int64_t before = Held(bottles);
  EXPECT_EQ(Status(HttpMethod::Post, path), 409) << "no ticket held";
  EXPECT_EQ(Held(bottles), before);
  Grant(ticket, 2);
  offer = chest();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->TicketCount(), 2) << "the tickets held";
  Json reply = Ok(HttpMethod::Post, path);
  EXPECT_EQ(Held(ticket), 1) << "one ticket spent";
  ASSERT_TRUE(offer->Loot().has_value());
  EXPECT_EQ(Held(bottles), before + static_cast<std::int64_t>(offer->Loot()->front().Count()));
  ASSERT_EQ(reply["loot"].Size(), 1U);
  EXPECT_EQ(reply["loot"][0]["config_id"].AsInt(), bottles);

  EXPECT_EQ(chest(), nullptr) << "claimed for the week";
  EXPECT_EQ(Status(HttpMethod::Post, path), 404);
  EXPECT_EQ(Held(ticket), 1);

  _clock.Set(generic::DateTime(2026, 3, 2, 9, 0));
  auto next = chest();
  ASSERT_NE(next, nullptr) << "the next week's chest";
  EXPECT_NE(next->Id(), offer->Id());
  EXPECT_EQ(next->TicketCount(), 1);
}

// The day's sword and the week's ticket chest across the week's turn at the realm's midnight: a store
// order for the sword begun before it and validated after it is granted once; the closed week's chest
// is taken no more (404, nothing spent) and the new week's is claimed with the same ticket.
TEST_F(BankRoutesTest, TheDaysAndTheWeeksOffersBoughtAcrossTheTurn) {
  auto offers = [&] {
    std::map<std::string, std::shared_ptr<model::IRealServerOfferDto>> found;
    for (const auto& offer : model::ServerOfferParser::ParseList(Resume()["offers"]))
      if (auto real = std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer))
        found[real->Id().substr(0, real->Id().find('_'))] = real;
    return found;
  };
  _clock.Set(generic::DateTime(2026, 3, 1, 23, 55));
  const auto before = offers();
  ASSERT_TRUE(before.contains("sword") && before.contains("tickets"));
  const auto swordLot = Data().Bank().FindEntryByProductID(before.at("sword")->NewPriceInapp());
  ASSERT_NE(swordLot, nullptr);
  const std::int32_t bottles = swordLot->PackFormats().SimpleId();
  const std::int64_t count = swordLot->PackFormats().SimpleCount();
  std::int32_t ticket = -1;
  for (const auto& each : Data().Loot().GetInappTickets())
    if (each->InappId() == before.at("tickets")->NewPriceInapp()) ticket = each->ID();
  ASSERT_GT(ticket, 0);
  Grant(ticket, 1);
  auto headers = Headers(_player);
  headers.emplace_back("x-app-token", "test-app-token");
  const std::string product = R"({"platform":"standalone","identifier":")" + swordLot->ProductID() + R"("})";
  auto order = Send(HttpMethod::Post, "/api/v2/in_app_purchases/checkout", product, headers);
  ASSERT_EQ(order.status, 200) << order.BodyText();
  const std::string validate = R"({"platform":"standalone","identifier":")" + swordLot->ProductID() +
                               R"(","order_id":")" + JsonOf(order)["order_id"].AsString() + R"("})";

  _clock.Set(generic::DateTime(2026, 3, 2, 0, 5));
  const auto after = offers();
  ASSERT_TRUE(after.contains("sword") && after.contains("tickets"));
  EXPECT_NE(after.at("sword")->Id(), before.at("sword")->Id()) << "the new day's sword";
  const std::int64_t held = Held(bottles);
  for (int i = 0; i < 2; ++i) {
    auto validated = Send(HttpMethod::Post, "/api/v2/in_app_purchases/validate", validate, headers);
    ASSERT_EQ(validated.status, 200) << validated.BodyText();
    EXPECT_TRUE(JsonOf(validated)["status"].AsBool());
  }
  EXPECT_EQ(Held(bottles), held + count) << "the sword paid before midnight, granted once after it";

  const StoreSnapshot unchanged = SnapshotOf(*_direct);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/offers/" + before.at("tickets")->Id() + "/purchase"), 404);
  EXPECT_EQ(StoreDifference(unchanged, SnapshotOf(*_direct)), "") << "the closed week's chest";
  EXPECT_NE(after.at("tickets")->Id(), before.at("tickets")->Id());
  Ok(HttpMethod::Post, "/api/offers/" + after.at("tickets")->Id() + "/purchase");
  EXPECT_EQ(Held(ticket), 0);
}

// A player who starts on a Tuesday in midwinter.
class MidwinterOffersTest : public BankRoutesTest {
 protected:
  void SetUp() override {
    _clock.Set(generic::DateTime(2026, 12, 22, 9, 0));
    BankRoutesTest::SetUp();
  }
};

TEST_F(MidwinterOffersTest, NoTwoOffersOfTheSessionBearOneTitle) {
  ExpectEachTitleOnce(Resume(), "a Tuesday in midwinter");
  EXPECT_EQ(OfferTitles(Resume()).size(), 3U) << "the week's chest, the sword and the midwinter chest";
}

TEST_F(MidwinterOffersTest, TheChestIsSoldForVoidShardsOnceOnTheServer) {
  // The chest for void shards until the 10th of January.
  auto offers = CalendarOffers(Resume());
  auto chest = offers[model::ServerOfferKind::NY2021];
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->PriceType(), config::LootType::VoidShard);
  EXPECT_TRUE(chest->UsingInapps()[0].empty() && chest->UsingInapps()[1].empty())
      << "no store price to wait for";
  EXPECT_EQ(chest->ActiveTill(), generic::DateTime(2027, 1, 10));
  const std::int32_t voids = chest->LootPriceCount();
  ASSERT_GT(voids, 0);
  const std::int32_t shard = 37, bottles = 10;
  const std::int64_t bottlesBefore = Held(bottles);
  const std::string path = "/api/offers/" + chest->Id() + "/purchase";
  Grant(shard, voids - 1);
  EXPECT_EQ(Status(HttpMethod::Post, path), 409) << "a shortfall buys nothing";
  EXPECT_EQ(Held(bottles), bottlesBefore);
  Grant(shard, 1);
  Json reply = Ok(HttpMethod::Post, path);
  EXPECT_EQ(Held(shard), 0);
  EXPECT_EQ(Held(bottles), bottlesBefore + static_cast<std::int64_t>(chest->Loot()->front().Count()));
  ASSERT_EQ(reply["loot"].Size(), 1U);
  EXPECT_EQ(reply["loot"][0]["config_id"].AsInt(), bottles);

  // Bought once: the next session has no chest, and buying it again finds it gone.
  Grant(shard, voids);
  EXPECT_EQ(CalendarOffers(Resume()).count(model::ServerOfferKind::NY2021), 0U);
  EXPECT_EQ(Status(HttpMethod::Post, path), 404);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/offers/sword_1/purchase"), 404)
      << "a store offer is bought at the store";
  EXPECT_EQ(Held(shard), voids);
}

// The warp is farmed on the server at the player's pace and answered as the whole new state.
TEST_F(BankRoutesTest, ATimeWarpIsPaidFarmedIntoThePurseAndAnsweredAsTheNewState) {
  auto lot = Lot(5);
  ASSERT_NE(lot, nullptr);
  ASSERT_EQ(lot->BankItemType, config::BankItemType::TimeWarp);
  ASSERT_GT(lot->Seconds, 0);
  Pace(2.0, 41);
  SetGold(generic::Quad(1000));
  Grant(lot->CurrencyId, lot->PriceAmount - 1);
  EXPECT_EQ(Buy(3, 5), 409) << "a shortfall warps nothing";
  EXPECT_EQ(Gold(), generic::Quad(1000));

  Grant(lot->CurrencyId, 1);
  Json reply = Ok(HttpMethod::Post, "/api/bank_lots/3/consume", Body(5));
  EXPECT_EQ(Held(lot->CurrencyId), 0);
  std::optional<model::WarpData> warp = model::WarpData::Parse(reply);
  ASSERT_TRUE(warp.has_value()) << generic::WriteJson(reply);
  EXPECT_GT(warp->GoldData.Offline, generic::Quad::Zero);
  EXPECT_EQ(warp->GoldData.Gold, generic::Quad(1000) + warp->GoldData.Offline);
  EXPECT_EQ(Gold(), warp->GoldData.Gold) << "the warp's gold is in the purse";
  EXPECT_EQ(warp->MaxReachedLevel, 41);

  // A slower pace farms less in the same time.
  Pace(4.0, 41);
  Grant(lot->CurrencyId, lot->PriceAmount);
  auto slower = model::WarpData::Parse(Ok(HttpMethod::Post, "/api/bank_lots/3/consume", Body(5)));
  ASSERT_TRUE(slower.has_value());
  EXPECT_LT(slower->GoldData.Offline, warp->GoldData.Offline);
  EXPECT_GT(slower->GoldData.Offline, generic::Quad::Zero);

  // With no pace known and no hero dealing damage the warp farms nothing, yet answers the state.
  Pace(0, 41);
  {
    RouteContext context = Direct();
    ASSERT_FALSE(game::HasActiveDamageHero(context, _player.account)) << "a new player's heroes";
  }
  Grant(lot->CurrencyId, lot->PriceAmount);
  auto unknown = model::WarpData::Parse(Ok(HttpMethod::Post, "/api/bank_lots/3/consume", Body(5)));
  ASSERT_TRUE(unknown.has_value());
  EXPECT_EQ(unknown->GoldData.Offline, generic::Quad::Zero);

  // Before the player's reports have told a pace, his damage heroes farm the warp's gold by their own
  // damage, where the warp paid nothing and its popup said "You received 0"; a stronger party farms more.
  Pace(0, 11);
  PutHero(ActiveHero(2, 10));
  Grant(lot->CurrencyId, lot->PriceAmount);
  auto heroes = model::WarpData::Parse(Ok(HttpMethod::Post, "/api/bank_lots/3/consume", Body(5)));
  ASSERT_TRUE(heroes.has_value());
  EXPECT_GT(heroes->GoldData.Offline, generic::Quad::Zero);
  EXPECT_EQ(Gold(), heroes->GoldData.Gold) << "in the purse";
  PutHero(ActiveHero(2, 40));
  Grant(lot->CurrencyId, lot->PriceAmount);
  auto stronger = model::WarpData::Parse(Ok(HttpMethod::Post, "/api/bank_lots/3/consume", Body(5)));
  ASSERT_TRUE(stronger.has_value());
  EXPECT_GT(stronger->GoldData.Offline, heroes->GoldData.Offline);
}

TEST_F(BankRoutesTest, ALotIsSoldOnlyWhereTheBankOffersIt) {
  auto warp = Lot(5);
  ASSERT_EQ(warp->Restrictions.size(), 1U);
  ASSERT_EQ(warp->Restrictions[0].Target, config::BankRestrictionTarget::MaxReachedLevel);
  std::int32_t bottles = warp->CurrencyId;
  Grant(bottles, warp->PriceAmount);
  Pace(2.0, warp->Restrictions[0].LowLimit - 1);
  EXPECT_EQ(Buy(3, 5), 403) << "below the warp's lowest level";
  EXPECT_EQ(Held(bottles), warp->PriceAmount);
  Pace(2.0, warp->Restrictions[0].LowLimit);
  EXPECT_EQ(Buy(3, 5), 200);

  // Lot 7 is screened for the first two groups only.
  auto screened = Lot(7);
  ASSERT_EQ(screened->ScreeningGroups, (std::vector<std::int32_t>{1, 2}));
  Grant(screened->CurrencyId, screened->PriceAmount);
  bool inGroup = game::bank::ScreeningGroup(_player.account) != 3;
  EXPECT_EQ(Buy(13, 7), inGroup ? 200 : 403);
}

// The hourglass offer of the clicker: four hours of warp for 20 bottles, or for an advert.
TEST_F(BankRoutesTest, AWarpOfferIsPaidInBottlesOrAnAdvertAndWarpsItsHours) {
  constexpr std::int32_t kBottles = 10, kAdvert = 35, kHourglass = 4;
  auto consume = [&](std::int32_t currency) {
    Json body = generic::ParseJson(Body(kHourglass));
    body.Set("ads", 0);
    body.Set("currency", currency);
    return Call(HttpMethod::Post, "/api/clicker/offers/30/consume", generic::WriteJson(body));
  };
  Pace(2.0, 5);
  Grant(kBottles, 19);
  EXPECT_EQ(consume(kBottles).status, 403) << "the hourglass is made from level 10";
  Pace(2.0, 41);
  EXPECT_EQ(consume(kBottles).status, 409) << "a shortfall warps nothing";
  EXPECT_EQ(Held(kBottles), 19);
  Grant(kBottles, 1);
  SetGold(generic::Quad(0));
  auto reply = consume(kBottles);
  ASSERT_EQ(reply.status, 200) << reply.BodyText();
  EXPECT_EQ(Held(kBottles), 0);
  std::optional<model::WarpData> warp = model::WarpData::Parse(JsonOf(reply));
  ASSERT_TRUE(warp.has_value());
  EXPECT_GT(warp->GoldData.Offline, generic::Quad::Zero);

  // The same warp taken for an advert costs no bottles and farms as long. The advert's impression may
  // come just after it, but a second advert needs its own.
  SetGold(generic::Quad(0));
  auto watched = consume(kAdvert);
  ASSERT_EQ(watched.status, 200);
  auto again = model::WarpData::Parse(JsonOf(watched));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->GoldData.Offline, warp->GoldData.Offline);
  EXPECT_EQ(Held(kBottles), 0);
  EXPECT_EQ(consume(kAdvert).status, 403) << "the first advert's impression has not come";
  WatchAdvert();
  EXPECT_EQ(consume(kAdvert).status, 200) << "now it has, and this one's may follow";
  EXPECT_EQ(consume(kAdvert).status, 403);
}

// The offer that doubles the gold of the time away: the purse takes the second share once, and only of
// the gold the last start paid.
TEST_F(BankRoutesTest, TheOfflineGoldOfferMultipliesTheLastStartsGoldOnceInThePurse) {
  constexpr std::int32_t kAdvert = 35, kOfflineGold = 3;
  auto consume = [&] {
    Json body = generic::ParseJson(Body(kOfflineGold));
    body.Set("ads", 1);
    body.Set("currency", kAdvert);
    return Call(HttpMethod::Post, "/api/clicker/offers/4/consume", generic::WriteJson(body)).status;
  };
  Pace(2.0, 41);
  SetGold(generic::Quad(1000));
  {
    RouteContext context = Direct();
    game::offers::KeepOfflineGold(context, _player.account, generic::Quad(5000));
  }
  WatchAdvert();
  EXPECT_EQ(consume(), 200);
  EXPECT_EQ(Gold(), generic::Quad(6000));
  WatchAdvert();
  EXPECT_EQ(consume(), 200);
  EXPECT_EQ(Gold(), generic::Quad(6000)) << "taken once";

  // A start that brought no gold leaves nothing to multiply.
  {
    RouteContext context = Direct();
    game::offers::KeepOfflineGold(context, _player.account, generic::Quad(5000));
  }
  _seed = static_cast<std::int32_t>(Resume()["seed"].AsInt());
  WatchAdvert();
  EXPECT_EQ(consume(), 200);
  EXPECT_EQ(Gold(), generic::Quad(6000));
}

// A bonus bought runs on the server for the offers' bonus time: every session start within it names
// it, a newer bonus of the kind replaces it, and once it has ended no start names it.
TEST_F(BankRoutesTest, ABoughtBonusRunsForItsTimeAndANewerOneOfItsKindReplacesIt) {
  constexpr std::int32_t kBottles = 10, kDamage = 1, kGold = 2;
  auto consume = [&](std::int32_t offer, std::int32_t kind) {
    Json body = generic::ParseJson(Body(offer));
    body.Set("ads", 0);
    body.Set("currency", kBottles);
    return Call(HttpMethod::Post, "/api/clicker/offers/" + std::to_string(kind) + "/consume",
                generic::WriteJson(body));
  };
  auto running = [&] {
    std::map<std::int32_t, generic::DateTime> bonuses;
    Json session = Resume();
    _seed = static_cast<std::int32_t>(session["seed"].AsInt());
    for (const Json& bonus : session["clicker_bonuses"].AsArray())
      bonuses[static_cast<std::int32_t>(bonus["config_id"].AsInt())] =
          generic::DateTime::Parse(*bonus["expires_at"].IfString());
    return bonuses;
  };
  const std::int32_t seconds = Data().Offers().OfferBonusMaxTime();
  ASSERT_GT(seconds, 60);
  Pace(2.0, 41);
  auto damage = Data().Offers()[kDamage];
  ASSERT_NE(damage, nullptr);
  Grant(kBottles, damage->Price - 1);
  EXPECT_EQ(consume(kDamage, 2).status, 409) << "a shortfall runs no bonus";
  EXPECT_TRUE(running().empty());
  Grant(kBottles, 1 + Data().Offers()[kGold]->Price);
  const generic::DateTime bought = _clock.UtcNow();
  auto reply = consume(kDamage, 2);
  ASSERT_EQ(reply.status, 200) << reply.BodyText();
  ASSERT_EQ(consume(kGold, 3).status, 200);
  auto bonuses = running();
  ASSERT_EQ(bonuses.size(), 2U);
  EXPECT_EQ(bonuses[kDamage], bought.AddSeconds(seconds));

  _clock.Advance(generic::TimeSpan::FromSeconds(seconds - 30));
  EXPECT_EQ(running().size(), 2U) << "still running half a minute before its end";
  _clock.Advance(generic::TimeSpan::FromSeconds(31));
  EXPECT_TRUE(running().empty()) << "ended";
}

// The shipped lots with a gold pack priced in an advert, which the shipped bank does not sell.
std::filesystem::path AdvertLotTables(const std::filesystem::path& shipped) {
  static const ScratchFolder folder{[&shipped] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("gloomdelver-advert-lot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::copy(shipped, made, std::filesystem::copy_options::recursive);
    std::ofstream(made / "bank.lots.csv", std::ios::app)
        << "900;900;BANK_LOT_4;BANK_LOT_4_D;loot_0;3;35;1;11;2;0;;;1,2,3;;0;0;1\n";
    return made;
  }()};
  return folder.path;
}

class BankAdvertLotTest : public BankRoutesTest {
 protected:
  std::filesystem::path TablesFolder() const override { return AdvertLotTables(ShippedTables()); }
};

// A lot priced in an advert is paid by a watched one: the impression of the advert being paid may come
// just after it, and every further lot needs an impression of its own.
TEST_F(BankAdvertLotTest, ALotPricedInAnAdvertIsSoldOnlyForAWatchedOne) {
  auto lot = Lot(900);
  ASSERT_NE(lot, nullptr);
  ASSERT_EQ(lot->LootPrice->Type(), config::LootType::Advertisement);
  EXPECT_EQ(Buy(11, 900), 200);
  EXPECT_EQ(Buy(11, 900), 403) << "the first advert's impression has not come";
  WatchAdvert();
  EXPECT_EQ(Buy(11, 900), 200);
  EXPECT_EQ(Buy(11, 900), 403);
}

// The tables with a boss siege in every week around the tests' dates, and two packs of a bottle sold for
// bottles only in the weeks of a boss siege: lot 901 in the first siege's, lot 902 in the second's.
std::filesystem::path SiegeLotTables(const std::filesystem::path& shipped) {
  static const ScratchFolder folder{[&shipped] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("gloomdelver-siege-lot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::copy(SiegeWeekTables(shipped), made, std::filesystem::copy_options::recursive);
    std::ofstream(made / "bank.lots.csv", std::ios::app)
        << "901;901;BANK_LOT_6;BANK_LOT_6_D;chest_1;3;10;5;13;L:10:1;0;;BossSiegePeriod:1;1,2,3;;0;0;1\n"
        << "902;902;BANK_LOT_6;BANK_LOT_6_D;chest_1;3;10;5;13;L:10:1;0;;BossSiegePeriod:2;1,2,3;;0;0;1\n";
    return made;
  }()};
  return folder.path;
}

class BankSiegeLotTest : public BankRoutesTest {
 protected:
  std::filesystem::path TablesFolder() const override { return SiegeLotTables(ShippedTables()); }
};

// A lot for a boss siege's period is sold in the weeks of that siege, and in no week without a siege.
TEST_F(BankSiegeLotTest, ABossSiegePeriodLotIsSoldInItsSiegesWeeksOnly) {
  ASSERT_NE(Lot(901), nullptr);
  Grant(10, 20);
  const std::int64_t bottles = Held(10);
  EXPECT_EQ(Buy(13, 901), 200) << "the week's boss siege is the lot's";
  EXPECT_EQ(Buy(13, 902), 403) << "another siege's lot";
  EXPECT_EQ(Held(10), bottles - 5 + 1);

  // Years before the tables' weeks no boss siege runs.
  _clock.Set(generic::DateTime(2016, 3, 1, 12, 0));
  EXPECT_EQ(Buy(13, 901), 403) << "no siege this week";
  EXPECT_EQ(Held(10), bottles - 5 + 1);
}

// A gold pack, the bank's lot or the clicker's offer: the game shows its gold at once and never
// reports it, so the purse takes it in the request that takes the bottles, and a restart keeps both.
TEST_F(BankRoutesTest, AGoldPackPaysItsGoldWithItsPriceAndARestartKeepsIt) {
  constexpr std::int32_t kBottles = 10;
  struct Pack {
    const char* path;
    std::int32_t id;
    std::int64_t price;
    generic::Quad modificator;
  };
  const auto offer = Data().Offers()[8];
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(Lot(4)->BankItemType, config::BankItemType::GoldPack);
  const Pack packs[] = {
      {"/api/bank_lots/11/consume", 4, Lot(4)->PriceAmount, Lot(4)->GoldModificator},
      {"/api/clicker/offers/110/consume", 8, offer->Price, generic::Quad(offer->Value * 0.01)},
  };
  Pace(2.0, 10);
  generic::Quad purse(100);
  SetGold(purse);
  for (const Pack& pack : packs) {
    SCOPED_TRACE(pack.path);
    auto consume = [&](std::int64_t level, const generic::Quad& gold) {
      Json body = generic::ParseJson(Body(pack.id));
      body.Set("ads", 0);
      body.Set("currency", kBottles);
      body.Set("level", level);
      body.Set("gold", gold.ToDict());
      return Call(HttpMethod::Post, pack.path, generic::WriteJson(body));
    };
    Grant(kBottles, pack.price);
    const generic::Quad ceiling =
        model::gold_packs::Gold(pack.modificator, 10, model::clicker_math::MaxPossibleGoldBonus());
    EXPECT_EQ(consume(10, ceiling * generic::Quad(2)).status, 409) << "past every gold bonus";
    EXPECT_EQ(consume(10, model::gold_packs::Gold(pack.modificator, 10, generic::Quad(1e20))).status, 409)
        << "past what this player's gold bonuses and the margin for the rest may give";
    EXPECT_EQ(consume(12, model::gold_packs::Gold(pack.modificator, 12, generic::Quad(1))).status, 409)
        << "a level not reached";
    EXPECT_EQ(Held(kBottles), pack.price);
    EXPECT_EQ(Gold(), purse);

    // The game's own gold at its level and gold multiplier, as its bank shows it.
    const generic::Quad gold = model::gold_packs::Gold(pack.modificator, 11, generic::Quad(1.5));
    ASSERT_GT(gold, generic::Quad::Zero);
    auto reply = consume(11, gold);
    ASSERT_EQ(reply.status, 200) << reply.BodyText();
    purse = purse + gold;
    EXPECT_EQ(Held(kBottles), 0);
    EXPECT_EQ(Gold(), purse);
  }
  ASSERT_LT(purse, generic::Quad(1e9));
  EXPECT_EQ(Stat(kGoldEarned), purse - generic::Quad(100)) << "bought gold is gold earned";
  RestartServer();
  EXPECT_EQ(Gold(), purse);
  EXPECT_EQ(Held(kBottles), 0);
  _seed = static_cast<std::int32_t>(Resume()["seed"].AsInt());
  EXPECT_EQ(Stat(kGoldEarned), purse - generic::Quad(100));
}

// The gold of the time away reaches the gold statistics as the kills' gold does, and the offer that
// doubles it pays nothing once a warp has come between.
TEST_F(BankRoutesTest, TheTimeAwaysGoldIsEarnedAndAWarpClosesItsDoubling) {
  constexpr std::int32_t kBottles = 10, kAdvert = 35, kOfflineGold = 3, kWarp = 5;
  Pace(2.0, 10);
  SetGold(generic::Quad::Zero);
  _clock.Advance(generic::TimeSpan::FromSeconds(2 * 3600));
  Json session = Resume();
  _seed = static_cast<std::int32_t>(session["seed"].AsInt());
  const generic::Quad away = Gold();
  ASSERT_GT(away, generic::Quad::Zero);
  EXPECT_EQ(Stat(kGoldEarned), away);

  Grant(kBottles, Lot(kWarp)->PriceAmount);
  ASSERT_EQ(Buy(3, kWarp), 200);
  const generic::Quad warped = Gold();
  ASSERT_GT(warped, away);
  EXPECT_EQ(Stat(kGoldEarned), warped) << "the warp's gold is earned too";
  WatchAdvert();
  Json body = generic::ParseJson(Body(kOfflineGold));
  body.Set("ads", 1);
  body.Set("currency", kAdvert);
  EXPECT_EQ(Call(HttpMethod::Post, "/api/clicker/offers/4/consume", generic::WriteJson(body)).status, 200);
  EXPECT_EQ(Gold(), warped) << "the warp closed the doubling";

  // Without a warp between, the doubling's share is earned as it is paid.
  _clock.Advance(generic::TimeSpan::FromSeconds(2 * 3600));
  _seed = static_cast<std::int32_t>(Resume()["seed"].AsInt());
  const generic::Quad second = Gold() - warped;
  ASSERT_GT(second, generic::Quad::Zero);
  WatchAdvert();
  body = generic::ParseJson(Body(kOfflineGold));
  body.Set("ads", 1);
  body.Set("currency", kAdvert);
  EXPECT_EQ(Call(HttpMethod::Post, "/api/clicker/offers/4/consume", generic::WriteJson(body)).status, 200);
  EXPECT_EQ(Gold(), warped + second * generic::Quad(2));
  ASSERT_LT(Gold(), generic::Quad(1e9));
  EXPECT_EQ(Stat(kGoldEarned), Gold());
}

}  // namespace
}  // namespace orvik::local_server::testing
