#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "app/support/stored_events.h"
#include "features/bank/inapps/in_app_controller.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "local_server/server/database.h"
#include "model/bank/in_app_controller.h"
#include "model/events/bank_events.h"
#include "model/loot/loot_helper.h"
#include "net/session/split.h"

namespace orvik::app {
namespace {

// A game of the store edition, whose pretend store's checkout ends as `outcome` says.
class StoreGame {
 public:
  explicit StoreGame(const char* outcome, std::optional<std::filesystem::path> root = std::nullopt)
      : _game(Options(root)) {
    ::setenv("GLOOMDELVER_STORE_EDITION", "1", 1);
    ::setenv("GLOOMDELVER_STORE_OUTCOME", outcome, 1);
    _game.Start();
    started = _game.RunUntil([&] { return _game.StartedUp(); }, 30);
    ::unsetenv("GLOOMDELVER_STORE_EDITION");
    ::unsetenv("GLOOMDELVER_STORE_OUTCOME");
  }
  ~StoreGame() { net::Split::SetStoreEdition(false); }

  framework::Container& Main() { return *_game.Runtime().Application()->Facade()->GlobalContainer(); }
  generic::Quad Bottles() {
    return model::loot_helper::Count(*Main().Resolve<model::ILootHelper>(), config::LootType::Bottle);
  }
  // Buys a lot as a purchase button does, and gives the requester's answer.
  std::optional<bool> Buy(std::int32_t lot) {
    std::optional<bool> result;
    model::BankEvents::PurchasingParams params;
    params.LotId = lot;
    params.ShowPopup = false;
    params.OnResult = [&result](bool ok) { result = ok; };
    Main().Resolve<framework::INotifier<model::IBankEvent>>()->Notify<model::BankEvents::InitialPurchasing>(
        params);
    _game.RunUntil([&] { return result.has_value(); }, 30);
    return result;
  }
  testing::HeadlessGame& Game() { return _game; }
  // Whether the local server has stored an event of that name.
  bool Stored(const std::string& event) { return testing::StoredEvent(_game, event).has_value(); }
  bool started = false;

 private:
  static testing::HeadlessGame::Options Options(std::optional<std::filesystem::path> root) {
    testing::HeadlessGame::Options options;
    options.dataRoot = std::move(root);
    return options;
  }
  testing::HeadlessGame _game;
};

// The desktop in its store edition buys the 300-bottle pack from the pretend store: paid at the
// checkout, finished and granted by the server, issued in the game, and still there after a restart.
TEST(StoreEdition, ThePretendStoreSellsTheBottlePackForRealMoney) {
  std::filesystem::path root;
  generic::Quad bought;
  {
    StoreGame store("pay");
    ASSERT_TRUE(store.started);
    EXPECT_TRUE(net::Split::PurchasingSupported());
    const generic::Quad before = store.Bottles();
    EXPECT_EQ(store.Buy(2), std::optional<bool>(true));
    bought = store.Bottles();
    EXPECT_EQ(bought, before + generic::Quad(300));
    // The purchase reaches the server's statistics; the first-payment events go to the attribution
    // and store trackers only, which the desktop does not have.
    EXPECT_TRUE(store.Game().RunUntil([&] { return store.Stored("purchases_purchased"); }, 30));
    EXPECT_FALSE(store.Main().Resolve<model::IInAppController>()->OnTransaction());
    root = store.Game().DataRoot();
  }
  StoreGame again("cancel", root);
  ASSERT_TRUE(again.started);
  EXPECT_EQ(again.Bottles(), bought) << "the server granted them";
  EXPECT_EQ(again.Buy(2), std::optional<bool>(false)) << "a cancelled checkout";
  EXPECT_EQ(again.Bottles(), bought);
}

// A store result that comes as a game ends answers that game's purchase: the next game in the process
// is not handed it (it would tell its player of a purchase he never made), and is handed its own.
TEST(StoreEdition, AStoreResultLeftQueuedAtAGamesEndIsNotHandedToTheNextGame) {
  auto& listener = features::bank::InAppController::Listener();
  {
    StoreGame first("pay");
    ASSERT_TRUE(first.started);
    listener.OnPurchaseCancelled(nullptr);
    first.Game().Runtime().Shutdown();
  }
  generic::Tracked owner;
  int heard = 0;
  listener.AddCallback(
      features::bank::PurchaseEventType::Cancelled, [&](const features::bank::PurchaseEvent&) { ++heard; },
      &owner);
  StoreGame next("pay");
  ASSERT_TRUE(next.started);
  next.Game().Host().RunFrames(30, 1.0 / 30);
  EXPECT_EQ(heard, 0) << "the last game's cancelled purchase reached the next game";
  listener.OnPurchaseCancelled(nullptr);
  EXPECT_TRUE(next.Game().RunUntil([&] { return heard == 1; }, 10))
      << "the next game's own result reaches it";
}

}  // namespace
}  // namespace orvik::app
