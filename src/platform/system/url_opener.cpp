/*
 * Checks that an address is a plain http or https URL with a host, then starts the opener program
 * on it and returns without waiting. The program name is shared state behind a mutex; everything
 * else is local to the call. A detached thread collects the child's exit status.
 */
#include "platform/system/url_opener.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace orvik::platform {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::string& Program() {
  static std::string program = "xdg-open";
  return program;
}

// Only text is lowered, and only its ASCII letters, so start must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != start[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  std::size_t schemeLength = StartsWithIgnoringCase(url, "https://")  ? 8
                             : StartsWithIgnoringCase(url, "http://") ? 7
                                                                      : 0;
  if (schemeLength == 0 || url.size() > 8192) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  // A host must follow: not empty, not a path, not only credentials.
  std::string_view rest = url.substr(schemeLength);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view host =
      authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
  return !host.empty() && host.front() != ':';
}

void SetUrlOpenerProgram(std::string program) {
  std::lock_guard guard(Lock());
  Program() = std::move(program);
}

Status OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url))
    return Error{"Only http and https addresses are opened, not '" + std::string(url) + "'"};
  std::string program;
  {
    // The name is copied so that the lock is not held during the spawn.
    std::lock_guard guard(Lock());
    program = Program();
  }
  std::string address(url);
  // By convention the first argument is the program itself, and the null ends the list. The
  // pointers refer to the local strings, which must outlive the spawn call.
  std::vector<char*> arguments{program.data(), address.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener's chatter is not ours to show; it gets no terminal input either.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int result = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (result != 0)
    return Error{"Can't start '" + program + "' to open '" + address + "': " + std::strerror(result)};
  // Reaped in the background so that it leaves no zombie; the game does not wait for the browser.
  std::thread([child] {
    int status = 0;
    // A signal can interrupt waitpid before the child ends; only then is the wait repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

}  // namespace orvik::platform
