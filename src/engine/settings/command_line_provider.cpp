/*
 * Answers questions about launch switches from three texts fixed at construction, and remembers
 * each non-empty question's answer, a negative one included, under one lock. Check looks through
 * all three texts for a substring, whereas Arg settles on one text by priority and then wants a
 * whole word that begins with the key.
 */
#include "engine/settings/command_line_provider.h"

#include <filesystem>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/folders.h"
#include "platform/system/command_line.h"

namespace orvik::engine {
namespace {

// A missing file and an unreadable one both count as a file without switches.
std::string ReadIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  platform::Outcome<std::string> text = platform::ReadTextFile(file, 1u << 20);
  return text ? std::move(*text) : std::string();
}

}  // namespace

CommandLineProvider::CommandLineProvider(std::string commandLine, std::string persistent, std::string local)
    : _commandLine(std::move(commandLine)), _persistent(std::move(persistent)), _local(std::move(local)) {}

CommandLineProvider& CommandLineProvider::Shared() {
  // Built once at the first call, so later edits to either file go unnoticed until the program
  // restarts.
  static CommandLineProvider provider(platform::CommandLine::Text(),
                                      ReadIfPresent(platform::Folders::Current().data / "comline.txt"),
                                      ReadIfPresent(std::filesystem::current_path() / "comline.txt"));
  return provider;
}

bool CommandLineProvider::Check(std::string_view arg) {
  if (arg.empty()) return false;
  std::lock_guard lock(_lock);
  if (auto found = _cacheBool.find(arg); found != _cacheBool.end()) return found->second;
  bool answer = _commandLine.find(arg) != std::string::npos || _persistent.find(arg) != std::string::npos ||
                _local.find(arg) != std::string::npos;
  _cacheBool.emplace(std::string(arg), answer);
  return answer;
}

std::string CommandLineProvider::Arg(std::string_view key) {
  if (key.empty()) return {};
  std::lock_guard lock(_lock);
  if (auto found = _cacheArgs.find(key); found != _cacheArgs.end()) return found->second;
  std::string prefix = std::string(key) + "=";
  const std::string* chosen = nullptr;
  // The first text holding the prefix anywhere is the only one searched further, even if none of
  // its words begins with it; the answer is then empty.
  for (const std::string* text : {&_local, &_persistent, &_commandLine}) {
    if (text->find(prefix) != std::string::npos) {
      chosen = text;
      break;
    }
  }
  std::string answer;
  if (chosen) {
    // Each line of "comline.txt" is a switch of its own, as much as each word of the command line.
    std::size_t at = 0;
    while (at < chosen->size()) {
      std::size_t end = chosen->find_first_of(" \t\r\n", at);
      if (end == std::string::npos) end = chosen->size();
      std::string_view word(chosen->data() + at, end - at);
      // The strict comparison passes over a key with nothing after it: "--port=" is skipped,
      // "--port=80" gives "80".
      if (word.size() > prefix.size() && word.starts_with(prefix)) {
        answer = std::string(word.substr(prefix.size()));
        break;
      }
      // Neighbouring separators make empty words, which fail the size test above. After the last
      // word this steps past the end and stops the loop.
      at = end + 1;
    }
  }
  _cacheArgs.emplace(std::string(key), answer);
  return answer;
}

}  // namespace orvik::engine
