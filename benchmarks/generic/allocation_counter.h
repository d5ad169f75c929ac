#pragma once

#include <cstdint>

namespace orvik::generic::bench {

// Allocations made by this program since it started: the benchmarks report the difference per step.
std::uint64_t AllocationCount() noexcept;

}  // namespace orvik::generic::bench
