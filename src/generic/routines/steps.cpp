/*
 * Owns a coroutine handle and resumes it one yield at a time. Each `co_yield` stores its value in
 * the promise and suspends; the stepping code then collects it with TakeYield. Steps itself does
 * not interpret yields, so a nested body or wait takes effect only when a Routine does the
 * stepping.
 */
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
  // The handle is cleared before the frame goes, so that destructors of the body's locals that
  // reach this object find it empty and cannot destroy the frame twice.
  if (_handle) std::exchange(_handle, nullptr).destroy();
}

bool Steps::Done() const noexcept { return !_handle || _handle.done(); }

LifeId Steps::Owner() const noexcept { return _handle ? _handle.promise()._owner : LifeId(); }

StepsPromise* Steps::Promise() const noexcept { return _handle ? &_handle.promise() : nullptr; }

StepsPromise::StepsPromise() noexcept = default;

StepsPromise::StepsPromise(OwnedBy, LifeId owner) noexcept : _owner(owner) {}

StepsPromise::~StepsPromise() = default;

std::suspend_always StepsPromise::yield_value(NextFrame) noexcept { return Store(std::monostate()); }
std::suspend_always StepsPromise::yield_value(Steps body) noexcept { return Store(std::move(body)); }
std::suspend_always StepsPromise::yield_value(Wait wait) noexcept { return Store(std::move(wait)); }
std::suspend_always StepsPromise::yield_value(Break instruction) noexcept {
  return Store(std::move(instruction));
}
std::suspend_always StepsPromise::yield_value(Exit instruction) noexcept {
  return Store(std::move(instruction));
}
std::suspend_always StepsPromise::yield_value(Finally instruction) noexcept {
  return Store(std::move(instruction));
}
std::suspend_always StepsPromise::yield_value(Parallel instruction) noexcept {
  return Store(std::move(instruction));
}
std::suspend_always StepsPromise::yield_value(std::shared_ptr<IAsyncOperation> operation) noexcept {
  return Store(std::move(operation));
}

std::suspend_always StepsPromise::StoreEnumerator(EnumeratorPtr enumerator) noexcept {
  return Store(std::move(enumerator));
}

std::suspend_always StepsPromise::Store(StepYield value) noexcept {
  _yielded = std::move(value);
  return {};
}

StepYield StepsPromise::TakeYield() noexcept { return std::exchange(_yielded, std::monostate()); }

bool Steps::MoveNext() {
  if (Done()) return false;
  auto& promise = _handle.promise();
  // Checked before resuming, since the body may use its owner as soon as it runs.
  if (!promise._owner.IsAlive()) {
    Destroy();
    return false;
  }
  // Drops a value nobody took, so that TakeYield never returns one from an earlier step.
  promise._yielded = std::monostate();
  _handle.resume();
  // Clears the stored error as it throws, so the same exception is not raised twice.
  if (promise._error) std::rethrow_exception(std::exchange(promise._error, nullptr));
  return !_handle.done();
}

}  // namespace orvik::generic
