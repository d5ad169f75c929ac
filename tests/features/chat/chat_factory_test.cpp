// The display records of chat lines: the cell class and sender actions by kind and sender, the texts
// of notices with their colours, translations and the error line.
#include <gtest/gtest.h>

#include "config/craft/craft_config.h"
#include "config/sieges/lair_siege_config.h"
#include "core/recipes/recipe_controller.h"
#include "features/chat/factory/chat_message_factory.h"
#include "features/chat/ui/chat_cells.h"
#include "features/craft/craft_display.h"
#include "generic/json/json.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::features::chat {
namespace {

using model::ChatMessage;
using model::ChatMessageType;

// Makes a line whose sender has one string for both name and id. The sender "me" alone makes it
// the reader's own; tests that need a line without a player clear PlayerInfo afterwards.
ChatMessage Line(ChatMessageType type, const std::string& sender, const std::string& text = "hi") {
  ChatMessage line;
  line.Id = ostrel::Guid::Random();
  line.Type = type;
  line.Text = text;
  line.Nickname = sender;
  line.PlayerInfo = model::ChatPlayerInfo{};
  line.PlayerInfo->UserId = sender;
  line.OwnMessage = sender == "me";
  return line;
}

class ChatFactoryTest : public ::testing::Test {
 protected:
  ChatFactoryTest() {
    factory.Localization = [](std::string_view key) { return "[" + std::string(key) + " {0} {1} {2}]"; };
    factory.IsPlayerIgnored = [](const std::string&) { return false; };
  }
  ChatMessageFactory factory;
};

TEST_F(ChatFactoryTest, TheCellAndTheSendersActionsFollowTheKindAndTheSender) {
  auto own = factory.Create(Line(ChatMessageType::Text, "me"), false, false);
  ASSERT_TRUE(own);
  // The reader's own text goes to the right-hand cell and another player's to the left-hand one,
  // which alone is checked for sender actions.
  EXPECT_EQ(own->Style(), ChatMessageStyle::Right);

  auto other = std::dynamic_pointer_cast<ChatMessageLeftUIData>(
      factory.Create(Line(ChatMessageType::Text, "ann"), false, false));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Style(), ChatMessageStyle::Left);
  EXPECT_TRUE(other->Player && other->Actions && other->IsPlayerIgnored);

  // "me" is the own user only through the profile; without one the line about "me" is another's.
  ChatMessage leftSelf = Line(ChatMessageType::LeftClan, "me");
  leftSelf.OwnMessage = true;
  auto notice = std::dynamic_pointer_cast<ChatMessageSystemUIData>(factory.Create(leftSelf, false, false));
  ASSERT_TRUE(notice);
  EXPECT_FALSE(notice->Player);
  EXPECT_FALSE(notice->Actions);
  // A notice about another player carries that player and the actions on him; the one about the
  // reader above carries neither.
  auto aboutOther = std::dynamic_pointer_cast<ChatMessageSystemUIData>(
      factory.Create(Line(ChatMessageType::LeftClan, "bob"), false, false));
  ASSERT_TRUE(aboutOther);
  EXPECT_TRUE(aboutOther->Player && aboutOther->Actions);

  // These kinds are not shown in the chat: Create returns null for them, so a caller has to check
  // the result before using it.
  for (ChatMessageType hidden : {ChatMessageType::DailyBossCompleted, ChatMessageType::JoinedChat,
                                 ChatMessageType::LeftChat, ChatMessageType::KickedFromChat}) {
    EXPECT_FALSE(factory.Create(Line(hidden, "bob"), false, false)) << generic::EnumToString(hidden);
  }
}

TEST_F(ChatFactoryTest, TextsColourNamesAndValuesAndShowPlayersWordsLiterally) {
  // A blank text gives an empty string without colour tags around it.
  EXPECT_EQ(ChatMessageFormat::Apply("  ", ChatMessageFormat::Format::NickName), "");
  EXPECT_EQ(ChatMessageFormat::Apply("Bo", ChatMessageFormat::Format::Value), "<color=#E1D4F4FF>Bo</color>");
  // A missing line and a line without a name differ: null gives the placeholder name, while the
  // empty nickname below gives an empty string.
  EXPECT_EQ(ChatMessageFormat::ColoredNickname(nullptr), "<color=#23C9F3FF>Unknown Hero</color>");
  ChatMessage empty = Line(ChatMessageType::JoinedClan, "");
  empty.Nickname = "";
  EXPECT_EQ(ChatMessageFormat::ColoredNickname(&empty), "");

  auto joined = factory.Create(Line(ChatMessageType::JoinedClan, "Bo"), false, false);
  // Only the first placeholder is filled, with the name already coloured; the other two stay as
  // the localization returned them.
  EXPECT_EQ(joined->Message, "[CLAN_CHAT_USER_JOINED_CLAN <color=#23C9F3FF>Bo</color> {1} {2}]");

  // Souls round half to even and never go below nothing.
  struct Souls {
    double souls;
    const char* shown;
  };
  // The halves show the rounding to the even neighbour: 2.5 falls to 2 and 3.5 rises to 4, where
  // rounding half up would give 3 for the first. The negative amount is held at 0.
  for (const Souls& each : {Souls{2.5, "2"}, Souls{3.5, "4"}, Souls{-7, "0"}}) {
    ChatMessage ritual = Line(ChatMessageType::DarkRitual, "Bo");
    ritual.Arguments.Set("souls", each.souls);
    ritual.Arguments.Set("level", 300);
    auto data = factory.Create(ritual, false, false);
    ASSERT_TRUE(data);
    // Looks for the level directly followed by the souls, which checks their order as well as the
    // value colour on each.
    EXPECT_NE(data->Message.find("<color=#E1D4F4FF>300</color> <color=#E1D4F4FF>" + std::string(each.shown) +
                                 "</color>"),
              std::string::npos)
        << data->Message;
  }

  ChatMessage markup = Line(ChatMessageType::Text, "eve", "<b>bold</b>");
  auto shown = factory.Create(markup, false, false);
  // Left as a tag, the text would be drawn in bold by the chat itself; a player's words must not
  // be able to style the cell.
  EXPECT_EQ(shown->Message.find("<b>"), std::string::npos) << "another player's markup is shown as typed";
}

TEST_F(ChatFactoryTest, TranslationsAndTheErrorLine) {
  ChatMessage line = Line(ChatMessageType::Text, "ann", "Hallo");
  line.TranslationState = ChatMessage::TRANSLATED;
  // Trimmed, this equals the original text, so there is no translation worth offering.
  line.Translation = "  Hallo ";
  EXPECT_FALSE(factory.GetTranslation(line, true, false)) << "a translation that only adds blanks is none";
  line.Translation = "Hello";
  // The second argument turns translations on. With false there is none, even though the line has
  // a different translated text.
  EXPECT_FALSE(factory.GetTranslation(line, false, false));
  // The third argument true starts the record on the original text; Switch then turns it to the
  // translation.
  auto original = factory.GetTranslation(line, true, true);
  ASSERT_TRUE(original);
  EXPECT_EQ(original->State, ChatMessageTranslationData::Satte::Original);
  original->Switch();
  EXPECT_EQ(original->State, ChatMessageTranslationData::Satte::Translated);
  line.TranslationState = ChatMessage::PENDING;
  // The state decides, not the text: the line still holds "Hello" from above but counts as pending
  // again.
  EXPECT_EQ(factory.GetTranslation(line, true, false)->State, ChatMessageTranslationData::Satte::Pending);

  auto error = factory.CreateErrorMessage();
  // The greatest possible time places the error line after every real line when lines are ordered
  // by time.
  EXPECT_EQ(error->Time, generic::DateTime::MaxValue());
  EXPECT_EQ(error->State, model::ChatMessageState::FailedToSend);
  EXPECT_EQ(error->Style(), ChatMessageStyle::System);
}

// A shared battle's card: both sides and their wins from the battle's record, the picture of a league or
// a training battle, and the sharer to fetch it from; a card whose battle does not read shows nothing.
TEST_F(ChatFactoryTest, ASharedBattleCarriesItsSidesWinsAndSharer) {
  // A side of the battle as JSON with two gaps, the id first and the name second.
  const std::string side =
      R"({"user":{"id":"%s","user_info_ex":{"name":"%s","clan_info":{"id":"c1","prefix":"GLM"}}}})";
  auto sideOf = [&](const std::string& id, const std::string& name) {
    std::string text = side;
    // Each call fills the first gap still open, so the id has to be put in before the name.
    text.replace(text.find("%s"), 2, id);
    text.replace(text.find("%s"), 2, name);
    return generic::ParseJson(text);
  };
  ChatMessage line = Line(ChatMessageType::BattlerBtlShare, "ann", "");
  generic::Json attack = generic::Json::MakeObject();
  attack.Set("id", "42");
  attack.Set("attacker", sideOf("ann", "Ann"));
  attack.Set("defender", sideOf("bot", "Gorr"));
  attack.Set("winner", "attacker");
  attack.Set("attacker_wins", 2);
  attack.Set("defender_wins", 1);
  // The object is empty on purpose: that scores are present at all is what makes this a league
  // battle, as the next case without them shows.
  attack.Set("scores", generic::Json::MakeObject());
  line.Arguments.Set("attack", attack);
  line.Arguments.Set("sender_id", "ann");
  auto card = std::dynamic_pointer_cast<ChatMessageBtlShareUIData>(factory.Create(line, false, false));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Style(), ChatMessageStyle::BattlerSharedBattle);
  ASSERT_TRUE(card->BattleData);
  EXPECT_EQ(card->BattleData->Id, "42");
  EXPECT_EQ(card->BattleData->Attacker.Name, "Ann");
  EXPECT_EQ(card->BattleData->AtkWins, 2);
  EXPECT_EQ(card->BattleData->DefWins, 1);
  // The sharer is read from sender_id in the arguments, apart from the two sides of the battle.
  EXPECT_EQ(card->SenderId, "ann");
  EXPECT_EQ(card->IconId, "chat_btl_league");
  EXPECT_NE(card->Message.find("[CLAN_CHAT_SHARE_ARENABATTLE_TXT"), std::string::npos) << card->Message;

  // The same line is changed step by step and the card made anew each time, so each check differs
  // from the last by one missing field.
  line.Arguments["attack"].AsObject().Erase("scores");
  card = std::dynamic_pointer_cast<ChatMessageBtlShareUIData>(factory.Create(line, false, false));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->IconId, "chat_btl_training") << "a battle without scores was a training";

  line.Arguments["attack"].AsObject().Erase("defender");
  EXPECT_FALSE(factory.Create(line, false, false)) << "a battle without its defender is not shown";
  // With no battle record at all the result is null as well, not an empty card.
  line.Arguments.AsObject().Erase("attack");
  EXPECT_FALSE(factory.Create(line, false, false));
}

// The cards of the realm's places: which clan a record names, whether the news is good for the reader's
// clan, and the key and names of its text.
generic::Json Clan(const std::string& id, const std::string& name) {
  // A clan as the records carry it. The tag is the same for each, so the tests tell clans apart by
  // id and name.
  generic::Json clan = generic::Json::MakeObject();
  clan.Set("id", id);
  clan.Set("name", name);
  clan.Set("prefix", "TAG");
  return clan;
}

generic::Json User(const std::string& name) {
  // The id is fixed and only the name varies, since the cards are checked for the name they show.
  generic::Json user = generic::Json::MakeObject();
  user.Set("id", "u1");
  user.Set("name", name);
  return user;
}

TEST_F(ChatFactoryTest, AClanMinesCardNamesItsClanOnTheReadersSideOrTheEnemys) {
  // The clan is given by its id, where "mine" is the reader's own; shown is the whole expected
  // text with its colours.
  struct Case {
    const char* subtype;
    const char* clan;
    const char* shown;
  };
  const std::string ally = "<color=#23C9F3FF>", enemy = "<color=#FF952DFF>", value = "<color=#E1D4F4FF>";
  const Case cases[] = {
      {"owner_changed", "mine",
       "[CLAN_CHAT_CLAN_MINE_OWNER_CHANGED_ALLY <color=#23C9F3FF>Ours</color> {1} {2}]"},
      {"owner_changed", "them",
       "[CLAN_CHAT_CLAN_MINE_OWNER_CHANGED_ENEMY <color=#FF952DFF>Ours</color> {1} {2}]"},
      // Our own battle names the member who started it, another clan's names the clan.
      {"battle_started", "mine",
       "[CLAN_CHAT_CLAN_MINE_BATTLE_STARTED_ALLY <color=#23C9F3FF>Rurik</color> <color=#E1D4F4FF>900</color> "
       "{2}]"},
      {"battle_started", "them",
       "[CLAN_CHAT_CLAN_MINE_BATTLE_STARTED_ENEMY <color=#FF952DFF>Ours</color> <color=#E1D4F4FF>900</color> "
       "{2}]"},
      {"party_disbanded", "them",
       "[CLAN_CHAT_CLAN_MINE_PARTY_DISBANDED_ENEMY <color=#FF952DFF>Rurik</color> "
       "<color=#E1D4F4FF>900</color> {2}]"},
      {"last_defender_left", "mine",
       "<color=#F0E438FF>[CLAN_CHAT_CLAN_MINE_UNPROTECTED {0} {1} {2}]</color>"},
  };
  for (const Case& each : cases) {
    ChatMessage line = Line(ChatMessageType::ClanMine, "");
    // The card has to be built from the arguments alone, so the line's own player is removed.
    line.PlayerInfo.reset();
    line.Arguments.Set("subtype", each.subtype);
    // Both sides carry the same name, so only the id can decide between the ally's and the enemy's
    // text and colour.
    line.Arguments.Set("clan", Clan(each.clan, "Ours"));
    line.Arguments.Set("user", User("Rurik"));
    line.Arguments.Set("power", 900);
    auto data = ChatMessageFactory::CreateClanMine(line, "mine");
    ASSERT_TRUE(data) << each.subtype;
    // The reader's clan id is passed in and compared with the id in the record; an equal id makes
    // the card an ally's.
    EXPECT_EQ(data->Ally, std::string(each.clan) == "mine");
    EXPECT_EQ(factory.GetClanMineMsg(*data), each.shown) << each.subtype;
  }

  ChatMessage line = Line(ChatMessageType::ClanMine, "");
  line.Arguments.Set("clan", Clan("c", "<color=#FF0000>Reds"));
  // An empty subtype, one with a doubled underscore, the word undefined and an unknown word must
  // all be refused, not shown under some default text.
  for (const char* broken : {"", "owner__changed", "undefined", "sunk"}) {
    line.Arguments.Set("subtype", broken);
    EXPECT_FALSE(ChatMessageFactory::CreateClanMine(line, "mine")) << broken;
  }
  // A good subtype is put back, so the clan is the only thing under test from here on.
  line.Arguments.Set("subtype", "owner_changed");
  auto named = ChatMessageFactory::CreateClanMine(line, "mine");
  ASSERT_TRUE(named);
  // The opening colour tag in the clan's name must not survive as a tag, or players could recolour
  // the card through their clan's name.
  EXPECT_EQ(factory.GetClanMineMsg(*named).find("<color=#FF0000>"), std::string::npos)
      << "a clan's name is shown as its players wrote it";
  line.Arguments.AsObject().Erase("clan");
  EXPECT_FALSE(ChatMessageFactory::CreateClanMine(line, "mine")) << "a mine's card names a clan";
}

TEST_F(ChatFactoryTest, ACastlesCaptureIsGoodNewsForTheKingWhenHeHeldAndForOthersWhenHeLost) {
  // The owner is the clan that holds the castle, and the reader is in "mine". An owner of "mine"
  // thus makes the reader's clan the king's, any other owner makes it one of the others.
  struct Case {
    const char* subtype;
    const char* owner;
    bool captured;
    bool positive;
    const char* key;
  };
  // For a plain capture the news is good when exactly one of the two holds: the reader's clan is
  // the king's, or the place was captured. A captured outpost is bad for "mine" and good for the
  // rest. The _last subtype breaks this pattern, as it is bad news for both.
  const Case cases[] = {
      {"outpost_captured", "mine", false, true, "CLAN_CHAT_CASTLE_OUTPOST_FREED_KING"},
      {"outpost_captured", "mine", true, false, "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_KING"},
      {"outpost_captured", "king", true, true, "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_OTHERS"},
      {"outpost_captured", "king", false, false, "CLAN_CHAT_CASTLE_OUTPOST_FREED_OTHERS"},
      {"main_captured", "mine", true, false, "CLAN_CHAT_CASTLE_MAIN_CAPTURED_KING"},
      {"main_captured", "king", true, true, "CLAN_CHAT_CASTLE_MAIN_CAPTURED_OTHERS"},
      {"outpost_captured_last", "mine", true, false, "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_KING_LAST"},
      {"outpost_captured_last", "king", true, false, "CLAN_CHAT_CASTLE_OUTPOST_CAPTURED_OTHERS_LAST"},
      {"castle_battle_started", "king", false, true, "CLAN_CHAT_CASTLE_BATTLE_STARTED_ALLY"},
      {"outpost_battle_started", "mine", false, false, "CLAN_CHAT_CASTLE_OUTPOST_BATTLE_STARTED_ENEMY"},
      {"party_to_castle", "", false, true, "CLAN_CHAT_CASTLE_PARTY_SENT_ALLY"},
  };
  for (const Case& each : cases) {
    ChatMessage line = Line(ChatMessageType::DarkCastle, "");
    line.Arguments.Set("subtype", each.subtype);
    line.Arguments.Set("owner_id", each.owner);
    // Set for the battle and party cases too, where it is false and the expected result does not
    // rest on it.
    line.Arguments.Set("captured", each.captured);
    line.Arguments.Set("clan", Clan("atk", "Raiders"));
    line.Arguments.Set("user", User("Rurik"));
    auto data = ChatMessageFactory::CreateDarkCastle(line, "mine");
    ASSERT_TRUE(data) << each.subtype;
    // The sign of the news is settled when the card is made, apart from the text, so it is checked
    // apart from the key.
    EXPECT_EQ(data->PositiveAction, each.positive) << each.subtype << " " << each.owner;
    const std::string text = factory.GetDarkCastleMsg(*data, "mine");
    // Searching backward from position 0 tests that the text starts with the key. The space after
    // it makes the match exact: without it a key ending in KING would also accept one ending in
    // KING_LAST.
    EXPECT_EQ(text.rfind("[" + std::string(each.key) + " ", 0), 0U) << text;
  }
  // A siege begun against the reader names the attacking clan in the enemy's colour.
  ChatMessage line = Line(ChatMessageType::DarkCastle, "");
  line.Arguments.Set("subtype", "castle_battle_started");
  // The reader's clan now owns the castle under siege, so the clan in the record is the enemy,
  // unlike in the table above.
  line.Arguments.Set("owner_id", "mine");
  line.Arguments.Set("clan", Clan("atk", "Raiders"));
  auto attacked = ChatMessageFactory::CreateDarkCastle(line, "mine");
  ASSERT_TRUE(attacked);
  EXPECT_NE(factory.GetDarkCastleMsg(*attacked, "mine").find("<color=#FF952DFF>Raiders</color>"),
            std::string::npos);
  // The word none is no usable subtype, and the card is refused although its other fields are
  // still in place.
  line.Arguments.Set("subtype", "none");
  EXPECT_FALSE(ChatMessageFactory::CreateDarkCastle(line, "mine"));
}

TEST_F(ChatFactoryTest, ALairsNameCarriesItsRealmAndTheHuntsCardsTellWhoActed) {
  // This test's texts have two placeholders instead of three, which is why the expected strings
  // below end after {1}.
  factory.Localization = [](std::string_view key) {
    return key == "REALM_3" ? std::string("Ashen Vale") : "[" + std::string(key) + " {0} {1}]";
  };
  // No realm given means the name stands alone; a realm adds its name and its number in
  // parentheses.
  EXPECT_EQ(factory.GetLairName(0, std::nullopt), "<color=#E1D4F4FF>Dark Basement</color>");
  // Without a realm table every realm reads as the default row of that id, whose name key is empty.
  EXPECT_EQ(factory.GetLairName(0, -1), "<color=#E1D4F4FF>Dark Basement, [ {0} {1}]\u00A0(0)</color>");

  ChatMessage line = Line(ChatMessageType::RoyalHunt, "");
  line.PlayerInfo.reset();
  line.Arguments.Set("subtype", "owner_changed");
  line.Arguments.Set("clan", Clan("atk", "Raiders"));
  // Written in capitals on purpose: the card must hold the id in lower case, so that ids compare
  // equal however the record spells them.
  line.Arguments.Set("lair_id", "0F8FAD5B-D9CB-469F-A165-70867728950E");
  // Create is told of no clan for the reader, so the lair's new owner can only be an enemy.
  auto taken = std::dynamic_pointer_cast<ChatMessageRoyalHuntUIData>(factory.Create(line, false, false));
  ASSERT_TRUE(taken);
  EXPECT_FALSE(taken->PositiveAction) << "the reader is in no clan";
  EXPECT_EQ(taken->OwnerId, "atk");
  EXPECT_EQ(taken->LairId.ServerId, "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(taken->Message,
            "[CLAN_CHAT_LAIRS_MAIN_CAPTURED_ENEMY <color=#FF952DFF>Raiders</color> "
            "<color=#E1D4F4FF>Dark Basement, [ {0} {1}]\u00A0(0)</color>]");
  // The same record read for the clan it names: the news turns good and the key changes from ENEMY
  // to ALLY.
  auto ours = ChatMessageFactory::CreateRoyalHunt(line, "atk");
  ASSERT_TRUE(ours);
  EXPECT_TRUE(ours->PositiveAction);
  // The ally's text starts with a value in the value colour, where the enemy's starts with the
  // attacking clan in the enemy's colour.
  EXPECT_EQ(
      factory.GetRoyalHuntMsg(*ours, "atk").rfind("[CLAN_CHAT_LAIRS_MAIN_CAPTURED_ALLY <color=#E1D4F4FF>", 0),
      0U);
}

TEST_F(ChatFactoryTest, AnInvasionsAttackLinesCycleByNumberAndMarkTheSender) {
  struct Case {
    model::ChatMessageType type;
    int number;
    const char* key;
    const char* icon;
  };
  // Numbers count from zero while the keys count from 01, so 0 gives 01 and 2 gives 03. Larger
  // numbers start over: 7 gives 03 for Pomodoro, which fits a cycle of five (7 mod 5 is 2, plus
  // 1). Goblins give 02 for the same number, so the cycle's length depends on the kind.
  const Case cases[] = {
      {ChatMessageType::Goblins, 7, "INVASION_CHAT_GOBL_ATK_02", "clan_arena_22"},
      {ChatMessageType::Pomodoro, 7, "INVASION_CHAT_VEG_ATK_03", "clan_arena_destr"},
      {ChatMessageType::Aino, 2, "INVASION_CHAT_AINO_ATK_03", "currency_rating_event_rocket"},
      {ChatMessageType::Elves, 0, "INVASION_CHAT_ELF_ATK_01", "clan_arena_22"},
  };
  for (const Case& each : cases) {
    ChatMessage line = Line(each.type, "npc");
    // The subtype is given as a number here and by its name, Revenge, further down; both forms
    // have to be read.
    line.Arguments.Set("subtype", 2);
    line.Arguments.Set("msg_no", each.number);
    auto data = std::dynamic_pointer_cast<ChatMessageInvasionUIData>(factory.Create(line, false, false));
    ASSERT_TRUE(data) << each.key;
    // The cell's style is the number of the message kind, cast across. The two enums must keep
    // equal numbers for these kinds, so a value changed in one has to be changed in the other.
    EXPECT_EQ(data->Style(), static_cast<ChatMessageStyle>(static_cast<int>(each.type)));
    EXPECT_EQ(data->Message, "[" + std::string(each.key) + " {0} {1} {2}]");
    ASSERT_TRUE(data->Player);
    // The icon belongs to the sender, so it is set on the player's data and differs with the kind
    // of invasion.
    EXPECT_EQ(data->Player->Icon, each.icon);
  }
  ChatMessage line = Line(ChatMessageType::Humans, "npc");
  // The line has no arguments yet, so nothing says which text to show and no card is made.
  EXPECT_FALSE(factory.Create(line, false, false)) << "a line without its subtype is not shown";
  line.Arguments.Set("subtype", "Revenge");
  // A blank clan name is replaced by three dots, still in the value colour, so the sentence keeps
  // its first argument. No lair is named either, and the default lair name fills the second.
  line.Arguments.Set("clan", Clan("c", " "));
  auto revenge = factory.Create(line, false, false);
  ASSERT_TRUE(revenge);
  EXPECT_EQ(
      revenge->Message,
      "[INVASION_CHAT_NPC_ATK_LAIR <color=#E1D4F4FF>...</color> <color=#E1D4F4FF>Dark Basement</color> {2}]");
}

// A lair's bosses, of which only the first is known.
class OneLairBoss final : public config::ILairSiegeConfig {
 public:
  // Returned by reference, so the empty list has to be a member; a local one would be gone when
  // the caller reads it.
  const std::vector<std::int32_t>& RewardIds() const override { return _none; }
  std::shared_ptr<const config::WeeklyRatingScoreRewardEntry> GetReward(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LairSiegeBossEntry> GetBossEntry(std::int32_t bossId) const override {
    // Null is the answer for every id but 1, which is how the factory learns that a boss is
    // unknown.
    if (bossId != 1) return nullptr;
    auto boss = std::make_shared<config::LairSiegeBossEntry>();
    boss->ID = 1;
    // This is a localization key, not the name itself; the factory has to translate it before it
    // reaches the text.
    boss->BossName = "LAIR_BOSS_1";
    return boss;
  }
  std::int32_t Level2BossCount(std::int32_t, std::int32_t) const override { return 0; }
  std::int32_t Level2BossFrees(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
  config::LairType Boss2Setting(std::int32_t) const override { return config::LairType::None; }
  std::shared_ptr<const config::LairSiegeBossEntry> GetBossNext(std::int32_t, std::int32_t) const override {
    return nullptr;
  }

 private:
  std::vector<std::int32_t> _none;
};

// A boss summoned in a lair is named from the lairs' bosses; one summoned elsewhere from the sieges'.
TEST_F(ChatFactoryTest, ABossFoundInALairIsNamedFromTheLairsBosses) {
  OneLairBoss lairs;
  factory.LairSiegeConfig = &lairs;
  // Gives a real name, with spaces, for the boss's key alone. Any other key still comes back in
  // brackets and can be recognised in the result.
  factory.Localization = [](std::string_view key) {
    return key == "LAIR_BOSS_1" ? std::string("Gorr the Tall") : "[" + std::string(key) + " {0} {1}]";
  };
  ChatMessage line = Line(ChatMessageType::Goblins, "bo");
  // Subtype 1 is a boss being found, which takes the finder and the boss as its arguments.
  line.Arguments.Set("subtype", 1);
  line.Arguments.Set("boss_id", 1);
  // The presence of a lair id is what sends the lookup to the lairs' bosses; the last check
  // removes it and keeps the same boss id.
  line.Arguments.Set("lair_id", "0F8FAD5B-D9CB-469F-A165-70867728950E");
  auto found = std::dynamic_pointer_cast<ChatMessageInvasionUIData>(factory.Create(line, false, false));
  ASSERT_TRUE(found);
  // The spaces in the boss's name become non-breaking ones, so the name is not split over two
  // lines. The finder's name stands without colour tags.
  EXPECT_EQ(found->Message, "[INVASION_CHAT_FOUND bo Gorr\u00A0the\u00A0Tall]");
  EXPECT_TRUE(found->Player && found->Actions) << "another's find offers his actions";
  EXPECT_EQ(found->LairId.ServerId, "0f8fad5b-d9cb-469f-a165-70867728950e");
  line.Arguments.AsObject().Erase("lair_id");
  // Without the lair id the number 1 is looked up among the sieges, where no boss is found. The
  // card is still made, and its message is empty.
  EXPECT_EQ(factory.Create(line, false, false)->Message, "") << "no boss siege of that id is known";
}

// Every recipe is in the tables; nothing else is asked of them.
class AnyRecipe final : public config::ICraftConfig {
 public:
  // There is no row to read although HasRecipeEntry says yes, so code under test that needed more
  // than the recipe's existence would get null here.
  std::shared_ptr<const config::ICraftRecipeEntry> GetRecipeEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::CraftCatalystEntry> GetCatalystEntry(int32_t) const override {
    return nullptr;
  }
  std::vector<std::shared_ptr<const config::CraftCatalystEntry>> GetAllCatalystEntries() const override {
    return {};
  }
  // True for every id, so a recipe that fails to show in the test below is refused for another
  // reason than being absent from the tables.
  bool HasRecipeEntry(int32_t) const override { return true; }
  bool Filter(int32_t, config::RecipeFilter, std::span<const std::string>,
              const std::function<std::string(const std::string&)>&) const override {
    return true;
  }
  std::pair<float, float> GetChances(int32_t) const override { return {0, 0}; }
};

// Shows every recipe but the one numbered 404, which has no row.
class Recipes final : public craft::ICraftUIHelper {
 public:
  std::shared_ptr<craft::RecipeUIItemData> Convert(const config::RecipeData& data, bool) override {
    // Null is how the helper says a recipe cannot be shown; the factory then has to drop the whole
    // card.
    if (data.Id == 404) return nullptr;
    auto item = std::make_shared<craft::RecipeUIItemData>();
    item->Id = data.Id;
    item->Icon = "recipe_" + std::to_string(data.Id);
    // Discovered is true for each recipe shown. Where the test expects false, the factory must
    // have lowered it after comparing the share with the player's copy.
    item->IsDiscovered = true;
    return item;
  }
};

TEST_F(ChatFactoryTest, ASharedRecipeIsKnownOnlyWhenThePlayersCopyShowsEveryIngredientTheShareShows) {
  AnyRecipe tables;
  Recipes helper;
  core::RecipeController known;
  known.CraftConfig = &tables;
  // The player knows recipe 7 with its second ingredient undiscovered, and recipe 8 whole.
  known.UpdateRecipe(*config::RecipeData::ParseDict(
      generic::ParseJson(R"({"config_id":7,"discovered_items_ex":[[3,1],null],"result":"L:9:1"})")));
  known.UpdateRecipe(*config::RecipeData::ParseDict(
      generic::ParseJson(R"({"config_id":8,"discovered_items_ex":[[3,1],[4,2]],"result":"L:9:1"})")));
  factory.RecipeController = &known;
  factory.CraftUIHelper = &helper;

  // Takes the share as raw JSON and not as fields, so that a case can also pass a share that is a
  // plain string or lacks a field.
  auto card = [&](const std::string& share) {
    ChatMessage line = Line(ChatMessageType::Recipe, "ann");
    line.Arguments = generic::ParseJson(R"({"recipe_share":)" + share + "}");
    // The share's end is set on the line itself and has to reach the card as ExpiresAt.
    line.Expired = generic::DateTime(2026, 5, 1, 10, 0);
    return std::dynamic_pointer_cast<ChatMessageRecipeUIData>(factory.Create(line, false, false));
  };
  // Builds a whole share with the id s-1, so the cases below differ only in the recipe's number
  // and its ingredients.
  auto recipe = [](int id, const char* items) {
    return std::string(R"({"id":"s-1","recipe":{"config_id":)") + std::to_string(id) +
           R"(,"discovered_items_ex":)" + items + R"(,"result":"L:9:1"}})";
  };
  // The flag known is read only for a share that is shown; for the refused ones it is just filled
  // in.
  struct Case {
    std::string share;
    bool shown;
    bool known;
  };
  const Case cases[] = {
      {recipe(7, "[[3,1],[4,2]]"), true, false},  // the share shows the ingredient the player lacks
      {recipe(7, "[[3,1],null]"), true, true},    // it shows no more than the player's copy
      {recipe(8, "[[3,1],[4,2]]"), true, true},
      {recipe(12, "[[3,1]]"), true, false},  // a recipe the player does not know
      {R"({"recipe":{"config_id":8,"discovered_items_ex":[],"result":"L:9:1"}})", false, false},  // no id
      {R"({"id":"  ","recipe":{"config_id":8,"discovered_items_ex":[],"result":"L:9:1"}})", false, false},
      {R"({"id":"s-1","recipe":{"config_id":8}})", false, false},  // a recipe that does not read
      {recipe(404, "[[3,1]]"), false, false},                      // nor shows
      {R"("s-1")", false, false},
  };
  for (const Case& c : cases) {
    auto data = card(c.share);
    // Asserted, because a card that is missing against expectation would be read through a null
    // pointer below.
    ASSERT_EQ(data != nullptr, c.shown) << c.share;
    if (!data) continue;
    EXPECT_EQ(data->Data->IsDiscovered, c.known) << c.share;
    // Despite its name the field holds the share's id and not the recipe's number. The number
    // stays in the card's Data.
    EXPECT_EQ(data->RecipeId, "s-1");
    EXPECT_EQ(data->IconId, data->Data->Icon);
    EXPECT_EQ(data->ExpiresAt, generic::DateTime(2026, 5, 1, 10, 0));
    EXPECT_TRUE(data->Player.has_value());
    EXPECT_EQ(data->Message, "[CHAT_CRAFT_PLAYER_NAME <color=#23C9F3FF>ann</color> {1} {2}]");
  }

  // Without the recipes a share shows nothing.
  factory.CraftUIHelper = nullptr;
  // The recipe is one the player knows and the share is well formed, so only the missing helper
  // can be the reason that there is no card.
  EXPECT_FALSE(card(recipe(8, "[[3,1]]")));
}

}  // namespace
}  // namespace orvik::features::chat
