/*
 * Sends each logged message two ways: straight to the sinks on the logging thread, and through a
 * bounded queue to listeners on the main thread. Write does the first and fills the queue;
 * DeliverPending empties it, and Write calls that itself when it runs on the main thread. Sinks,
 * listeners and queue each have their own lock inside one shared LogState, and no code here takes
 * one of these locks while holding another. Listeners run with no lock held, while sinks run under
 * theirs.
 */
#include "platform/system/log.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/system/main_thread.h"

namespace orvik::platform {
namespace {

// Messages wait for the main thread at most this many deep; the oldest go first when a frame is long.
constexpr std::size_t kMaxPending = 10000;

struct LogState {
  std::mutex sinkLock;
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrLogSink>()};

  std::mutex listenerLock;
  std::vector<std::pair<EngineLog::ListenerId, std::shared_ptr<EngineLog::Listener>>> listeners;
  EngineLog::ListenerId nextId = 1;

  std::mutex queueLock;
  std::deque<LogMessage> pending;
  bool delivering = false;  // touched only on the main thread
};

// Never destroyed, so that threads and static objects that log while the process exits are safe.
LogState& State() {
  alignas(LogState) static unsigned char storage[sizeof(LogState)];
  // Placement new registers no destructor to run at exit. Initialising the local static pointer
  // makes threads that race to log first construct the state just once.
  static LogState* state = ::new (storage) LogState();
  return *state;
}

std::string FormatLine(const LogMessage& message) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(message.time);
  // Only the part below a second is kept: 1700000000123 ms gives 123.
  auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(message.time.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // gmtime_r fills the local struct, where gmtime would hand all threads one shared buffer. The
  // stamp is in UTC.
  gmtime_r(&seconds, &utc);
  char stamp[40];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  std::string line = stamp;
  line += ' ';
  line += LogTypeName(message.type);
  line += ": ";
  line += message.text;
  line += '\n';
  if (!message.stackTrace.empty()) {
    line += message.stackTrace;
    if (line.back() != '\n') line += '\n';
  }
  return line;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  // Reached only for a value outside the enumerators, such as one cast from a number.
  return "Log";
}

void StderrLogSink::Write(const LogMessage& message) {
  std::string line = FormatLine(message);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Mode "a" keeps what the file already holds, and "e" closes it in programs the process starts. If
// the open fails, _file stays null and Write drops its messages.
FileLogSink::FileLogSink(const std::filesystem::path& file) : _file(std::fopen(file.c_str(), "ae")) {}

FileLogSink::~FileLogSink() {
  if (_file != nullptr) std::fclose(_file);
}

void FileLogSink::Write(const LogMessage& message) {
  if (_file == nullptr) return;
  std::string line = FormatLine(message);
  std::fwrite(line.data(), 1, line.size(), _file);
  std::fflush(_file);
}

void EngineLog::Write(LogType type, std::string text, std::string stackTrace) {
  LogState& state = State();
  LogMessage message{type, std::move(text), std::move(stackTrace), std::chrono::system_clock::now()};
  {
    // Held across the writes so that threads take turns at the sinks. The mutex is not recursive,
    // so a sink's Write must not log or add or remove sinks.
    std::lock_guard guard(state.sinkLock);
    for (const auto& sink : state.sinks) sink->Write(message);
  }
  bool anyListener;
  {
    std::lock_guard guard(state.listenerLock);
    anyListener = !state.listeners.empty();
  }
  // Without listeners nothing is queued, so a later subscriber does not receive messages logged
  // before it.
  if (!anyListener) return;
  {
    std::lock_guard guard(state.queueLock);
    if (state.pending.size() >= kMaxPending) state.pending.pop_front();
    state.pending.push_back(std::move(message));
  }
  // Called after queueLock is released, because DeliverPending takes it again.
  if (IsMainThread()) DeliverPending();
}

void EngineLog::DeliverPending() {
  LogState& state = State();
  // A listener that logs lands here again; its message waits in the queue for the loop below.
  if (!IsMainThread() || state.delivering) return;
  state.delivering = true;
  for (;;) {
    LogMessage message;
    {
      std::lock_guard guard(state.queueLock);
      if (state.pending.empty()) break;
      message = std::move(state.pending.front());
      state.pending.pop_front();
    }
    // The copied pointers let a listener subscribe or unsubscribe while it is called. One removed
    // meanwhile stays alive and may still get this message; a new one starts with the next.
    std::vector<std::shared_ptr<Listener>> listeners;
    {
      std::lock_guard guard(state.listenerLock);
      for (const auto& entry : state.listeners) listeners.push_back(entry.second);
    }
    for (const auto& listener : listeners) (*listener)(message);
  }
  state.delivering = false;
}

EngineLog::ListenerId EngineLog::Subscribe(Listener listener) {
  LogState& state = State();
  std::lock_guard guard(state.listenerLock);
  // Ids start at 1 and are not reused, so a stale id removes nobody else's listener.
  ListenerId id = state.nextId++;
  state.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

void EngineLog::Unsubscribe(ListenerId id) {
  LogState& state = State();
  std::lock_guard guard(state.listenerLock);
  std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void EngineLog::AddSink(std::shared_ptr<LogSink> sink) {
  if (!sink) return;
  LogState& state = State();
  std::lock_guard guard(state.sinkLock);
  state.sinks.push_back(std::move(sink));
}

void EngineLog::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard guard(state.sinkLock);
  // Compares pointers and removes every match, so a sink added twice goes completely.
  std::erase(state.sinks, sink);
}

void EngineLog::RemoveAllSinks() {
  LogState& state = State();
  std::lock_guard guard(state.sinkLock);
  state.sinks.clear();
}

}  // namespace orvik::platform
