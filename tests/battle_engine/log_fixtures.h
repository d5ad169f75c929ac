#pragma once
// Battle-log fixtures for the tests: JSON from text, an order-blind comparison, and one full
// sample of every readable ability type in the form the writer gives.

#include <string>

#include "battle_engine/ability_result.h"
#include "generic/json/json.h"

namespace orvik::battle_engine::testing {

inline Json J(std::string_view text) { return generic::ParseJson(text); }

// Equal values, where objects may hold their keys in any order.
bool SameJson(const Json& a, const Json& b);

// A sample of the type with every key its shape reads, in the writer's canonical form.
Json SampleResult(const AbilityKind& kind);
Json SampleCardConfig(int32_t id);

}  // namespace orvik::battle_engine::testing
