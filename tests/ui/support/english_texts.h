/*
 * Loads the shipped English texts into the shared Localization for as long as an EnglishTexts
 * object lives. The constructor turns the CSV into a language file in a temporary folder and
 * initialises from it; the destructor clears the texts and deletes the folder.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "localization/language_file.h"
#include "localization/localization.h"
#include "platform/storage/atomic_file.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {

// The shipped English texts, for pictures that show what the player reads.
class EnglishTexts {
 public:
  EnglishTexts() {
    std::ifstream file(ContentRoot() / "texts" / "english.csv");
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line;
    // The first line is read and thrown away, so it never becomes an entry.
    std::getline(file, line);
    while (std::getline(file, line)) {
      // Only the first semicolon splits, so "a;b;c" gives the key "a" and the text "b;c". Lines
      // without one are dropped.
      auto split = line.find(';');
      if (split != std::string::npos) entries.emplace_back(line.substr(0, split), line.substr(split + 1));
    }
    // A test process killed earlier under the same id may have left its folder: start from none.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    const std::vector<std::uint8_t> key = {5, 1, 9};
    EXPECT_TRUE(platform::WriteFileAtomically(_folder / localization::Localization::FileNameOf("english"),
                                              localization::MakeLanguageFile(entries, key))
                    .Ok());
    EXPECT_TRUE(localization::Localization::Shared().Init("english", _folder.string() + "/", std::nullopt,
                                                          key, true));
  }
  ~EnglishTexts() {
    localization::Localization::Shared().Clear();
    std::filesystem::remove_all(_folder);
  }

 private:
  // The process id keeps test programs running side by side out of each other's folder.
  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("orvik_ui_texts_" + std::to_string(::getpid()));
};

}  // namespace orvik::ui::testing
