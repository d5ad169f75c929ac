/*
 * Checks the networking state that follows the server's address and content versions, and the
 * properties a networking error reports. Content hashes arrive either as news or with loaded
 * files, and two callbacks tell listeners about changes. The order of calls matters, since each
 * result depends on the hashes received before it.
 */
#include "model/networking/networking_params.h"

#include <gtest/gtest.h>

#include "model/networking/networking_exception.h"

namespace orvik::model {
namespace {

// Makes a content hash dated in January 2025, so the day alone decides which of two hashes is
// newer.
ContentHash Hash(std::string hash, int day, std::optional<std::string> version = std::nullopt) {
  return ContentHash{std::move(hash), generic::DateTime(2025, 1, day), std::move(version)};
}

TEST(NetworkingParamsTest, TrailingSlashesGoFromTheAddress) {
  NetworkingParams params;
  params.OnBootstrapLoaded("https://game.example//", std::nullopt);
  EXPECT_EQ(params.BackendUrl, "https://game.example");
  EXPECT_FALSE(params.BuildVersion);
}

TEST(NetworkingParamsTest, ContentHashNewsAndVersions) {
  NetworkingParams params;
  int changed = 0, versions = 0;
  params.ContentHashChanged = [&] { ++changed; };
  params.NewClientVersionChanged = [&] { ++versions; };
  params.OnHashReceived(Hash("a", 2, "1.0"));
  EXPECT_EQ(changed, 0);  // the first state is taken silently
  EXPECT_EQ(versions, 1);
  params.OnServerFilesReceived(Hash("a", 2));
  EXPECT_TRUE(params.IsContentHashValid());
  // Day 3 is newer than the loaded day 2, so listeners are told once. The version is still 1.0, so
  // its counter stays at 1.
  params.OnHashReceived(Hash("b", 3, "1.0"));
  params.OnHashReceived(Hash("b", 3, "1.0"));  // the same state again, as after a failed download
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(versions, 1);
  params.OnHashReceived(Hash("c", 1));  // older than the loaded files
  EXPECT_EQ(changed, 1);
  params.OnHashReceived(Hash("d", 4));  // republished
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(params.CurrentContentData->Hash, "d");
  params.OnServerFilesReceived(Hash("b", 3, "2.0"));
  // Withdrawing validity keeps the bootstrap data, and version 2.0 can still be read afterwards.
  params.UnvalidateContentHash();
  EXPECT_FALSE(params.IsContentHashValid());
  EXPECT_EQ(params.BootstrapContentData->Version, "2.0");
}

TEST(NetworkingExceptionTest, AnalyticsProperties) {
  // An error built from a message alone reports no method or status code, but still writes an
  // empty url.
  NetworkingException sdk("No error message");
  EXPECT_EQ(WriteJson(sdk.ToDictionary()), R"({"url":"","message":"No error message"})");
  NetworkingException server("Request failed", HttpMethod::PUT, "u", 440);
  server.ServerErrorMessage = "expired";
  // The method is written as its number, 3 for PUT, while ToString uses its name.
  EXPECT_EQ(WriteJson(server.ToDictionary()),
            R"({"method":3,"url":"u","status_code":440,"server_message":"expired"})");
  EXPECT_EQ(server.ToString(), "[440] PUT u\nRequest failed\nexpired");
}

}  // namespace
}  // namespace orvik::model
