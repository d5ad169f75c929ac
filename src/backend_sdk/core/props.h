#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/json/json.h"

namespace ostrel {

// The properties of one statistics event, in the order they were put.
class Props {
 public:
  // Throws XelException for a key that is already present, leaving the bag as it was.
  Props& Put(std::string_view key, orvik::generic::Json value);

  // The bag as a compact JSON object; "{}" when empty.
  std::string ToJson() const;
  std::string ToString() const { return ToJson(); }

  const orvik::generic::Json& Data() const { return _data; }
  operator const orvik::generic::Json&() const {
    return _data;
  }  // NOLINT: passed where a JSON object is taken

 private:
  orvik::generic::Json _data = orvik::generic::Json::MakeObject();
};

// Events with their properties, in the order they are to be tracked.
using PropsList = std::vector<std::pair<std::string, Props>>;

}  // namespace ostrel
