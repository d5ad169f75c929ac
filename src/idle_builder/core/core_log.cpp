/*
 * Forwards each message to the installed logger, or to one that does nothing when none is
 * installed.
 */
#include "idle_builder/core/core_log.h"

namespace orvik::idle_builder {
namespace {

RhCoreLog::NullRhCoreLogger& NullLogger() {
  static RhCoreLog::NullRhCoreLogger logger;
  return logger;
}

IRhCoreLogger* g_logger = nullptr;

// Chosen anew for each message, so a logger installed later takes over from the next one.
IRhCoreLogger& Current() { return g_logger != nullptr ? *g_logger : NullLogger(); }

}  // namespace

void RhCoreLog::Initialize(IRhCoreLogger* rhCoreLogger) { g_logger = rhCoreLogger; }
void RhCoreLog::Log(std::string_view message) { Current().Log(message); }
void RhCoreLog::LogWarning(std::string_view message) { Current().LogWarning(message); }
void RhCoreLog::LogError(std::string_view message) { Current().LogError(message); }

}  // namespace orvik::idle_builder
