#pragma once

#include <optional>
#include <string>

#include "generic/json/json.h"

namespace ostrel {

// A minimal writer for flat records of texts, numbers and dates; none for an absent input.
struct LightJson {
  // `pairs` is an object; its members are written in their order.
  static std::optional<std::string> ToJson(const orvik::generic::Json& pairs);
  // `values` is a list.
  static std::optional<std::string> ToJsonArray(const orvik::generic::Json& values);
};

}  // namespace ostrel
