#pragma once

#include "generic/text/file_reader.h"

namespace orvik::engine {

// Opens the text files packaged with the application.
class PlinthResourceReader final : public generic::IFileReader {
 public:
  // Logs "Text Asset didn't load properly! " and the name when there is none.
  std::unique_ptr<std::istream> OpenFile(std::string_view filename) override;
  std::unique_ptr<std::istream> TryOpenFile(std::string_view filename) override;
};

}  // namespace orvik::engine
