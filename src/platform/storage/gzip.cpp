/*
 * Compresses to gzip in one call and decompresses gzip or raw DEFLATE with zlib, under a cap on
 * output size. The streaming decoder keeps zlib's state between calls, so input may be split
 * anywhere; the one-shot gzip form feeds it once and then asks whether the stream ended. Decoded
 * output passes through a fixed chunk and is appended only after the cap check, so a small input
 * can't expand without bound.
 */
#include "platform/storage/gzip.h"

#include <string>

#include <zlib.h>

namespace orvik::platform {
namespace {

constexpr int kGzipWindow = 15 + 16;  // zlib's way of asking for a gzip wrapper
// A negative value means bare DEFLATE, without header or checksum, and a window of 2^15 = 32768
// bytes.
constexpr int kRawWindow = -15;

std::string TooLarge(std::size_t maxSize) {
  return "Decompressed data is larger than the limit of " + std::to_string(maxSize) + " bytes";
}

}  // namespace

struct GzipStreamDecoder::Stream {
  z_stream z{};
  // inflateEnd may run only after inflateInit2 succeeded; Feed checks this too before using the
  // state.
  bool ready = false;
  explicit Stream(int window) { ready = inflateInit2(&z, window) == Z_OK; }
  ~Stream() {
    if (ready) inflateEnd(&z);
  }
};

Bytes GzipCompress(ByteView plain, int level) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound covers the worst case, so one deflate call with Z_FINISH can complete; any other
  // result returns empty bytes.
  Bytes out(deflateBound(&z, static_cast<uLong>(plain.size())) + 32);
  z.next_in = const_cast<Bytef*>(plain.data());
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) return {};
  return out;
}

bool LooksGzipped(ByteView bytes) { return bytes.size() >= 3 && bytes[0] == 0x1F && bytes[1] == 0x8B; }

GzipStreamDecoder::GzipStreamDecoder(std::size_t maxSize)
    : _stream(std::make_unique<Stream>(kGzipWindow)), _maxSize(maxSize) {}

GzipStreamDecoder::~GzipStreamDecoder() = default;

Status GzipStreamDecoder::Feed(ByteView input, Bytes& output) {
  if (!_stream->ready) return Error{"Can't start the gzip decoder"};
  z_stream& z = _stream->z;
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  std::uint8_t chunk[16384];
  for (;;) {
    if (_finished) {
      // Bytes left after a member's end must begin another member, or inflate reports them as
      // damaged.
      if (z.avail_in == 0) return {};
      // Concatenated gzip members are one stream, as gunzip reads them.
      if (inflateReset(&z) != Z_OK) return Error{"Can't restart the gzip decoder"};
      _finished = false;
    }
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    int result = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR only means that no progress was possible, so it isn't damage here.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      return Error{std::string("Damaged gzip data: ") + (z.msg != nullptr ? z.msg : "inflate failed")};
    }
    std::size_t got = sizeof chunk - z.avail_out;
    // Subtracting can't wrap because _produced never exceeds _maxSize: with a limit of 100 and 90
    // produced, 10 more bytes pass and 11 fail.
    if (got > _maxSize - _produced) return Error{TooLarge(_maxSize)};
    _produced += got;
    output.insert(output.end(), chunk, chunk + got);
    if (result == Z_STREAM_END) {
      _finished = true;
      continue;
    }
    // Everything given has been used and nothing more is buffered: wait for the next piece.
    if (result == Z_BUF_ERROR || (z.avail_in == 0 && z.avail_out != 0)) return {};
  }
}

Outcome<Bytes> GzipDecompress(ByteView compressed, std::size_t maxSize) {
  GzipStreamDecoder decoder(maxSize);
  Bytes out;
  if (Status status = decoder.Feed(compressed, out); !status) return Error{status.ErrorText()};
  // Feed accepts a partial stream, so a truncated one shows only here.
  if (!decoder.Finished()) return Error{"Damaged gzip data: the stream is cut short"};
  return out;
}

Outcome<Bytes> InflateRaw(ByteView compressed, std::size_t maxSize) {
  z_stream z{};
  if (inflateInit2(&z, kRawWindow) != Z_OK) return Error{"Can't start the DEFLATE decoder"};
  z.next_in = const_cast<Bytef*>(compressed.data());
  z.avail_in = static_cast<uInt>(compressed.size());
  Bytes out;
  std::uint8_t chunk[16384];
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    std::size_t got = sizeof chunk - z.avail_out;
    // The whole input was given at once, so Z_BUF_ERROR is a failure here, unlike in Feed.
    if (result != Z_OK && result != Z_STREAM_END) {
      std::string message =
          std::string("Damaged DEFLATE data: ") +
          (z.msg != nullptr ? z.msg : (result == Z_BUF_ERROR ? "the stream is cut short" : "inflate failed"));
      inflateEnd(&z);
      return Error{message};
    }
    if (got > maxSize - out.size()) {
      inflateEnd(&z);
      return Error{TooLarge(maxSize)};
    }
    out.insert(out.end(), chunk, chunk + got);
  }
  inflateEnd(&z);
  return out;
}

}  // namespace orvik::platform
