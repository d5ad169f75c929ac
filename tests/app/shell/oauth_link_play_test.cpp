// Linking through the local server's stand-in sign-in page, played by taps: the panel's button of an
// OAuth provider opens the page in a browser of the test's own, which signs in and is led back to the
// game's loopback listener; the panel then marks the provider linked, and does again after a restart.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "app/shell/play_session.h"
#include "backend_sdk/standalone/oauth_loopback.h"
#include "features/accounts/facebook_controller.h"
#include "features/accounts/link_panel/link_account_ui_view.h"
#include "features/accounts/login_sources.h"
#include "generic/enums/enums.h"
#include "gui/sprites/image_bind.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/players/login_sources.h"
#include "platform/canvas/label.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

std::string QueryValue(const std::string& uri, const std::string& key) {
  const std::size_t query = uri.find('?');
  if (query == std::string::npos) return {};
  httplib::Params params;
  httplib::detail::parse_query_text(uri.substr(query + 1), params);
  auto found = params.find(key);
  return found == params.end() ? std::string() : found->second;
}

class OauthLinkPlay : public testing::PlaySession {
 protected:
  // The local server offers the sign-ins of its stand-in page only when asked to.
  void SetUp() override {
    PlaySession::SetUp();
    setenv("GLOOMDELVER_SIGN_INS", "facebook,vkontakte,odnoklassniki,mailru,discord", 1);
  }
  void TearDown() override {
    ostrel::BrowserOpener() = {};
    unsetenv("GLOOMDELVER_SIGN_INS");
    PlaySession::TearDown();
  }
  // A browser that signs in as `login` on the page it is sent to and follows the page back.
  void UseBrowser(const std::string& login) {
    ostrel::BrowserOpener() = [this, login](const std::string& uri) {
      ++pagesOpened;
      const std::size_t path = uri.find('/', std::string("http://").size());
      if (path == std::string::npos) return;
      httplib::Client page(uri.substr(0, path));
      const httplib::Params form = {{"login", login},
                                    {"secret", "secret of " + login},
                                    {"redirect_uri", QueryValue(uri, "redirect_uri")},
                                    {"state", QueryValue(uri, "state")}};
      auto signedIn = page.Post("/oauth/authorize", form);
      if (!signedIn || signedIn->status != 302) return;
      const std::string back = signedIn->get_header_value("Location");
      const std::size_t at = back.find('/', std::string("http://").size());
      httplib::Client game(back.substr(0, at));
      game.Get(back.substr(at).c_str());
    };
  }
  void OpenPanel() {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_linkButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LinkAccount); }, 20))
        << "the account row opens the panel";
    ASSERT_TRUE(Settled());
  }
  features::accounts::LinkAccountItem* Item(model::Source source) {
    for (auto* item :
         ViewNode(ViewType::LinkAccount).GetComponentsInChildren<features::accounts::LinkAccountItem>())
      if (item->Source() == source) return item;
    return nullptr;
  }
  // The line under the busy overlay's mark, as the player reads it; empty while none shows.
  std::string SpinnerLine() {
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text" && label->OwnerNode().Parent() != nullptr &&
          label->OwnerNode().Parent()->Name() == "_textRoot" && label->OwnerNode().ActiveInHierarchy())
        return std::string(label->Text());
    return "";
  }
  int pagesOpened = 0;
};

TEST_F(OauthLinkPlay, ASignInOnTheStandInPageLinksTheProviderAndTheLinkOutlivesARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  UseBrowser("Morwen");
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  // Each offered source's button shows the source's own mark and a caption that names it.
  const std::pair<model::Source, const char*> captions[] = {{model::Source::Fb, "Facebook"},
                                                            {model::Source::Vk, "VK"},
                                                            {model::Source::Ok, "OK"},
                                                            {model::Source::MailRu, "Mail.ru"},
                                                            {model::Source::Discord, "Discord"}};
  for (const auto& [source, caption] : captions) {
    features::accounts::LinkAccountItem* item = Item(source);
    ASSERT_NE(item, nullptr) << caption;
    ASSERT_NE(item->Caption(), nullptr) << caption;
    EXPECT_TRUE(item->Caption()->OwnerNode().ActiveInHierarchy()) << caption;
    EXPECT_EQ(item->Caption()->Text(), caption);
    auto* mark = item->OwnerNode().GetComponentInChildren<gui::ImageBind>();
    ASSERT_NE(mark, nullptr) << caption;
    EXPECT_EQ(mark->SpriteName(), std::string("link_btn_") + (item->Small() ? "s_" : "") +
                                      features::accounts::source_extensions::ToLink(source));
  }
  features::accounts::LinkAccountItem* discord = Item(model::Source::Discord);
  ASSERT_NE(discord, nullptr) << "the desktop offers the provider";
  ASSERT_FALSE(discord->Linked());
  auto buttons = discord->OwnerNode().GetComponentsInChildren<platform::Button>();
  ASSERT_FALSE(buttons.empty());
  Press(*buttons.front());
  ASSERT_TRUE(Await([&] { return pagesOpened > 0; }, 20)) << "the provider's page opens";
  ASSERT_TRUE(Await(
      [&] {
        if (!ViewActive(ViewType::LinkAccount)) return false;
        auto* item = Item(model::Source::Discord);
        return item != nullptr && item->Linked();
      },
      60))
      << "the panel marks the provider linked";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  ASSERT_NE(Item(model::Source::Discord), nullptr);
  EXPECT_TRUE(Item(model::Source::Discord)->Linked()) << "the link is the account's after a restart";
}

// A provider that never answers: the sign-in holds input behind the spinner until the back key gives it
// up, which closes the listener and lets input go with no error to close; the next try links as usual.
TEST_F(OauthLinkPlay, TheBackKeyGivesUpASignInThatTheBrowserNeverAnswers) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  std::string opened;
  ostrel::BrowserOpener() = [&](const std::string& uri) {
    ++pagesOpened;
    opened = uri;
  };
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  auto* gameplay = container->Resolve<model::IGameplayController>();
  auto* spinner = container->Resolve<ui::ISpinner>();
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto press = [&] {
    auto buttons = Item(model::Source::Discord)->OwnerNode().GetComponentsInChildren<platform::Button>();
    ASSERT_FALSE(buttons.empty());
    Press(*buttons.front());
  };
  ASSERT_NO_FATAL_FAILURE(press());
  ASSERT_TRUE(Await([&] { return pagesOpened == 1 && spinner->IsActive(); }, 20)) << "the sign-in waits";
  EXPECT_FALSE(gameplay->Enabled()) << "input is held while the sign-in waits";
  EXPECT_EQ(SpinnerLine(), "Finish signing in in your browser. Press Back to give up.")
      << "the overlay says how to give the sign-in up";
  const std::string redirect = QueryValue(opened, "redirect_uri");
  const std::size_t portAt = std::string("http://127.0.0.1:").size();
  const int port = std::stoi(redirect.substr(portAt, redirect.find('/', portAt) - portAt));
  ASSERT_TRUE(httplib::Client("127.0.0.1", port).Get("/favicon.ico")) << "the listener is open";

  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return gameplay->Enabled() && !spinner->IsActive(); }, 20))
      << "giving up lets input go";
  EXPECT_EQ(SpinnerLine(), "") << "the line goes with the sign-in";
  EXPECT_FALSE(ostrel::OauthLinker::Waiting());
  EXPECT_FALSE(httplib::Client("127.0.0.1", port).Get("/favicon.ico")) << "the listener kept its port";
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(popups->AnyPopupVisible()) << "a sign-in given up is no error to close";
  EXPECT_TRUE(ViewActive(ViewType::LinkAccount));
  EXPECT_FALSE(Item(model::Source::Discord)->Linked());

  UseBrowser("Morwen");
  ASSERT_NO_FATAL_FAILURE(press());
  ASSERT_TRUE(Await(
      [&] {
        auto* item = ViewActive(ViewType::LinkAccount) ? Item(model::Source::Discord) : nullptr;
        return item != nullptr && item->Linked();
      },
      60))
      << "the next sign-in links the provider";
  EXPECT_TRUE(gameplay->Enabled());
}

// The sign-ins offered are those the server of the game's run names: a game started after one that was
// offered them, against a server that offers none, shows no provider.
TEST_F(OauthLinkPlay, TheNextGameOffersOnlyTheSignInsItsOwnServerNames) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  ASSERT_NE(Item(model::Source::Discord), nullptr) << "the server offers the provider";
  ASSERT_NO_FATAL_FAILURE(Stop());

  unsetenv("GLOOMDELVER_SIGN_INS");
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  for (auto source : {model::Source::Fb, model::Source::Vk, model::Source::Ok, model::Source::MailRu,
                      model::Source::Discord})
    EXPECT_EQ(Item(source), nullptr) << "the last game's offer of " << generic::EnumName(source);
}

// The social network's login dialog belongs to the game that opened it: a game quit while it waited
// leaves the next game free to sign in.
TEST_F(OauthLinkPlay, AGameQuitDuringTheNetworksLoginLeavesTheNextOneFreeToSignIn) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ostrel::BrowserOpener() = [&](const std::string&) { ++pagesOpened; };
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  ASSERT_NE(Item(model::Source::Fb), nullptr) << "the server offers the network";
  auto buttons = Item(model::Source::Fb)->OwnerNode().GetComponentsInChildren<platform::Button>();
  ASSERT_FALSE(buttons.empty());
  Press(*buttons.front());
  ASSERT_TRUE(Await([&] { return features::accounts::FacebookController::LoginInProgress(); }, 20))
      << "the login dialog waits";
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  UseBrowser("Morwen");
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  const int opened = pagesOpened;
  buttons = Item(model::Source::Fb)->OwnerNode().GetComponentsInChildren<platform::Button>();
  ASSERT_FALSE(buttons.empty());
  Press(*buttons.front());
  EXPECT_TRUE(Await([&] { return pagesOpened > opened; }, 20)) << "the next game's login opens its page";
  EXPECT_TRUE(Await(
      [&] {
        if (!ViewActive(ViewType::LinkAccount)) return false;
        auto* item = Item(model::Source::Fb);
        return item != nullptr && item->Linked();
      },
      60))
      << "the next game links the network";
}

TEST_F(OauthLinkPlay, QuittingTheGameClosesTheListenerOfASignInThatWaits) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  std::string opened;
  ostrel::BrowserOpener() = [&](const std::string& uri) { opened = uri; };
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  auto buttons = Item(model::Source::Discord)->OwnerNode().GetComponentsInChildren<platform::Button>();
  ASSERT_FALSE(buttons.empty());
  Press(*buttons.front());
  ASSERT_TRUE(Await([&] { return ostrel::OauthLinker::Waiting(); }, 20)) << "the sign-in waits";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_FALSE(ostrel::OauthLinker::Waiting()) << "the listener outlived the game";
}

}  // namespace
}  // namespace orvik::app
