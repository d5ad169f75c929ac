// Feeds arbitrary text through the battle-log readers, the writers and the packers. A bad log may
// only end in the engine's own errors; whatever reads must write, read back to the same log, and pack.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "battle_engine/packers.h"
#include "generic/json/json.h"

namespace {

using orvik::battle_engine::AbilityResultList;
using orvik::battle_engine::AbstractAbilityResult;
using orvik::battle_engine::AttackResult;
using orvik::battle_engine::BattleLogError;
using orvik::battle_engine::Compressor;
using orvik::battle_engine::ContentType;
using orvik::battle_engine::Packer;
using orvik::battle_engine::RoundResult;
using orvik::battle_engine::RoundSnapshot;
using orvik::generic::Json;

// An abort is used so that a broken rule is seen as a crash in every build. An assert could be
// compiled out, and an engine error would be swallowed by the handler in the entry point.
void Require(bool condition) {
  if (!condition) std::abort();
}

// The lists themselves are not checked. Building them is enough to expose a crash or an unexpected
// exception.
void TouchAffectedCards(const AbilityResultList& results) {
  for (const auto& r : results) (void)r->AffectedCards();
}

void Round(const Json& value) {
  RoundResult round = RoundResult::FromDict(value);
  // The type check is what makes the static_cast valid, since only contents of that type are
  // attack results.
  for (const auto& c : round.Contents())
    if (c->Type() == ContentType::AttackResult)
      TouchAffectedCards(static_cast<const AttackResult&>(*c).AbilityResults);
  const std::string written = orvik::generic::WriteJson(round.ToDict());
  // The first written text is the reference, not the input, because the input may use alternative
  // keys or omit defaults. Reading and writing once more must change nothing.
  Require(orvik::generic::WriteJson(RoundResult::FromDict(orvik::generic::ParseJson(written)).ToDict()) ==
          written);
  auto steps = Compressor::Pack(Packer::Pack(round));
  // Compressing may merge steps but must not produce more of them than the round had contents.
  Require(steps->Contents().size() <= round.Contents().size());
}

void Results(const Json& value) {
  for (const Json& element : value.AsArray()) {
    // Other elements are skipped so that one stray number does not stop the remaining results from
    // being tried.
    if (!element.IsObject()) continue;
    auto result = AbstractAbilityResult::AbilityResultFromDict(element);
    (void)result->AffectedCards();
    const std::string written = orvik::generic::WriteJson(AbstractAbilityResult::ToDict(*result));
    auto again = AbstractAbilityResult::AbilityResultFromDict(orvik::generic::ParseJson(written));
    Require(orvik::generic::WriteJson(AbstractAbilityResult::ToDict(*again)) == written);
    Packer::Pack(AbilityResultList{result});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Json value;
  try {
    // The input is not null-terminated, so the view is built from its length.
    value = orvik::generic::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const orvik::generic::JsonError&) {
    return 0;
  }
  // Only the engine's own errors are accepted from here on. An exception that is not a
  // BattleLogError escapes and ends the run as a finding.
  try {
    // The shape of the input chooses the target: an array is a list of ability results,
    // "content_type" 4 is a snapshot, and everything else is tried as a round.
    if (value.IsArray()) {
      Results(value);
    } else if (const Json* type = value.Find("content_type"); type && *type == Json(4)) {
      auto snapshot = RoundSnapshot::FromDict(value);
      const std::string written = orvik::generic::WriteJson(snapshot->ToDict());
      Require(orvik::generic::WriteJson(
                  RoundSnapshot::FromDict(orvik::generic::ParseJson(written))->ToDict()) == written);
    } else {
      Round(value);
    }
  } catch (const BattleLogError&) {
  }
  return 0;
}
