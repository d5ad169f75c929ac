// A stable sort for random-access ranges, the same as std::stable_sort; written when that did not
// build here (see cmake/flags.cmake for the warning that is now turned off).
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace orvik::generic {

// Sorts by `less`; elements that are not less than each other keep their order. Runs of up to 16
// are sorted by insertion, then merged through one buffer.
template <typename It, typename Less = std::less<>>
void StableSortRange(It first, It last, Less less = Less()) {
  using T = typename std::iterator_traits<It>::value_type;
  const auto n = last - first;
  constexpr std::ptrdiff_t kRun = 16;
  for (std::ptrdiff_t start = 0; start < n; start += kRun) {
    It runEnd = first + std::min(n, start + kRun);
    for (It i = first + start + 1; i < runEnd; ++i) {
      T taken = std::move(*i);
      It j = i;
      for (; j > first + start && less(taken, *(j - 1)); --j) *j = std::move(*(j - 1));
      *j = std::move(taken);
    }
  }
  if (n <= kRun) return;
  std::vector<T> buffer;
  buffer.reserve(static_cast<size_t>(n));
  for (std::ptrdiff_t width = kRun; width < n; width *= 2) {
    for (std::ptrdiff_t left = 0; left + width < n; left += 2 * width) {
      It middle = first + left + width;
      It right = first + std::min(n, left + 2 * width);
      buffer.clear();
      std::move(first + left, middle, std::back_inserter(buffer));
      // Merging from the buffer keeps equal elements of the left run first.
      auto a = buffer.begin();
      It b = middle;
      It out = first + left;
      while (a != buffer.end() && b != right) *out++ = less(*b, *a) ? std::move(*b++) : std::move(*a++);
      std::move(a, buffer.end(), out);
    }
  }
}

template <typename Container, typename Less = std::less<>>
void StableSortRange(Container& items, Less less = Less()) {
  StableSortRange(std::begin(items), std::end(items), std::move(less));
}

}  // namespace orvik::generic
