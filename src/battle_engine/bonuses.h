#pragma once
// Deck bonus conditions: their model, the parser that builds one from the bonus table's cells, and
// the checker that measures a deck against one.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle_engine/card_sets.h"
#include "battle_engine/enums.h"

namespace orvik::battle_engine {

class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual BonusCondition Type() const = 0;
  // The progress at which the condition is complete.
  virtual int32_t MaxProgress() const = 0;
};

template <BonusCondition C>
struct NoFieldCondition final : ICondition {
  BonusCondition Type() const override { return C; }
  int32_t MaxProgress() const override { return 0; }
};
using FalseCondition = NoFieldCondition<BonusCondition::False>;
using TrueCondition = NoFieldCondition<BonusCondition::True>;

// A value and a count: a class, a race or a race counted over the whole field, or an effect.
template <BonusCondition C, typename V>
struct CountCondition final : ICondition {
  CountCondition(V value, int32_t count) : Value(value), Count(count) {}
  BonusCondition Type() const override { return C; }
  int32_t MaxProgress() const override { return Count; }
  V Value;
  int32_t Count;
};
using ClassCondition = CountCondition<BonusCondition::Class, Klass>;
using RaceCondition = CountCondition<BonusCondition::Race, Race>;
using RaceGlobalCondition = CountCondition<BonusCondition::RaceGlobal, Race>;
using EffectCondition = CountCondition<BonusCondition::Effect, Effect>;

// Several values and one count: cards of any of the races, or any of the config ids.
template <BonusCondition C, typename V>
struct AnyOfCondition final : ICondition {
  AnyOfCondition(std::vector<V> values, int32_t count) : Values(std::move(values)), Count(count) {}
  BonusCondition Type() const override { return C; }
  int32_t MaxProgress() const override { return Count; }
  std::vector<V> Values;
  int32_t Count;
};
using AllianceCondition = AnyOfCondition<BonusCondition::Alliance, Race>;
using AnyCondition = AnyOfCondition<BonusCondition::Any, int32_t>;

// One count per value: so many cards of each race, or of each config id.
template <BonusCondition C, typename V>
struct EachOfCondition final : ICondition {
  EachOfCondition(std::vector<V> values, std::vector<int32_t> counts);
  BonusCondition Type() const override { return C; }
  int32_t MaxProgress() const override;
  std::vector<V> Values;
  std::vector<int32_t> Counts;
};
using TeamsterCondition = EachOfCondition<BonusCondition::Teamster, Race>;
using AllCondition = EachOfCondition<BonusCondition::All, int32_t>;

struct DeckCondition final : ICondition {
  explicit DeckCondition(int32_t index) : Index(index) {}
  BonusCondition Type() const override { return BonusCondition::Deck; }
  int32_t MaxProgress() const override { return 0; }
  int32_t Index;
};

struct Conditions {
  // A condition name: the member name or its snake case, compared exactly.
  static BonusCondition Parse(std::string_view value);
  static bool TryParse(std::string_view value, BonusCondition& res);
  // Builds a condition from its parameter cells; `param3` is not read.
  static std::shared_ptr<const ICondition> Parse(BonusCondition condition, std::string_view param1,
                                                 std::string_view param2, std::string_view param3);
  // The plain 32-bit decimal parse of a parameter cell.
  static int32_t _i(std::string_view s);
};

struct Checker {
  struct Result {
    bool Checked = false;
    int32_t Progress = 0;
    int32_t Special = 0;
    bool operator==(const Result&) const = default;
  };
  static constexpr Result Uncheckable{false, 0, 0};

  static Result Check(const TrueCondition&) { return Uncheckable; }
  static Result Check(const FalseCondition&) { return Uncheckable; }
  static Result Check(const RaceGlobalCondition&) { return Uncheckable; }
  static Result Check(const DeckCondition&) { return Uncheckable; }
  static Result Check(const ClassCondition& c, std::span<const MKlass> main,
                      std::span<const MKlass> addition);
  static Result Check(const RaceCondition& c, std::span<const MRace> main, std::span<const MRace> addition);
  static Result Check(const AllianceCondition& c, std::span<const MRace> main,
                      std::span<const MRace> addition);
  static Result Check(const AnyCondition& c, std::span<const int32_t> main,
                      std::span<const int32_t> addition);
  static Result Check(const TeamsterCondition& c, std::span<const MRace> main,
                      std::span<const MRace> addition);
  static Result Check(const AllCondition& c, std::span<const int32_t> main,
                      std::span<const int32_t> addition);

  // Clamps the main count `p` and the addition count `s` against `max`; whether they reach it.
  static bool Clamp(int32_t& p, int32_t& s, int32_t max);
  // Whether any element of `ee` is in `condition`; false for a null sequence.
  template <typename T, typename Seq>
  static bool In(const std::vector<T>& condition, const Seq* ee) {
    if (!ee) return false;
    for (const auto& e : *ee)
      for (const auto& c : condition)
        if (c == e) return true;
    return false;
  }
};

}  // namespace orvik::battle_engine
