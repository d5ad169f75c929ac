/*
 * Checks how provider names become login sources and which of them are offered for linking. Names
 * are turned into Source values and back, then a provider list is narrowed by the edition or, on
 * the web, by the portal's own list. The resulting offer is kept for the whole process, so the
 * tests that ask for it reset it around themselves. The last test covers the state before the SDK
 * is ready.
 */
#include "features/accounts/login_sources.h"

#include <gtest/gtest.h>

#include "backend_sdk/standalone/sdk_stub.h"

namespace orvik::features::accounts {
namespace {

using engine::Platform;
using engine::WebPlatform;
using namespace source_extensions;

TEST(LoginSources, WireNamesBothWays) {
  EXPECT_EQ(ToSource(std::string("Facebook")), Source::Fb);
  // Only the wire name counts: a short form like the enumerator's own name is not recognised and
  // gives Undefined, as does no name at all.
  EXPECT_EQ(ToSource(std::string("fb")), Source::Undefined);
  EXPECT_EQ(ToSource(std::nullopt), Source::Undefined);
  EXPECT_EQ(ToSource(std::string("GOOGLE_PLAY_GAMES")), Source::PlayGames);
  EXPECT_EQ(ToLink(Source::Undefined), "");
  // A number without a wire name gives an empty string instead of failing.
  EXPECT_EQ(ToLink(static_cast<Source>(16)), "");
  EXPECT_EQ(ToLink(Source::Discord), "discord");
  for (Source source : generic::EnumValues<Source>()) {
    // Undefined is left out because its wire name is empty; the other values must survive the trip
    // to a name and back.
    if (source != Source::Undefined) EXPECT_EQ(ToSource(ToLink(source)), source);
  }
  // Being a login source does not imply a web platform: Vk has none here, MailRu does.
  EXPECT_EQ(ToWeb(Source::Vk), WebPlatform::Undefined);
  EXPECT_EQ(ToWeb(Source::MailRu), WebPlatform::Mailru);
}

// The kept offer and the platform are global, so both are put back after each test; otherwise the
// outcome would depend on the order of the tests.
class CheckedSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { LinkAccountHelper::ResetCheckedSources(); }
  void TearDown() override {
    LinkAccountHelper::ResetCheckedSources();
    engine::SplitBase::SetPlatform(Platform::SelfStandalone);
  }
};

TEST_F(CheckedSourcesTest, TheBootstrapsOrderAmongWhatTheEditionOffers) {
  engine::SplitBase::SetPlatform(Platform::GPlay);
  std::vector<std::string> providers = {"discord", "facebook", "steam"};
  auto offered = LinkAccountHelper::CheckLinkSources(providers);
  // Discord stays ahead of Facebook as in the list given, and steam drops out for this edition.
  EXPECT_EQ(std::vector<Source>(offered.begin(), offered.end()),
            (std::vector<Source>{Source::Discord, Source::Fb}));
  // The first answer stays for the process.
  auto again = LinkAccountHelper::CheckLinkSources(std::vector<std::string>{"vkontakte"});
  EXPECT_EQ(again.size(), 2U);
}

TEST_F(CheckedSourcesTest, NoProviderListOffersNothingAndTriesAgain) {
  // No list means the answer is not known yet, so nothing is kept and the next call decides
  // afresh.
  EXPECT_TRUE(LinkAccountHelper::CheckLinkSources(std::nullopt).empty());
  auto offered = LinkAccountHelper::CheckLinkSources(std::vector<std::string>{"vkontakte", "mailru"});
  EXPECT_EQ(std::vector<Source>(offered.begin(), offered.end()),
            (std::vector<Source>{Source::Vk, Source::MailRu}));
  // An empty answer is kept like any other.
  LinkAccountHelper::ResetCheckedSources();
  // An empty list is a real answer, unlike a missing one: it is kept, and the later vkontakte no
  // longer changes it.
  EXPECT_TRUE(LinkAccountHelper::CheckLinkSources(std::vector<std::string>{}).empty());
  EXPECT_TRUE(LinkAccountHelper::CheckLinkSources(std::vector<std::string>{"vkontakte"}).empty());
}

TEST_F(CheckedSourcesTest, OnTheWebThePortalsNamesDecideAndUnknownNamesDrop) {
  engine::SplitBase::SetPlatform(Platform::Web);
  auto offered = LinkAccountHelper::CheckLinkSources(
      std::vector<std::string>{"portal_only", "odnoklassniki", "steam"},
      [] { return std::vector<std::string>{"portal_only", "odnoklassniki"}; });
  // steam is not among the portal's names, and portal_only is in both lists but matches no Source,
  // so Ok alone remains.
  EXPECT_EQ(std::vector<Source>(offered.begin(), offered.end()), (std::vector<Source>{Source::Ok}));
}

TEST_F(CheckedSourcesTest, TheWebEditionAsksThePortalThroughTheRulesInterface) {
  engine::SplitBase::SetPlatform(Platform::Web);
  int asked = 0;
  // The first function supplies the provider list and the second the portal's names; only mailru
  // is in both. The second call must be answered from the kept offer, without asking the portal
  // again.
  LoginSources sources([] { return std::optional<std::vector<std::string>>({"vkontakte", "mailru"}); },
                       [&] {
                         ++asked;
                         return std::vector<std::string>{"mailru"};
                       });
  EXPECT_EQ(sources.CheckLinkSources(), (std::vector<Source>{Source::MailRu}));
  EXPECT_EQ(sources.CheckLinkSources(), (std::vector<Source>{Source::MailRu}));
  EXPECT_EQ(asked, 1) << "the offer is kept for the process";
}

TEST(LinkedSources, NothingBeforeTheSdkIsReady) {
  // Drops the SDK instance so that the queries meet the unready state; they must answer with
  // nothing linked for each source.
  ostrel::SdkStub::ResetInstance();
  EXPECT_TRUE(LinkAccountHelper::LinkedSources().empty());
  for (Source source : generic::EnumValues<Source>()) EXPECT_FALSE(LinkAccountHelper::IsSourceLinked(source));
}

}  // namespace
}  // namespace orvik::features::accounts
