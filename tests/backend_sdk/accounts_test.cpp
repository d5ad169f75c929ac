/*
 * Checks how accounts and their providers are read from JSON, written back and updated. Account
 * state is read through the accessors and through both text forms, the full JSON and the one meant
 * for logs. A logger that keeps each line shows whether a change of id was announced. The log is
 * global, so the fixture installs its logger before each test and removes it afterwards.
 */
#include "backend_sdk/core/accounts.h"

#include <gtest/gtest.h>

#include "backend_sdk/core/log.h"
#include "generic/json/json.h"

namespace ostrel {
namespace {

using orvik::generic::Json;
using orvik::generic::ParseJson;

// Keeps every message whatever its level; SetThreshold does nothing, so this logger itself filters
// nothing out.
class LinesLogger final : public ILogger {
 public:
  LogLevel GetThreshold() override { return LogLevel::Verbose; }
  void SetThreshold(LogLevel) override {}
  void Verbose(const std::string& message) override { lines.push_back(message); }
  void Debug(const std::string& message) override { lines.push_back(message); }
  void Info(const std::string& message) override { lines.push_back(message); }
  void Warning(const std::string& message) override { lines.push_back(message); }
  void Error(const std::string& message) override { lines.push_back(message); }
  std::vector<std::string> lines;
};

class AccountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetLogger(logger);
    Log::SetThreshold(LogLevel::Verbose);
  }
  void TearDown() override {
    Log::SetLogger(nullptr);
    Log::SetThreshold(LogLevel::Info);
  }
  std::shared_ptr<LinesLogger> logger = std::make_shared<LinesLogger>();
};

// A missing list and an empty one both give no names, which is why the cases below check has_value
// separately.
std::vector<std::string> Names(const std::optional<ProviderList>& list) {
  std::vector<std::string> names;
  if (list) {
    for (const auto& provider : *list) names.push_back(provider->Name());
  }
  return names;
}

TEST_F(AccountsTest, ProvidersComeFromEitherListAndSkipWhatNamesNothing) {
  struct Case {
    const char* json;
    bool none;
    std::vector<std::string> names;
  } cases[] = {
      {R"({"providers":[]})", true, {}},
      {R"({})", true, {}},
      {R"({"linked_providers":["facebook",{"provider":"steam"},{"other":1},""]})",
       false,
       {"facebook", "steam"}},
      {R"({"providers":[{"provider":"device"}],"linked_providers":["facebook"]})", false, {"device"}},
      {R"({"providers":[{"other":1},""]})", true, {}},
  };
  // A provider may be a plain string or an object with a "provider" key. Entries with neither are
  // skipped, and if none remain there is no list at all. When both keys are present, "providers"
  // wins, so the last-but-one case gives device and not facebook.
  for (const Case& c : cases) {
    auto list = Provider::ParseList(ParseJson(c.json));
    EXPECT_EQ(!list.has_value(), c.none) << c.json;
    EXPECT_EQ(Names(list), c.names) << c.json;
  }
}

TEST_F(AccountsTest, AnAccountReadsItsJsonAndWritesItBackInOrder) {
  AccountBase account(
      ParseJson(R"({"uid":"0f8fad5b-d9cb-469f-a165-70867728950e","authentication_token":"secret",)"
                R"("linked_providers":["device"]})"),
      nullptr);
  EXPECT_EQ(account.Id().ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(account.AuthToken(), std::optional<std::string>("secret"));
  EXPECT_EQ(account.Name(), std::nullopt);
  // The written form differs from the one read: linked_providers becomes providers, each entry
  // becomes an object with a name, and the absent username is written as null.
  EXPECT_EQ(account.ToJSON(),
            R"({"uid":"0f8fad5b-d9cb-469f-a165-70867728950e","authentication_token":"secret",)"
            R"("username":null,"providers":[{"name":"device"}]})");
  Json extra = Json::MakeObject();
  extra.Set("metadata", 7);
  // Extra fields do not push uid from the first place.
  EXPECT_EQ(account.ToJson(extra).AsObject().begin()->first, "uid");
  EXPECT_EQ(account.ToJson(extra)["metadata"].AsInt(), 7);
  // The text form that log lines carry never holds the token.
  EXPECT_EQ(account.ToString().find("secret"), std::string::npos);
  EXPECT_NE(account.ToString().find("\"user\":null"), std::string::npos);
}

TEST_F(AccountsTest, UpdatesKeepTheIdAndTheTokenUnlessAsked) {
  AccountBase account(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"), std::string("one"), {}, nullptr,
                      {});
  // Cleared so that anything logged while building the account does not count.
  logger->lines.clear();
  account.UpdateId(account.Id());
  EXPECT_TRUE(logger->lines.empty()) << "the id it already holds changes nothing";

  // The false keeps the token "one" although the JSON brings "two". The name is taken over, while
  // the different uid is ignored.
  account.Update(ParseJson(R"({"uid":"7c9e6679-7425-40de-944b-e07fc1f90ae7","authentication_token":"two",)"
                           R"("username":"Aldric"})"),
                 nullptr, false);
  EXPECT_EQ(account.AuthToken(), std::optional<std::string>("one"));
  EXPECT_EQ(account.Name(), std::optional<std::string>("Aldric"));
  EXPECT_EQ(account.Id().ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");

  AccountBase other(Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7"), std::string("three"),
                    std::string("Brenna"), nullptr, ProviderList{std::make_shared<Provider>("facebook")});
  // Updating from another account takes its token and providers, but the id still stays.
  account.Update(other);
  EXPECT_EQ(account.Id().ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(account.AuthToken(), std::optional<std::string>("three"));
  EXPECT_EQ(ProviderNames(account), std::vector<std::string>{"facebook"});

  // UpdateId is the call that does change the id, and it logs the old and the new one.
  account.UpdateId(other.Id());
  // back() on an empty vector is undefined, so the test must stop here if nothing was logged.
  ASSERT_FALSE(logger->lines.empty());
  EXPECT_EQ(logger->lines.back(),
            "Change account id from '0f8fad5b-d9cb-469f-a165-70867728950e' to "
            "'7c9e6679-7425-40de-944b-e07fc1f90ae7'");
  account.ResetAuthToken();
  EXPECT_EQ(account.AuthToken(), std::nullopt);
}

}  // namespace
}  // namespace ostrel
