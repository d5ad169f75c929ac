// Sets of values of an ordered type kept as unions of disjoint intervals, each bound included or
// excluded; inserting an interval merges it with every interval it overlaps or touches.
#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <list>
#include <string>

namespace orvik::generic {

template <typename T>
struct Interval {
  T min{};
  T max{};
  bool minE = false;  // min itself is excluded
  bool maxE = false;  // max itself is excluded

  // "[1, 5)" and the like.
  std::string ToString() const {
    return fmt::format("{}{}, {}{}", minE ? "(" : "[", min, max, maxE ? ")" : "]");
  }
  bool operator==(const Interval&) const = default;
};

namespace line {
template <typename T>
Interval<T> Point(T p) {
  return {p, p, false, false};
}
template <typename T>
Interval<T> Open(T min, T max) {
  return {min, max, true, true};
}
template <typename T>
Interval<T> Segment(T min, T max) {
  return {min, max, false, false};
}
template <typename T>
Interval<T> OpenLeft(T min, T max) {
  return {min, max, true, false};
}
template <typename T>
Interval<T> OpenRight(T min, T max) {
  return {min, max, false, true};
}
}  // namespace line

template <typename T>
class IntervalSet {
 public:
  void Insert(const Interval<T>& interval) {
    for (auto node = _intervals.begin(); node != _intervals.end(); ++node) {
      int order = Compare(*node, interval);
      if (order > 0) {
        _intervals.insert(node, interval);
        return;
      }
      if (order == 0) {
        *node = Merge(*node, interval);
        Normalize(node);
        return;
      }
    }
    _intervals.push_back(interval);
    Normalize(std::prev(_intervals.end()));
  }

  bool Contains(const T& point) const {
    for (const Interval<T>& interval : _intervals) {
      if (point < interval.min) return false;
      if (!(interval.min < point)) return !interval.minE;
      if (point < interval.max) return true;
      if (!(interval.max < point)) return !interval.maxE;
    }
    return false;
  }

  void Clear() { _intervals.clear(); }
  // The number of disjoint intervals.
  int32_t Count() const { return static_cast<int32_t>(_intervals.size()); }
  auto begin() const { return _intervals.begin(); }
  auto end() const { return _intervals.end(); }

  // "{ }" when empty, else "{[1, 2), (2, 3]}".
  std::string ToString() const {
    if (_intervals.empty()) return "{ }";
    std::string text = "{";
    for (const Interval<T>& interval : _intervals) {
      if (text.size() > 1) text += ", ";
      text += interval.ToString();
    }
    return text + "}";
  }

 private:
  // -1 when x lies wholly below y, 1 wholly above, 0 when their union is one interval.
  static int Compare(const Interval<T>& x, const Interval<T>& y) {
    if (x.max < y.min) return -1;
    if (!(y.min < x.max)) return x.maxE && y.minE ? -1 : 0;
    if (y.max < x.min) return 1;
    if (!(x.min < y.max)) return x.minE && y.maxE ? 1 : 0;
    return 0;
  }

  static Interval<T> Merge(const Interval<T>& a, const Interval<T>& b) {
    Interval<T> merged;
    if (a.min < b.min) {
      merged.min = a.min;
      merged.minE = a.minE;
    } else if (b.min < a.min) {
      merged.min = b.min;
      merged.minE = b.minE;
    } else {
      merged.min = b.min;
      merged.minE = a.minE && b.minE;
    }
    if (b.max < a.max) {
      merged.max = a.max;
      merged.maxE = a.maxE;
    } else if (a.max < b.max) {
      merged.max = b.max;
      merged.maxE = b.maxE;
    } else {
      merged.max = b.max;
      merged.maxE = a.maxE && b.maxE;
    }
    return merged;
  }

  void Normalize(typename std::list<Interval<T>>::iterator node) {
    for (auto next = std::next(node); next != _intervals.end() && Compare(*node, *next) == 0;
         next = std::next(node)) {
      *node = Merge(*node, *next);
      _intervals.erase(next);
    }
    while (node != _intervals.begin()) {
      auto previous = std::prev(node);
      if (Compare(*previous, *node) != 0) break;
      *node = Merge(*previous, *node);
      _intervals.erase(previous);
    }
  }

  std::list<Interval<T>> _intervals;
};

}  // namespace orvik::generic
