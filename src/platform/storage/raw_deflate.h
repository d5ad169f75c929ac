#pragma once

#include "platform/system/outcome.h"

namespace orvik::platform {

// Raw DEFLATE data with neither gzip nor zlib framing, as InflateRaw reads it back.
Bytes DeflateRaw(ByteView plain, int level = 6);

}  // namespace orvik::platform
