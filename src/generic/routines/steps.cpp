#include "generic/routines/steps.h"

namespace orvik::generic {

Steps& Steps::operator=(Steps&& other) noexcept {
  if (this != &other) {
    Destroy();
    _handle = std::exchange(other._handle, nullptr);
  }
  return *this;
}

Steps::~Steps() { Destroy(); }

void Steps::Destroy() noexcept {
  if (_handle) std::exchange(_handle, nullptr).destroy();
}

bool Steps::Done() const noexcept { return !_handle || _handle.done(); }

LifeId Steps::Owner() const noexcept { return _handle ? _handle.promise()._owner : LifeId(); }

StepsPromise* Steps::Promise() const noexcept { return _handle ? &_handle.promise() : nullptr; }

bool Steps::MoveNext() {
  if (Done()) return false;
  auto& promise = _handle.promise();
  if (!promise._owner.IsAlive()) {
    Destroy();
    return false;
  }
  promise._yielded = std::monostate();
  _handle.resume();
  if (promise._error) std::rethrow_exception(std::exchange(promise._error, nullptr));
  return !_handle.done();
}

}  // namespace orvik::generic
