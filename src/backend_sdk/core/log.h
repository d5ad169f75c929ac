#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ostrel {

// How much the SDK logs: messages below the threshold are dropped; Mute drops everything.
enum class LogLevel : std::uint8_t { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Mute = 5 };

// The SDK's log: every line goes to the engine's log unless a test installs a sink of its own.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void SetLevel(LogLevel level);
  static LogLevel Level();
  static bool Enabled(LogLevel level) { return level >= Level() && Level() != LogLevel::Mute; }
  // Replaces where lines go; an empty sink restores the engine's log.
  static void SetSink(Sink sink);

  static void Write(LogLevel level, std::string_view text);
  static void Verbose(std::string_view text) { Write(LogLevel::Verbose, text); }
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
};

// The SDK's own exception: misuse, or an operation the platform does not offer.
class XelException : public std::runtime_error {
 public:
  explicit XelException(const std::string& message) : std::runtime_error("[Ostrel] " + message) {}
};

// Raised where an account or another record asked for does not exist.
class NotFoundError : public XelException {
 public:
  using XelException::XelException;
};

}  // namespace ostrel
