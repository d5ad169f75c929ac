// The castles screen's frame at 1280 by 720: the overview of the Dark Castle and its three outposts
// with their owners' plates, and an outpost's panel with its owner, members and countdowns, each
// shown once and then measured a frame at a time as the screen stands open.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/realms/castles/castles_view.h"
#include "features/realms/install.h"
#include "generic/time/date_time.h"
#include "gui/sprites/sprite_sources.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "model/clans/clan_members.h"
#include "model/realm/realm_entities.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/storage/atomic_file.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::features::realms {
namespace {

using config::RealmEntityType;

// Builds the castles screen from its shipped template, opens one of its states and times single
// frames while it stays there. The view asks for its data through callbacks, which CastlesScreen
// answers from four made-up castles and a clock of its own. Frame moves that clock and then ticks
// the loop, so countdowns progress as they would in play. All four castles belong to the clan with
// this id.
constexpr const char* kKings = "11111111-1111-4111-8111-111111111111";

model::ClanBaseData Clan(const std::string& id, const std::string& name, const std::string& tag) {
  model::ClanBaseData clan;
  clan.ID = id;
  clan.Name = name;
  clan.Prefix = tag;
  clan.Privacy = model::ClanPrivacy::Any;
  return clan;
}

// The index fills the last digit of the first and last groups of the server id, so it must be a
// single digit for the id to keep its length. Only index 0 is marked Special.
std::shared_ptr<model::RealmEntityData> Castle(int index) {
  auto castle = std::make_shared<model::RealmEntityData>();
  castle->Id.ConfigId = model::MissionId::RealmConfigId;
  castle->Id.ServerId =
      "3333333" + std::to_string(index) + "-0000-8000-8000-00000000000" + std::to_string(index);
  castle->Id.EntityType = RealmEntityType::DarkCastle;
  castle->Id.Special = index == 0;
  castle->OwnerId = kKings;
  castle->Irrelevant = false;
  castle->Sides.push_back(model::RealmSide::Create(Clan(kKings, "Iron Crown", "IRC"), 0, 1200, 0));
  model::DarkCastleEntityData addition;
  for (int i = 0; i < 12; ++i) {
    model::ClanMember member;
    member.ID = "p-" + std::to_string(i);
    member.Name = i == 0 ? "Vex the Unbowed" : "Member " + std::to_string(i);
    // Member 0 leads, members 1 and 2 are admins and 3 to 11 are plain members, so the panel has
    // all three ranks to show.
    member.Rank = i == 0 ? model::ClanRank::Leader : i < 3 ? model::ClanRank::Admin : model::ClanRank::Member;
    // Avatars run from icon_1 to icon_8 and then repeat, so member 8 has icon_1 again.
    member.Avatar = "icon_" + std::to_string(1 + i % 8);
    addition.OwnerClanMembers.push_back(member);
  }
  castle->DarkCastleAddition = addition;
  return castle;
}

// The shipped English texts, packed into a language file and loaded the way the game loads its own, so
// that the screen's labels read their texts rather than find the table not started.
class EnglishTexts {
 public:
  explicit EnglishTexts(const std::filesystem::path& content) {
    std::ifstream file(content / "texts" / "english.csv");
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line;
    // Drops the first line, which is not taken as a text entry.
    std::getline(file, line);
    while (std::getline(file, line)) {
      // getline removes only the line feed, so a file with Windows line ends would leave a
      // carriage return at the end of every text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Splits at the first semicolon only, so a text may contain more of them. Lines without one
      // are skipped.
      const auto split = line.find(';');
      if (split != std::string::npos) entries.emplace_back(line.substr(0, split), line.substr(split + 1));
    }
    // Starts from an empty folder, even when an earlier process with the same id left one behind.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    const std::vector<std::uint8_t> key = {5, 1, 9};
    // The file is written first and loaded only if that succeeded; either failure aborts. Packing
    // and loading must be given the same key.
    if (!platform::WriteFileAtomically(_folder / localization::Localization::FileNameOf("english"),
                                       localization::MakeLanguageFile(entries, key))
             .Ok() ||
        !localization::Localization::Shared().Init("english", _folder, std::nullopt, key, true))
      std::abort();
  }
  // The shared table is cleared before its folder is deleted. Each benchmark builds its own
  // screen, so the next one packs and loads the texts again.
  ~EnglishTexts() {
    localization::Localization::Shared().Clear();
    std::filesystem::remove_all(_folder);
  }
  // A copy would clear the shared table and delete the folder while the other object still relied
  // on them.
  EnglishTexts(const EnglishTexts&) = delete;
  EnglishTexts& operator=(const EnglishTexts&) = delete;

 private:
  // The process id in the name keeps benchmarks running side by side out of each other's folder.
  std::filesystem::path _folder =
      std::filesystem::temp_directory_path() / ("orvik_bench_texts_" + std::to_string(::getpid()));
};

std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

struct CastlesScreen {
  // Declared first, so the texts are loaded before any label is made and are cleared only after
  // the world and its labels are gone.
  EnglishTexts texts{ContentRoot()};
  platform::World world;
  platform::FrameLoop loop{world};
  platform::CanvasSystem canvases{world};
  std::unique_ptr<platform::TemplateLibrary> library;
  CastlesView* view = nullptr;
  std::vector<std::shared_ptr<model::RealmEntityData>> castles;
  generic::DateTime now{2026, 4, 8, 12, 0};

  CastlesScreen() {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    canvases.Attach(loop);
    const std::filesystem::path root = ContentRoot();
    if (!gui::SpriteSources::Load(root).Ok()) std::abort();
    library = std::make_unique<platform::TemplateLibrary>(world, root);
    library->LoadTheme();
    if (!platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared())) std::abort();
    library->AddSource("bench/castles", R"(<Canvas anchor="stretch"><CanvasScaler reference="1280, 720"/>
      <Use template="realms/castles_view"/></Canvas>)");
    world.CreateScene("Bench");
    platform::Node& made = library->Instantiate("bench/castles", &world.ActiveScene().Holder());
    // Inactive nodes are searched too, so the view is found even if the template starts it hidden.
    view = made.GetComponentInChildren<CastlesView>(platform::Search::IncludeInactive);
    if (view == nullptr) std::abort();
    for (int i = 0; i < 4; ++i) castles.push_back(Castle(i));
    view->RequestDatas = [] {
      std::vector<CastleUIItemData> datas(4);
      // Gives the overview different plates: entry 2 has a battle running, entry 3 is captured,
      // and only entry 0 has the leader's name as its owner.
      for (std::size_t i = 0; i < datas.size(); ++i) {
        datas[i].Owner.title = i == 0 ? "Vex the Unbowed" : "Mora";
        datas[i].Owner.icon = "icon_3";
        datas[i].BattleIsActive = i == 2;
        datas[i].Captured = i == 3;
      }
      return std::optional(datas);
    };
    // The index must be 0 to 3, as the vector is read without a range check.
    view->RequestCastle = [this](std::int32_t index) -> CastlesView::Entity {
      return castles[static_cast<std::size_t>(index)];
    };
    // Differs from kKings, so the viewer's clan owns none of the castles.
    view->RequestSelfClanId = [] { return std::string("22222222-2222-4222-8222-222222222222"); };
    view->RequestRounds = [] { return 3; };
    view->SendBlocked = [] { return false; };
    // Reads the member at each call, so the view sees the time that Frame has just set.
    view->Timer = [this] { return now; };
  }

  // Runs two frames after the switch, so the work of showing the state is done before the timed
  // loop begins.
  void Open(CastlesState state, std::int32_t parameter) {
    view->Switch(state, parameter);
    loop.Tick(1.0 / 60);
    loop.Tick(1.0 / 60);
  }
  void Frame() {
    // The clock moves before the tick and by the same sixtieth of a second, so the frame draws the
    // new time.
    now = now.AddSeconds(1.0 / 60);
    loop.Tick(1.0 / 60);
  }
};

void BM_CastlesOverviewFrame(benchmark::State& state) {
  CastlesScreen screen;
  screen.Open(CastlesState::Main, 0);
  for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_CastlesOverviewFrame)->Unit(benchmark::kMicrosecond);

void BM_CastlesOutpostFrame(benchmark::State& state) {
  CastlesScreen screen;
  screen.Open(CastlesState::Avanpost, 1);
  for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_CastlesOutpostFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::features::realms
