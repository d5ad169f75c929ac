// Splitting text into tokens that are views into it, without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orvik::generic {

// Steps through the tokens between separators. With k separators and no skipping there are
// k + 1 tokens, empty ones included; with skipping only the non-empty ones. Usable directly in a
// range-for loop; a copy keeps its own position.
class SpanSplitter {
 public:
  // Splits at any of `separators`, which must outlive the splitter.
  SpanSplitter(std::string_view source, std::string_view separators, bool skipEmpty)
      : _source(source), _separators(separators), _skipEmpty(skipEmpty) {}
  // Splits at the one separator, which the splitter keeps.
  SpanSplitter(std::string_view source, char separator)
      : _source(source), _single(separator), _hasSingle(true), _skipEmpty(false) {}

  // Steps to the next token; false when the text is used up.
  bool MoveNext() {
    do {
      if (_position > _source.size()) return false;
      size_t found =
          _hasSingle ? _source.find(_single, _position) : _source.find_first_of(_separators, _position);
      if (found == std::string_view::npos) {
        _current = _source.substr(_position);
        _position = _source.size() + 1;
      } else {
        _current = _source.substr(_position, found - _position);
        _position = found + 1;
      }
    } while (_skipEmpty && _current.empty() && _position <= _source.size());
    return !(_skipEmpty && _current.empty());
  }
  std::string_view Current() const { return _current; }

  class Iterator;
  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

 private:
  std::string_view _source;
  std::string_view _separators;
  char _single = 0;
  bool _hasSingle = false;
  bool _skipEmpty;
  size_t _position = 0;
  std::string_view _current;
};

class SpanSplitter::Iterator {
 public:
  using value_type = std::string_view;
  using difference_type = std::ptrdiff_t;
  Iterator() = default;
  explicit Iterator(const SpanSplitter& splitter) : _splitter(splitter), _done(!_splitter.MoveNext()) {}
  std::string_view operator*() const { return _splitter.Current(); }
  Iterator& operator++() {
    _done = !_splitter.MoveNext();
    return *this;
  }
  void operator++(int) { ++*this; }
  bool operator==(std::default_sentinel_t) const { return _done; }

 private:
  SpanSplitter _splitter{{}, {}, false};
  bool _done = true;
};

inline SpanSplitter::Iterator SpanSplitter::begin() const { return Iterator(*this); }

// Every token between single separators, empty ones included.
inline SpanSplitter Split(std::string_view source, char separator) { return SpanSplitter(source, separator); }
// Tokens between any of the separators; an empty set of separators leaves the text whole.
inline SpanSplitter Split(std::string_view source, std::string_view separators, bool skipEmptyEntries) {
  return SpanSplitter(source, separators, skipEmptyEntries);
}

// Appends the (start, end) index pair of every non-empty run of characters not in `delimiters`.
inline void SplitIndices(std::string_view text, const std::unordered_set<char>& delimiters,
                         std::vector<std::pair<int32_t, int32_t>>& tokens) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!delimiters.contains(text[i])) continue;
    if (start < i) tokens.emplace_back(static_cast<int32_t>(start), static_cast<int32_t>(i));
    start = i + 1;
  }
  if (start < text.size())
    tokens.emplace_back(static_cast<int32_t>(start), static_cast<int32_t>(text.size()));
}

}  // namespace orvik::generic
