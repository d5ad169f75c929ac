#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "generic/collections/ordered_map.h"
#include "generic/json/json.h"

namespace orvik::engine {

// One entry of the bundle list: the hash that names the listed version and the file's size in bytes.
struct BundleData {
  std::string Hash;  // opaque: only compared with the hash recorded for the device's copy
  std::int32_t Size = 0;

  // None when the object lacks "Item1" or "Item2", or "Item2" is not a 32-bit decimal integer.
  static std::optional<BundleData> Parse(const generic::Json& entry);
};

// The bundle list "total.json": bundle names in the order the file lists them.
class TotalBundlesData {
 public:
  static constexpr std::string_view TotalJsonPath = "total.json";

  // None for text that is not JSON or whose root is not an object; unreadable entries are skipped.
  static std::shared_ptr<const TotalBundlesData> Parse(std::string_view text);

  const BundleData* Get(std::string_view name) const { return Datas.Find(name); }
  // The sum of the sizes, wrapping as a 32-bit integer.
  std::int32_t GetTotalSize() const;

  generic::OrderedMap<std::string, BundleData> Datas;
};

// The text form of a JSON scalar as the list reads it: a string as it stands, null as "".
std::string JsonTextForm(const generic::Json& value);

}  // namespace orvik::engine
