/*
 * Checks the main text table from the bytes of a language file up to switching languages while
 * running. The fixture writes compressed, keyed files into a temporary folder, and Init or
 * SwitchLanguage then finds them by the language's name. A successful load replaces the table,
 * saves the choice in the preferences and announces it; a failed switch leaves the previous table
 * in use. Other cases build file contents by hand to test the parser without the table. Init has
 * to succeed before texts can be read or languages switched.
 */
#include "localization/localization.h"

#include <gtest/gtest.h>

#include "engine/binary/binary_utils.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/storage/raw_deflate.h"
#include "platform/support/temp_folder.h"

namespace orvik::localization {
namespace {

// Files are written and read with this same key; the parser cases further down pass an empty one
// instead.
const std::vector<std::uint8_t> kKey = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2};

class LocalizationTest : public ::testing::Test {
 protected:
  void Write(const std::string& language, const std::vector<std::pair<std::string, std::string>>& entries) {
    // ASSERT leaves this helper only, not the test that called it, and it can be used here because
    // the helper returns void.
    ASSERT_TRUE(platform::WriteFileAtomically(File(language), MakeLanguageFile(entries, kKey)).Ok());
  }
  std::filesystem::path File(const std::string& language) {
    return temp.Path() / Localization::FileNameOf(language);
  }
  // Fixes the folder, key and last flag so that tests vary just the override and the system's
  // language. An empty override lets the saved choice be tried first.
  bool Init(std::optional<std::string> override, std::optional<std::string> system = std::nullopt) {
    return table.Init(std::move(override), temp.Path().string() + "/", std::move(system), kKey, true);
  }

  platform::testing::TempFolder temp;
  platform::Preferences preferences{temp.Path() / "prefs.txt"};
  // The table is declared last because it works on the preferences, whose file lies in the
  // temporary folder.
  Localization table{preferences, "English"};
};

TEST_F(LocalizationTest, LoadsAndSwitchesLanguages) {
  Write("english", {{"HELLO", "Hello"}, {"COUNT", "{0} of {1}"}});
  Write("russian", {{"HELLO", "Привет"}});
  std::vector<std::string> announced;
  table.OnLanguageUpdated.Subscribe(
      generic::Handler<std::string>::Closure([&](std::string l) { announced.push_back(l); }));
  EXPECT_EQ(table.Get("HELLO"), "") << "nothing before Init";
  EXPECT_FALSE(table.SwitchLanguage("english"));
  ASSERT_TRUE(Init(std::nullopt));
  EXPECT_EQ(table.Get("HELLO"), "Hello");
  EXPECT_EQ(table.Format("COUNT", {"3", "5"}), "3 of 5");
  EXPECT_EQ(table.GetOrKey("MISSING"), "MISSING");
  EXPECT_EQ(table.GetOrDefault("MISSING", "fallback"), "fallback");
  EXPECT_TRUE(table.SwitchLanguage("Russian"));
  EXPECT_EQ(table.Get("HELLO"), "Привет");
  // The switch was asked for as "Russian" but is stored in small letters, the form that
  // GetLangCode needs.
  EXPECT_EQ(preferences.GetString(Localization::LocalizationLanguageKey), "russian");
  EXPECT_EQ(table.GetLangCode(std::nullopt), "ru");
  EXPECT_EQ(table.GetLangCode("English"), std::nullopt) << "not lower-cased";
  EXPECT_FALSE(table.SwitchLanguage("chinese"));
  EXPECT_FALSE(table.SwitchLanguage("german")) << "no file";
  EXPECT_EQ(table.CurrentLanguage(), "russian");
  EXPECT_EQ(table.Get("HELLO"), "Привет") << "a failed switch keeps the table";
  // Two loads succeeded, Init and the switch to Russian. The switch before Init and the two failed
  // ones announce nothing.
  EXPECT_EQ(announced, (std::vector<std::string>{"english", "russian"}));
}

TEST_F(LocalizationTest, InitTriesTheOverrideOrTheSavedChoiceThenTheDeviceThenEnglish) {
  Write("english", {{"K", "en"}});
  Write("french", {{"K", "fr"}});
  preferences.SetString(Localization::LocalizationLanguageKey, "german");
  ASSERT_TRUE(Init(std::nullopt, "french"));
  EXPECT_EQ(table.Get("K"), "fr") << "the saved German has no file, so the device's language";

  Localization second(preferences, "Italian");
  preferences.SetString(Localization::LocalizationLanguageKey, "french");
  // The order tried is klingon, then Italian, then English. The saved French does have a file, so
  // "en" proves that it was passed over. The folder is given without a closing slash here, and
  // both forms work.
  ASSERT_TRUE(second.Init("klingon", temp.Path(), std::nullopt, kKey, true));
  EXPECT_EQ(second.Get("K"), "en")
      << "a failing override skips the saved choice; no Italian file, so English";
}

TEST_F(LocalizationTest, FileFormatDetails) {
  // Entry 2 has an empty key and no value; a real line feed stays, backslash-n becomes one; the
  // later of two equal keys wins.
  std::ostringstream raw;
  // Four entries take seven strings, not eight: the one with the empty key is followed by no
  // value, and a parser that expected one would read "B" as that value.
  engine::binary_utils::WriteShortInt(raw, 4);
  for (const char* text : {"A", "one\\ntwo", "", "B", "real\nfeed", "A", "again"})
    engine::binary_utils::WriteText(raw, text);
  platform::Bytes bytes = platform::DeflateRaw(platform::AsBytes(raw.str()));
  LanguageFileResult parsed = ParseLanguageFile(bytes, {});
  ASSERT_TRUE(parsed.table) << parsed.error;
  EXPECT_EQ(parsed.table->at("A"), "again");
  EXPECT_EQ(parsed.table->at("B"), "real\nfeed");
  // A and B are left: the empty key is not stored, and the repeated A counts once.
  EXPECT_EQ(parsed.table->size(), 2u);
  // A real line feed has to survive being written by MakeLanguageFile and read back.
  LanguageFileResult first = ParseLanguageFile(MakeLanguageFile({{"A", "one\ntwo"}}, {}), {});
  EXPECT_EQ(first.table->at("A"), "one\ntwo");
}

TEST_F(LocalizationTest, AFileCutShortAnywhereIsDamagedAndDeleted) {
  std::ostringstream raw;
  engine::binary_utils::WriteShortInt(raw, 2);
  for (const char* text : {"A", "alpha", "B", "beta"}) engine::binary_utils::WriteText(raw, text);
  std::string whole = raw.str();
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    // The text is cut before it is compressed, so the stream itself is whole and the parser has to
    // notice the missing part. The cuts run from nothing at all to one byte short.
    platform::Bytes bytes = platform::DeflateRaw(platform::AsBytes(std::string_view(whole).substr(0, cut)));
    EXPECT_FALSE(ParseLanguageFile(bytes, {}).table) << "cut at " << cut;
  }
  Write("english", {{"K", "en"}});
  platform::Bytes file = *platform::ReadWholeFile(File("english"));
  // This time the finished file is halved, as a broken download would leave it, and Init goes
  // through the reading path that also deletes it.
  file.resize(file.size() / 2);
  ASSERT_TRUE(platform::WriteFileAtomically(File("english"), file).Ok());
  EXPECT_FALSE(Init("english"));
  EXPECT_FALSE(std::filesystem::exists(File("english"))) << "the next content check fetches it again";
}

TEST_F(LocalizationTest, ClearForgetsTheTableButNotTheChoice) {
  Write("english", {{"K", "en"}});
  ASSERT_TRUE(Init(std::nullopt));
  std::int64_t version = table.InternalVersion();
  table.Clear();
  EXPECT_FALSE(table.IsInitialized());
  // The version moves on although nothing was loaded, so whoever compares versions can tell that
  // texts they kept are out of date.
  EXPECT_EQ(table.InternalVersion(), version + 1);
  EXPECT_FALSE(table.HasKey("K"));
  // The language's name outlives the table, so a cleared table still tells which one was chosen.
  EXPECT_EQ(table.CurrentLanguage(), "english");
}

}  // namespace
}  // namespace orvik::localization
