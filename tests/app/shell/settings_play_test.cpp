#include <gtest/gtest.h>

#include <string>

#include "app/shell/icon_text_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "engine/settings/build_settings.h"
#include "features/settings/screen/settings_ui_view.h"
#include "features/settings/screen/settings_widgets.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "model/networking/ban_data.h"
#include "model/settings/game_settings.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/loader/account_deleted_popup.h"
#include "ui/popups/confirmation_popup.h"

namespace orvik::app {
namespace {

using features::settings::SettingsLanguagePopup;
using features::settings::SettingsUIView;
using model::ViewType;

// The settings screen in the running game, reached by its tab and played by taps against the local
// server: the switches keep their state across a restart, the blacklist opens, and a deletion asked
// for with the keyword refuses the next start while the player's data stays.
class SettingsPlay : public testing::PlaySession {
 protected:
  // The right panel opens on the HUD's bank button (the mail while a letter is unread); its gear tab
  // leads to the settings.
  SettingsUIView& Screen() { return *static_cast<SettingsUIView*>(screens->GetView(ViewType::SettingsView)); }
  platform::Node& Page() { return ViewNode(ViewType::SettingsView); }
  std::string LanguageTitle() {
    for (auto* label : Page().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_languageTitle") return std::string(label->Text());
    return "(no title)";
  }
  model::IGameSettings& Settings() { return *container->Resolve<model::IGameSettings>(); }
  // Every row of the settings says what it does under its title, as its neighbours do: the screen's
  // resolution and the realm stood as a bare title beside their button among rows of two lines. Each of
  // its lines reads at the tall screen's sizes, near 14 pixels and more across the wide screen, where the
  // column beside the fight set them at 12.
  void ExpectEveryRowSaysWhatItDoes() {
    const glm::vec2 screen(game->Host().ScreenSize());
    const float least = screen.x > screen.y ? 13.5F : 16.0F;
    int rows = 0;
    for (auto* row : Page().GetComponentsInChildren<platform::CanvasImage>()) {
      if (row->SpriteName() != "panel" || !row->OwnerNode().ActiveInHierarchy()) continue;
      int lines = 0;
      for (auto* label : row->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (label->Text().empty()) continue;
        // A button's caption is the row's action, not a line of it.
        const platform::Node* at = &label->OwnerNode();
        while (at != &row->OwnerNode() && at->GetComponent<platform::Button>() == nullptr) at = at->Parent();
        if (at != &row->OwnerNode()) continue;
        ++lines;
        EXPECT_GE(testing::SetTextSize(*label), least)
            << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
      }
      ++rows;
      EXPECT_GE(lines, 2) << row->OwnerNode().Path() << " stands as a title alone";
    }
    EXPECT_GT(rows, 6) << "the settings' rows";
  }
};

TEST_F(SettingsPlay, SoundAndNotationSwitchFromTheirRowsAndSurviveARestart) {
  Launch(Landscape);
  OpenSettings();
  ExpectEveryRowSaysWhatItDoes();
  ASSERT_TRUE(Settings().SoundsIsOn());
  ASSERT_FALSE(Settings().NumbersFormatIsScientific());
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_soundsBlock"));
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_notationsBlock"));
  EXPECT_FALSE(Settings().SoundsIsOn());
  EXPECT_TRUE(Settings().NumbersFormatIsScientific());
  EXPECT_EQ(Screen().Sounds()->State(), false);
  EXPECT_EQ(Screen().Notations()->State(), true);

  ASSERT_NO_FATAL_FAILURE(Stop());
  Launch(Portrait);
  EXPECT_FALSE(Settings().SoundsIsOn()) << "the switches come back with the save";
  EXPECT_TRUE(Settings().NumbersFormatIsScientific());
  OpenSettings();
  ExpectEveryRowSaysWhatItDoes();
  EXPECT_EQ(Screen().Sounds()->State(), false);
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_soundsBlock"));
  EXPECT_TRUE(Settings().SoundsIsOn());
}

// A player who has chosen a language that only this test's content has chooses English in the
// settings' chooser: the game turns to English, and the next start comes back in it.
TEST_F(SettingsPlay, TheLanguageChosenInTheSettingsIsTheOneTheNextStartComesBackIn) {
  Launch(Landscape);
  const std::filesystem::path texts = platform::Folders::UnderRoot(root).data / "server";
  const auto key = engine::SharedConfig::ContentKey();
  auto english = platform::ReadWholeFile(texts / localization::Localization::FileNameOf("english"));
  ASSERT_TRUE(english.Ok());
  auto table = localization::ParseLanguageFile(english.Value(), key).table;
  ASSERT_TRUE(table);
  std::vector<std::pair<std::string, std::string>> french(table->begin(), table->end());
  for (auto& [name, text] : french)
    if (name == "SETTINGS_LANGUAGE_VALUE") text = "Langue : {0}";
  ASSERT_TRUE(platform::WriteFileAtomically(texts / localization::Localization::FileNameOf("french"),
                                            localization::MakeLanguageFile(french, key))
                  .Ok());
  ASSERT_TRUE(localization::Localization::Shared().SwitchLanguage("french"));
  OpenSettings();
  EXPECT_EQ(LanguageTitle(), "Langue : Français");

  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_languageButton"));
  SettingsLanguagePopup* popup = Screen().LanguagePopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->IsShown(); }, 10));
  ASSERT_TRUE(Settled());
  auto entries = popup->OwnerNode().GetComponentsInChildren<features::settings::SettingsLanguageEntry>();
  ASSERT_EQ(entries.size(), 1U) << "only English ships";
  {
    // Each language stands by its flag, the one its local chat wears, where its name stood alone.
    platform::Node* flag = entries.front()->OwnerNode().Find("_flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->ActiveInHierarchy()) << "English stands by its flag";
    auto* image = flag->GetComponent<platform::CanvasImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->SpriteName(), "flag_en");
    auto* name = entries.front()->OwnerNode().GetComponentInChildren<platform::Label>();
    ASSERT_NE(name, nullptr);
    const platform::Rect picture = platform::RectTransform::Of(*flag).WorldBounds();
    for (const platform::Rect& line : testing::DrawnLines(*name))
      EXPECT_GE(line.x, picture.Right()) << "the name is drawn clear of the flag";
  }
  TapOn(entries.front()->OwnerNode());
  Press(One(popup->OwnerNode(), "_okButton"));
  ASSERT_TRUE(Await([&] { return localization::Localization::Shared().CurrentLanguage() == "english"; }, 10));
  ASSERT_TRUE(Await([&] { return LanguageTitle() == "Language: English"; }, 10)) << LanguageTitle();

  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    platform::Preferences prefs(platform::Folders::UnderRoot(root).PreferencesFile());
    ASSERT_TRUE(prefs.Load().Ok());
    EXPECT_EQ(prefs.GetString(localization::Localization::LocalizationLanguageKey), "english")
        << "the choice is on the disk for a new process to read";
  }
  Launch(Portrait);
  EXPECT_EQ(localization::Localization::Shared().CurrentLanguage(), "english");
  OpenSettings();
  EXPECT_EQ(LanguageTitle(), "Language: English");
}

TEST_F(SettingsPlay, TheBlacklistRowOpensTheBlacklist) {
  Launch(Portrait);
  OpenSettings();
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_blacklistButton"));
  EXPECT_TRUE(Await([&] { return ViewActive(ViewType::BlacklistView); }, 10));
}

TEST_F(SettingsPlay, ADeletionAskedWithTheKeywordRefusesTheNextStartAndKeepsTheData) {
  Launch(Landscape);
  OpenSettings();
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_deleteButton"));
  ASSERT_TRUE(Settled());
  auto* popup = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->OwnerNode().ActiveInHierarchy(); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(popup->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(popup->IsCheckingInput()) << "the first yes asks for the keyword";
  auto* field = popup->OwnerNode().GetComponentInChildren<platform::InputField>();
  ASSERT_NE(field, nullptr);
  field->SetText("delet");
  Press(One(popup->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(popup->OwnerNode().ActiveInHierarchy()) << "a wrong keyword keeps the question open";
  field->SetText("  delete ");
  Press(One(popup->OwnerNode(), "_yesButton"));
  const std::string uid = AccountUid();
  ASSERT_TRUE(Await(
      [&] {
        auto db = Server();
        auto asked =
            db.Prepare("SELECT delete_at - asked_at FROM game_account_deletions WHERE account_uid = ?");
        asked.Bind(1, uid);
        return asked.Step() && asked.Int(0) == generic::TimeSpan::FromDays(14).Ticks();
      },
      20))
      << "the server keeps the day of the deletion, fourteen days on";

  ASSERT_NO_FATAL_FAILURE(Stop());
  game = std::make_unique<testing::HeadlessGame>(testing::HeadlessGame::Options{
      .dataRoot = root, .screen = Landscape, .loaderScreen = true, .serverTime = serverNow});
  game->Start();
  // The loader's notice of the deletion, as the windowed game shows it.
  auto deletedShown = [&] {
    auto* application = game->Runtime().Application();
    auto* main = application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
    auto* deleted =
        main ? dynamic_cast<ui::AccountDeletedPopup*>(main->Resolve<ui::IAccountDeletedPopup>()) : nullptr;
    return deleted != nullptr && deleted->OwnerNode().ActiveInHierarchy();
  };
  EXPECT_TRUE(game->RunUntil(deletedShown, 30)) << "the next start shows the deleted screen";
  EXPECT_FALSE(game->StartedUp()) << "the next session is refused";
  EXPECT_EQ(AccountUid(), uid) << "the player's data stays until the day";

  // Past the day the backend refuses the account all but its sign-in and its own record, which the
  // start needs to reach the session's, and that tells the player the account is deleted.
  ASSERT_NO_FATAL_FAILURE(Stop());
  game = std::make_unique<testing::HeadlessGame>(
      testing::HeadlessGame::Options{.dataRoot = root,
                                     .screen = Landscape,
                                     .loaderScreen = true,
                                     .serverTime = serverNow + generic::TimeSpan::FromDays(15)});
  game->Start();
  ASSERT_TRUE(game->RunUntil(deletedShown, 30)) << "a start past the day shows the deleted screen";
  auto* application = game->Runtime().Application();
  auto* deleted = dynamic_cast<ui::AccountDeletedPopup*>(
      application->Facade()->GlobalContainer()->Resolve<ui::IAccountDeletedPopup>());
  EXPECT_EQ(deleted->Reason(), model::BanReason::AccDeleted);
  EXPECT_FALSE(game->StartedUp());
}

}  // namespace
}  // namespace orvik::app
