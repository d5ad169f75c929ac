#pragma once

// The plate a price is drawn on, one look a currency, as the theme draws it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/render/color.h"

namespace orvik::config {
enum class LootType : std::int32_t;
}
namespace orvik::platform {
class Graphic;
}

namespace orvik::gui {

// The theme's plate for a price in `currency`: bottles on blue, void shards on violet, the store's money
// (and the tickets that stand for it) on green; none for a currency without a plate of its own, whose
// price stands on whatever button carries it.
std::optional<std::string_view> PricePlate(config::LootType currency);

// Draws a price's button in the look of its currency: the currency's own plate, untinted; a currency
// without one keeps the plate `tinted` drawn in `tint`. The shade under the face, where there is one,
// takes the same plate at half the face's light.
void LayPricePlate(platform::Graphic* face, platform::Graphic* shade, config::LootType currency,
                   const platform::Color& tint, std::string_view tinted = "Bank_Buy");

// The currency a shown price is in, read from its text: the mark of a currency with a plate of its own
// beside a figure, or a store price ("$1.99"). None for a text that is no such price.
std::optional<config::LootType> PriceCurrency(std::string_view text);

}  // namespace orvik::gui
