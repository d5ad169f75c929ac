#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

namespace orvik::generic {

// A read-only list that stores nothing: its count and items are asked of two functions each time.
// An enumeration reads the count once, when it starts.
template <class T>
class CreatorList {
 public:
  CreatorList(std::function<T(int)> creator, std::function<int()> counter)
      : _creator(std::move(creator)), _counter(std::move(counter)) {}

  int Count() const { return _counter(); }
  // Made anew at every read; the index is not checked here.
  T operator[](int index) const { return _creator(index); }

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T;

    Iterator(const CreatorList* list, int index) : _list(list), _index(index) {}
    T operator*() const { return (*_list)[_index]; }
    Iterator& operator++() {
      ++_index;
      return *this;
    }
    void operator++(int) { ++_index; }
    bool operator==(const Iterator& other) const { return _index == other._index; }

   private:
    const CreatorList* _list;
    int _index;
  };

  // A range-for asks for the end once, as it starts.
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, Count()); }

 private:
  std::function<T(int)> _creator;
  std::function<int()> _counter;
};

}  // namespace orvik::generic
