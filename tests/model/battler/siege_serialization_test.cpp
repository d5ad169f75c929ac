/*
 * Checks the JSON a siege deck is sent as, and the values that bank events and mock bank objects
 * carry when nothing else was given. The deck is compared as exact text, so key order and nesting
 * count. The purchase event is caught by a handler subscribed to a local notifier.
 */
#include "model/battler/siege_serialization.h"

#include <gtest/gtest.h>

#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "config/bank/bank_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "framework/events/notifier.h"
#include "model/events/bank_events.h"
#include "model/events/battler_events.h"
#include "model/events/server_offers_events.h"

namespace orvik::model {
namespace {

TEST(SiegeDeckSerializationData, WritesPairsOrOneFlatLineAndCountsUnstackedCardsOnce) {
  config::BattlerHeroEntry unit, hero;
  unit.LootID = 7;
  unit.Type = battle_engine::CardType::Unit;
  hero.LootID = 9;
  hero.Type = battle_engine::CardType::Hero;
  SiegeDeckSerializationData deck{2, {{unit, 3}, {hero, 5}}};
  // The ids written are the LootID values, 7 and 9. The unit keeps its count of 3, while the hero
  // is written with 1 although 5 was given.
  EXPECT_EQ(generic::WriteJson(deck.Serialize(true)), R"({"squad":[7,3,9,1],"squad_no":2})");
  EXPECT_EQ(generic::WriteJson(deck.Serialize(false)), R"({"squad":[[7,3],[9,1]],"squad_no":2})");
}

TEST(BankEvents, InitialPurchasingCarriesNoCallbackAndTheOrdinaryPayment) {
  framework::Notifier<IBankEvent> notifier;
  // Stays empty until the handler runs, which tells an event that never arrived from one with
  // default values.
  std::optional<BankEvents::PurchasingParams> seen;
  notifier.Subscribe<BankEvents::InitialPurchasing>(generic::Handler<BankEvents::PurchasingParams>::Closure(
      [&](BankEvents::PurchasingParams p) { seen = p; }));
  InitialPurchasing(notifier, 12, false);
  // Must stop the test on failure, since the lines below read through the optional.
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->LotId, 12);
  EXPECT_FALSE(seen->ShowPopup);
  EXPECT_FALSE(seen->OnResult);
  EXPECT_FALSE(seen->AltPayment);
}

TEST(BankEvents, StandInProductsCarryOnlyTheirId) {
  EXPECT_EQ(BankEvents::MockProduct()->Identifier(), "mock_product");
  BankEvents::Product product = BankEvents::GetMockProductForInapp("gems_1");
  EXPECT_EQ(product->Identifier(), "gems_1");
  EXPECT_EQ(product->Price(), 0);
  EXPECT_FALSE(product->IsConsumable());
  EXPECT_FALSE(product->Content());
  EXPECT_FALSE(product->PlatformID());
  EXPECT_FALSE(product->ProviderData());
  // A const reference works whether the function returns a reference or a value, because a
  // returned temporary lives as long as the reference bound to it.
  const BankEvents::Entry& entry = BankEvents::MockBankEnry();
  EXPECT_EQ(entry->ID(), 0);
  EXPECT_EQ(entry->Currency(), 0);
  EXPECT_EQ(entry->Price(), 0);
  EXPECT_EQ(entry->ProductID(), "mock_product");
  EXPECT_EQ(BankEvents::GetMockForInapp("gems_1")->ProductID(), "gems_1");
}

}  // namespace
}  // namespace orvik::model
