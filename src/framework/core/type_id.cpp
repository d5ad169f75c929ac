/*
 * Turns type names into readable text for messages, by cutting namespaces or by demangling.
 */
#include "framework/core/type_id.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace orvik::framework {

std::string_view TypeId::ShortName() const {
  const std::string_view name = FullName();
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // In "orvik::model::IGoldProfile" start becomes 7, then 14, which leaves "IGoldProfile". A
      // "::" inside brackets has a depth above 0 and is passed over.
      start = i + 2;
      ++i;
    }
  }
  return name.substr(start);
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  // A name that cannot be demangled is returned as the compiler stores it.
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace orvik::framework
