// The payment provider names of the backend, and the payment type adjusted to the web shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/split/platform_split.h"
#include "model/session/session_enums.h"

namespace orvik::features::bank::payment_types {

// The provider name the backend knows a type by; "Unknown" for the store's own path.
std::string StringValue(model::PaymentType type);
// The type of a provider name, in any letter case; Default for any other name and for none.
model::PaymentType Convert(std::optional<std::string_view> name);
// On the web, a Default type that the shell's methods do not list becomes the shell's first method;
// elsewhere, and with no methods, the type stays as it is.
model::PaymentType Actualize(model::PaymentType type, engine::Platform platform,
                             const std::vector<std::string>& webMethods);

}  // namespace orvik::features::bank::payment_types
