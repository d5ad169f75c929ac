#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::features::bank {

// Registers the bank's rule book and the pack previews' helper; the server's offers
// (`model::IServerOffersController`) are registered beside it.
void Install(framework::Container& container);

}  // namespace orvik::features::bank
