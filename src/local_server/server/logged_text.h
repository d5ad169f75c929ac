#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace orvik::local_server {

// What a client sent, as a log line may carry it: at most `kMostLoggedBytes` of it (its length told
// past that), each control byte written as \xNN, so that a stranger's address neither fills the log nor
// writes a line or a terminal's escape into it.
inline constexpr std::size_t kMostLoggedBytes = 200;
// The lines a minute of requests no route matches.
inline constexpr std::int64_t kUnroutedLinesAMinute = 60;
std::string LoggedText(std::string_view text);

// At most `most` lines a minute of one kind; the rest are counted and told by the first line let
// through after the minute. Safe from any thread.
class LogLines {
 public:
  explicit LogLines(std::int64_t most) : _most(most) {}
  // Whether a line may go now, and how many were held back since the last that went.
  bool Take(std::int64_t& heldBack);

 private:
  std::mutex _lock;
  std::int64_t _most;
  std::int64_t _taken = 0;
  std::int64_t _heldBack = 0;
  std::chrono::steady_clock::time_point _minute{};
};

}  // namespace orvik::local_server
