/*
 * Checks which picture a card shows as its owner's mark, or that it shows none. Show writes the
 * owner to the card and the avatars to the step, then calls UpdateCardAvatar, which finds the
 * owner among the step's users, asks the avatar cache for the picture and sets it on the portrait.
 * The cache here records each request, so the tests see both what was asked for and what was
 * drawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../card_fixture.h"
#include "../support/battler_world.h"
#include "features/battler/card/battler_portrait.h"
#include "features/battler/controller/battler_controller.h"
#include "model/battler/battle_step.h"
#include "model/players/avatar.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/texture.h"

namespace orvik::features::battler {
namespace {

// Every call makes a new texture, so although the pixels are the same, comparing pointers tells
// the pictures apart.
std::shared_ptr<platform::Texture> Picture() {
  return std::shared_ptr<platform::Texture>(
      platform::Texture::FromImage(platform::Image(2, 2, {10, 20, 30, 255})).release());
}

// One picture per account, the placeholder under the empty id; records what was asked for.
struct Avatars final : model::IUserAvatarsCache {
  std::shared_ptr<platform::Texture> GetPlaceholder(bool) override { return pictures[""]; }
  std::shared_ptr<platform::Texture> GetUserAvatar(const std::string& id, bool big) override {
    // Recorded before the lookup, so a request that falls back to the placeholder is listed too.
    asked.push_back(id + (big ? " big" : " small"));
    return pictures.contains(id) ? pictures[id] : pictures[""];
  }
  void PreloadUserAvatars(const std::vector<std::string>&, bool) override {}

  std::map<std::string, std::shared_ptr<platform::Texture>> pictures{{"", Picture()}, {"acc-9", Picture()}};
  std::vector<std::string> asked;
};

class CardOwnerMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Node& visual = card.OwnerNode().AddChild("Visual");
    auto& portrait = visual.AddComponent<BattlerHeroPortrait>();
    portrait._icon = &visual.AddChild("Icon").AddComponent<platform::SpriteRenderer>();
    platform::Node& owner = visual.AddChild("Owner");
    // The mark starts hidden, so finding it shown later proves that the controller switched it on.
    owner.SetActive(false);
    portrait._owner = &owner.AddComponent<platform::SpriteRenderer>();
    card._portrait = &portrait;
    // The controller is given the addresses of members declared before it, which are therefore
    // destroyed after it.
    controller.UserProfile = &me;
    controller.AvatarsCache = &avatars;
  }

  // The card of unit 5 owned by `owner`, in a step whose users give each its avatar.
  void Show(const std::string& owner, const std::map<std::string, std::string>& users) {
    model::CardSnapshot snapshot = testing::MakeSnapshot(3, 100);
    snapshot.OwnerId = owner;
    snapshot.CardID = 5;
    card.SetData(snapshot, nullptr, {SnapshotType::Animated, SnapshotType::Target});
    // The step is kept between calls, so users add up: a second Show still has those of the first.
    for (const auto& [id, avatar] : users) step.Users[id].Avatar = avatar;
    controller.UpdateCardAvatar(&step, &card);
  }
  bool MarkShown() const { return card.Portrait()->_owner->OwnerNode().ActiveSelf(); }
  const platform::Texture* MarkTexture() const {
    // Without a sprite the result is null, so a comparison fails instead of crashing.
    const platform::Sprite* sprite = card.Portrait()->_owner->GetSprite();
    return sprite != nullptr ? sprite->texture : nullptr;
  }

  testing::CardWorld world;
  BattlerCard& card = world.MakeCard(1);
  testing::Me me;
  Avatars avatars;
  model::BattleStep step;
  BattlerController controller;
};

TEST_F(CardOwnerMarkTest, AnotherPlayersBackendAvatarIsDrawnInTheOwnerMark) {
  // The prefix is cut off before the cache is asked, so only "acc-9" arrives there.
  Show("p2", {{"p2", "xel://acc-9"}});
  ASSERT_TRUE(MarkShown());
  EXPECT_EQ(MarkTexture(), avatars.pictures["acc-9"].get());
  EXPECT_EQ(card.Portrait()->OwnerPicture(), avatars.pictures["acc-9"]);
  EXPECT_EQ(avatars.asked, (std::vector<std::string>{"acc-9 small"}))
      << "the small picture, without the prefix";
}

TEST_F(CardOwnerMarkTest, WithoutThePvpTablesAnAvatarWithoutThePrefixIsAskedForByItsOwnText) {
  // Without the prefix the whole text serves as the account id and leads to the same picture.
  Show("p2", {{"p2", "acc-9"}});
  ASSERT_TRUE(MarkShown());
  EXPECT_EQ(MarkTexture(), avatars.pictures["acc-9"].get()) << "the owner's own picture, not the placeholder";
  EXPECT_EQ(avatars.asked, (std::vector<std::string>{"acc-9 small"}));
}

TEST_F(CardOwnerMarkTest, ABlankAvatarShowsThePlaceholder) {
  // A blank avatar isn't the same as an unknown owner: the cache is still asked, and the mark
  // stays visible with the placeholder.
  Show("me", {{"me", ""}});
  ASSERT_TRUE(MarkShown());
  EXPECT_EQ(MarkTexture(), avatars.pictures[""].get());
  EXPECT_EQ(avatars.asked, (std::vector<std::string>{" small"}));
}

TEST_F(CardOwnerMarkTest, AZombieOrAnUnknownOwnerHidesAMarkShownBefore) {
  Show("p2", {{"p2", "xel://acc-9"}});
  ASSERT_TRUE(MarkShown());
  // 5 is the CardID that Show gives the card. The owner and the avatar are still in the step, so
  // being listed as a zombie is enough to hide the mark.
  step.Zombies.insert(5);
  controller.UpdateCardAvatar(&step, &card);
  EXPECT_FALSE(MarkShown());
  EXPECT_EQ(card.Portrait()->OwnerPicture(), nullptr) << "the picture is let go with the mark";

  // With the zombie entry gone, only the owner counts: the step still knows p2 but has no user
  // named "stranger".
  step.Zombies.clear();
  Show("stranger", {});
  EXPECT_FALSE(MarkShown());
}

}  // namespace
}  // namespace orvik::features::battler
