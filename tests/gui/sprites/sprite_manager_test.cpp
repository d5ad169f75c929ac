/*
 * Checks how sprites and atlases are found by name, from plain lookups to the image binds that use
 * them. The fixture puts a counting fake behind the manager, so a test can tell a cached answer
 * from a new search, and it collects error messages from the log. Lookups either answer at once or
 * join a queue that ServeQueue works off, while late atlas requests wait for CheckSpriteCallbacks.
 * The manager is static state shared by the tests, so the fixture resets it before and after each
 * one.
 */
#include "gui/sprites/sprite_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/materials/material_cache.h"
#include "generic/routines/routine.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/image_masked_bind.h"
#include "gui/sprites/sprite_storage.h"
#include "gui/widgets/gui_components.h"
#include "gui/widgets/special_images.h"
#include "platform/canvas/image_graphic.h"
#include "platform/image/sprite_atlas.h"
#include "platform/image/sprite_atlas_requests.h"
#include "platform/render/material.h"
#include "platform/system/log.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

using platform::Sprite;

class SpriteManagerTest : public platform::testing::WidgetTest {
 protected:
  SpriteManagerTest() {
    InstallGuiComponents();
    SpriteManager::Reset();
    SpriteManager::FastLoadMode = false;
    // A bundle source that counts its searches.
    SpriteManager::SetBundleSource([this](std::string_view name) -> const Sprite* {
      ++bundleSearches;
      for (auto& sprite : bundle) {
        if (sprite.name == name) return &sprite;
      }
      return nullptr;
    });
    SpriteManager::SetResourceSource([](std::string_view) -> const Sprite* { return nullptr; });
    // The order matters, because tests name these sprites by index: 0 is coin, 1 gem, 2 chest_gold
    // and 3 Error.
    for (const char* name : {"coin", "gem", "chest_gold", "Error", "sprite_placeholder"}) {
      bundle.push_back(Sprite{.name = name});
    }
    listener = platform::EngineLog::Subscribe([this](const platform::LogMessage& message) {
      if (message.type == platform::LogType::Error) errors.push_back(message.text);
    });
  }
  ~SpriteManagerTest() override {
    // The listener captures this and writes to errors, so it has to go before the members are
    // destroyed.
    platform::EngineLog::Unsubscribe(listener);
    SpriteManager::Reset();
    SpriteManager::FastLoadMode = false;
  }
  // Messages wait in the log until they are delivered, so reading errors directly could miss the
  // latest. The list grows over the whole test and is returned as a copy.
  std::vector<std::string> Errors() {
    platform::EngineLog::DeliverPending();
    return errors;
  }

  // A deque keeps its elements in place when push_back adds more, so pointers to earlier sprites
  // stay valid after a test extends the bundle. A vector could move them.
  std::deque<Sprite> bundle;
  int bundleSearches = 0;
  std::vector<std::string> errors;
  platform::EngineLog::ListenerId listener{};
};

TEST_F(SpriteManagerTest, FindsCachesAndReportsMisses) {
  EXPECT_EQ(SpriteManager::FindSprite("<Empty>"), nullptr);
  EXPECT_EQ(SpriteManager::FindSprite(""), nullptr);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(bundleSearches, 0);

  EXPECT_EQ(SpriteManager::FindSprite("coin"), &bundle[0]);
  EXPECT_EQ(SpriteManager::FindSprite("coin"), &bundle[0]);
  EXPECT_EQ(bundleSearches, 1);  // the second came from the cache

  // Unlike a hit, a miss is not remembered: the two calls add two searches to the one for coin,
  // and each logs its own error.
  EXPECT_EQ(SpriteManager::FindSprite("nothing", true, SpriteSearchOrder::Assets), nullptr);
  EXPECT_EQ(SpriteManager::FindSprite("nothing", true, SpriteSearchOrder::Assets), nullptr);
  EXPECT_EQ(bundleSearches, 3);  // misses are searched again
  ASSERT_EQ(Errors().size(), 2U);
  EXPECT_EQ(Errors()[0], "[SpriteManager] nothing not found. Order Assets");
}

TEST_F(SpriteManagerTest, AtlasesComeFirstAndTheLastHitIsTriedFirst) {
  platform::SpriteAtlas atlas("icons", 64);
  atlas.Add("coin", platform::Image(4, 4));
  atlas.Build();
  // A second atlas under the same name, holding no sprites, must not hide the first one's coin.
  // Finding it there ends the lookup before the bundle is searched.
  platform::SpriteAtlas again("icons", 64);
  SpriteManager::RegisterAtlases({&atlas, &again});
  const Sprite* coin = SpriteManager::FindSprite("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin, atlas.Find("coin"));
  EXPECT_EQ(bundleSearches, 0);
}

TEST_F(SpriteManagerTest, DeferredRequestsShowThePlaceholderAndAreServedOneSearchAFrame) {
  Sprite placeholder{.name = "wait"};
  std::vector<std::shared_ptr<SpriteContainer>> requests;
  std::vector<const Sprite*> shown(10, nullptr);
  for (int i = 0; i < 10; ++i) {
    auto container = std::make_shared<SpriteContainer>();
    // Even requests want coin, odd ones gem, and the last a name that the bundle lacks. So ten
    // requests need just three searches.
    container->Path = i == 9 ? "missing" : (i % 2 == 0 ? "coin" : "gem");
    container->Placeholder = &placeholder;
    container->SpriteCallback = [&shown, i](const Sprite* sprite) { shown[i] = sprite; };
    SpriteManager::FindSprite(container);
    requests.push_back(container);
  }
  EXPECT_EQ(shown[0], &placeholder);
  EXPECT_EQ(SpriteManager::QueuedCount(), 10U);
  // A pass ends right after its first real search. That is why request 2 still shows the
  // placeholder after the second pass, although coin is cached by then.
  SpriteManager::ServeQueue();  // one search: coin
  EXPECT_EQ(shown[0], &bundle[0]);
  EXPECT_EQ(shown[1], &placeholder);
  SpriteManager::ServeQueue();  // gem
  EXPECT_EQ(shown[1], &bundle[1]);
  EXPECT_EQ(shown[2], &placeholder);
  SpriteManager::ServeQueue();  // cached names cost no search and go on; the missing one ends the pass
  for (int i = 2; i < 9; ++i) EXPECT_EQ(shown[i], &bundle[i % 2]) << i;
  EXPECT_EQ(SpriteManager::QueuedCount(), 0U);
  SpriteManager::ServeQueue();
  EXPECT_EQ(SpriteManager::QueuedCount(), 0U);
  EXPECT_EQ(shown[9], &placeholder);  // not found: the placeholder stays
  EXPECT_EQ(Errors().size(), 1U);
  EXPECT_EQ(bundleSearches, 3);
}

TEST_F(SpriteManagerTest, FastLoadModeServesTheWholeQueueInOneStep) {
  std::vector<std::string> names = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
  for (const auto& name : names) bundle.push_back(Sprite{.name = name});
  int served = 0;
  std::vector<std::shared_ptr<SpriteContainer>> requests;
  for (const auto& name : names) {
    auto container = std::make_shared<SpriteContainer>();
    container->Path = name;
    // Null answers are not counted, so a total of 10 means that every name was really found.
    container->SpriteCallback = [&served](const Sprite* sprite) { served += sprite != nullptr ? 1 : 0; };
    SpriteManager::FindSprite(container);
    requests.push_back(container);
  }
  // None of the ten names is cached, so at one search a pass the queue would take ten passes. The
  // flag is static, and the fixture's destructor switches it off again.
  SpriteManager::FastLoadMode = true;
  SpriteManager::ServeQueue();
  EXPECT_EQ(served, 10);
  EXPECT_EQ(SpriteManager::QueuedCount(), 0U);
}

TEST_F(SpriteManagerTest, SpriteListsFindNamesWithCapitals) {
  Sprite gem{.name = "Gem"};
  Sprite lower{.name = "skull"};
  SpriteList list{"icons", {&gem, &lower}};
  // Case is ignored in both directions: a lower-case request finds a capitalised name, and an
  // upper-case request finds a lower-case one.
  EXPECT_EQ(list.Get("Gem"), &gem);
  EXPECT_EQ(list.Get("gem"), &gem);
  EXPECT_EQ(list.Get("SKULL"), &lower);
  EXPECT_EQ(list.Get("bone"), nullptr);
}

TEST_F(SpriteManagerTest, ImageBindsSearchOnceAndScaleByTheirSuffix) {
  platform::Node& root = Load(R"(<Image size="64, 64"><ImageBind instant="true"/></Image>)");
  auto& bind = Get<ImageBind>(root);
  auto& image = Get<platform::CanvasImage>(root);
  bind.SetSpriteName("chest_gold?1.5");
  EXPECT_EQ(image.GetSprite(), &bundle[2]);
  EXPECT_EQ(bind.SpriteName(), "chest_gold");
  EXPECT_FLOAT_EQ(root.LocalScale().x, 1.5F);
  int searches = bundleSearches;
  bind.SetSpriteName("nope");
  EXPECT_EQ(image.GetSprite(), &bundle[3]);  // the error sprite
  EXPECT_EQ(root.LocalScale().x, 1.0F);      // no factor: the base scale
  // The count is taken again here because looking for nope has searched the bundle since the last
  // reading. Only the repeated call below may be measured.
  searches = bundleSearches;
  bind.SetSpriteName("nope");
  EXPECT_EQ(bundleSearches, searches);  // the same name again does nothing

  // ParseName returns the part before the question mark and writes the factor to its second
  // argument. A comma serves as the decimal sign too, so "2,5" gives 2.5, and -1 stands for an
  // empty or unreadable factor.
  float scale = 0;
  EXPECT_EQ(ImageBind::ParseName("gem?", scale), "gem");
  EXPECT_EQ(scale, -1);
  EXPECT_EQ(ImageBind::ParseName("gem?2,5", scale), "gem");
  EXPECT_EQ(scale, 2.5F);
  EXPECT_EQ(ImageBind::ParseName("gem?x", scale), "gem");
  EXPECT_EQ(scale, -1);
}

TEST_F(SpriteManagerTest, ADestroyedDeferredBindIsDroppedFromTheQueue) {
  platform::Node& root = Load(R"(<Image size="64, 64"><ImageBind/></Image>)");
  auto& bind = Get<ImageBind>(root);
  bind.SetSpriteName("gem");
  EXPECT_EQ(SpriteManager::QueuedCount(), 1U);
  // Destroy takes effect with the frame that follows. Serving the queue afterwards must neither
  // search for gem nor call back into the dead bind.
  root.Destroy();
  host.RunFrames(1);
  SpriteManager::ServeQueue();
  EXPECT_EQ(SpriteManager::QueuedCount(), 0U);
  EXPECT_EQ(bundleSearches, 0);
}

// The platform's late requests for atlases wait until atlases are registered, are served from the
// registered ones or the built-in ones, and one that cannot be had stays, logged, for the next check.
TEST_F(SpriteManagerTest, LateAtlasRequestsWaitForAtlasesAndKeepWhatCannotBeHad) {
  platform::SpriteAtlas icons("icons", 64), late("late", 64);
  SpriteManager::SetAtlasSource([&](std::string_view tag) { return tag == "late" ? &late : nullptr; });
  SpriteManager::StartListeningSprites();
  std::vector<std::string> served;
  // The answer reads the atlas's name without a null check, so a request that cannot be served
  // must not be called with null. The tag is copied because the callback outlives this call.
  auto answer = [&](std::string tag) {
    return
        [&served, tag](const platform::SpriteAtlas* atlas) { served.push_back(tag + ":" + atlas->Name()); };
  };
  // Request reports whether someone is listening, so StartListeningSprites has to come first.
  ASSERT_TRUE(platform::SpriteAtlasRequests::Request("icons", answer("icons")));
  platform::SpriteAtlasRequests::Request("late", answer("late"));
  platform::SpriteAtlasRequests::Request("missing", answer("missing"));
  SpriteManager::RequestAtlas("", answer("blank"));
  SpriteManager::RequestAtlas("icons", nullptr);
  EXPECT_EQ(SpriteManager::PendingAtlasRequests(), 3U) << "a request needs a tag and a callback";

  SpriteManager::CheckSpriteCallbacks();
  EXPECT_TRUE(served.empty()) << "nothing is served before an atlas is registered";

  // One registered atlas is enough to open the gate for all waiting requests: icons is served from
  // the registered ones and late from the atlas source, while missing stays pending.
  SpriteManager::RegisterAtlases({&icons});
  SpriteManager::CheckSpriteCallbacks();
  EXPECT_EQ(served, (std::vector<std::string>{"icons:icons", "late:late"}));
  EXPECT_EQ(SpriteManager::LoadedAtlas("late"), &late) << "a built-in atlas is registered once loaded";
  EXPECT_EQ(SpriteManager::PendingAtlasRequests(), 1U);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[SpriteManager] Atlas missing not loaded"}));
  SpriteManager::CheckSpriteCallbacks();
  EXPECT_EQ(SpriteManager::PendingAtlasRequests(), 1U) << "tried again at every check";
  // The listener belongs to the platform and not to the manager, so the test removes it itself.
  platform::SpriteAtlasRequests::Listen(nullptr);
}

// A masked bind draws through a cached material of its template shader that carries the mask and
// where the sprite and the mask lie in their atlases, each narrowed by its modifier.
TEST_F(SpriteManagerTest, AMaskedBindNarrowsBothRectanglesOntoItsCachedMaterial) {
  // The cache is shared by the whole process, and the size checks below count from an empty one.
  engine::MaterialCache::Clear();
  platform::SpriteAtlas atlas("masked", 64);
  atlas.Add("coin", platform::Image(8, 4));
  atlas.Add("mask", platform::Image(4, 8));
  atlas.Build();
  SpriteManager::RegisterAtlases({&atlas});
  platform::Node& root = Load(R"(<Image size="64, 64">
      <ImageMaskedBind instant="true" templateShader="UI/Masked" maskSprite="mask" spriteCoords="0, 0, 0.5, 1"/>
    </Image>)");
  auto& bind = Get<ImageMaskedBind>(root);
  platform::Material base("UI/Default");
  platform::Material* material = bind.GetModifiedMaterial(&base);
  ASSERT_NE(material, &base);
  EXPECT_EQ(material->Shader(), "UI/Masked");
  // The texture is the whole atlas page, which is why the material also needs the mask's rectangle
  // within it.
  EXPECT_EQ(material->GetTexture(platform::Material::PropertyId("_MaskTex")), atlas.Find("mask")->texture);

  // Setting the sprite updates the material that was already handed out, so the checks below read
  // the same pointer.
  bind.SetSpriteName("coin");
  EXPECT_EQ(Get<platform::CanvasImage>(root).GetSprite(), atlas.Find("coin"));
  // Captures material by reference, so after the bind hands out another one the same helper reads
  // the new one.
  auto vector = [&](const char* name) {
    return std::get<glm::vec4>(*material->Find(platform::Material::PropertyId(name)));
  };
  glm::vec4 coin = SpriteExtensions::GetAtlasCoords(atlas.Find("coin"));
  // Coordinates are left, bottom, right, top. The modifier 0, 0, 0.5, 1 moves the right edge to
  // the middle: from 0.2 to 0.6 across, the result would end at 0.4.
  EXPECT_EQ(vector("_SpriteCoords"), glm::vec4(coin[0], coin[1], (coin[0] + coin[2]) / 2, coin[3]))
      << "the right half of the sprite's rectangle goes";
  EXPECT_EQ(vector("_MaskCoords"), SpriteExtensions::GetAtlasCoords(atlas.Find("mask")))
      << "the default modifier keeps the rectangle";

  // Asked again, the bind takes the material of its present coordinates and gives the old one back.
  material = bind.GetModifiedMaterial(&base);
  // One entry with a count of one shows that asking twice does not pile up references.
  EXPECT_EQ(engine::MaterialCache::Size(), 1U);
  EXPECT_EQ(engine::MaterialCache::CountOf(material), 1);
  EXPECT_EQ(vector("_SpriteCoords"), glm::vec4(coin[0], coin[1], (coin[0] + coin[2]) / 2, coin[3]));
  root.Destroy();
  host.RunFrames(1);
  EXPECT_EQ(engine::MaterialCache::Size(), 0U) << "a destroyed bind gives its material back";

  // Without a template shader and a mask the bind hands the base material straight back.
  platform::Node& plain = Load(R"(<Image size="64, 64"><ImageMaskedBind/></Image>)");
  EXPECT_EQ(Get<ImageMaskedBind>(plain).GetModifiedMaterial(&base), &base);
  engine::MaterialCache::Clear();
}

}  // namespace
}  // namespace orvik::gui
