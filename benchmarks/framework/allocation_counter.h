#pragma once

#include <cstddef>

namespace orvik::framework::bench {

// The number of heap allocations made by this program so far.
std::size_t Allocations();

}  // namespace orvik::framework::bench
