#include <filesystem>

#include "game_fixture.h"
#include "local_server/game/content_files.h"

namespace orvik::local_server::testing {
namespace {

using platform::HttpMethod;

TEST_F(GameServerTest, BootstrapNamesThisServerAndHasNoTrailingNewline) {
  auto result = Send(HttpMethod::Post, "/bootstrap/null/1?newbie=1", R"({"meta":{"locale":"en"}})");
  ASSERT_EQ(result.status, 200);
  std::string text(result.BodyText());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.front(), '{');
  EXPECT_EQ(text.back(), '}');
  auto reply = JsonOf(result);
  EXPECT_EQ(reply["networking_settings"]["backend_url"].AsString(), _server->BaseUrl());
  EXPECT_EQ(reply["xel_settings"]["xel_api_token"].AsString(), "test-app-token");
  for (const char* section : {"autochess_settings", "tiny_chat_settings", "social"}) {
    EXPECT_TRUE(reply.Contains(section)) << section;
  }
}

TEST_F(GameServerTest, ContentListLeadsToEachFileAndLeavesBundlesOut) {
  auto list = Send(HttpMethod::Get, "/remote_assets");
  ASSERT_EQ(list.status, 200);
  EXPECT_FALSE(std::string(list.headers.GetOr("X-Content-Digest", "")).empty());
  EXPECT_GT(std::stoll(std::string(list.headers.GetOr("X-Content-Ts", "0"))), 0);
  auto entries = JsonOf(list);
  ASSERT_EQ(entries.Size(), 2u);
  EXPECT_FALSE(entries.Contains("bundles/total.json"));
  auto bootstrap = JsonOf(Send(HttpMethod::Post, "/bootstrap/null/1", "{}"));
  std::string assets = bootstrap["networking_settings"]["assets_url"].AsString();
  std::string version = entries["gloomdelver/heroes.bin"].AsString();
  auto file = Send(HttpMethod::Get, assets.substr(_server->BaseUrl().size()) + version);
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.BodyText(), "hero table");

  // A changed file changes its version and the digest, so the client fetches it again.
  Write("content/gloomdelver/heroes.bin", "hero table, second edition");
  auto again = Send(HttpMethod::Get, "/remote_assets");
  EXPECT_NE(JsonOf(again)["gloomdelver/heroes.bin"].AsString(), version);
  EXPECT_NE(again.headers.GetOr("X-Content-Digest", ""), list.headers.GetOr("X-Content-Digest", ""));
  EXPECT_EQ(Send(HttpMethod::Get, "/remote_assets").headers.GetOr("X-Content-Digest", ""),
            again.headers.GetOr("X-Content-Digest", ""))
      << "nothing changed, the same list";

  // A file in a folder made after the list was, then a file renamed into place, then one removed:
  // each shows in the next reply.
  Write("content/art/deep/rune.png", "rune");
  EXPECT_TRUE(JsonOf(Send(HttpMethod::Get, "/remote_assets")).Contains("art/deep/rune.png"));
  Write("content/gloomdelver/quests.bin.part", "quests");
  std::filesystem::rename(_root / "content/gloomdelver/quests.bin.part",
                          _root / "content/gloomdelver/quests.bin");
  EXPECT_TRUE(JsonOf(Send(HttpMethod::Get, "/remote_assets")).Contains("gloomdelver/quests.bin"));
  std::filesystem::remove(_root / "content/art/deep/rune.png");
  auto last = JsonOf(Send(HttpMethod::Get, "/remote_assets"));
  EXPECT_FALSE(last.Contains("art/deep/rune.png"));
  EXPECT_EQ(last.Size(), 3u);
}

TEST_F(GameServerTest, BundlesAreFoundByNameUnderTheBuildsFolders) {
  auto total = Send(HttpMethod::Get, "/bundles/gloomdelver/main/b12/linux/total.json");
  EXPECT_EQ(total.status, 200);
  EXPECT_EQ(total.BodyText(), "{\"bundles\":[]}");
  EXPECT_EQ(Send(HttpMethod::Get, "/bundles/gloomdelver/main/b12/linux/clicker_base").BodyText(),
            "bundle bytes");
}

TEST_F(GameServerTest, NoAddressLeavesTheContentFolder) {
  std::filesystem::create_symlink(_root / "secret.txt", _root / "content" / "gloomdelver" / "link.txt");
  for (const char* path : {"/content/%2e%2e/secret.txt", "/content/gloomdelver/%2e%2e/%2e%2e/secret.txt",
                           "/content/gloomdelver/link.txt", "/content/%2fetc/passwd",
                           "/bundles/x/%2e%2e%2f%2e%2e%2fsecret.txt"}) {
    auto result = Send(HttpMethod::Get, path);
    EXPECT_EQ(result.status, 404) << path;
    EXPECT_EQ(std::string(result.BodyText()).find("outside"), std::string::npos) << path;
  }
  auto content = _root / "content";
  for (const char* relative : {"", "..", "../secret.txt", "gloomdelver/../../secret.txt", "/etc/passwd",
                               "gloomdelver//heroes.bin", "gloomdelver\\..\\..\\secret.txt", "gloomdelver"}) {
    EXPECT_EQ(game::ContentPath(content, relative), std::nullopt) << relative;
  }
  EXPECT_NE(game::ContentPath(content, "gloomdelver/heroes.bin"), std::nullopt);
}

TEST_F(GameServerTest, PingAndTimeNeedNoToken) {
  auto ping = Send(HttpMethod::Get, "/api/ping");
  EXPECT_EQ(ping.status, 200);
  EXPECT_EQ(ping.BodyText(), "pong");
  auto time = JsonOf(Send(HttpMethod::Get, "/api/time"));
  EXPECT_EQ(time["time"].AsString(), "2026-03-01T12:00:00.000Z");
}

}  // namespace
}  // namespace orvik::local_server::testing
