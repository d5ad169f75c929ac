/*
 * Checks how the device's locale becomes a locale, a text language and a formatting culture, and
 * how the small startup texts are read before they are shown. The locale cases feed strings to
 * LocaleProvider and compare its three answers, which fall back to English separately. The startup
 * cases share a fixture that serves a fixed text as the asset and keeps preferences in a temporary
 * folder. There a table is loaded for a language, falls back to English when that language is
 * absent, and is then asked for keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/preferences/cached_preferences.h"
#include "localization/locale_provider.h"
#include "localization/small_localization.h"
#include "platform/storage/preferences.h"
#include "platform/support/temp_folder.h"

namespace orvik::localization {
namespace {

TEST(LocaleProvider, LocalesLanguagesAndCultures) {
  struct Case {
    const char* system;
    const char* locale;
    const char* language;
    const char* culture;
  };
  // The columns fall back one by one: pt_PT keeps its locale and culture but has English texts,
  // while th_TH keeps its locale and loses the culture too.
  const Case cases[] = {
      {"ru_RU.UTF-8", "ru_RU", "Russian", "ru-RU"},
      {"pt_PT", "pt_PT", "English", "pt-PT"},
      {"pt_BR", "pt_BR", "Brazil", "pt-BR"},
      {"ja_JP", "ja_JP", "Japanese", "ja-JP"},
      {"zh_CN", "zh_CN", "English", "zh-CN"},
      {"th_TH", "th_TH", "English", "en"},
      {"", "en", "English", "en"},
      {"en-us", "en_US", "English", "en-US"},
      {"C", "en", "English", "en"},
  };
  for (const Case& c : cases) {
    LocaleProvider provider(c.system);
    EXPECT_EQ(provider.GetLocale(), c.locale) << c.system;
    EXPECT_EQ(provider.GetLocalizationLanguage(), c.language) << c.system;
    EXPECT_EQ(provider.GetLanguageCulture(), c.culture) << c.system;
  }
  EXPECT_EQ(LocaleProvider::ProcessLocaleString("sr_RS_#Latn", true), "sr_RS_#LATN");
  // Here an unsupported language is reported as no value; the provider itself answers "English"
  // for the same locale in the table above.
  EXPECT_EQ(LocaleProvider::NormalizeLanguageFromLocale("pt_PT"), std::nullopt);
}

TEST(LocaleProvider, CulturesTheLocaleDoesNotNameFormatAsEnglish) {
  // A script part names no culture: the locale keeps its text, the culture is "en".
  LocaleProvider script("sr_RS_#Latn");
  EXPECT_EQ(script.GetLocale(), "sr_RS_#LATN");
  EXPECT_EQ(script.GetLanguageCulture(), "en");
  EXPECT_EQ(LocaleProvider::GetCultureLocale("sr_RS_#Latn"), std::nullopt);
  EXPECT_EQ(LocaleProvider::GetCultureLocale("xx_QQ"), std::nullopt) << "no such language";
  EXPECT_EQ(LocaleProvider::GetCultureLocale("de_DE.UTF-8"), "de-DE");
  EXPECT_EQ(LocaleProvider::GetCultureLocale("C"), std::nullopt);

  struct Case {
    std::optional<std::string> culture;
    const char* normal;
  };
  // A well-formed culture is not enough: "ar-EG" becomes "en" although "ur-PK" is kept, and a
  // missing one is "en" as well.
  const Case cases[] = {{std::nullopt, "en"}, {"ru-RU", "ru-RU"}, {"ru", "ru"},       {"th-TH", "en"},
                        {"ar-EG", "en"},      {"fa-IR", "en"},    {"ur-PK", "ur-PK"}, {"qq-ZZ", "en"}};
  for (const Case& c : cases) EXPECT_EQ(LocaleProvider::NormalizeCulture(c.culture), c.normal) << c.normal;

  // Without a locale of the process, the system's language names the culture.
  EXPECT_EQ(LocaleProvider::GetApplicationLocale("German"), "de");
  EXPECT_EQ(LocaleProvider::GetApplicationLocale("unknown"), std::nullopt);
  EXPECT_EQ(LocaleProvider::GetApplicationLocale("Klingonese"), std::nullopt);
  // The empty locale leaves the choice to the second argument, so "German" gives "de" where an
  // empty locale alone gives "en".
  LocaleProvider german("", "German");
  EXPECT_EQ(german.GetLocale(), "de");
  EXPECT_EQ(german.GetLocalizationLanguage(), "German");
  EXPECT_EQ(german.GetLanguageCulture(), "de");
  LocaleProvider::Defaults defaults = LocaleProvider::FallbackToDefault();
  EXPECT_EQ(defaults.locale, "en");
  EXPECT_EQ(defaults.language, "English");
  EXPECT_EQ(defaults.culture, "en");
}

class StartupTextsTest : public ::testing::Test {
 protected:
  TextAssetSource Source(std::string text) {
    // The text is captured by value because the source outlives this call, and the asset's name is
    // ignored: whatever is asked for, the same text is served.
    return [text](std::string_view) -> std::optional<std::string> { return text; };
  }
  platform::testing::TempFolder temp;
  // The order of these members matters: the store needs the folder's path and the cache refers to
  // the store, so each is built after what it uses and destroyed before it.
  platform::Preferences store{temp.Path() / "prefs.txt"};
  engine::PlayerPrefsWithCache prefs{store};
};

TEST_F(StartupTextsTest, CsvColumnsMatchAnyCaseAndFallBackToEnglish) {
  SmallLocalization table(Source("key;English;Russian\nOK;Ok;Да\nOK;Second;Второй\nLINES;a\\nb;в\\nг\n"),
                          prefs, "Russian");
  EXPECT_EQ(table.Get("OK"), "Да") << "the device's language, first row of a key";
  EXPECT_EQ(prefs.GetString(SmallLocalization::SaveKey), "Russian");
  // No column is called "klingon", yet the load succeeds with the English one. A reload also
  // replaces the Russian texts.
  ASSERT_TRUE(table.Load("klingon", std::nullopt));
  EXPECT_EQ(table.Get("OK"), "Ok");
  // The asset holds a backslash and an n, which become one real line feed; a key that is absent
  // comes back as itself.
  EXPECT_EQ(table.Get("LINES"), "a\nb");
  EXPECT_EQ(table.Get("ABSENT"), "ABSENT");
}

TEST_F(StartupTextsTest, JsonMembersByLanguageOrItsFirstTwoLetters) {
  SmallLocalization table(Source(R"({"en": {"OK": "Ok"}, "ru": {"OK": "Да"}, "bad": 3})"), prefs, "English");
  // "Russian" has no member of its own and is found by its first letters, "ru". For "german" they
  // are "ge", which matches nothing, so "en" is used.
  ASSERT_TRUE(table.Load("Russian", "small.json"));
  EXPECT_EQ(table.Get("OK"), "Да");
  ASSERT_TRUE(table.Load("german", "small.json"));
  EXPECT_EQ(table.Get("OK"), "Ok");
  // A root that is not an object fails the load, whereas the odd member "bad" above does no harm
  // to its neighbours.
  SmallLocalization broken(Source("[1]"), prefs, "English");
  EXPECT_FALSE(broken.Load("english", "small.json"));
  EXPECT_FALSE(broken.IsLoaded());
}

TEST_F(StartupTextsTest, DisabledNicknamesIgnoreCaseAndSpaces) {
  NicksConfig nicks(Source(R"(["Admin", "moderator"])"));
  EXPECT_TRUE(nicks.IsNickDisabled("  admin "));
  EXPECT_TRUE(nicks.IsNickDisabled("MODERATOR"));
  EXPECT_FALSE(nicks.IsNickDisabled("hero"));
  // An asset that is not there gives an empty list, so no nickname is disabled.
  NicksConfig none([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  EXPECT_TRUE(none.GetDisabledNicks().empty());
}

}  // namespace
}  // namespace orvik::localization
