/*
 * Keeps the loaded modules in one locked registry and matches them to platforms by identifier.
 * Resolving looks up the platform's identifier, searches the modules in load order and stores the
 * answer; Make then searches the chosen module for a class that serves the requested type. Load a
 * platform's module before its first resolution, because a stored miss is not searched again until
 * Reset.
 */
#include "backend_sdk/core/platform_modules.h"

#include <deque>
#include <mutex>

#include "platform/system/log.h"

namespace ostrel {

namespace {

constexpr const char* kStandaloneId = "05a9ed06-7210-498e-a7ba-97c40d3f6f6c";

struct Registry {
  std::mutex lock;
  // Appending to a deque leaves its elements where they are, so module pointers handed out earlier
  // hold until Reset.
  std::deque<SdkModule> modules;  // stays in place as modules are added
  // An index into `modules`, or none for a platform already searched in vain.
  std::map<RuntimePlatform, std::optional<std::size_t>> resolved;
};

Registry& Modules() {
  static Registry registry;
  return registry;
}

}  // namespace

const char* const Platform::CoreModuleId = "9a88adc3-b870-4316-b236-1f1e209e94d7";

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::WebGLPlayer:
      return "WebGLPlayer";
    case RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

const std::map<RuntimePlatform, std::string>& Platform::AssemblyGuids() {
  static const std::map<RuntimePlatform, std::string> ids = {
      {RuntimePlatform::Android, "c7b565d4-7110-4925-9c14-4e98fe1d66e5"},
      {RuntimePlatform::IPhonePlayer, "59298e11-ac68-4234-9180-ec2bee9b3857"},
      {RuntimePlatform::WebGLPlayer, "7cd1ae13-b271-4323-abbe-cef9f9613e3e"},
      {RuntimePlatform::WindowsEditor, kStandaloneId},
      {RuntimePlatform::WindowsPlayer, kStandaloneId},
      {RuntimePlatform::OSXPlayer, kStandaloneId},
  };
  return ids;
}

void Platform::Load(SdkModule module) {
  Registry& registry = Modules();
  std::lock_guard lock(registry.lock);
  registry.modules.push_back(std::move(module));
}

void Platform::Reset() {
  Registry& registry = Modules();
  std::lock_guard lock(registry.lock);
  registry.modules.clear();
  registry.resolved.clear();
}

const SdkModule* Platform::ResolveAssemblyForPlatform(RuntimePlatform platform) {
  Registry& registry = Modules();
  std::lock_guard lock(registry.lock);
  // Found entries include stored misses, which return null without logging again.
  if (auto kept = registry.resolved.find(platform); kept != registry.resolved.end()) {
    return kept->second ? &registry.modules[*kept->second] : nullptr;
  }
  std::string id;
  if (auto known = AssemblyGuids().find(platform); known != AssemblyGuids().end()) {
    id = known->second;
  } else {
    orvik::platform::LogWarning("No assembly defined for platform '" +
                                std::string(RuntimePlatformName(platform)) + "'");
    // LinuxPlayer, for example, is not in the table: it logs a warning and continues with the
    // identifier shared by the Windows and OSX entries.
    id = AssemblyGuids().at(RuntimePlatform::WindowsEditor);
  }
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < registry.modules.size(); ++i) {
    if (registry.modules[i].id == id) {
      // If two modules carry the same identifier, the one loaded first wins.
      found = i;
      break;
    }
  }
  if (!found) {
    orvik::platform::LogError("Failed to resolve assembly for platform " +
                              std::string(RuntimePlatformName(platform)));
  }
  registry.resolved[platform] = found;
  return found ? &registry.modules[*found] : nullptr;
}

std::shared_ptr<void> Platform::Make(RuntimePlatform platform, std::type_index type) {
  // The registry lock is released once this returns, so a maker may itself resolve other classes.
  const SdkModule* module = ResolveAssemblyForPlatform(platform);
  if (module == nullptr) return nullptr;
  for (const auto& entry : module->classes) {
    // The caller casts the untyped pointer straight back to the requested interface, so a maker
    // must produce it from a pointer to exactly that type.
    if (auto maker = entry.makers.find(type); maker != entry.makers.end()) return maker->second();
  }
  return nullptr;
}

}  // namespace ostrel
