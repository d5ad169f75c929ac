#pragma once

#include <memory>
#include <vector>

#include "generic/lifetime/ref.h"

namespace orvik::platform {

// Weak copies of a list of owned objects, so that hooks may change the list while it is walked.
template <class T>
std::vector<generic::Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<generic::Ref<T>> refs;
  refs.reserve(owned.size());
  for (const auto& item : owned) refs.emplace_back(item.get());
  return refs;
}

}  // namespace orvik::platform
