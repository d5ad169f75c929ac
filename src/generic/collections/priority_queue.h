// A stable priority queue: items leave in priority order, and items of equal priority in the
// order they came.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"
#include "generic/functional/callback.h"

namespace orvik::generic {

// `Compare` says which of two priorities leaves first; the default sends the smallest first.
template <typename TItem, typename TPriority, typename Compare = std::less<TPriority>>
class PriorityQueue {
 public:
  explicit PriorityQueue(Compare compare = Compare()) : _compare(std::move(compare)) {}

  // Throws ArgumentError for a missing item.
  void Enqueue(TItem item, TPriority priority) {
    if (functional_detail::IsMissing(item)) throw ArgumentError("item");
    _nodes.push_back(Node{std::move(item), std::move(priority), _numNodesEverEnqueued++});
    std::push_heap(_nodes.begin(), _nodes.end(), Later());
  }
  // Throws InvalidOperationError on an empty queue.
  TItem Dequeue() {
    if (_nodes.empty()) throw InvalidOperationError("Cannot call Dequeue() on an empty queue");
    std::pop_heap(_nodes.begin(), _nodes.end(), Later());
    TItem item = std::move(_nodes.back().item);
    _nodes.pop_back();
    return item;
  }
  const TItem& Peek() const {
    if (_nodes.empty()) throw InvalidOperationError("Cannot call Peek() on an empty queue");
    return _nodes.front().item;
  }
  int32_t Count() const { return static_cast<int32_t>(_nodes.size()); }
  // Empties the queue; the enqueue count goes on, so ties still resolve first in, first out.
  void Clear() { _nodes.clear(); }
  void TrimExcess() { _nodes.shrink_to_fit(); }

  // Visits the items in the heap's own order, not in priority order.
  template <typename F>
  void ForEach(const F& visit) const {
    for (const Node& node : _nodes) visit(node.item);
  }

 private:
  struct Node {
    TItem item;
    TPriority priority;
    int64_t insertionIndex;
  };
  // The heap keeps on top the node that is not later than any other.
  auto Later() const {
    return [this](const Node& a, const Node& b) {
      if (_compare(a.priority, b.priority)) return false;
      if (_compare(b.priority, a.priority)) return true;
      return a.insertionIndex > b.insertionIndex;
    };
  }

  std::vector<Node> _nodes;
  int64_t _numNodesEverEnqueued = 0;
  Compare _compare;
};

}  // namespace orvik::generic
