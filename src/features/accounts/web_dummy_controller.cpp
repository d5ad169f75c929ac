/*
 * Hands the callback no identity and ends without yielding a frame; an empty callback is skipped.
 */
#include "features/accounts/web_dummy_controller.h"

namespace orvik::features::accounts {

generic::Steps WebDummyController::LinkRoutine(
    std::int32_t, std::function<void(std::optional<model::WebProviderData>)> result) {
  if (result) result(std::nullopt);
  co_return;
}

}  // namespace orvik::features::accounts
