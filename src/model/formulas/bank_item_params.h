// The pair of numbers that names a bought bank lot in a consume request: they name it only together
// with the game session, so that a request cannot simply be replayed for another lot.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace orvik::model::bank_item_params {

struct Params {
  std::uint64_t task = 0;
  std::uint64_t stat = 0;
};

// The two halves of the session id's GUID, read big-endian in the order its digits are written;
// none when the id is not a GUID.
std::optional<std::pair<std::uint64_t, std::uint64_t>> SessionHalves(std::string_view sessionId);

// `split` is the random part c, 1 <= c < id (1 when id is 1); a session id that is not a GUID gives
// zeros.
Params Encode(std::int32_t id, std::string_view sessionId, std::int32_t seed, std::int32_t split);
// The lot id that `params` name in this session; none when the session id is not a GUID or the
// recovered id does not fit a lot id.
std::optional<std::int32_t> Decode(const Params& params, std::string_view sessionId, std::int32_t seed);

}  // namespace orvik::model::bank_item_params
