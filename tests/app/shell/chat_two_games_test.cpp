// Two games, each in a process of its own, against the server program started on a free port: a line
// typed in the common channel by the first reaches the second's HUD strip and chat with its sender's
// name, level and clan tag, and turns from sending to delivered once; the second blocks the first from
// the line's popup, which keeps the first's lines out of the common channel but not the clan's, also
// after a restart, until the blacklist screen lets them back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/scroll_bar_check.h"
#include "engine/settings/build_settings.h"
#include "features/chat/blacklist/blacklist_view.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panels.h"
#include "framework/events/notifier.h"
#include "model/chat/chat_controller.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/players/user_profile.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/toggle.h"

extern char** environ;

namespace orvik::app::testing {
namespace {

namespace fs = std::filesystem;
using model::ChatType;
using model::ViewType;

constexpr const char* kServerVar = "GLOOMDELVER_CHAT_SERVER";
constexpr const char* kServerDataVar = "GLOOMDELVER_CHAT_SERVER_DATA";
constexpr const char* kExchangeVar = "GLOOMDELVER_CHAT_EXCHANGE";
// The clan both players are in, a player clan of the server's store.
constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c1a0";
constexpr const char* kClanTag = "CRPT";
constexpr const char* kFirstLine = "The gate of the crypt is open";
constexpr const char* kSecondLine = "Who comes down with me?";
constexpr const char* kClanLine = "Only the clan hears this";
constexpr const char* kSenderName = "Morwen of the Crypt";

// A child process that this test started, ended by its own id.
struct Child {
  pid_t pid = -1;
  ~Child() { Stop(); }
  // Asks the process to end, and ends it outright when it has not within ten seconds: the second game
  // turns the request into a quit event that its test, waiting on a word of the first, never reads.
  void Stop() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    if (Wait(10) == -1 && pid > 0) {
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    pid = -1;
  }
  // Waits for the process to end by itself; its exit status, or -1 when it was still running.
  int Wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid > 0) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }
};

Child Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
            const fs::path& output) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  Child child;
  if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ChatTwoGames : public PlaySession {
 protected:
  // What one game tells the other, a file each, written whole.
  void Put(const std::string& name, const std::string& text) {
    const fs::path temporary = exchange / (name + ".part");
    std::ofstream(temporary) << text;
    fs::rename(temporary, exchange / name);
  }
  std::optional<std::string> Take(const std::string& name) {
    if (!fs::exists(exchange / name)) return std::nullopt;
    return ReadAll(exchange / name);
  }
  // Plays on until the other game has said `name`.
  std::string AwaitWord(const std::string& name, double seconds = 180) {
    std::optional<std::string> said;
    EXPECT_TRUE(Await([&] { return (said = Take(name)).has_value(); }, seconds))
        << "the other game said " << name;
    return said.value_or("");
  }
  double GameTime() { return game->Host().Loop().UnscaledTime(); }

  // A write beside the running server, tried again while the server holds its store.
  void Store(const std::function<void(local_server::Database&)>& write) {
    for (int attempt = 0;; ++attempt) {
      try {
        auto db = Server();
        write(db);
        return;
      } catch (const std::exception& error) {
        if (attempt == 100) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }
  void JoinTheClan(const std::string& uid, std::int32_t rank) {
    Store([&](local_server::Database& db) {
      db.Exec(
          std::string("INSERT OR IGNORE INTO world_clans (id, name, prefix, description, country, emblem,"
                      " privacy, min_level, min_influence, min_science, max_users, created_at) VALUES ('") +
          kClanId + "', 'Keepers of the Crypt', '" + kClanTag +
          "', '', 'EN', '1_1_1_1', 0, 1, 0, 0, 30, 638000000000000000)");
      auto join = db.Prepare(
          "INSERT OR REPLACE INTO world_clan_members (player_id, clan_id, rank, since, newbie) VALUES (?, ?, "
          "?,"
          " 638000000000000000, 0)");
      join.Bind(1, uid);
      join.Bind(2, std::string(kClanId));
      join.Bind(3, static_cast<std::int64_t>(rank));
      join.Step();
    });
  }
  // The player may write in the open channels, under a name of their own.
  void MakeWriter(const std::string& uid, const std::string& name) {
    Store([&](local_server::Database& db) {
      auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 60 WHERE account_uid = ?");
      level.Bind(1, uid);
      level.Step();
      auto named = db.Prepare("UPDATE game_players SET name = ? WHERE account_uid = ?");
      named.Bind(1, name);
      named.Bind(2, uid);
      named.Step();
    });
  }
  std::string OwnId() { return Chats().UserProfile()->Id(); }

  struct ChatAccess {
    framework::IFactoryContainer* game;
    framework::IFactoryContainer* main;
    model::IChatController* Controller() { return game->Resolve<model::IChatController>(); }
    model::IUserProfile* UserProfile() { return main->Resolve<model::IUserProfile>(); }
  };
  ChatAccess Chats() { return {composition::ClickerContainer::Active(), container}; }

  features::chat::ChatPreviewPanel* Strip() {
    return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>();
  }
  bool StripShows(const std::string& text) {
    auto* strip = Strip();
    if (strip == nullptr || !strip->OwnerNode().ActiveInHierarchy()) return false;
    for (auto* label : strip->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->Text() == text && label->OwnerNode().ActiveInHierarchy()) return true;
    return false;
  }
  platform::Node& Chat() { return ViewNode(ViewType::ClanChatView); }
  void OpenChatFromTheStrip() {
    ASSERT_TRUE(Await([&] { return Strip() != nullptr && Strip()->OwnerNode().ActiveInHierarchy(); }, 30));
    TapOn(Strip()->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); })) << "the strip opens the chat";
    ASSERT_TRUE(Settled());
  }
  // The cell on screen whose bubble reads `text`.
  template <class Cell>
  Cell* CellReading(const std::string& text) {
    if (!ViewActive(ViewType::ClanChatView)) return nullptr;
    for (auto* cell : Chat().GetComponentsInChildren<Cell>()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : cell->OwnerNode().template GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_messageText" && label->Text() == text) return cell;
    }
    return nullptr;
  }
  static bool Shown(platform::Node& under, std::string_view name) {
    for (auto* node : under.GetComponentsInChildren<platform::RectTransform>())
      if (node->OwnerNode().Name() == name) return node->OwnerNode().ActiveInHierarchy();
    return false;
  }
  static std::string Read(platform::Node& under, std::string_view name) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name) return std::string(label->Text());
    return "(no " + std::string(name) + ")";
  }
  // How many lines of the channel came from `sender`, and how many read `text`.
  int LinesOf(ChatType type, const std::string& sender) {
    auto& lines = Chats().Controller()->GetMessages(type);
    int count = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (lines.At(i).PlayerInfo && lines.At(i).PlayerInfo->UserId == sender) ++count;
    return count;
  }
  int LinesReading(ChatType type, const std::string& text) {
    auto& lines = Chats().Controller()->GetMessages(type);
    int count = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (lines.At(i).Message == text || lines.At(i).Text == text) ++count;
    return count;
  }
  std::optional<model::ChatMessageState> StateOf(ChatType type, const std::string& text) {
    auto& lines = Chats().Controller()->GetMessages(type);
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (lines.At(i).Message == text || lines.At(i).Text == text) return lines.At(i).State;
    return std::nullopt;
  }
  bool Delivered(ChatType type, const std::string& text) {
    const auto state = StateOf(type, text);
    return state == model::ChatMessageState::SentSuccessfully || state == model::ChatMessageState::Received;
  }
  void Type(const std::string& text) {
    auto* field = Chat().GetComponentInChildren<platform::InputField>();
    ASSERT_NE(field, nullptr) << "the chat takes text";
    AwaitThePacing();
    field->SetText(text);
    Press(Captioned(Chat(), "Send"));
    lastTyped = std::chrono::steady_clock::now();
  }
  // The server takes one line a second from a player, by its own clock, the wall's: a line typed
  // sooner is answered 429. The game plays on until a second and a half has passed since the last.
  void AwaitThePacing() {
    if (!lastTyped) return;
    const auto since = *lastTyped;
    Await([&] { return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(1500); }, 5);
  }
  // Types a line and taps Send, then runs a frame at a time until the line is listed: its state on
  // the first frame that lists it, so that a server quicker than the frames cannot have answered
  // over several of them already.
  std::optional<model::ChatMessageState> TypeWatching(ChatType type, const std::string& text) {
    auto* field = Chat().GetComponentInChildren<platform::InputField>();
    if (field == nullptr) return std::nullopt;
    AwaitThePacing();
    field->SetText(text);
    TapOn(Captioned(Chat(), "Send").OwnerNode(), 0);
    lastTyped = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 300; ++frame) {
      Frames(1);
      if (auto state = StateOf(type, text)) return state;
    }
    return std::nullopt;
  }
  void SwitchTab(ChatType type) {
    for (auto* tab : Chat().GetComponentsInChildren<features::chat::ChatToggle>()) {
      if (tab->Type() != type || !tab->OwnerNode().ActiveInHierarchy()) continue;
      TapOn(tab->OwnerNode());
      ASSERT_TRUE(Settled());
      return;
    }
    ADD_FAILURE() << "no tab of " << generic::EnumToString(type);
  }
  std::int64_t Blocks(const std::string& owner) {
    std::int64_t count = -1;
    Store([&](local_server::Database& db) {
      auto row = db.Prepare("SELECT COUNT(*) FROM chat_blacklist WHERE owner = ?");
      row.Bind(1, owner);
      count = row.Step() ? row.Int(0) : -1;
    });
    return count;
  }

  // The settings from the HUD's bank button, then the blacklist row's button, scrolled to as a player
  // would.
  void OpenBlacklistByTaps() {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_blacklistButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::BlacklistView); }, 20))
        << "the row opens the blacklist";
  }

  fs::path exchange;
  // When the player last typed a line, for the server's pacing.
  std::optional<std::chrono::steady_clock::time_point> lastTyped;
};

// The first game, which starts the server and the second game and types the lines.
TEST_F(ChatTwoGames, ALineReachesTheOtherGameAndItsBlockKeepsTheSenderOutOfTheOpenChannels) {
  if (std::getenv(kServerVar) != nullptr) GTEST_SKIP() << "this process plays the second game";
  const fs::path build = fs::current_path();
  const fs::path program = build / "gloomdelver-server";
  ASSERT_TRUE(fs::exists(program)) << program;
  exchange = HeadlessGame::FreshFolder("exchange");
  serverFolder = HeadlessGame::FreshFolder("server");

  // The packed content opens with the key of the build's settings, which the program is handed.
  engine::Settings::Use(engine::BuildSettingsRecord::FromFile(build / engine::Settings::FileName));
  std::string key;
  for (std::uint8_t byte : engine::Settings::S().ContentKey) key += fmt::format("{:02x}", byte);
  Child server = Spawn({program.string(), "--port", "0", "--match-port", "0", "--data", serverFolder.string(),
                        "--content", (build / "content_server").string()},
                       {"GLOOMDELVER_CONTENT_KEY=" + key}, exchange / "server.log");
  ASSERT_GT(server.pid, 0);
  const std::regex listening(R"(listening on (http://127\.0\.0\.1:[0-9]+))");
  std::smatch found;
  std::string said;
  for (int wait = 0; wait < 600; ++wait) {
    said = ReadAll(exchange / "server.log");
    if (std::regex_search(said, found, listening)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(std::regex_search(said, found, listening)) << "the server program started: " << said;
  serverUrl = found[1].str();

  // The first player may write in the common channel and is in the clan.
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  const std::string me = OwnId();
  ASSERT_NO_FATAL_FAILURE(Stop());
  MakeWriter(me, kSenderName);
  JoinTheClan(me, 1);
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  const std::string myName = kSenderName;

  Child other = Spawn(
      {"/proc/self/exe", "--gtest_filter=ChatTwoGames.TheOtherGame", "--gtest_also_run_disabled_tests"},
      {std::string(kServerVar) + "=" + *serverUrl, std::string(kServerDataVar) + "=" + serverFolder.string(),
       std::string(kExchangeVar) + "=" + exchange.string()},
      exchange / "other.log");
  ASSERT_GT(other.pid, 0);
  AwaitWord("ready");

  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_NO_FATAL_FAILURE(SwitchTab(ChatType::Common));
  const auto shown = TypeWatching(ChatType::Common, kFirstLine);
  ASSERT_TRUE(shown.has_value()) << "the line is listed";
  EXPECT_EQ(shown, model::ChatMessageState::Sending) << "the line shows at once";
  ASSERT_TRUE(Await([&] { return Delivered(ChatType::Common, kFirstLine); }, 30)) << "the line is delivered";
  ASSERT_TRUE(
      Await([&] { return CellReading<features::chat::ChatMessageRightUIItem>(kFirstLine) != nullptr; }));
  ASSERT_TRUE(Await([&] {
    auto* own = CellReading<features::chat::ChatMessageRightUIItem>(kFirstLine);
    return own != nullptr && Shown(own->OwnerNode(), "_deliveredRoot") &&
           !Shown(own->OwnerNode(), "_sendingRoot");
  })) << "the own line's mark turns to delivered";
  Put("sent1", myName + "\n" + me);
  // The next refreshes bring the same line again; it stays one.
  ASSERT_TRUE(Await([&] { return Take("strip").has_value(); }, 120)) << ReadAll(exchange / "other.log");
  EXPECT_EQ(LinesReading(ChatType::Common, kFirstLine), 1) << "no duplicate of the own line";

  ASSERT_NO_FATAL_FAILURE(SwitchTab(ChatType::Clan));
  ASSERT_NO_FATAL_FAILURE(Type(kClanLine));
  ASSERT_TRUE(Await([&] { return Delivered(ChatType::Clan, kClanLine); }, 30));
  ASSERT_NO_FATAL_FAILURE(SwitchTab(ChatType::Common));
  AwaitWord("open");
  ASSERT_NO_FATAL_FAILURE(Type(kSecondLine));
  ASSERT_TRUE(Await([&] { return Delivered(ChatType::Common, kSecondLine); }, 30));
  Put("sent2", myName);

  // The first game plays on while the second blocks, restarts and unblocks.
  int status = -1;
  ASSERT_TRUE(Await([&] { return Take("done").has_value() || (status = other.Wait(0)) != -1; }, 400))
      << ReadAll(exchange / "other.log");
  if (status == -1) status = other.Wait(120);
  EXPECT_EQ(status, 0) << ReadAll(exchange / "other.log");
  std::printf("the second game saw the line after %s s on its strip and %s s in its chat\n",
              Take("strip").value_or("?").c_str(), Take("screen").value_or("?").c_str());
  EXPECT_EQ(LinesReading(ChatType::Common, kFirstLine), 1);
  ASSERT_NO_FATAL_FAILURE(Stop());
  server.Stop();
}

// The second game, played in a process that the first test starts.
TEST_F(ChatTwoGames, TheOtherGame) {
  const char* url = std::getenv(kServerVar);
  if (url == nullptr) GTEST_SKIP() << "played by the test of two games, in a process of its own";
  serverUrl = url;
  serverFolder = std::getenv(kServerDataVar);
  exchange = std::getenv(kExchangeVar);

  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  const std::string me = OwnId();
  ASSERT_NO_FATAL_FAILURE(Stop());
  // Only a player who may write in a channel opens the popup of its lines.
  MakeWriter(me, "Second Delver");
  JoinTheClan(me, 2);
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  // The common channel, once shown in the chat, is the one the strip follows.
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  ASSERT_NO_FATAL_FAILURE(SwitchTab(ChatType::Common));
  Press(One(Chat(), "_closeButton"));
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::ClanChatView); })) << "the chat closes";
  Put("ready", me);

  // The first line reaches the HUD's strip within its 20 seconds.
  const std::string said = AwaitWord("sent1");
  const std::string sender = said.substr(0, said.find('\n'));
  const std::string senderId = said.substr(said.find('\n') + 1);
  double sent = GameTime();
  ASSERT_TRUE(Await([&] { return StripShows(kFirstLine); }, 60)) << "the strip shows the other player's line";
  const double onStrip = GameTime() - sent;
  EXPECT_LE(onStrip, 20.5) << "the strip refreshes its channel every 20 seconds";
  Put("strip", std::to_string(onStrip));

  // The second reaches the open chat within its 7 seconds, with the sender's name, level and tag.
  ASSERT_NO_FATAL_FAILURE(OpenChatFromTheStrip());
  Put("open", "");
  AwaitWord("sent2");
  sent = GameTime();
  ASSERT_TRUE(
      Await([&] { return CellReading<features::chat::ChatPlayerLineUIItem>(kSecondLine) != nullptr; }, 60));
  const double onScreen = GameTime() - sent;
  EXPECT_LE(onScreen, 7.5) << "the chat refreshes its channel every 7 seconds";
  Put("screen", std::to_string(onScreen));
  auto* line = CellReading<features::chat::ChatPlayerLineUIItem>(kSecondLine);
  // A line that follows another of the same sender has no header; the first of the run carries it.
  auto* first = CellReading<features::chat::ChatPlayerLineUIItem>(kFirstLine);
  platform::Node& header = (first != nullptr ? first : line)->OwnerNode();
  EXPECT_EQ(Read(header, "_titleText"), sender);
  EXPECT_NE(Read(header, "_reachedLevel").find("60"), std::string::npos) << Read(header, "_reachedLevel");
  EXPECT_EQ(Read(header, "_clanPrefixText"), std::string("[") + kClanTag + "]");

  // Blocking from the line's popup, after the confirmation.
  auto* bubble = CellReading<features::chat::ChatMessageLeftUIItem>(kSecondLine);
  ASSERT_NE(bubble, nullptr);
  Press(One(bubble->OwnerNode(), "_bubble"));
  ASSERT_TRUE(Settled());
  Press(One(Chat(), "_ignoreButton"));
  ASSERT_TRUE(Settled());
  Press(One(Chat(), "_confirmYes"));
  ASSERT_TRUE(Await([&] { return Blocks(me) == 1; })) << "the server keeps the block";
  const std::string blocked = [&] {
    std::string id;
    Store([&](local_server::Database& db) {
      auto row = db.Prepare("SELECT blocked FROM chat_blacklist WHERE owner = ?");
      row.Bind(1, me);
      if (row.Step()) id = row.Text(0);
    });
    return id;
  }();
  ASSERT_EQ(blocked, senderId) << "the block is of the line's sender";
  ASSERT_TRUE(Await([&] { return LinesOf(ChatType::Common, blocked) == 0; }))
      << "the blocked player's lines leave the common channel";
  ASSERT_TRUE(Await([&] { return LinesOf(ChatType::Clan, blocked) > 0; }, 30)) << "but not the clan's";
  ASSERT_NO_FATAL_FAILURE(Stop());
  // The blocked player shows his own backend picture.
  Store([&](local_server::Database& db) { StoreAvatar(db, blocked, "xel://" + blocked); });

  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_TRUE(Await([&] { return Chats().Controller()->GetMessages(ChatType::Common).Count() > 0; }, 30));
  ASSERT_TRUE(Await([&] { return LinesOf(ChatType::Clan, blocked) > 0; }, 30));
  EXPECT_EQ(LinesOf(ChatType::Common, blocked), 0) << "still hidden after a restart";

  // The blacklist screen, opened from the settings' row by taps, lets the player back.
  ASSERT_NO_FATAL_FAILURE(OpenBlacklistByTaps());
  ASSERT_TRUE(Settled());
  platform::Node& list = ViewNode(ViewType::BlacklistView);
  ASSERT_TRUE(Await([&] { return !Buttons(list, "_unblockBtn").empty(); })) << "the blocked player is listed";
  ASSERT_TRUE(Settled());
  Save("chat_blacklist");
  EXPECT_TRUE(PortraitPictureDrawn(list, "_portrait")) << "the blocked player's row shows his picture";
  // One blocked player does not stand at the top of a full-height dialog: it ends under his row, but
  // for the little that the dialog's least height, which holds the line of an empty list, adds.
  if (auto* rows = list.GetComponentInChildren<platform::RecyclingList>())
    EXPECT_LE(rows->ViewLength() - rows->ContentLength(), 16.0F)
        << "the blacklist leaves " << rows->ViewLength() - rows->ContentLength() << " empty under its row";
  else
    ADD_FAILURE() << "the blacklist's rows";
  if (platform::testing::SharedWindow())
    EXPECT_GE(ExpectNoBarBesideListsThatFit(Drawn(), list, "the blacklist"), 1)
        << "its one row fits the list";
  Press(One(list, "_unblockBtn"));
  ASSERT_TRUE(Settled());
  Save("chat_blacklist_unblock");
  EXPECT_TRUE(PortraitPictureDrawn(list, "_popupAvatar")) << "and so does the question before he is let back";
  Press(One(list, "_confirmButton"));
  ASSERT_TRUE(Await([&] { return Blocks(me) == 0; })) << "the server forgets the block";
  // The strip asks for its channel every 20 seconds, and the whole page comes once someone was let back.
  ASSERT_TRUE(Await([&] { return LinesOf(ChatType::Common, blocked) > 0; }, 60))
      << "the player's lines are back in the common channel";
  ASSERT_NO_FATAL_FAILURE(Stop());
  Put("done", "");
}

}  // namespace
}  // namespace orvik::app::testing
