#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::engine::cli {

// A named option that a program understands, with the action that takes its text value.
struct Option {
  std::string Name;
  std::function<void(const std::string&)> Action;
};

// Applies options from a command line ("-name=value") or from environment variables with a prefix.
class Processor {
 public:
  // Over the process's own arguments, the program's path included.
  static void ProcessCommandLine(const std::vector<Option>& options);
  static void ProcessCommandLine(const std::vector<std::string>& arguments,
                                 const std::vector<Option>& options);
  // "bamboo_" under the build server that sets "bamboo_working_directory", else "Orvik_".
  static void ProcessEnvironment(const std::vector<Option>& options);
  static void ProcessEnvironment(std::string_view prefix, const std::vector<Option>& options);

  // Tokens split at white space outside double quotes; the quotes stay in the tokens.
  static std::vector<std::string> SmartSplit(std::string_view text);
  static std::string CamelCase(std::string_view name);
  static std::string DefineCase(std::string_view name);
  // Stars in place of the value of an option whose name holds "pass".
  static std::string MaskPassword(std::string_view name, std::string_view value);
};

}  // namespace orvik::engine::cli
