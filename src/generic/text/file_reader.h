// Opens the text files packaged with the application; the engine implements it over its resources.
#pragma once

#include <istream>
#include <memory>
#include <string_view>

namespace orvik::generic {

class IFileReader {
 public:
  virtual ~IFileReader() = default;
  // The file, or null after logging that it is missing.
  virtual std::unique_ptr<std::istream> OpenFile(std::string_view filename) = 0;
  // The file, or null when there is none.
  virtual std::unique_ptr<std::istream> TryOpenFile(std::string_view filename) = 0;
};

}  // namespace orvik::generic
