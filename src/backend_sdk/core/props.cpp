/*
 * Collects uniquely keyed event properties and writes them out through JsonBuilder.
 */
#include "backend_sdk/core/props.h"

#include "backend_sdk/core/json_builder.h"
#include "backend_sdk/core/log.h"

namespace ostrel {

Props& Props::Put(std::string_view key, orvik::generic::Json value) {
  // Checked before Set, so a duplicate throws with the first value still in place.
  if (_data.Contains(key))
    throw XelException("An item with the same key has already been added: " + std::string(key));
  _data.Set(std::string(key), std::move(value));
  return *this;
}

std::string Props::ToJson() const { return JsonBuilder::ToString(_data); }

}  // namespace ostrel
