/*
 * Feeds WebCallbackReceiver the texts a page would send and checks what its handlers hear. The
 * sign-in and purchase handlers are dropped after one answer, so each request has to set its
 * handler anew, while the diagnostics handler stays. The purchase status is passed on as raw text,
 * and reading it is a separate step.
 */
#include "features/accounts/web_callback_receiver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::features::accounts {
namespace {

using Data = model::WebProviderData;

// A sign-in's answer from the page names the provider's data only with a "success" status and a map
// of data; every value reaches the link as a text.
TEST(WebCallbackReceiver, ASignInAnswerNamesTheProvidersDataOnlyOnSuccess) {
  platform::World world;
  world.CreateScene("Web");
  WebCallbackReceiver& receiver = WebCallbackReceiver::Instantiate(world);
  EXPECT_EQ(receiver.OwnerNode().Name(), "WebCallbackReceiver");
  struct Case {
    // No page means that the receiver was called without a text. No linked data means that the
    // handler is still called, but with nothing in it.
    std::optional<std::string> page;
    std::optional<Data> linked;
  };
  // In the first case the number 5 arrives as "5" and the null as an empty text. The others fail
  // at different points: the status, the type of the data, its absence, a list at the top, broken
  // JSON and no text at all.
  const std::vector<Case> cases = {
      {R"({"status":"success","provider_data":{"provider_name":"portal","id":5,"none":null}})",
       Data{{"provider_name", "portal"}, {"id", "5"}, {"none", ""}}},
      {R"({"status":"error","provider_data":{"id":"5"}})", std::nullopt},
      {R"({"status":"success","provider_data":"5"})", std::nullopt},
      {R"({"status":"success"})", std::nullopt},
      {R"([1, 2])", std::nullopt},
      {"{not json", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::optional<Data>> heard;
    // The handler refers to heard, which lives for one round of the loop only, while the receiver
    // lives on; clearing the handler keeps it from being called later.
    receiver.OnLinkedAction = [&](std::optional<Data> data) { heard.push_back(std::move(data)); };
    receiver.OnSocialLoggedIn(c.page);
    receiver.OnSocialLoggedIn(c.page);
    // Stops the test here if nothing was heard, because front on an empty list is undefined.
    ASSERT_EQ(heard.size(), 1U) << c.page.value_or("(none)")
                                << ": answered once, then the handler is cleared";
    EXPECT_EQ(heard.front(), c.linked) << c.page.value_or("(none)");
  }
  receiver.OnSocialLoggedIn(R"({"status":"success","provider_data":{}})");  // nobody waits: nothing happens
}

TEST(WebCallbackReceiver, APaymentStatusIsHeardOnceAndReadInAnyLetterCase) {
  platform::World world;
  world.CreateScene("Web");
  WebCallbackReceiver& receiver = WebCallbackReceiver::Instantiate(world);
  std::vector<std::string> statuses;
  receiver.OnPurchasedAction = [&](std::optional<std::string> status) {
    statuses.push_back(status.value_or(""));
  };
  // The status reaches the handler with its letter case untouched. The "error" after it finds no
  // handler any more and is dropped.
  receiver.OnPurchased("Success");
  receiver.OnPurchased("error");
  EXPECT_EQ(statuses, (std::vector<std::string>{"Success"}));
  std::vector<std::string> diagnostics;
  receiver.OnDiagnosticsAction = [&](const std::string& data) { diagnostics.push_back(data); };
  receiver.OnSocialDiagnostics("one");
  receiver.OnSocialDiagnostics("two");
  EXPECT_EQ(diagnostics, (std::vector<std::string>{"one", "two"})) << "the diagnostics hear every report";

  EXPECT_EQ(ParseWebPurchaseStatus("SUCCESS"), WebPurchaseStatus::Success);
  EXPECT_EQ(ParseWebPurchaseStatus("error"), WebPurchaseStatus::Error);
  // An unknown word and a missing status both read as Undefined, which keeps them apart from a
  // reported error.
  EXPECT_EQ(ParseWebPurchaseStatus("paid"), WebPurchaseStatus::Undefined);
  EXPECT_EQ(ParseWebPurchaseStatus(std::nullopt), WebPurchaseStatus::Undefined);
}

}  // namespace
}  // namespace orvik::features::accounts
