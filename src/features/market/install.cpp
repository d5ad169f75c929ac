/*
 * Registers the market with the application in three separate steps: its controller, its view
 * components and its screen. InstallComponents also installs the loot and mail components that the
 * market's forms build on, and may be called repeatedly. InstallScreens ties the marketplace view
 * type to its mediator.
 */
#include "features/market/install.h"

#include "features/loot/install.h"
#include "features/mail/install.h"
#include "features/market/market_controller.h"
#include "features/market/market_mediator.h"
#include "features/market/views/market_cells.h"
#include "features/market/views/market_creation.h"
#include "features/market/views/market_grounds.h"
#include "features/market/views/market_panels.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::market {

void Install(framework::Container& container) { container.RegisterStandalone<MarketController>(); }

void InstallComponents(platform::ComponentRegistry& registry) {
  // MarketView is registered last, so finding it means that everything below has already been
  // registered. Keep it last: registered earlier, it would no longer stand for a finished
  // installation.
  if (registry.Find(typeid(MarketView)) != nullptr) return;
  // The forms' item chip is the letter's attached-loot row.
  loot::InstallComponents(registry);
  mail::InstallComponents(registry);
  registry.Register<MarketLotColors>("MarketLotColors");
  registry.Register<MarketGround>("MarketGround");
  registry.Register<MarketLotBaseItem>("MarketLotBaseItem");
  registry.Register<MarketLotScrollItem, platform::RecyclingCell>("MarketLotScrollItem");
  registry.Register<MarketLotSelfItem, MarketLotScrollItem>("MarketLotSelfItem");
  registry.Register<MarketLotView>("MarketLotView");
  registry.Register<MarketInfoView>("MarketInfoView");
  registry.Register<MarketOffersSearchView>("MarketOffersSearchView");
  registry.Register<MarketPlayerOffersView>("MarketPlayerOffersView");
  registry.Register<MarketLootRow, platform::RecyclingCell>("MarketLootRow");
  registry.Register<MarketSelectLootPopup>("MarketSelectLootPopup");
  registry.Register<MarketLotCreateView>("MarketLotCreateView");
  registry.Register<MarketWishCreateView>("MarketWishCreateView");
  registry.Register<MarketWishItem, platform::RecyclingCell>("MarketWishItem");
  registry.Register<MarketWishListView>("MarketWishListView");
  registry.Register<MarketView, ui::BaseView>("MarketView");
}

void InstallScreens(framework::Container& container) {
  // The map below names only the interface, and this line decides which class stands behind it.
  container.RegisterSingleton<IMarketMediator, MarketMediator>();
  // The map is resolved and used at once, so the container must be able to provide it before this
  // function is called.
  container.Resolve<ui::ViewMediatorMap>()->Add<IMarketMediator>(model::ViewType::Marketplace);
}

}  // namespace orvik::features::market
