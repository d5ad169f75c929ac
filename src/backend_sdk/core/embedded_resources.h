#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend_sdk/core/log.h"

namespace ostrel {

// Named files built into a module of the program (the SDK's own placeholder pictures, for one). A stored
// name may carry a prefix that ends in a dot, so a resource is found by the end of its name.
class EmbededResources {
 public:
  struct Module {
    std::string displayName;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> resources;  // in stored order
  };

  // Throws std::ios_base::failure "Resource '<name>' not found" when the module has no such resource;
  // the caller owns the stream.
  static std::unique_ptr<std::istream> OpenResourceStream(const Module& module,
                                                          std::string_view resourceName);
  static std::vector<std::uint8_t> LoadResource(const Module& module, std::string_view resourceName);
  // Reads what is left of a stream in growing blocks; a seekable stream is read from its start and left
  // where it was.
  static std::vector<std::uint8_t> ReadToEnd(std::istream& stream);
};

// One process-wide instance of T, made on first use from any thread.
template <class T>
struct Singleton {
  static T& Instance() {
    struct Holder {
      Holder() { Log::Verbose("Create instance"); }
      T value;
    };
    static Holder holder;
    return holder.value;
  }
};

}  // namespace ostrel
