/*
 * Compresses a whole buffer in one zlib call and throws when zlib can't start or finish.
 */
#include "platform/storage/raw_deflate.h"

#include <zlib.h>

#include <stdexcept>

namespace orvik::platform {

Bytes DeflateRaw(ByteView plain, int level) {
  z_stream stream{};
  // Negative window bits ask zlib for a stream without a header or trailer.
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("DeflateRaw: zlib could not start");
  // The bound is asked for after the init, as it depends on the stream's settings; with that much
  // room a single Z_FINISH call can reach the end.
  Bytes out(deflateBound(&stream, static_cast<uLong>(plain.size())));
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("DeflateRaw: zlib could not finish");
  out.resize(stream.total_out);
  return out;
}

}  // namespace orvik::platform
