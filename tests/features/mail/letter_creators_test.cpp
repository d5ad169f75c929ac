// The letters of fights, ratings, the clan and the game's services, each through its creator.
#include "mail_fixture.h"

#include "generic/numbers/big_number.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail::testing {
namespace {

using generic::BigNumber;
using model::LetterInfo;

// Passes a letter through the factory as one from the server and reads back its texts and
// additions. A localized text comes back as its key in brackets with the arguments after bars, so
// an expectation such as [KEY|Rook] checks the key, the arguments and their order at once.
class LetterCreatorsTest : public MailTest {
 protected:
  // The result is null when the letter is declined. The extra fields go beside the body, not into
  // it.
  std::shared_ptr<LetterInfo> Received(const std::string& type, const std::string& body,
                                       const std::string& extra = "") {
    return factory.ParseServerMail(Letter("l1", type, 1, body, extra), true);
  }
  // Gives a missing key a mark of its own, so that it cannot be mistaken for a text that is there
  // but empty.
  static std::string Text(const LetterInfo& letter, std::string_view key) {
    const std::string* text = letter.GetTextByKey(key);
    return text ? *text : "<none>";
  }
  static std::string Short(std::int64_t value) { return BigNumber::ShortenToString(value, false, true); }
};

TEST_F(LetterCreatorsTest, ABossSiegeAddsThePlayersOwnSharesToItsScore) {
  // The player is the most valuable and the last hitter but not the finder, so his shares are 300
  // and 0: 1500 + 300 + 0 = 1800. Finn's 200 appears in the finder's line but stays out of the
  // sum.
  auto letter = Received("boss_siege", R"({"subtype":"score","score":1500,"boss_id":77,
      "finder":{"id":"other","name":"Finn","score":200},"mvp":{"id":"me","name":"Me","score":300},
      "last_hit":{"id":"me","name":"Me","score":0},"total_attackers":4,"points_per_attacker":25,
      "top_attack_id":"a9"})");
  ASSERT_TRUE(letter);
  EXPECT_EQ(letter->IconID, "siege_icon");  // no boss of that id
  EXPECT_EQ(Text(*letter, LetterInfo::OpenedMessage), "[MAIL_BOSS_SIEGE_RATINGS_COMPLETED_SCORE]");
  EXPECT_EQ(Text(*letter, "boss_siege_finder"), "[MAIL_BOSS_SIEGE_FINDER_SCORE|Finn|" + Short(200) + "]");
  EXPECT_EQ(Text(*letter, "boss_siege_valuable"), "[MAIL_BOSS_SIEGE_VALUABLE_SCORE|Me|" + Short(300) + "]");
  EXPECT_EQ(Text(*letter, "boss_siege_total"), "[MAIL_BOSS_SIEGE_TOTAL_SCORE_COMBINED|4|" + Short(25) + "]");
  auto* rating = letter->GetAddition<model::BossSiegeRatingAddition>();
  ASSERT_NE(rating, nullptr);
  EXPECT_EQ(rating->RatingResult, Short(1500) + " + " + Short(300) + " + " + Short(0) + " = " + Short(1800));
  EXPECT_EQ(rating->BestSiegeId, "a9");

  // Here the player is the finder with a score of 0, so the result reads 10 + 0 and has no total
  // after it. The opened message is present but empty, whereas the score title is missing
  // altogether.
  auto finderOnly = Received("boss_siege", R"({"subtype":13,"score":10,"finder":{"id":"me","score":0}})");
  EXPECT_EQ(Text(*finderOnly, LetterInfo::OpenedMessage), "");
  EXPECT_EQ(Text(*finderOnly, "rating_score_title"), "<none>");
  EXPECT_EQ(Text(*finderOnly, "boss_siege_finder"), "[MAIL_BOSS_SIEGE_NOT_HIT]");
  EXPECT_EQ(finderOnly->GetAddition<model::BossSiegeRatingAddition>()->RatingResult,
            Short(10) + " + " + Short(0));
  // The letter itself is still made for this subtype; it just carries no rating.
  EXPECT_EQ(Received("boss_siege", R"({"subtype":2})")->GetAddition<model::BossSiegeRatingAddition>(),
            nullptr);
}

TEST_F(LetterCreatorsTest, TheRoyalHuntAndTheLabyrinthShowTheirPointsAndTheFinder) {
  // The points equal the total, so the total is left empty. With 70 out of 90, as below, it is
  // filled in.
  auto hunt = Received("royal_hunt", R"({"subtype":12,"points":70,"points_total":70,"top_attack_id":"t"})");
  ASSERT_TRUE(hunt);
  auto* points = hunt->GetAddition<model::LairSiegeRatingAddition>();
  EXPECT_EQ(points->Points, Short(70));
  EXPECT_EQ(points->PointsTotal, "");
  EXPECT_EQ(Text(*hunt, "rating_score_full_title"), "[MAIL_ROYAL_HUNT_WIN_FULL_VALUE]");
  EXPECT_EQ(Received("royal_hunt", R"({"subtype":12,"points":70,"points_total":90})")
                ->GetAddition<model::LairSiegeRatingAddition>()
                ->PointsTotal,
            Short(90));
  EXPECT_FALSE(Received("royal_hunt", R"({"subtype":5})"));
  // The same letter type also brings lair rewards, which show the level and carry no points.
  auto lair = Received("royal_hunt", R"({"subtype":"lair_reward","level":3,"config_id":1})");
  EXPECT_EQ(Text(*lair, LetterInfo::ClosedMessage), "[MAIL_LAIRS_REWARDS_CLOSED_MESSAGE|3]");
  EXPECT_EQ(lair->GetAddition<model::LairSiegeRatingAddition>(), nullptr);

  // The player found it himself, so what the total holds beyond the points is shown as his part:
  // 150 - 100 = 50.
  auto found =
      Received("labyrinth", R"({"subtype":12,"points":100,"points_total":150,"finder":{"id":"me"}})");
  ASSERT_TRUE(found);
  // The last number is shortened with the default arguments, unlike the others, so the expectation
  // does not use Short for it.
  EXPECT_EQ(
      found->GetAddition<model::LabyrinthRatingAddition>()->RatingResult,
      Short(100) + " + <color=#A7D618FF>" + Short(50) + "</color> = " + BigNumber::ShortenToString(150));
  // Without a finder the name becomes three dots and the result is a plain 0, although points were
  // sent.
  auto other = Received("labyrinth", R"({"subtype":2,"points":100,"points_total":150})");
  EXPECT_EQ(other->GetAddition<model::LabyrinthRatingAddition>()->RatingResult, "0");
  EXPECT_EQ(Text(*other, "boss_siege_finder"), "[MAIL_BOSS_SIEGE_FINDER_SCORE|...|" + Short(150) + "]");
  EXPECT_FALSE(Received("labyrinth", R"({"subtype":3})"));
}

TEST_F(LetterCreatorsTest, FightLettersNameTheOpponentAndDeclineWhatTheyCannotShow) {
  auto victory =
      Received("pvp_random", R"({"subtype":"victory","opponent_name":"Rook","opponent_flag":"DE"})");
  ASSERT_TRUE(victory);
  EXPECT_EQ(Text(*victory, LetterInfo::OpenedTitle), "[MAIL_PVP_VICTORY_OPEN_TITLE|Rook]");
  EXPECT_EQ(Text(*victory, LetterInfo::OpenedMessage), "[BB_BATTLELOG_DEFEAT]");
  EXPECT_EQ(victory->GetAddition<model::UserInfoAddition>()->Info.BindFlag, "DE");
  EXPECT_FALSE(Received("pvp_random", R"({"subtype":7,"opponent_name":"Rook"})"));
  // This defeat lacks the opponent's flag and the lost influence and is declined; the one below
  // has both and is made.
  EXPECT_FALSE(Received("pvp_arena", R"({"subtype":"defeat","opponent_name":"Rook"})"));
  auto arena = Received("pvp_arena", R"({"subtype":"defeat","opponent_name":"Rook","opponent_flag":"DE",
                                        "lost_influence":12})");
  ASSERT_TRUE(arena);
  EXPECT_EQ(arena->GetAddition<model::InfluenceAddition>()->Value, 12);
  EXPECT_EQ(Text(*arena, LetterInfo::OpenedMessage), "[MAIL_HEROES_LOST_MESSAGE|]");
  EXPECT_FALSE(Received("custom_level", R"({"subtype":1})"));
  EXPECT_FALSE(Received("custom_level", R"({"subtype":2,"boss_id":3})"));

  // The result comes from the place, 3, and not from the score of 9.
  auto place = Received("autochess", R"({"subtype":1,"place":3,"score":9})");
  auto* chess = place->GetAddition<model::WeeklyRatingAddition>();
  EXPECT_TRUE(chess->IsPlace);
  EXPECT_EQ(chess->RatingResult, 3);
  // The letter's own subtype is 0 although the body says 1, so the two must not be taken for the
  // same value.
  EXPECT_EQ(place->Subtype, 0);
  // Now the result is the score of 4200, and IsPlace tells a reader of the addition which of the
  // two it holds.
  auto score = Received("autochess", R"({"subtype":0,"place":0,"score":4200})");
  EXPECT_FALSE(score->GetAddition<model::WeeklyRatingAddition>()->IsPlace);
  EXPECT_EQ(score->GetAddition<model::WeeklyRatingAddition>()->RatingResult, 4200);
  EXPECT_FALSE(Received("autochess", R"({"subtype":2})"));
  EXPECT_FALSE(Received("weekly_ratings", R"({"subtype":"place","rating_id":"x","place":1})"));
}

TEST_F(LetterCreatorsTest, ClanNewsNamesTheMemberAndOffersTheLeaderTheLeadershipAnswer) {
  EXPECT_FALSE(Received("clan_changes", R"({"subtype":7})"));
  // A raise to level 0 is declined, while 40 below gives a letter that names the level.
  EXPECT_FALSE(Received("clan_changes", R"({"subtype":"lvl_raise","level":0})"));
  auto raised = Received("clan_changes", R"({"subtype":"lvl_raise","level":40})");
  ASSERT_TRUE(raised);
  EXPECT_EQ(Text(*raised, LetterInfo::OpenedMessage), "[MAIL_CLAN_MIN_LVL_OPEN_MESSAGE|40]");
  // No member is named in this body, so the letter is made but has no opened message.
  auto joined = Received("clan_changes", R"({"subtype":"member_joined"})");
  EXPECT_EQ(Text(*joined, LetterInfo::OpenedMessage), "<none>");

  // The name carries a tag on purpose: the message has to show it as literal text, not as markup.
  const std::string request = R"({"subtype":"owner_change_requested","clan_id":"c1","owner_info":{"id":"me"},
      "user_info":{"id":"u2","name":"<b>Ann</b>","ascension_count":2,"max_reached_level":90,"best_heroes":[]}})";
  auto other = Received("clan_changes", request, R"("user":{"id":"u2","name":"Ann"})");
  ASSERT_TRUE(other);
  EXPECT_EQ(Text(*other, LetterInfo::OpenedMessage),
            "[MAIL_CLAN_LEADERSHIP_REQ_OPEN_MSG|" + ui::UIHelper::Literal("<b>Ann</b>") + "]");
  EXPECT_FALSE(other->GetAddition<model::ChangeClanOwnershipAddition>()->CanManageChanges);
  EXPECT_EQ(other->GetAddition<model::UserInfoLetterAddition>()->ReachedLevel, 90);

  // The leadership answer is offered only after the player's clan matches the letter's clan_id and
  // he is its leader; the same request was made without the offer above.
  me.player.Clan = model::ClanBaseData{};
  me.player.Clan->ID = "c1";
  me.player.Rank = model::ClanRank::Leader;
  EXPECT_TRUE(
      Received("clan_changes", request)->GetAddition<model::ChangeClanOwnershipAddition>()->CanManageChanges);
  // The owner named in the letter is "me", so a player with another id gets the title meant for
  // others, even with clan and rank unchanged.
  me.id = "someone";
  auto notOwner = Received("clan_changes", request);
  EXPECT_EQ(Text(*notOwner, LetterInfo::OpenedTitle), "[MAIL_CLAN_LEADERSHIP_REQ_OTHER_TITLE]");
}

TEST_F(LetterCreatorsTest, MineLettersNameTheRivalFirstAndShowTheirReward) {
  // The 7 is not an object and has to be skipped. The rival is the clan whose id differs from
  // clan_id, and it is named first although it is listed last.
  auto fresh = Received("clan_mine", R"({"subtype":0,"clan_id":"mine",
      "clans":[{"id":"mine","name":"Ours"},7,{"id":"theirs","name":"Theirs"}]})");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(Text(*fresh, LetterInfo::OpenedMessage), "[MAIL_CLAN_MINE_NEW_OPEN_MSG|Theirs|Ours]");
  // Without clans both names are empty, but the letter is still made.
  EXPECT_EQ(Text(*Received("clan_mine", R"({"subtype":0})"), LetterInfo::OpenedMessage),
            "[MAIL_CLAN_MINE_NEW_OPEN_MSG||]");
  // The reward decides the message: two entries give two pieces of loot and the text with a
  // reward, none gives the text without.
  auto finished = Received("clan_mine", R"({"subtype":1,"reward":{"1":5,"2":3}})");
  EXPECT_EQ(Text(*finished, LetterInfo::OpenedMessage), "[MAIL_CLAN_MINE_FINISH_OPEN_MSG_REWARD]");
  EXPECT_EQ(finished->GetAddition<model::RewardLetterAddition>()->Loot.size(), 2U);
  EXPECT_EQ(Text(*Received("clan_mine", R"({"subtype":1})"), LetterInfo::OpenedMessage),
            "[MAIL_CLAN_MINE_FINISH_OPEN_MSG_NO_REWARD]");
}

TEST_F(LetterCreatorsTest, ASoldListingsLetterCarriesTheListingWithItsItem) {
  // The lot's config_id, quantity and price end up as the item's id 50, its count 4 and the
  // listing's price 900.
  auto sold = Received("auction", R"({"subtype":"sold","lot":{"config_id":50,"quantity":4,"price":900}})");
  ASSERT_TRUE(sold);
  EXPECT_EQ(Text(*sold, LetterInfo::OpenedMessage), "[MAIL_TRADE_SOLD_OPEN_MSG]");
  auto* lot = sold->GetAddition<model::MarketLotAddition>();
  ASSERT_NE(lot, nullptr);
  // The body does not say whose listing it is; a sold one is marked as the player's own.
  EXPECT_TRUE(lot->Lot.Own);
  EXPECT_EQ(lot->Lot.Price, 900);
  ASSERT_TRUE(lot->Lot.LootData) << "the listing's item is shown with its count";
  EXPECT_EQ(lot->Lot.LootData->Id, 50);
  EXPECT_EQ(lot->Lot.LootData->Count, generic::Quad(4));
  // Subtype 2 makes a letter without a listing, while subtype 4 makes no letter at all.
  EXPECT_EQ(Received("auction", R"({"subtype":2})")->GetAddition<model::MarketLotAddition>(), nullptr);
  EXPECT_EQ(Received("auction", R"({"subtype":4})"), nullptr);
}

}  // namespace
}  // namespace orvik::features::mail::testing
