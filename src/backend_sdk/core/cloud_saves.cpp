#include "backend_sdk/core/cloud_saves.h"

#include "platform/storage/atomic_file.h"

namespace ostrel {

orvik::platform::Status CloudSaveWriter::Close() {
  if (_closed) return orvik::platform::Error{"The save '" + _path.string() + "' was closed already"};
  _closed = true;
  orvik::platform::Status written = orvik::platform::WriteFileAtomically(_path, _content, 0600);
  _content.clear();
  if (written && _committed) _committed();
  return written;
}

}  // namespace ostrel
