#pragma once

#include <cstddef>

namespace orvik::local_server::battle::bench {

// The number of heap allocations made by this program so far.
std::size_t Allocations();

}  // namespace orvik::local_server::battle::bench
