/*
 * Keeps one argument list for the process behind a mutex. Arguments fills it from /proc on first
 * use unless Set came first; a later Set replaces it, and callers get copies.
 */
#include "platform/system/command_line.h"

#include <mutex>
#include <optional>

#include "platform/storage/atomic_file.h"

namespace orvik::platform {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::optional<std::vector<std::string>>& Slot() {
  static std::optional<std::vector<std::string>> arguments;
  return arguments;
}

std::vector<std::string> FromSystem() {
  std::vector<std::string> arguments;
  auto bytes = ReadWholeFile("/proc/self/cmdline", 1u << 20);
  if (!bytes) return arguments;
  std::string_view rest = AsText(*bytes);
  while (!rest.empty()) {
    // Each argument ends in a zero byte, so two in a row mean an empty argument: "a\0\0b\0" gives
    // "a", "" and "b".
    std::size_t end = rest.find('\0');
    arguments.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return arguments;
}

}  // namespace

std::vector<std::string> CommandLine::Arguments() {
  std::lock_guard guard(Lock());
  // The optional tells "not read yet" from "no arguments", so a failed read is kept as an empty
  // list and not repeated.
  if (!Slot()) Slot() = FromSystem();
  return *Slot();
}

void CommandLine::Set(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
  Set(std::move(arguments));
}

void CommandLine::Set(std::vector<std::string> arguments) {
  std::lock_guard guard(Lock());
  Slot() = std::move(arguments);
}

std::string CommandLine::Text() {
  std::string text;
  for (const auto& argument : Arguments()) {
    if (!text.empty()) text += ' ';
    if (argument.find_first_of(" \t") != std::string::npos) {
      text += '"' + argument + '"';
    } else {
      text += argument;
    }
  }
  return text;
}

}  // namespace orvik::platform
