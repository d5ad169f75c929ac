#include "framework/core/keep_alive.h"

#include <vector>

namespace orvik::framework {

namespace {

std::vector<std::shared_ptr<void>>& Pending() {
  static std::vector<std::shared_ptr<void>> pending;
  return pending;
}

}  // namespace

void ReleaseLater(std::shared_ptr<void> object) {
  if (object) Pending().push_back(std::move(object));
}

void ReleaseDeferred() {
  // Releasing may release more: a command that held another.
  while (!Pending().empty()) {
    auto batch = std::move(Pending());
    Pending().clear();
    batch.clear();
  }
}

}  // namespace orvik::framework
