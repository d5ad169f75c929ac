#pragma once
// The failures of battle-log reading, parsing and packing; all derive from BattleLogError.

#include <stdexcept>
#include <string>

#include "battle_engine/enum_names.h"

namespace orvik::battle_engine {

// Base of every failure the engine raises; a caller that treats any bad log alike catches this.
class BattleLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A bad argument: an unknown member, an empty set, a wrong kind of value for a set.
class ArgumentError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// A required value is missing (null text, a required key absent).
class NullValueError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// A kind that has no reader, builder or rule.
class NotImplementedError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// A name that is no key of a table that refuses it outright.
class NotSupportedError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// A value of the wrong JSON kind.
class InvalidCastError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// A text that holds no number of the asked kind.
class FormatError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// A number outside the target's range.
class OverflowError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// A lookup of a key that a table lacks, or a key added twice.
class KeyError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};
// Records nested deeper than a log may nest them.
class NestingError : public BattleLogError {
 public:
  using BattleLogError::BattleLogError;
};

// A record whose "content_type" names another kind than its reader's.
template <typename T>
class WrongContentTypeException : public BattleLogError {
 public:
  WrongContentTypeException(T received, T expected)
      : BattleLogError(HumanReadable(received, expected)), Received(received), Expected(expected) {}

  static std::string HumanReadable(T received, T expected) {
    return "Wrong abiltiy type: expected " + NameOrNumber(expected) + ", got " + NameOrNumber(received);
  }

  T Received;
  T Expected;
};

}  // namespace orvik::battle_engine
