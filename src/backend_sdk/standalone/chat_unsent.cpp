/*
 * Keeps each message of a chat in a file named by its id until a delete is asked for. Add and
 * Remove work out the path on the caller's thread, then queue the disk work as actions that one
 * worker thread runs in order. Check, Get and ScanMessages read the disk directly, so they may not
 * see queued work until Flush has returned.
 */
#include "backend_sdk/standalone/chat_unsent.h"

#include <sys/stat.h>

#include <algorithm>
#include <future>

#include "backend_sdk/core/log.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/text/parsing.h"
#include "platform/storage/atomic_file.h"

namespace ostrel {

namespace fs = std::filesystem;

// The thread starts in the body, once the members are constructed, because it uses `_queue` at
// once. An action that returns false is the loop's normal way out.
ChatUnsent::ChatUnsent(std::string chatId) : _chatId(std::move(chatId)) {
  _worker = std::thread([this] {
    while (true) {
      Action action = _queue.Dequeue();
      if (!action()) break;
    }
  });
}

ChatUnsent::~ChatUnsent() { Dispose(); }

// The stop action is queued last, so writes and deletes queued before it still finish before the
// join. Setting `_disposed` first turns a second call, such as the destructor's, into a no-op.
void ChatUnsent::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _queue.Enqueue([] { return false; });
  if (_worker.joinable()) _worker.join();
}

void ChatUnsent::Flush() {
  if (_disposed) return;
  // Held by shared_ptr because a std::function needs a copyable callable and a promise can't be
  // copied.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> waited = done->get_future();
  _queue.Enqueue([done] {
    done->set_value();
    return true;
  });
  waited.wait();
}

fs::path ChatUnsent::Directory() const {
  return SdkStub::GetMainAccount()->CacheDir() / "chat" / _chatId / "unsent";
}

// A lifetime of 60 and the text "hi" give "60|ˇhi"; without a lifetime the record is "|ˇhi". The
// delimiter is written in both cases, so a message that itself contains it still splits at the
// right place, the first one.
std::string ChatUnsent::RecordText(const std::string& message, std::optional<int> expiresIn) {
  return (expiresIn ? std::to_string(*expiresIn) : std::string()) + MsgPartsDelimiter + message;
}

// Text with no delimiter, or with something other than a number before it, comes back whole as the
// message: "note|ˇhi" stays as it is, with no lifetime.
ChatUnsent::Record ChatUnsent::ParseRecord(const std::string& text) {
  Record record{text, std::nullopt};
  std::size_t at = text.find(MsgPartsDelimiter);
  if (at == std::string::npos) return record;
  std::size_t after = at + std::char_traits<char>::length(MsgPartsDelimiter);
  if (at == 0) {
    record.message = text.substr(after);
    return record;
  }
  std::string prefix = text.substr(0, at);
  prefix.erase(0, prefix.find_first_not_of(" \t"));
  prefix.erase(prefix.find_last_not_of(" \t") + 1);
  if (auto number = orvik::generic::try_parse::ToInt(prefix)) {
    record.expiresIn = *number;
    record.message = text.substr(after);
  }
  return record;
}

Guid ChatUnsent::Add(const std::string& message, std::optional<int> expiresIn) {
  Guid id = Guid::Random();
  if (_disposed) return id;
  fs::path path = Directory() / id.ToString();
  std::string content = RecordText(message, expiresIn);
  // The action owns copies of the path and content, as it may run after Add has returned. The id
  // is therefore known before the file exists, and a failed write is only logged.
  _queue.Enqueue([path, content] {
    Log::Verbose("Write message '" + content + "' to " + path.string());
    orvik::platform::Status written = orvik::platform::WriteFileAtomically(path, content, 0600);
    if (!written) Log::Warning("Error while writing chat message to cache: " + written.ErrorText());
    return true;
  });
  return id;
}

void ChatUnsent::Remove(Guid messageId) {
  if (_disposed) return;
  fs::path path = Directory() / messageId.ToString();
  _queue.Enqueue([path] {
    std::error_code error;
    // A file that is already gone sets no error here, so removing the same id twice does no harm.
    fs::remove(path, error);
    if (error) {
      Log::Error("Can't delete saved message " + path.string() + " deleted\n" + error.message());
    } else {
      Log::Verbose("Saved message " + path.string() + " deleted");
    }
    return true;
  });
}

bool ChatUnsent::Check(Guid messageId) const {
  std::error_code error;
  return fs::exists(Directory() / messageId.ToString(), error);
}

ChatUnsent::Record ChatUnsent::Get(Guid messageId) const {
  fs::path path = Directory() / messageId.ToString();
  std::error_code error;
  // A missing or unreadable file gives a record whose `message` has no value, which differs from a
  // saved empty text.
  if (!fs::exists(path, error)) return {};
  auto text = orvik::platform::ReadTextFile(path, 1 << 20);
  if (!text) {
    Log::Warning("Error while reading chat message from cache: " + text.ErrorText());
    return {};
  }
  Record record = ParseRecord(*text);
  Log::Verbose("Saved message " + path.string() + ": " + record.message.value_or(""));
  return record;
}

std::vector<Guid> ChatUnsent::ScanMessages() const { return ScanMessages(Directory()); }

std::vector<Guid> ChatUnsent::ScanMessages(const fs::path& directory) {
  std::vector<std::pair<std::int64_t, Guid>> found;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    auto id = Guid::TryParse(it->path().filename().string());
    // Add names files with the hyphenated form of a Guid, 32 digits and 4 hyphens; a name of
    // another length is not taken for a message.
    if (!id || it->path().filename().string().size() != 36) continue;
    struct stat info{};
    // The worker may delete a file while the scan runs; such a file is skipped.
    if (stat(it->path().c_str(), &info) != 0) continue;
    std::int64_t accessed =
        static_cast<std::int64_t>(info.st_atim.tv_sec) * 1000000000 + info.st_atim.tv_nsec;
    found.emplace_back(accessed, *id);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Guid> ids;
  for (const auto& [time, id] : found) ids.push_back(id);
  Log::Debug(std::to_string(ids.size()) + " saved chat messages found");
  return ids;
}

}  // namespace ostrel
