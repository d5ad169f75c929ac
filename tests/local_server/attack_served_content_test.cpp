// What the content server hands to anyone, read as an outside client reads it from the server program
// over its packed content: every listed file, deciphered with the key that every game build carries,
// holds no promo code, while the server still redeems its codes.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "attack_fixture.h"
#include "engine/settings/build_settings.h"
#include "generic/text/scrambler.h"
#include "load/load_players.h"
#include "platform/storage/atomic_file.h"

namespace orvik::local_server::testing {
namespace {

// The codes of the shipped promo table, as the content holds them before packing.
std::vector<std::string> ShippedCodes() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  const auto path = std::filesystem::path(root != nullptr ? root : ".") / "content/tables/promo.main.csv";
  const auto bytes = platform::ReadWholeFile(path, 1 << 20);
  std::vector<std::string> codes;
  if (!bytes) return codes;
  const std::string text(bytes->begin(), bytes->end());
  std::size_t at = text.find('\n');
  while (at != std::string::npos && at + 1 < text.size()) {
    const std::size_t end = text.find('\n', at + 1);
    const std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    if (const std::size_t cut = line.find(';'); cut != std::string::npos && cut > 0)
      codes.push_back(line.substr(0, cut));
    at = end;
  }
  return codes;
}

TEST(ServedContentAttack, NoListedFileHoldsAPromoCodeAndTheServerStillRedeemsThem) {
  const std::vector<std::string> codes = ShippedCodes();
  ASSERT_FALSE(codes.empty()) << "the shipped promo table is read";
  const auto program = load::FindServerProgram();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  // The build's content key, which every game build ships with, as the program reads it.
  const std::vector<std::uint8_t> key =
      engine::BuildSettingsRecord::FromFile(program.parent_path() / engine::Settings::FileName).ContentKey;
  ASSERT_FALSE(key.empty());
  const auto root =
      std::filesystem::temp_directory_path() / ("gloomdelver-served-content-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  load::ServerProcess server;
  const int port = server.Start(program, {"--data", (root / "data").string()},
                                {"GLOOMDELVER_APP_TOKEN=content-app"}, root / "server.log");
  ASSERT_GT(port, 0) << load::ReadFileText(root / "server.log");
  const OutsideClient client("http://127.0.0.1:" + std::to_string(port));

  const OutsideReply list = client.Get("/remote_assets");
  ASSERT_EQ(list.status, 200);
  const generic::Json entries = list.Json();
  ASSERT_TRUE(entries.IsObject());
  bool promoListed = false;
  for (const auto& [name, version] : *entries.IfObject()) {
    const OutsideReply file = client.Get("/content/" + version.AsString());
    ASSERT_EQ(file.status, 200) << name;
    const auto deciphered = generic::scrambler::DecryptStringToBytes(file.body, key);
    const std::string text = deciphered ? std::string(deciphered->begin(), deciphered->end()) : file.body;
    for (const std::string& code : codes)
      EXPECT_EQ(text.find(code), std::string::npos) << name << " holds " << code;
    if (name == "gloomdelver/promo.main.csv") {
      promoListed = true;
      // The game's catalogue expects the file among the content: it gets the table's header alone.
      EXPECT_EQ(text, "id;value;ends\n");
    }
  }
  EXPECT_TRUE(promoListed) << "the game still finds the promo table's file it expects";

  // The server still knows its codes: a player redeems one once.
  const HeaderList app{{"x-app-token", "content-app"}};
  const OutsideReply device = client.Post("/api/v2/profile/register", "{}", app);
  ASSERT_EQ(device.status, 201) << device.body;
  generic::Json login = generic::Json::MakeObject();
  login.Set("device_data", device.Json()["uid"]);
  login.Set("device_token", device.Json()["token"]);
  const OutsideReply signedIn = client.Post("/api/v2/profile", generic::WriteJson(login), app);
  ASSERT_EQ(signedIn.status, 200) << signedIn.body;
  const std::string token = signedIn.Json()["authentication_token"].AsString();
  const OutsideReply session = client.Post("/api/session", R"({"meta":{}})", {{"x-auth-token", token}});
  ASSERT_EQ(session.status, 200) << session.body;
  const HeaderList game{{"x-auth-token", token}, {"x-session-id", session.Json()["session_id"].AsString()}};
  const OutsideReply redeemed = client.Post("/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})", game);
  EXPECT_EQ(redeemed.status, 200) << redeemed.body;
  EXPECT_TRUE(redeemed.Json()["loot"].IsArray()) << redeemed.body;
  EXPECT_EQ(client.Post("/api/promo_codes/redeem", R"({"code":"GLOOMGIFT"})", game).status, 403);
  server.Kill();
  std::filesystem::remove_all(root);
}

class ServedBundlesAttackTest : public AttackTest {
 protected:
  void TearDown() override {
    for (int sock : _readers) ::close(sock);
    AttackTest::TearDown();
  }

  // Connections that ask for the path and never read a byte of the reply.
  void OpenReaders(int count, const std::string& path) {
    const std::string url = _server->BaseUrl();
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    for (int i = 0; i < count; ++i) {
      const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
      ASSERT_GE(sock, 0);
      _readers.push_back(sock);
      const int small = 4096;
      ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
      sockaddr_in server{};
      server.sin_family = AF_INET;
      server.sin_port = htons(static_cast<std::uint16_t>(port));
      server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
      const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
      ASSERT_EQ(::send(sock, request.data(), request.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(request.size()));
    }
    // Their replies are made and stuck in their writes by now.
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }

  std::vector<int> _readers;
};

// Readers of the sound bundle that never read held a copy of it each, until the door held all it may
// and every honest fetch of a bundle was refused 503: a new game could not fetch its bundles. A file
// sent unchanged is held once however many are reading it, so the honest fetch is served beside
// eighty, and beside a thousand.
TEST_F(ServedBundlesAttackTest, AnHonestFetchOfABundleIsServedBesideReadersThatNeverRead) {
  const std::string sound(4u << 20, 's');
  Write("content/bundles/sound_pack", sound);
  for (int readers : {80, 1000}) {
    OpenReaders(readers - static_cast<int>(_readers.size()),
                "/bundles/gloomdelver/main/b12/linux/sound_pack");
    const OutsideReply base = Client().Get("/bundles/gloomdelver/main/b12/linux/clicker_base");
    EXPECT_EQ(base.status, 200) << readers << " readers: " << base.body.substr(0, 200);
    EXPECT_EQ(base.body, "bundle bytes");
    const OutsideReply pack = Client().Get("/bundles/gloomdelver/main/b12/linux/sound_pack");
    EXPECT_EQ(pack.status, 200) << readers << " readers: " << pack.body.substr(0, 200);
    EXPECT_EQ(pack.body == sound, true) << "the bundle whole, " << pack.body.size() << " bytes";
  }
  // A bundle published anew is served as it now is.
  Write("content/bundles/sound_pack", "a new pack");
  EXPECT_EQ(Client().Get("/bundles/gloomdelver/main/b12/linux/sound_pack").body, "a new pack");
}

}  // namespace
}  // namespace orvik::local_server::testing
