#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::model {

// The payment provider the server chose for this player.
ORVIK_ENUM(PaymentType, std::int32_t, Undefinded = -1, Default = 0, Subalternative = 1, Xsolla = 2,
           Cloudpayments = 3, Robokassa = 4)

// A chat channel.
ORVIK_ENUM(ChatType, std::int32_t, Current = -1, Common = 0, Clan = 1, Local = 2, ClanLeaders = 3)

}  // namespace orvik::model
