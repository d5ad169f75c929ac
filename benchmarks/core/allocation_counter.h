#pragma once

#include <cstddef>

namespace orvik::core::bench {

// The number of heap allocations made by this program so far.
std::size_t Allocations();

}  // namespace orvik::core::bench
