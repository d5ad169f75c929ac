#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ostrel {

// The platforms the SDK tells apart when it picks its implementation.
enum class RuntimePlatform : std::uint8_t {
  Android = 0,
  IPhonePlayer = 1,
  WebGLPlayer = 2,
  WindowsEditor = 3,
  WindowsPlayer = 4,
  OSXPlayer = 5,
  LinuxPlayer = 6,
};
std::string_view RuntimePlatformName(RuntimePlatform platform);

// One implementation module of the SDK as it declares itself: its identifier, and its concrete
// classes in declaration order, each with a maker for every interface it serves.
struct SdkModule {
  std::string id;
  std::string displayName;
  struct Class {
    std::string name;
    std::map<std::type_index, std::function<std::shared_ptr<void>()>> makers;
  };
  std::vector<Class> classes;
};

// Finds the implementation module of a platform among the modules the program has loaded.
class Platform {
 public:
  static const char* const CoreModuleId;
  static const std::map<RuntimePlatform, std::string>& AssemblyGuids();

  // Adds a module to those loaded, in load order.
  static void Load(SdkModule module);
  // Forgets the loaded modules and every resolution (for tests).
  static void Reset();

  // The module of the platform, or none; a platform outside the table gets the desktop client's.
  // Each answer, none included, is kept, so a platform is searched and reported once.
  static const SdkModule* ResolveAssemblyForPlatform(RuntimePlatform platform);

  // A new object of the first class of the platform's module that serves T, or none.
  template <class T>
  static std::shared_ptr<T> ResolveClassForPlatform(RuntimePlatform platform) {
    return std::static_pointer_cast<T>(Make(platform, std::type_index(typeid(T))));
  }

 private:
  static std::shared_ptr<void> Make(RuntimePlatform platform, std::type_index type);
};

}  // namespace ostrel
