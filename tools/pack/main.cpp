// Packs the game's own content for the content server: every table and the world-map settings
// scrambled with the content key, and each language's texts as a language file.
//
//   pack CONTENT_FOLDER OUTPUT_FOLDER [GENERATED_FOLDER]
//
// A table in GENERATED_FOLDER (the long regular tables that tools/pack/schedules.py writes) is packed
// in place of the one in CONTENT_FOLDER/tables.
// The key is read as hex digits, the form of the build settings' "contentKey", from the environment
// variable ORVIK_CONTENT_KEY, never from the command line, so that it does not show in process lists.
// Everything else under CONTENT_FOLDER (templates, theme, art) goes into the bundle "clicker_base",
// and the game's sounds, synthesised here, into "sound_pack"; both are listed with their hash and size
// in "bundles/total.json". The SVG art that "theme/icon_sprites.xml" names is rasterised with
// rsvg-convert into "art/<file>.png" beside the product folder, where the game's sprite lookup packs it
// into its atlas at start-up; each picture is kept in "art_cache/" of the build folder by the digest of
// its SVG, so that only changed art is drawn again. The output holds the product folder
// ("gloomdelver/...") exactly as the game downloads it; the tables only the server reads go whole to
// "server_tables/" beside OUTPUT_FOLDER, the content keeping their header alone. Every file is written
// beside its place and then renamed over it, so that a server reading the folder never sees half a file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <pugixml.hpp>

#include "config/catalogue/config_names.h"
#include "generic/json/json.h"
#include "generic/text/scrambler.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "platform/assets/asset_bundle.h"
#include "synth.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAtomically(const fs::path& path, std::span<const char> bytes) {
  fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, path);
}

// The entries of a "key;text" file, in file order, without its header line.
std::vector<std::pair<std::string, std::string>> ReadTexts(const fs::path& path) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header || line.empty()) {
      header = false;
      continue;
    }
    const size_t semicolon = line.find(';');
    if (semicolon == std::string::npos)
      throw std::runtime_error(path.string() + ": no ';' in \"" + line + "\"");
    entries.emplace_back(line.substr(0, semicolon), line.substr(semicolon + 1));
  }
  return entries;
}

std::optional<std::vector<uint8_t>> FromHex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    uint8_t byte = 0;
    for (char digit : text.substr(i, 2)) {
      byte = static_cast<uint8_t>(byte << 4);
      if (digit >= '0' && digit <= '9') {
        byte |= static_cast<uint8_t>(digit - '0');
      } else if (digit >= 'a' && digit <= 'f') {
        byte |= static_cast<uint8_t>(digit - 'a' + 10);
      } else if (digit >= 'A' && digit <= 'F') {
        byte |= static_cast<uint8_t>(digit - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    bytes.push_back(byte);
  }
  return bytes;
}

// The bundle's version as the list names it: FNV-1a of its bytes, in hex. The game only compares it.
std::string HashOf(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Writes one bundle into the bundles folder and gives its entry of the bundle list.
orvik::generic::Json WriteNamedBundle(
    const fs::path& bundles, const std::string& name,
    const std::vector<std::pair<std::string, orvik::platform::Bytes>>& assets) {
  fs::create_directories(bundles);
  const fs::path bundle = bundles / name;
  const fs::path temporary = bundles / (name + ".part");
  if (!orvik::platform::WriteBundle(temporary, assets).Ok())
    throw std::runtime_error("cannot write the bundle " + name);
  fs::rename(temporary, bundle);
  const std::string bytes = ReadText(bundle);
  orvik::generic::Json entry = orvik::generic::Json::MakeObject();
  entry["Item1"] = HashOf(bytes);
  entry["Item2"] = static_cast<int64_t>(bytes.size());
  std::printf("packed %zu assets into the bundle %s\n", assets.size(), name.c_str());
  return entry;
}

// Runs rsvg-convert on one SVG at its own size times `zoom`. The arguments go to the program as a list:
// no shell reads the file names.
bool RunRasterizer(const fs::path& svg, const fs::path& png, const std::string& zoom) {
  std::vector<std::string> args = {"rsvg-convert", "--zoom",   zoom,         "--format",
                                   "png",          "--output", png.string(), svg.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Rasterises every <Svg> that the sprite sources name into OUTPUT/art/<file>.png. A picture whose SVG
// digest is in the cache is copied from it; an SVG that is missing or cannot be drawn fails the packing,
// so that the game never ships without art it names.
void RasterizeArt(const fs::path& content, const fs::path& output, const fs::path& cache) {
  const fs::path list = content / "theme" / "icon_sprites.xml";
  pugi::xml_document document;
  if (pugi::xml_parse_result parsed = document.load_file(list.c_str()); !parsed)
    throw std::runtime_error(list.string() + ": " + parsed.description());
  fs::create_directories(cache);
  int drawn = 0, kept = 0;
  std::vector<std::string> done;
  for (pugi::xml_node entry : document.document_element().children("Svg")) {
    const std::string file = entry.attribute("file").as_string();
    if (file.empty()) throw std::runtime_error(list.string() + ": an <Svg> has no file");
    if (std::find(done.begin(), done.end(), file) != done.end()) continue;
    done.push_back(file);
    const fs::path svg = content / "art" / (file + ".svg");
    // Large pictures such as the backdrops are drawn smaller; the zoom is part of what is cached.
    const double scale = entry.attribute("scale").as_double(1.0);
    if (!(scale > 0 && scale <= 4))
      throw std::runtime_error(list.string() + ": the scale of " + file + " is out of range");
    const std::string zoom = std::to_string(scale);
    const std::string source = ReadText(svg);
    const std::string key = HashOf(scale == 1.0 ? source : source + "@" + zoom);
    const fs::path cached = cache / (key + ".png");
    if (fs::exists(cached)) {
      ++kept;
    } else {
      const fs::path temporary = cache / (key + ".part.png");
      if (!RunRasterizer(svg, temporary, zoom)) {
        fs::remove(temporary);
        throw std::runtime_error("cannot rasterise " + svg.string());
      }
      fs::rename(temporary, cached);
      ++drawn;
    }
    WriteAtomically(output / "art" / (file + ".png"), ReadText(cached));
  }
  std::printf("rasterised %d and kept %d pictures of art in %s\n", drawn, kept, (output / "art").c_str());
}

// Every file under the content folder but its tables and texts, by path relative to it, in the base
// bundle; the synthesised sounds in the sound pack.
void PackBundles(const fs::path& content, const fs::path& output) {
  std::vector<std::pair<std::string, orvik::platform::Bytes>> assets;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), content).generic_string();
    if (relative.starts_with("tables/") || relative.starts_with("texts/")) continue;
    const std::string text = ReadText(entry.path());
    assets.emplace_back(relative, orvik::platform::Bytes(text.begin(), text.end()));
  }
  std::sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const fs::path bundles = output / "bundles";
  orvik::generic::Json list = orvik::generic::Json::MakeObject();
  list["clicker_base"] = WriteNamedBundle(bundles, "clicker_base", assets);
  list["sound_pack"] = WriteNamedBundle(bundles, "sound_pack", gloom_synth::MakeSoundPack());
  WriteAtomically(bundles / "total.json", orvik::generic::WriteJson(list));
}

// The tables only the server reads, whose rows no client may see (the promo codes). The game's
// catalogue still expects each file among the content, so the content gets the table's header line
// alone, and the whole table goes to "server_tables/" beside the content folder, which nothing serves.
constexpr std::string_view kServerTables[] = {"promo.main.csv"};

std::string HeaderLine(const std::string& table) {
  const std::size_t end = table.find('\n');
  return end == std::string::npos ? table + "\n" : table.substr(0, end + 1);
}

int Pack(const fs::path& content, const fs::path& output, const fs::path& generated,
         std::span<const uint8_t> key) {
  const fs::path product = output / orvik::config::ConfigNames::Prefix;
  const fs::path tables = content / "tables";
  const fs::path serverTables = output.parent_path() / "server_tables";
  std::vector<std::string> files = *orvik::config::ConfigNames().Names(orvik::config::ConfigType::CSV);
  files.emplace_back("worldmapsettings.json");
  for (const std::string& file : files) {
    const fs::path source =
        !generated.empty() && fs::exists(generated / file) ? generated / file : tables / file;
    const std::string text = ReadText(source);
    if (std::ranges::find(kServerTables, file) != std::end(kServerTables)) {
      WriteAtomically(serverTables / file, orvik::generic::scrambler::EncryptString(text, key));
      WriteAtomically(product / file, orvik::generic::scrambler::EncryptString(HeaderLine(text), key));
      continue;
    }
    const std::string scrambled = orvik::generic::scrambler::EncryptString(text, key);
    WriteAtomically(product / file, scrambled);
  }
  int languages = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(content / "texts")) {
    if (entry.path().extension() != ".csv") continue;
    const orvik::platform::Bytes bytes = orvik::localization::MakeLanguageFile(ReadTexts(entry.path()), key);
    const std::string name = orvik::localization::Localization::FileNameOf(entry.path().stem().string());
    WriteAtomically(product / name, std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    ++languages;
  }
  std::printf("packed %zu tables and %d languages into %s\n", files.size(), languages, product.c_str());
  PackBundles(content, output);
  RasterizeArt(content, output, output.parent_path() / "art_cache");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: pack CONTENT_FOLDER OUTPUT_FOLDER [GENERATED_FOLDER] (key in ORVIK_CONTENT_KEY)\n");
    return 2;
  }
  const char* keyText = std::getenv("ORVIK_CONTENT_KEY");
  if (keyText == nullptr || *keyText == '\0') {
    std::fprintf(stderr, "pack: ORVIK_CONTENT_KEY is not set\n");
    return 2;
  }
  const std::optional<std::vector<uint8_t>> key = FromHex(keyText);
  if (!key) {
    std::fprintf(stderr, "pack: ORVIK_CONTENT_KEY is not hex digits\n");
    return 2;
  }
  try {
    return Pack(argv[1], argv[2], argc == 4 ? fs::path(argv[3]) : fs::path(), *key);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pack: %s\n", error.what());
    return 1;
  }
}
