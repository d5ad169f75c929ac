// A last-in-first-out stack that holds an item at most once: pushing an item already on it moves
// it to the top.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "generic/debug/errors.h"

namespace orvik::generic {

template <typename T>
class SetStack {
 public:
  SetStack() = default;
  // Every item pushed in order, so an item met again moves to the top.
  template <typename Range>
  static SetStack FromRange(const Range& items) {
    SetStack stack;
    for (const auto& item : items) stack.Push(item);
    return stack;
  }

  int32_t Count() const { return static_cast<int32_t>(_items.size()); }
  // Stores the pushed value on top, in place of an equal item wherever it stood.
  void Push(T item) {
    if (int32_t index = IndexOf(item); index >= 0) _items.erase(_items.begin() + index);
    _items.push_back(std::move(item));
  }
  // Throw InvalidOperationError on an empty stack.
  T Pop() {
    if (_items.empty()) throw InvalidOperationError("[SetStack] Stack is empty");
    T item = std::move(_items.back());
    _items.pop_back();
    return item;
  }
  const T& Peek() const {
    if (_items.empty()) throw InvalidOperationError("[SetStack] Stack is empty");
    return _items.back();
  }
  T PeekOrDefault() const { return _items.empty() ? T{} : _items.back(); }
  // The position from the bottom, searching from the top; -1 when absent.
  int32_t IndexOf(const T& item) const {
    for (auto i = static_cast<int32_t>(_items.size()) - 1; i >= 0; --i) {
      if (_items[static_cast<size_t>(i)] == item) return i;
    }
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  bool Remove(const T& item) {
    int32_t index = IndexOf(item);
    if (index < 0) return false;
    _items.erase(_items.begin() + index);
    return true;
  }
  void Clear() { _items.clear(); }
  void TrimExcess() { _items.shrink_to_fit(); }
  // Top first.
  std::vector<T> ToArray() const { return {_items.rbegin(), _items.rend()}; }
  auto begin() const { return _items.rbegin(); }
  auto end() const { return _items.rend(); }

 private:
  std::vector<T> _items;  // the bottom first
};

}  // namespace orvik::generic
