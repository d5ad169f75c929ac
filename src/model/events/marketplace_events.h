/*
 * Event types of the IMarketplaceEvent group, which pass lots and wishes around as shared pointers
 * to const data. Several handlers can hold the same object without copying it, and none can alter
 * it through the pointer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// A forward declaration is enough to name the shared pointers below; code that reads a lot or a
// wish needs the full definition.
struct MarketLot;
struct MarketWish;

// The events of the MarketplaceEvents family: the player's and the market's lots and wishes.
struct MarketplaceEvents {
  struct LotCreated : framework::Event<IMarketplaceEvent, std::shared_ptr<const MarketLot>> {};
  // The pointer covers the whole vector, so a handler that keeps it keeps that entire list alive.
  struct PlayerLotsChanged
      : framework::Event<IMarketplaceEvent, std::shared_ptr<const std::vector<MarketLot>>> {};
  struct LotsChanged : framework::Event<IMarketplaceEvent, std::shared_ptr<const std::vector<MarketLot>>> {};
  struct LotPurchased : framework::Event<IMarketplaceEvent, std::shared_ptr<const MarketLot>> {};
  // Only a string comes here, unlike the lot in LotPurchased, so a handler needing the lot's
  // details must already have them.
  struct LotTakenOff : framework::Event<IMarketplaceEvent, std::string> {};
  struct MarketClosed : framework::Event<IMarketplaceEvent> {};
  // The second value is 64-bit; keeping it in a std::int32_t would lose anything above 2147483647.
  struct WishPriceReceived : framework::Event<IMarketplaceEvent, std::int32_t, std::int64_t> {};
  struct WishCreated : framework::Event<IMarketplaceEvent, std::shared_ptr<const MarketWish>> {};
  struct WishListChanged
      : framework::Event<IMarketplaceEvent, std::shared_ptr<const std::vector<MarketWish>>> {};
};

}  // namespace orvik::model
