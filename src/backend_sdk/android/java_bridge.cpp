#include "backend_sdk/android/java_bridge.h"

#include <atomic>

#include "backend_sdk/core/log.h"

namespace ostrel::android {

namespace {
std::atomic<IJavaBridge*> gBridge{nullptr};
}

void SetBridge(IJavaBridge* bridge) { gBridge = bridge; }

IJavaBridge& Bridge() {
  IJavaBridge* bridge = gBridge;
  if (bridge == nullptr) throw XelException("No Android bridge: this build has no Android runtime");
  return *bridge;
}

bool HasBridge() { return gBridge.load() != nullptr; }

std::string TextOf(const JavaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

bool BoolOf(const JavaValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  return false;
}

std::int32_t IntOf(const JavaValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* wide = std::get_if<std::int64_t>(&value)) return static_cast<std::int32_t>(*wide);
  return 0;
}

JavaRef ObjectOf(const JavaValue& value) {
  if (const auto* object = std::get_if<JavaRef>(&value)) return *object;
  return nullptr;
}

}  // namespace ostrel::android
