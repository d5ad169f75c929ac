/*
 * Turns the text cells of a bonus into a condition object and measures a deck against it. A
 * condition name goes through a lookup table to an enum value, and that value decides how the
 * parameter cells are parsed and which condition is built. A check counts matching cards in the
 * main and the additional sequence, then clamps both counts to the amount required. Conditions
 * with one count per value repeat this for each value and add up the results. The name table,
 * built on first use, is the only state that calls share.
 */
#include "battle_engine/bonuses.h"

#include "battle_engine/errors.h"
#include "battle_engine/name_table.h"
#include "battle_engine/number_text.h"
#include "battle_engine/parsers.h"

namespace orvik::battle_engine {

namespace {

// Counts come from config cells; sums wrap rather than overflow.
int32_t WrapAdd(int32_t a, int32_t b) {
  // Signed overflow is undefined in C++, so the sum is done unsigned: 2147483647 plus 1 gives
  // -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Built once, on the first call, and then shared by Parse and TryParse. Each condition is entered
// under its member name and its snake case, such as RaceGlobal and race_global.
const NameTable<BonusCondition>& Table() {
  static const auto table = [] {
    NameTable<BonusCondition> t;
    for (const auto& m : Members<BonusCondition>()) {
      t.Add(std::string(m.name), m.value, true);
      t.Add(Strings::ToSnakeCase(m.name), m.value, true);
    }
    return t;
  }();
  return table;
}

template <typename Match>
Checker::Result Single(int32_t max, size_t mainCount, size_t additionCount, Match) {
  Checker::Result r;
  int32_t p = static_cast<int32_t>(mainCount);
  int32_t s = static_cast<int32_t>(additionCount);
  // Clamp changes both counts in place, so they are copied into the result only after it has run.
  r.Checked = Checker::Clamp(p, s, max);
  r.Progress = p;
  r.Special = s;
  return r;
}

template <typename Seq, typename Pred>
size_t CountIf(Seq seq, Pred pred) {
  size_t n = 0;
  for (const auto& e : seq)
    if (pred(e)) ++n;
  return n;
}

// The same test is applied to both sequences, so a card counts alike in either; only Clamp treats
// the two counts differently.
template <typename Seq, typename Pred>
Checker::Result Measure(int32_t max, Seq main, Seq addition, Pred pred) {
  return Single(max, CountIf(main, pred), CountIf(addition, pred), 0);
}

template <typename V, typename Seq, typename PredFor>
Checker::Result MeasureEach(const std::vector<V>& values, const std::vector<int32_t>& counts, Seq main,
                            Seq addition, PredFor predFor) {
  // Starts as met and fails with the first value that falls short, so an empty list of values
  // counts as met with zero progress.
  Checker::Result total{true, 0, 0};
  for (size_t i = 0; i < values.size(); ++i) {
    auto pred = predFor(values[i]);
    // Each value is clamped by itself, so a surplus of one cannot cover a lack of another. For
    // counts 2 and 3, with 3 and 1 main matches and 0 and 2 additional ones, the parts are 2+0 and
    // 1+2: progress 3, special 2, met.
    auto r = Measure(counts[i], main, addition, pred);
    total.Progress = WrapAdd(total.Progress, r.Progress);
    total.Special = WrapAdd(total.Special, r.Special);
    total.Checked = total.Checked && r.Checked;
  }
  return total;
}

}  // namespace

template <BonusCondition C, typename V>
EachOfCondition<C, V>::EachOfCondition(std::vector<V> values, std::vector<int32_t> counts)
    : Values(std::move(values)), Counts(std::move(counts)) {
  // Tests the members, because the parameters have already been moved from. MeasureEach indexes
  // both lists together and relies on equal lengths.
  if (Values.size() != Counts.size()) {
    if constexpr (C == BonusCondition::All)
      throw ArgumentError("IDs count and Counts count are not equal for AllCondition");
    else
      throw ArgumentError("Races count and Counts count are not equal for Teamster condition");
  }
}

// Counts 2 and 3 give 5, the sum that clamped progress and special reach when each value is met.
template <BonusCondition C, typename V>
int32_t EachOfCondition<C, V>::MaxProgress() const {
  int32_t sum = 0;
  for (int32_t c : Counts) sum = WrapAdd(sum, c);
  return sum;
}

// The member definitions live in this source file, so each combination used elsewhere has to be
// instantiated here to link.
template struct EachOfCondition<BonusCondition::Teamster, Race>;
template struct EachOfCondition<BonusCondition::All, int32_t>;

BonusCondition Conditions::Parse(std::string_view value) {
  if (auto* v = Table().Find(value)) return *v;
  throw NotSupportedError("Can not parse " + std::string(value) + " to bonus condition");
}

// On failure the result is False, which is also a real condition, so callers must look at the
// return value to tell them apart.
bool Conditions::TryParse(std::string_view value, BonusCondition& res) {
  res = BonusCondition::False;
  if (value.empty()) return false;
  if (auto* v = Table().Find(value)) {
    res = *v;
    return true;
  }
  return false;
}

int32_t Conditions::_i(std::string_view s) {
  int32_t out = 0;
  if (!ParseInt32(s, out))
    throw FormatError("The input string '" + std::string(s) + "' was not in a correct format.");
  return out;
}

// The meaning of the cells depends on the condition: usually a value or list first and a count
// second, but Deck takes its index from the first cell.
std::shared_ptr<const ICondition> Conditions::Parse(BonusCondition condition, std::string_view param1,
                                                    std::string_view param2, std::string_view) {
  switch (condition) {
    case BonusCondition::False:
      return std::make_shared<FalseCondition>();
    case BonusCondition::True:
      return std::make_shared<TrueCondition>();
    case BonusCondition::Class:
      return std::make_shared<ClassCondition>(Klasses::Parse(param1), _i(param2));
    case BonusCondition::Race:
      return std::make_shared<RaceCondition>(Races::Parse(param1), _i(param2));
    case BonusCondition::RaceGlobal:
      return std::make_shared<RaceGlobalCondition>(Races::Parse(param1), _i(param2));
    case BonusCondition::Teamster:
      // Both cells are lists matched by index; the constructor throws if their lengths differ.
      return std::make_shared<TeamsterCondition>(Races::ParseList(param1), Parse::ToIntList(param2, false));
    case BonusCondition::Alliance:
      return std::make_shared<AllianceCondition>(Races::ParseList(param1), _i(param2));
    case BonusCondition::Deck:
      return std::make_shared<DeckCondition>(_i(param1));
    case BonusCondition::Any:
      return std::make_shared<AnyCondition>(Parse::ToIntList(param1, false), _i(param2));
    case BonusCondition::All:
      return std::make_shared<AllCondition>(Parse::ToIntList(param1, false), Parse::ToIntList(param2, false));
    case BonusCondition::Effect:
      return std::make_shared<EffectCondition>(Effects::Parse(param1), _i(param2));
  }
  // Reached only by an enum value outside the cases above.
  throw NotImplementedError(NameOrNumber(condition));
}

// For a max of 5: counts 2 and 1 fail and stay as they are, 3 and 4 become 3 and 2, and 7 and 1
// become 5 and 0. Main cards are used first, and additional ones only fill the gap.
bool Checker::Clamp(int32_t& p, int32_t& s, int32_t max) {
  if (p < max && WrapAdd(p, s) < max) return false;
  if (p < max) {
    s = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(p));
    return true;
  }
  p = max;
  s = 0;
  return true;
}

Checker::Result Checker::Check(const ClassCondition& c, std::span<const MKlass> main,
                               std::span<const MKlass> addition) {
  return Measure(c.Count, main, addition, [&](const MKlass& k) { return k.Contains(c.Value); });
}

Checker::Result Checker::Check(const RaceCondition& c, std::span<const MRace> main,
                               std::span<const MRace> addition) {
  return Measure(c.Count, main, addition, [&](const MRace& r) { return r.Contains(c.Value); });
}

Checker::Result Checker::Check(const AllianceCondition& c, std::span<const MRace> main,
                               std::span<const MRace> addition) {
  // A card with two of the listed races still counts once, since In only says whether there is a
  // match.
  return Measure(c.Count, main, addition, [&](const MRace& r) { return In(c.Values, &r.Values()); });
}

Checker::Result Checker::Check(const AnyCondition& c, std::span<const int32_t> main,
                               std::span<const int32_t> addition) {
  // Copies of a card count separately, but an id listed twice in the condition does not count a
  // card twice.
  return Measure(c.Count, main, addition, [&](int32_t id) {
    for (int32_t v : c.Values)
      if (v == id) return true;
    return false;
  });
}

Checker::Result Checker::Check(const TeamsterCondition& c, std::span<const MRace> main,
                               std::span<const MRace> addition) {
  // The inner lambda is used after the outer one returns, so it holds the race by value. A card
  // with several of the races counts towards each of them.
  return MeasureEach(c.Values, c.Counts, main, addition,
                     [](Race race) { return [race](const MRace& r) { return r.Contains(race); }; });
}

Checker::Result Checker::Check(const AllCondition& c, std::span<const int32_t> main,
                               std::span<const int32_t> addition) {
  // Each id needs its own number of copies, unlike the Any check, where all ids share one count.
  return MeasureEach(c.Values, c.Counts, main, addition,
                     [](int32_t id) { return [id](int32_t v) { return v == id; }; });
}

}  // namespace orvik::battle_engine
