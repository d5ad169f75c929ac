/*
 * Writes a small set of assets into a bundle file, opens it again from disk or memory, and
 * compares what comes out with what went in. The background variants take the same path but hand
 * back a load object that is polled until done. Failures come back as outcomes with a text, and
 * the tests require that text to name the bundle, so that a bad file can be found from the message
 * alone.
 */
#include "platform/assets/asset_bundle.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/storage/atomic_file.h"
#include "platform/support/temp_folder.h"

namespace orvik::platform {
namespace {

// The order matters: the background test takes the long text by its index, 3. That text must also
// stay long enough for the damage done further down to fall inside its data. The upper-case
// extension and the empty file are there as edge cases.
std::vector<std::pair<std::string, Bytes>> SampleAssets() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\n";
  return {{"screens/heroes.xml", ToBytes("<Node/>")},
          {"sprites/coin.png", Bytes(5000, 0x42)},
          {"sprites/Gem.PNG", Bytes{1, 2, 3}},
          {"texts/long.txt", ToBytes(text)},
          {"empty.bin", {}}};
}

// Polls for at least five seconds before giving up, so a stuck load fails the test and does not
// hang it at this loop. The result is a reference taken from the load, so callers keep the shared
// pointer in a named variable for as long as they use it.
template <class T>
const Outcome<T>& Wait(const std::shared_ptr<AsyncLoad<T>>& load) {
  for (int i = 0; i < 5000 && !load->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(load->IsDone());
  return load->Result();
}

TEST(AssetBundle, HoldsListsAndLoadsItsAssets) {
  testing::TempFolder folder;
  auto file = folder / "clicker_base";
  ASSERT_TRUE(WriteBundle(file, SampleAssets()));
  auto opened = AssetBundle::OpenFile(file);
  ASSERT_TRUE(opened) << opened.ErrorText();
  const AssetBundle& bundle = **opened;
  EXPECT_TRUE(bundle.Contains("screens/heroes.xml"));
  // Paths match by exact case, and a folder is not an entry of its own.
  EXPECT_FALSE(bundle.Contains("screens/Heroes.xml"));
  EXPECT_FALSE(bundle.Contains("screens"));
  EXPECT_EQ(bundle.Paths().size(), 5u);
  // The kind of an asset ignores the case of its extension, unlike the path lookup above.
  EXPECT_EQ(bundle.List(AssetKind::Texture),
            (std::vector<std::string>{"sprites/coin.png", "sprites/Gem.PNG"}));
  EXPECT_EQ(bundle.ListByExtension(".png").size(), 2u);
  EXPECT_EQ(bundle.List(AssetKind::Template), std::vector<std::string>{"screens/heroes.xml"});

  for (const auto& [path, bytes] : SampleAssets()) {
    auto loaded = bundle.Load(path);
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    EXPECT_EQ(*loaded, bytes) << path;
  }
  auto missing = bundle.Load("nothing.png");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorText().find(file.string()), std::string::npos);
  EXPECT_NE(missing.ErrorText().find("nothing.png"), std::string::npos);
}

TEST(AssetBundle, LoadsInTheBackgroundWithProgress) {
  testing::TempFolder folder;
  auto file = folder / "heroes";
  ASSERT_TRUE(WriteBundle(file, SampleAssets()));
  auto opening = AssetBundle::OpenFileAsync(file);
  EXPECT_GE(opening->Progress(), 0.0f);
  const auto& opened = Wait(opening);
  ASSERT_TRUE(opened) << opened.ErrorText();
  EXPECT_EQ(opening->Progress(), 1.0f);

  auto asset = (*opened)->LoadAsync("texts/long.txt");
  const auto& loaded = Wait(asset);
  ASSERT_TRUE(loaded) << loaded.ErrorText();
  EXPECT_EQ(loaded->size(), SampleAssets()[3].second.size());

  auto absent = AssetBundle::OpenFileAsync(folder / "absent");
  const auto& missing = Wait(absent);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorText().find("absent"), std::string::npos);
}

TEST(AssetBundle, DamagedBundlesGiveErrorsThatNameTheFile) {
  testing::TempFolder folder;
  auto good = folder / "good";
  ASSERT_TRUE(WriteBundle(good, SampleAssets()));
  Bytes bytes = *ReadWholeFile(good);

  struct Case {
    const char* name;
    Bytes content;
  };
  // A zip keeps its directory at the end, so the half-length copy has lost it although its
  // beginning is intact.
  std::vector<Case> cases{
      {"garbage", ToBytes("this is not a zip file at all")},
      {"empty", {}},
      {"cut", Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2))}};
  for (const auto& [name, content] : cases) {
    auto file = folder / name;
    ASSERT_TRUE(WriteFileAtomically(file, content));
    auto opened = AssetBundle::OpenFile(file);
    ASSERT_FALSE(opened) << name;
    EXPECT_NE(opened.ErrorText().find(file.string()), std::string::npos) << opened.ErrorText();
    auto inMemory = AssetBundle::OpenMemory(content, name);
    ASSERT_FALSE(inMemory) << name;
    EXPECT_NE(inMemory.ErrorText().find(name), std::string::npos) << inMemory.ErrorText();
  }

  // Damaged asset data: the bundle opens, the asset fails to load with the bundle's name.
  Bytes damaged = bytes;
  std::string_view whole = AsText(damaged);
  // The directory at the end repeats the name, so the first match is the local header. The added
  // 14 is the length of the name.
  std::size_t data = whole.find("texts/long.txt") + 14;  // its local header's name, then its data
  // XOR with a nonzero value changes all 20 bytes, and the size stays the same, so the directory
  // still points to the right places and opening succeeds.
  for (std::size_t i = data + 20; i < data + 40; ++i) damaged[i] ^= 0x5A;
  auto opened = AssetBundle::OpenMemory(damaged, "damaged_bundle");
  ASSERT_TRUE(opened) << opened.ErrorText();
  // The damage is confined to one asset, so the others must still load.
  EXPECT_TRUE((*opened)->Load("screens/heroes.xml"));
  auto loaded = (*opened)->Load("texts/long.txt");
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.ErrorText().find("damaged_bundle"), std::string::npos) << loaded.ErrorText();
}

}  // namespace
}  // namespace orvik::platform
