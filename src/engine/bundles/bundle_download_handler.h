#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/http/http_message.h"

namespace orvik::engine {

// Receives a bundle's body into one buffer of the listed size, allocated once and never grown, and
// refuses anything beyond that size.
class BundleDownloadHandler final : public platform::DownloadHandler {
 public:
  BundleDownloadHandler() = default;
  explicit BundleDownloadHandler(std::int32_t size);

  bool Receive(platform::ByteView chunk) override;
  std::string RefusalReason() const override;

  std::int32_t Size() const { return _size; }
  std::int32_t Received() const { return _pos; }
  // A copy of the whole buffer; empty once released.
  platform::Bytes Data() const { return _data; }
  // Writes the whole buffer to `path`, replacing it as one step; the error text, or none on success.
  std::optional<std::string> Save(const std::filesystem::path& path, bool disposeData);
  void Dispose() { platform::Bytes().swap(_data); }

 private:
  platform::Bytes _data;
  std::int32_t _pos = 0;
  std::int32_t _size = 0;
};

}  // namespace orvik::engine
