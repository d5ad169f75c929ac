#pragma once

#include <cstdint>
#include <memory>

#include "platform/system/outcome.h"

namespace orvik::platform {

// gzip bodies and files, both ways. Decompression always has a size cap, so that a small hostile input
// can't expand into all of memory.
Bytes GzipCompress(ByteView plain, int level = 6);
Outcome<Bytes> GzipDecompress(ByteView compressed, std::size_t maxSize);
// Raw DEFLATE data with neither gzip nor zlib framing.
Outcome<Bytes> InflateRaw(ByteView compressed, std::size_t maxSize);
// Whether bytes begin with the gzip magic 1F 8B and are long enough to be a gzip stream.
bool LooksGzipped(ByteView bytes);

// Decompresses gzip data that arrives in pieces, with a cap on the total output.
class GzipStreamDecoder {
 public:
  explicit GzipStreamDecoder(std::size_t maxSize);
  ~GzipStreamDecoder();
  GzipStreamDecoder(const GzipStreamDecoder&) = delete;
  GzipStreamDecoder& operator=(const GzipStreamDecoder&) = delete;

  // Appends what `input` decompresses to `output`; an error for damaged data or past the cap.
  Status Feed(ByteView input, Bytes& output);
  // Whether the stream ended properly (its trailer was read).
  bool Finished() const { return _finished; }

 private:
  struct Stream;
  std::unique_ptr<Stream> _stream;
  std::size_t _maxSize;
  std::size_t _produced = 0;
  bool _finished = false;
};

}  // namespace orvik::platform
