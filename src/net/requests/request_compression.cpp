/*
 * Wraps the gzip codec for whole buffers and offers a routine that compresses on a worker thread
 * while the caller polls.
 */
#include "net/requests/request_compression.h"

#include <atomic>
#include <memory>

#include "generic/routines/instructions.h"
#include "platform/storage/gzip.h"
#include "platform/system/worker_pool.h"

namespace orvik::net {
namespace {

// Handed between the worker and the polling routine; the worker writes the bytes before it sets done.
struct Compression {
  std::string text;
  platform::Bytes bytes;
  std::atomic<bool> done = false;
};

}  // namespace

platform::Bytes CompressTextGZip(std::string_view text) {
  return platform::GzipCompress(platform::AsBytes(text));
}

generic::Steps CompressTextGZip(std::string text, platform::Bytes* out) {
  // Shared, because a stopped routine may be gone before the worker has finished with the text and
  // the bytes.
  auto job = std::make_shared<Compression>();
  job->text = std::move(text);
  platform::WorkerPool::Shared().Post([job] {
    job->bytes = CompressTextGZip(job->text);
    // Release pairs with the acquire in the loop below, which makes the bytes visible once done
    // reads true.
    job->done.store(true, std::memory_order_release);
  });
  while (!job->done.load(std::memory_order_acquire)) co_yield generic::NextFrame();
  *out = std::move(job->bytes);
}

std::optional<platform::Bytes> DecompressGZip(platform::ByteView bytes, std::size_t maxBytes) {
  auto plain = platform::GzipDecompress(bytes, maxBytes);
  if (!plain) return std::nullopt;
  return std::move(plain.Value());
}

}  // namespace orvik::net
