/*
 * Gives a test its own uniquely named directory under the system's temporary path, for as long as
 * the object lives.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace orvik::platform::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    _path = std::filesystem::temp_directory_path() /
            ("gloomdelver-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  // A copy's destructor would delete the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

}  // namespace orvik::platform::testing
