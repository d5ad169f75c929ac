// The store's prices of the real-money products by product id, with one way of writing prices derived
// from all the store's texts together, so that prices the store did not write (the old price before a
// discount) look like the ones it did.
#pragma once

#include <memory>
#include <string>

#include "config/bank/bank_prices.h"
#include "generic/collections/ordered_map.h"

namespace orvik::features::bank {

class BankPriceCollection
    : public generic::OrderedMap<std::string, std::shared_ptr<config::BankItemPriceInfo>> {
 public:
  // Recomputes every entry's template and format from all the entries' store texts.
  void UpdateLocalizedPrices();
};

}  // namespace orvik::features::bank
