#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "generic/routines/steps.h"
#include "platform/system/outcome.h"

// Gzip compression of request bodies and decompression of answers.
namespace orvik::net {

// The text as UTF-8 through a gzip compressor.
platform::Bytes CompressTextGZip(std::string_view text);
// The same on a worker thread: the routine checks once a frame and, when the bytes are there, puts them
// into `out` and ends. `out` must outlive the routine; stopping the routine leaves it untouched.
generic::Steps CompressTextGZip(std::string text, platform::Bytes* out);
// The plain bytes of a gzip stream; none when it is damaged or would unpack beyond `maxBytes`.
std::optional<platform::Bytes> DecompressGZip(platform::ByteView bytes, std::size_t maxBytes);

}  // namespace orvik::net
