#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend_sdk/core/blocking_queue.h"
#include "backend_sdk/core/guid.h"

namespace ostrel {

// The messages of one chat on their way to the backend, one small file each, so that they can be sent
// again after a failure or a restart. Writes and deletes run in order on a worker thread of the chat's
// own; checks, reads and scans run at once on the caller's thread.
class ChatUnsent {
 public:
  // "|ˇ": a vertical line and a caron, between the lifetime and the text.
  static constexpr const char* MsgPartsDelimiter = "|\xCB\x87";

  // `chatId` must be a plain file name (the chat checks it before).
  explicit ChatUnsent(std::string chatId);
  ~ChatUnsent();
  ChatUnsent(const ChatUnsent&) = delete;
  ChatUnsent& operator=(const ChatUnsent&) = delete;

  Guid Add(const std::string& message, std::optional<int> expiresIn);
  void Remove(Guid messageId);
  bool Check(Guid messageId) const;
  struct Record {
    std::optional<std::string> message;
    std::optional<int> expiresIn;
  };
  Record Get(Guid messageId) const;
  // Oldest first, by the files' access times.
  std::vector<Guid> ScanMessages() const;
  static std::vector<Guid> ScanMessages(const std::filesystem::path& directory);
  // Carries out what is queued, then ends the worker; later writes are dropped.
  void Dispose();
  // Waits until every write and delete queued so far is done.
  void Flush();

  std::filesystem::path Directory() const;
  static std::string RecordText(const std::string& message, std::optional<int> expiresIn);
  static Record ParseRecord(const std::string& text);

 private:
  using Action = std::function<bool()>;  // false ends the worker
  std::string _chatId;
  BlockingQueue<Action> _queue;
  std::thread _worker;
  bool _disposed = false;
};

}  // namespace ostrel
