/*
 * Drives the bank controller through its events, with fakes in place of the network, loot,
 * gameplay lock and configuration. A purchase event makes the controller lock interaction and post
 * a consume request; the test then answers or fails that request by hand and looks at the granted
 * loot, the VIP level, the lock owners and the order of the raised events. Some lots take another
 * path: a time warp goes to its helper, and store purchases are granted from an event of their
 * own. The encoding that carries the lot id in the request parameters is also checked without a
 * controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_base.h"
#include "core/support/fake_gameplay.h"
#include "features/bank/bank_controller.h"
#include "features/bank/purchase_fakes.h"
#include "features/loot/loot_fakes.h"
#include "framework/container/container.h"
#include "framework/core/facade.h"
#include "model/bank/time_warp_helper.h"
#include "model/events/request_events.h"
#include "model/events/server_offers_events.h"
#include "model/formulas/bank_item_params.h"
#include "model/profiles/progress_profile_interface.h"

namespace orvik::features::bank {
namespace {

using config::BankItemType;
using config::LootType;
using model::BankEvents;
using namespace bank::testing;

constexpr const char* kSession = "00112233-4455-6677-8899-aabbccddeeff";

// Interaction locked by owner, as the game's lock counts them.
struct LockingGameplay final : core::testing::FakeGameplay {
  // The owner is erased before it is added, so it appears at most once: locking twice needs one
  // unlock, and an unlock by someone who holds no lock changes nothing.
  void ToggleInteraction(bool enable, const void* owner) override {
    std::erase(owners, owner);
    if (!enable) owners.push_back(owner);
  }
  std::vector<const void*> owners;
};

// All level getters return the one field and the setters do nothing, so only the test can change
// the level.
struct Level final : model::IProgressProfile {
  std::int32_t MaxReachedLevel() const override { return level; }
  std::int32_t PreviousMaxReachedLevel() const override { return 0; }
  std::int32_t CurrentMaxLevel() const override { return level; }
  void SetCurrentMaxLevel(std::int32_t) override {}
  std::int32_t CurrentLevel() const override { return level; }
  void SetCurrentLevel(std::int32_t) override {}
  std::int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(std::int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}
  std::int32_t level = 40;
};

// Both routines finish at once, and the offer one does not call its callback. The bank one records
// the lot id, which stands for a warp that ended without a purchase.
struct Warps final : model::ITimeWarpHelper {
  generic::Steps ProcessOfferTimeWarp(std::int32_t, bool, bool, std::function<void()>) override { co_return; }
  generic::Steps ProcessBankTimeWarp(std::int32_t id, bool) override {
    warped.push_back(id);
    co_return;
  }
  std::vector<std::int32_t> warped;
};

// Keeps a reference to the container, so the container has to outlive it.
struct Commands final : framework::ICommandRunner {
  explicit Commands(framework::Container& container) : container(container) {}
  framework::IFactoryContainer& CommandContainer() override { return container; }
  framework::Container& container;
};

class BankControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lot(13, LootType::Bottle, BankItemType::Packs);
    Lot(5, LootType::Bottle, BankItemType::SoulsTransfer);
    Lot(6, LootType::Bottle, BankItemType::CooldownsReset);
    // Lot returns the same object that it put in the list, so fields set afterwards are seen by
    // the controller too.
    Lot(7, LootType::Bottle, BankItemType::VIP)->VipLevel = 3;
    Lot(11, LootType::Bottle, BankItemType::GoldPack);
    Lot(3, LootType::Bottle, BankItemType::TimeWarp);
    Lot(20, LootType::Bottle, BankItemType::AdsOff);
    Lot(60, LootType::Cash, BankItemType::Packs);
    params.SessionId = kSession;
    lootConfig.goldId = 2;
    // Both purchase handlers append to one list, so a test can compare the order of the events as
    // well as their number.
    bank.Subscribe<BankEvents::ItemPurchasedPopup>(
        BankEvents::ItemPurchasedPopup::Handler::Closure(&owner, [this](const BankEvents::ItemInfo& info) {
          events.push_back("popup " + std::to_string(info->Entry()->Id));
        }));
    bank.Subscribe<BankEvents::ItemPurchased>(
        BankEvents::ItemPurchased::Handler::Closure(&owner, [this](const BankEvents::ItemInfo& info) {
          events.push_back("purchased " + std::to_string(info->Entry()->Id));
        }));
    offers.Subscribe<model::ServerOffersEvents::OffersReceived>(
        model::ServerOffersEvents::OffersReceived::Handler::Closure(
            &owner, [this](const auto& list) { events.push_back("offers " + std::to_string(list.size())); }));
    controller.BankNotifier = &bank;
    controller.ServerOfferNotifier = &offers;
    controller.BankConfig = &lots;
    controller.LootConfig = &lootConfig;
    controller.ProgressProfile = &level;
    controller.UserProfile = &user;
    controller.TimeWarpHelper = &warps;
    controller.GameplayController = &gameplay;
    controller.RequestController = &requests;
    controller.LootController = &loot;
    controller.BankHelper = &infos;
    controller.CommandRunner = &commands;
    controller.RoutineExecutor = &runner;
    controller.LootHelper = &loot;
    controller.CommonSessionController = &session;
    controller.Spinner = &spinner;
    controller.NetworkingParams = &params;
    // Called once the fields above are set. NetworkingNotifier is not among them: the refusal test
    // assigns it later, so the controller has to read it when a request fails and not here.
    controller.OnInjected();
  }
  // Disposes of the controller while every fake it points to is still alive.
  void TearDown() override { controller.OnDispose(); }

  // Adds a lot with a price of 1 in the given currency. A test may also call it after SetUp,
  // because the controller holds a pointer to this list.
  std::shared_ptr<config::BankEntry> Lot(std::int32_t id, LootType currency, BankItemType type) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = id;
    entry->BankItemType = type;
    entry->LootPrice = std::make_shared<config::LootBaseData>(1, currency, 0, false, false);
    lots.entries.push_back(entry);
    return entry;
  }
  net::TaskPtr Sent() { return requests.sent.empty() ? nullptr : requests.sent.back(); }
  // Recovers the lot id from the last request by decoding with the session and seed the controller
  // was given. A request must have been sent with both parameters as unsigned numbers, since
  // neither is checked before use.
  std::optional<std::int32_t> SentLot() {
    auto task = Sent();
    model::bank_item_params::Params p{*task->Params["task"].IfUInt(), *task->Params["stat"].IfUInt()};
    return model::bank_item_params::Decode(p, kSession, session.Seed());
  }

  generic::Tracked owner;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IServerOfferEvent> offers;
  Lots lots;
  // Built from the lots, so it must stay declared after them; the command runner and its container
  // depend on order in the same way.
  Infos infos{lots};
  loot::testing::FewChests lootConfig;
  loot::testing::HeldLoot loot;
  Level level;
  model::UserProfile user;
  Warps warps;
  LockingGameplay gameplay;
  features::testing::FakeRequests requests;
  framework::Container container;
  Commands commands{container};
  generic::RoutineRunner runner;
  Session session;
  ui::testing::FakeSpinner spinner;
  model::NetworkingParams params;
  // Declared after the fakes, so it is destroyed before them.
  BankController controller;
  std::vector<std::string> events;
};

// The id is split in two and each part is mixed by XOR into one half of the session. For lot 5
// with a split of 2 and seed 0, the second half takes 2 and the first takes 5 - 2 = 3.
TEST(BankItemParamsTest, TheSessionNamesTheLotTogetherWithTheSplit) {
  auto halves = model::bank_item_params::SessionHalves(kSession);
  ASSERT_TRUE(halves);
  EXPECT_EQ(halves->first, 0x0011223344556677ULL);
  EXPECT_EQ(halves->second, 0x8899aabbccddeeffULL);
  auto params = model::bank_item_params::Encode(5, kSession, 0, 2);
  EXPECT_EQ(params.task, 0x8899aabbccddeeffULL ^ 2);
  EXPECT_EQ(params.stat, 0x0011223344556677ULL ^ 3);
  // Splitting 1 off lot 1 leaves nothing for the first half, so only the seed 9 shows in it.
  EXPECT_EQ(model::bank_item_params::Encode(1, kSession, 9, 1).stat, 0x0011223344556677ULL ^ 9);
  // A session that cannot be read as two halves gives zeros for both parameters instead of an
  // error.
  auto none = model::bank_item_params::Encode(5, "not a session", 0, 2);
  EXPECT_EQ(none.task, 0U);
  EXPECT_EQ(none.stat, 0U);
  // CreateParams takes no split from the caller, so the check is a round trip rather than fixed
  // values. Zero, positive and negative seeds must all bring back 4242.
  for (std::int32_t seed : {0, 7, -123456}) {
    auto made = BankController::CreateParams(4242, kSession, seed);
    model::bank_item_params::Params read{*made["task"].IfUInt(), *made["stat"].IfUInt()};
    EXPECT_EQ(model::bank_item_params::Decode(read, kSession, seed), 4242);
    // Only the first group of the session differs, which changes the half used for the second
    // parameter; that is enough to decode to another lot.
    EXPECT_NE(model::bank_item_params::Decode(read, "ffffffff-4455-6677-8899-aabbccddeeff", seed), 4242);
  }
}

// The id 13 appears in the address as well as in the encoded pair, and both must agree.
TEST_F(BankControllerTest, APackPostsItsTypeAndNamesTheLotOnlyThroughTheParameters) {
  bank.Notify<BankEvents::PurchaseBankLot>(13, true);
  ASSERT_TRUE(Sent());
  EXPECT_EQ(Sent()->ShortUrl, "/bank_lots/13/consume");
  EXPECT_EQ(SentLot(), 13);
  // The lock is held from the request until its reply has been handled, so a single owner is
  // expected here and none at the end.
  EXPECT_EQ(gameplay.owners.size(), 1U);
  requests.Answer(Sent(), R"({"loot":[{"config_id":77,"amount":300}]})");
  EXPECT_EQ(loot.held[77], 300);
  // The popup event comes before the purchased event.
  EXPECT_EQ(events, (std::vector<std::string>{"popup 13", "purchased 13"}));
  EXPECT_TRUE(gameplay.owners.empty());
}

TEST_F(BankControllerTest, AFailedConsumeReleasesTheLock) {
  bank.Notify<BankEvents::PurchaseBankLot>(7, true);
  ASSERT_TRUE(Sent());
  EXPECT_EQ(gameplay.owners.size(), 1U);
  requests.FailTask(Sent());
  Sent()->DispatchFailed();
  EXPECT_TRUE(gameplay.owners.empty());
  EXPECT_TRUE(events.empty());
}

// The server spends nothing on a consume it turns down: the price the tap took comes back and the
// refusal is told; a failure without the server's answer gives nothing back.
TEST_F(BankControllerTest, ARefusedConsumeGivesThePriceBackAndIsTold) {
  auto vip = Lot(8, LootType::Bottle, BankItemType::VIP);
  vip->VipLevel = 3;
  vip->CurrencyId = 10;
  vip->PriceAmount = 25;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<int> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      generic::Handler<std::shared_ptr<const net::NetworkingException>>::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  controller.NetworkingNotifier = &networking;
  // Each call buys lot 8 anew and fails that request with the given status. An ASSERT in here
  // leaves only the lambda, not the whole test.
  const auto fail = [&](int status) {
    bank.Notify<BankEvents::PurchaseBankLot>(8, true);
    ASSERT_TRUE(Sent());
    net::NetworkingException failure = Sent()->MakeException("refused");
    failure.StatusCode = status;
    Sent()->Fail(failure);
    Sent()->DispatchFailed();
    EXPECT_TRUE(gameplay.owners.empty());
  };
  // Any status the server sent counts as its answer, so 409 and 500 are treated alike: each
  // returns 25 of currency 10 and reports one refusal.
  fail(409);
  fail(500);
  EXPECT_EQ(told, (std::vector<int>{409, 500}));
  ASSERT_EQ(loot.issued.size(), 2U);
  EXPECT_EQ(loot.issued[0].Id(), 10);
  EXPECT_EQ(loot.issued[0].Count(), generic::Quad(25));
  // Status 0 means that no answer arrived. Nothing is returned or reported, so both counts stay at
  // two, but the lock is still released.
  fail(0);
  EXPECT_EQ(loot.issued.size(), 2U);
  EXPECT_EQ(told.size(), 2U);
  EXPECT_EQ(user.VipAccountLevel(), 0);
  EXPECT_TRUE(events.empty());
  // The notifier is local to this test and is gone before TearDown disposes of the controller, so
  // the pointer must be cleared first.
  controller.NetworkingNotifier = nullptr;
}

TEST_F(BankControllerTest, ASoulsTransferThatDisagreesShowsNothingAndMovesNoSouls) {
  // With zero held here, a reply of 500 souls disagrees and a reply of 0 agrees.
  loot.held[1] = 0;
  bank.Notify<BankEvents::PurchaseBankLot>(5, true);
  requests.Answer(Sent(), R"({"souls":500})");
  EXPECT_TRUE(events.empty()) << "the purchased popup comes only after the souls agree";
  // The reply itself arrived, but the mismatch turns the request into a failed one.
  EXPECT_FALSE(Sent()->Success());
  // A new purchase after the mismatch must go through, so the failed one may leave nothing behind
  // that blocks it.
  bank.Notify<BankEvents::PurchaseBankLot>(5, true);
  requests.Answer(Sent(), R"({"souls":0})");
  EXPECT_EQ(events, (std::vector<std::string>{"popup 5", "purchased 5"}));
}

TEST_F(BankControllerTest, TheOtherPaths) {
  user.SetVipAccountLevel(1);
  bank.Notify<BankEvents::PurchaseBankLot>(7, false);
  requests.Answer(Sent(), "{}");
  EXPECT_EQ(user.VipAccountLevel(), 3);
  EXPECT_EQ(events.back(), "purchased 7");

  // The reset's events go before its reply.
  bank.Notify<BankEvents::PurchaseBankLot>(6, true);
  EXPECT_EQ(events.back(), "purchased 6");
  EXPECT_EQ(Sent()->ShortUrl, "/bank_lots/6/consume");

  infos.gold = generic::Quad(1000);
  bank.Notify<BankEvents::PurchaseBankLot>(11, false);
  EXPECT_EQ(*Sent()->Params["level"].IfInt(), 40);
  // Gold and level both change between request and reply. An amount worked out again on the reply
  // would be 5 instead of 1000.
  infos.gold = generic::Quad(5);
  level.level = 90;
  requests.Answer(Sent(), "{}");
  ASSERT_FALSE(loot.issued.empty());
  EXPECT_EQ(loot.issued.back().Count(), generic::Quad(1000)) << "the gold computed when the request went out";

  // From here on no request may be sent: the warp goes to its helper, and the ads-off lot, the
  // cash lot and the unknown id 99 post nothing.
  std::size_t sent = requests.sent.size();
  bank.Notify<BankEvents::PurchaseBankLot>(3, true);
  // The warp is a routine on the runner, so it needs a step; one is enough because the fake
  // finishes at once.
  runner.Step();
  EXPECT_EQ(warps.warped, std::vector<std::int32_t>{3});
  EXPECT_TRUE(gameplay.owners.empty()) << "a warp that ended without a purchase keeps no lock";
  bank.Notify<BankEvents::PurchaseBankLot>(20, true);
  bank.Notify<BankEvents::PurchaseBankLot>(60, true);
  bank.Notify<BankEvents::PurchaseBankLot>(99, true);
  EXPECT_EQ(requests.sent.size(), sent);
  EXPECT_TRUE(gameplay.owners.empty());
}

TEST_F(BankControllerTest, AStorePurchaseIsGrantedAndServerOffersAreRead) {
  user.SetVipAccountLevel(0);
  bank.Notify<BankEvents::IssueInAppItem>(7, true);
  // The level rises within the notification, with no reply to wait for.
  EXPECT_EQ(user.VipAccountLevel(), 3);
  EXPECT_EQ(events, (std::vector<std::string>{"popup 7", "purchased 7"}));
  // An id that is not in the list is ignored: no event is added to the two already there.
  bank.Notify<BankEvents::IssueInAppItem>(99, true);
  EXPECT_EQ(events.size(), 2U);

  // None of the three elements is a usable offer (a number, a string and an object without a known
  // kind). They are dropped one by one and the event is still raised, with an empty list.
  requests.ProcessCallbacks(generic::ParseJson(R"({"server_offers":[1,"x",{"no":"kind"}]})"));
  EXPECT_EQ(events.back(), "offers 0");
}

}  // namespace
}  // namespace orvik::features::bank
