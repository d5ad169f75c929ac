/*
 * Maps text to enumeration values through one lookup table per enumeration, each built on first
 * use from the spellings chosen for it. A Parse method throws on unknown text, with an error type
 * that differs between enumerations, while a TryParse method returns false and still sets its
 * output to a fallback. List parsers cut the text with SplitParts and look up the parts one by
 * one, so one unknown part fails the whole call. Integer lists at the end use no table and have
 * their own stricter splitting.
 */
#include "battle_engine/parsers.h"

#include <charconv>

#include "battle_engine/errors.h"
#include "battle_engine/name_table.h"
#include "battle_engine/number_text.h"

namespace orvik::battle_engine {

// Only the bytes A to Z change, so the bytes of multi-byte UTF-8 characters pass through
// untouched.
std::string Strings::ToLower(std::string_view str) {
  std::string out(str);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Each capital gets its own underscore, so "RoundResult" becomes "round_result" but "HPBonus"
// becomes "h_p_bonus". The capitals must still be present when underscores are placed, which is
// why lowering comes last.
std::string Strings::ToSnakeCase(std::string_view str) {
  std::string out;
  out.reserve(str.size() + 8);
  for (size_t i = 0; i < str.size(); ++i) {
    if (i > 0 && str[i] >= 'A' && str[i] <= 'Z') out.push_back('_');
    out.push_back(str[i]);
  }
  return ToLower(out);
}

// The parts are views into `text`, so they are valid only as long as its storage is. Only comma,
// space and no-break space can ever split; any other character in `separators` has no effect. With
// both comma and space in the set, "a, b" is cut at offsets 1 and 2, the empty part between them
// is dropped, and "a" and "b" remain.
std::vector<std::string_view> SplitParts(std::string_view text, std::string_view separators) {
  // A no-break space is two bytes in UTF-8 and counts as one separator when the set names it.
  const bool nbsp = separators.find("\xC2\xA0") != std::string_view::npos;
  std::vector<std::string_view> parts;
  size_t start = 0;
  size_t i = 0;
  // Keeps the part that ends before the separator unless it is empty, then moves the start past
  // it; `width` is in bytes, 2 for a no-break space and 1 otherwise.
  auto cut = [&](size_t end, size_t width) {
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + width;
  };
  while (i < text.size()) {
    if (nbsp && text.compare(i, 2, "\xC2\xA0") == 0) {
      cut(i, 2);
      i += 2;
    } else if ((text[i] == ',' && separators.find(',') != std::string_view::npos) ||
               (text[i] == ' ' && separators.find(' ') != std::string_view::npos)) {
      cut(i, 1);
      ++i;
    } else {
      ++i;
    }
  }
  // No separator follows the last part, so it is added here; text ending in a separator leaves
  // nothing to add.
  if (text.size() > start) parts.push_back(text.substr(start));
  return parts;
}

namespace {

// Each value is a separate bit, so spellings can be combined and tested one by one.
enum class Keys { Name = 1, Lower = 2, Snake = 4, Decimal = 8 };
constexpr int operator|(Keys a, Keys b) { return static_cast<int>(a) | static_cast<int>(b); }
// Joining two Keys already yields an int, so this overload is what lets a third spelling be
// chained on.
constexpr int operator|(int a, Keys b) { return a | static_cast<int>(b); }

// One table per enumeration: the keys that `keys` asks for, of every member but `skip`.
template <typename E>
NameTable<E> BuildTable(int keys, bool strict, const E* skip = nullptr) {
  NameTable<E> table;
  for (const auto& m : Members<E>()) {
    // A skipped member gets no key in any spelling, so lookups treat its name and number as
    // unknown.
    if (skip && m.value == *skip) continue;
    if (keys & static_cast<int>(Keys::Name)) table.Add(std::string(m.name), m.value, strict);
    if (keys & static_cast<int>(Keys::Lower)) table.Add(Strings::ToLower(m.name), m.value, strict);
    if (keys & static_cast<int>(Keys::Snake)) table.Add(Strings::ToSnakeCase(m.name), m.value, strict);
    if (keys & static_cast<int>(Keys::Decimal))
      table.Add(std::to_string(ToUnderlying(m.value)), m.value, strict);
  }
  return table;
}

// The local static is built once, on the first call, and lives until the program ends; C++ makes
// that first initialization thread-safe. The tables below work the same way.
const NameTable<AbilityTrigger>& TriggerTable() {
  static const auto table = BuildTable<AbilityTrigger>(Keys::Name | Keys::Lower, false);
  return table;
}
// Has no plain lower-case key: a one-word name such as Defence is also found as "defence", but a
// longer name needs its underscores.
const NameTable<AbilityType>& AbilityTypeTable() {
  static const auto table = BuildTable<AbilityType>(Keys::Name | Keys::Snake, false);
  return table;
}
const NameTable<CardType>& CardTypeTable() {
  static const auto table = BuildTable<CardType>(Keys::Name | Keys::Lower | Keys::Snake, false);
  return table;
}
const NameTable<CardStatusMask>& StatusTable() {
  static const auto table = BuildTable<CardStatusMask>(Keys::Name | Keys::Lower | Keys::Decimal, true);
  return table;
}
// Effect::None is left out, so Effects::Parse throws on it and Effects::TryParse returns false for
// it, although the output is None in that case too.
const NameTable<Effect>& EffectTable() {
  static const Effect none = Effect::None;
  static const auto table = BuildTable<Effect>(Keys::Name | Keys::Lower | Keys::Decimal, true, &none);
  return table;
}
const NameTable<Klass>& KlassTable() {
  static const auto table = BuildTable<Klass>(Keys::Name | Keys::Lower | Keys::Decimal, true);
  return table;
}
const NameTable<Race>& RaceTable() {
  static const auto table = BuildTable<Race>(Keys::Name | Keys::Lower | Keys::Decimal, true);
  return table;
}

// Unlike kListSeparators this set has no no-break space, so one inside a trigger list stays part
// of the trigger text.
constexpr std::string_view kTriggerSeparators = " ,";

}  // namespace

AbilityTrigger AbilityTriggers::Parse(std::string_view trigger) {
  if (auto* v = TriggerTable().Find(trigger)) return *v;
  throw KeyError("[AbilityTriggers] Unknown trigger " + std::string(trigger));
}

// Empty text and text made only of separators, such as " , ", fail with different messages. Order
// and duplicates are kept, and an unknown part raises the KeyError of Parse.
std::vector<AbilityTrigger> AbilityTriggers::ParseList(std::string_view trigger) {
  if (trigger.empty()) throw BattleLogError("[AbilityTriggers] Empty string to parse triggers");
  auto parts = SplitParts(trigger, kTriggerSeparators);
  if (parts.empty()) throw BattleLogError("[AbilityTriggers] Wrong string to parse triggers");
  std::vector<AbilityTrigger> out;
  out.reserve(parts.size());
  for (auto part : parts) out.push_back(Parse(part));
  return out;
}

AbilityType AbilityTypes::Parse(std::string_view cardType) {
  if (auto* v = AbilityTypeTable().Find(cardType)) return *v;
  throw BattleLogError("[AbilityTypes] Invalid ability type = " + std::string(cardType) + "!");
}

// `res` is Empty after a failure, so only the return value tells whether the text was recognized.
bool AbilityTypes::TryParse(std::string_view cardType, AbilityType& res) {
  if (auto* v = AbilityTypeTable().Find(cardType)) {
    res = *v;
    return true;
  }
  res = AbilityType::Empty;
  return false;
}

CardType CardTypes::Parse(std::string_view cardType) {
  if (auto* v = CardTypeTable().Find(cardType)) return *v;
  throw BattleLogError("[CardTypes] Invalid card type = " + std::string(cardType) + "!");
}

// Tries the whole text as one key, then as a number, then as a list of keys whose bits are joined.
// Parts with the values 1 and 4 give the mask 5.
CardStatusMask CardStatusMasks::Parse(std::string_view val) {
  if (val.empty()) throw NullValueError("Can not parse CardStatusMask from null or empty string");
  if (auto* v = StatusTable().Find(val)) return *v;
  int64_t number = 0;
  // The number is not compared with the members, so a mask combining several flags can be given as
  // one number.
  if (ParseInt64(val, number)) return static_cast<CardStatusMask>(number);
  int64_t mask = 0;
  // Parts are looked up only in the table, so a number inside a list must be the value of a single
  // member. If no part remains, the mask is 0.
  for (auto part : SplitParts(val, kListSeparators)) {
    auto* v = StatusTable().Find(part);
    if (!v)
      throw ArgumentError("Can not pare CardStatusMask from: " + std::string(val) +
                          " wrong part: " + std::string(part));
    mask |= ToUnderlying(*v);
  }
  return static_cast<CardStatusMask>(mask);
}

// Takes the same steps as Parse and must stay in line with it. The mask is cleared first, so every
// failure leaves None.
bool CardStatusMasks::TryParse(std::string_view val, CardStatusMask& mask) {
  mask = CardStatusMask::None;
  if (val.empty()) return false;
  if (auto* v = StatusTable().Find(val)) {
    mask = *v;
    return true;
  }
  int64_t number = 0;
  if (ParseInt64(val, number)) {
    mask = static_cast<CardStatusMask>(number);
    return true;
  }
  // Bits are gathered apart from `mask`, so a list that fails halfway does not leave the flags of
  // its first parts behind.
  int64_t bits = 0;
  for (auto part : SplitParts(val, kListSeparators)) {
    auto* v = StatusTable().Find(part);
    if (!v) return false;
    bits |= ToUnderlying(*v);
  }
  mask = static_cast<CardStatusMask>(bits);
  return true;
}

Effect Effects::Parse(std::string_view raceStr) {
  if (auto* v = EffectTable().Find(raceStr)) return *v;
  throw NotImplementedError("Invalid effect = " + std::string(raceStr) + "!");
}

bool Effects::TryParse(std::string_view raceStr, Effect& res) {
  auto* v = EffectTable().Find(raceStr);
  res = v ? *v : Effect::None;
  return v != nullptr;
}

Klass Klasses::Parse(std::string_view klassStr) {
  if (auto* v = KlassTable().Find(klassStr)) return *v;
  throw NotImplementedError("Invalid klass id = " + std::string(klassStr) + "!");
}

bool Klasses::TryParse(std::string_view klassStr, Klass& res) {
  auto* v = KlassTable().Find(klassStr);
  // The fallback is the value 0, whether or not a member has it, so callers must go by the return
  // value.
  res = v ? *v : Klass{};
  return v != nullptr;
}

// Unlike the trigger list, empty text or text of separators alone gives an empty list instead of
// an error.
std::vector<Klass> Klasses::ParseList(std::string_view str) {
  std::vector<Klass> out;
  for (auto part : SplitParts(str, kListSeparators)) out.push_back(Parse(part));
  return out;
}

Race Races::Parse(std::string_view raceStr) {
  if (auto* v = RaceTable().Find(raceStr)) return *v;
  throw NotImplementedError("Invalid race id = " + std::string(raceStr) + "!");
}

bool Races::TryParse(std::string_view raceStr, Race& res) {
  auto* v = RaceTable().Find(raceStr);
  res = v ? *v : Race{};
  return v != nullptr;
}

std::vector<Race> Races::ParseList(std::string_view str) {
  std::vector<Race> out;
  for (auto part : SplitParts(str, kListSeparators)) out.push_back(Parse(part));
  return out;
}

// Existing elements of `intList` stay in front, and the returned reference is `intList` itself.
std::vector<int32_t>& Parse::ToIntCollection(std::vector<int32_t>& intList, std::string_view intListStr,
                                             bool maybe) {
  // `maybe` excuses only text of length zero; text of white space alone goes on and is parsed as
  // one empty part.
  if (intListStr.empty()) {
    if (!maybe) throw NullValueError("Value cannot be null. (Parameter 'intListStr')");
    return intList;
  }
  std::string compact;
  compact.reserve(intListStr.size());
  // White space goes everywhere, even between digits, so "1 2,3" is read as 12 and 3.
  for (char c : intListStr)
    if (!IsWhiteSpace(c)) compact.push_back(c);
  // Numbers are collected here first, so a bad part throws before `intList` has changed.
  std::vector<int32_t> numbers;
  size_t start = 0;
  // Runs once per comma and once more for the tail. Empty parts are not dropped as in SplitParts
  // but handed to ParseInt32 like the others.
  while (true) {
    size_t comma = compact.find(',', start);
    std::string_view part = std::string_view(compact).substr(
        start, comma == std::string::npos ? std::string::npos : comma - start);
    int32_t value = 0;
    if (!ParseInt32(part, value))
      throw FormatError("The input string '" + std::string(part) + "' was not in a correct format.");
    numbers.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  intList.insert(intList.end(), numbers.begin(), numbers.end());
  return intList;
}

std::vector<int32_t> Parse::ToIntList(std::string_view intListStr, bool maybe) {
  std::vector<int32_t> list;
  ToIntCollection(list, intListStr, maybe);
  return list;
}

}  // namespace orvik::battle_engine
