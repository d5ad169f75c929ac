/*
 * Collects a download in a buffer sized up front, then writes it to disk. Receive appends chunks
 * at a running position, and Save writes the full buffer whatever that position is, so the caller
 * must compare Received with Size first.
 */
#include "engine/bundles/bundle_download_handler.h"

#include <algorithm>
#include <exception>

#include "platform/storage/atomic_file.h"

namespace orvik::engine {

BundleDownloadHandler::BundleDownloadHandler(std::int32_t size) : _size(size) {
  if (size > 0) _data.resize(static_cast<std::size_t>(size));
}

bool BundleDownloadHandler::Receive(platform::ByteView chunk) {
  if (chunk.empty() || _data.empty() || _size <= 0) return false;
  // Added in 64 bits so the sum can't overflow. With size 10 and 8 bytes received, a chunk of 2
  // fits exactly and one of 3 is refused without copying a part of it.
  if (static_cast<std::int64_t>(_pos) + static_cast<std::int64_t>(chunk.size()) > _size) return false;
  std::copy(chunk.begin(), chunk.end(), _data.begin() + _pos);
  _pos += static_cast<std::int32_t>(chunk.size());
  return true;
}

std::string BundleDownloadHandler::RefusalReason() const {
  return "The bundle's body is longer than the " + std::to_string(_size) + " bytes listed";
}

std::optional<std::string> BundleDownloadHandler::Save(const std::filesystem::path& path, bool disposeData) {
  try {
    platform::Status written = platform::WriteFileAtomically(path, platform::ByteView(_data));
    if (!written) return "Binary data writing error to '" + path.string() + "': " + written.ErrorText();
  } catch (const std::exception& error) {
    return "Saving data error to '" + path.string() + "' : " + error.what();
  }
  // Reached only after a successful write; on failure the buffer is kept, so Save can be called
  // again.
  if (disposeData && !_data.empty()) Dispose();
  return std::nullopt;
}

}  // namespace orvik::engine
