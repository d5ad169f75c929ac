#pragma once

#include <string>
#include <vector>

namespace orvik::platform {

// The process's command line: its arguments, the program's path first.
class CommandLine {
 public:
  // Read from the operating system until the entry point sets it.
  static std::vector<std::string> Arguments();
  static void Set(int argc, const char* const* argv);
  static void Set(std::vector<std::string> arguments);
  // The arguments as one text, joined by spaces; an argument holding a space is put in double quotes.
  static std::string Text();
};

}  // namespace orvik::platform
