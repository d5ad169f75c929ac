#pragma once

#include <cstdint>

#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"

namespace orvik::generic {
class Json;
}  // namespace orvik::generic

namespace orvik::model {

// The payment provider the server chose for this player.
ORVIK_ENUM(PaymentType, std::int32_t, Undefinded = -1, Default = 0, Subalternative = 1, Xsolla = 2,
           Cloudpayments = 3, Robokassa = 4)

// The payment type a reply names under "pm"; Default when it names none.
PaymentType GetPaymentType(const generic::Json& reply);

// A chat channel: the configuration's own enumeration, which chat restrictions are keyed by.
using ChatType = config::ChatType;

}  // namespace orvik::model
