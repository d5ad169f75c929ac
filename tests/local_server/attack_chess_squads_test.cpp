// The autochess squads sent from outside: a squad holds at most six of the player's own heroes that the
// autochess plays, each once, as the lobby's editor builds it; heroes he does not have, another's,
// doubled or too many are refused and nothing is stored, while a hero he no longer has stays in the
// squad that held him when the game saves it unchanged.
#include "attack_fixture.h"
#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

constexpr const char* kDeck = "/api/autochess/deck";

class ChessSquadAttackTest : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    _data = game::GameData::Load(TablesFolder(), std::nullopt);
    _player = NewDevicePlayer();
    _session = OpenSession(_player.token);
    _other = NewDevicePlayer();
    // The player has the first three autochess heroes; the other player the fourth.
    for (std::int32_t card : {1001, 1002, 1003}) Own(_player, card);
    Own(_other, 1004);
  }
  void Own(const SignedIn& who, std::int32_t card) {
    auto hero = _data->Battler().FindByBattlerId(card);
    ASSERT_NE(hero, nullptr) << card;
    RouteContext context = Direct();
    model::HeroData record;
    record.ConfigId = hero->ID;
    record.Level = 10;
    record.State = model::HeroState::Active;
    game::SaveHero(context, who.account, record);
  }
  OutsideReply Save(const std::string& method, std::int64_t index, const std::string& squad) {
    return Client().Send(method, kDeck, R"({"index":)" + std::to_string(index) + R"(,"squad":)" + squad + "}",
                         Game(_player.token, _session));
  }
  // A battle card of a hero the player has that the autochess does not play, if the tables have one.
  std::int32_t OwnedCardOutsideTheAutochess() {
    for (const auto& card : _data->Battler().GetAllHeroes()) {
      if (card->Type != battle_engine::CardType::Hero || card->LootID < 1) continue;
      if (_data->Chess() != nullptr && _data->Chess()->GetHeroEntry(card->ID)) continue;
      if (!_data->Battler().FindByBattlerId(card->ID)) continue;
      Own(_player, card->ID);
      return card->ID;
    }
    return 0;
  }

  std::shared_ptr<const game::GameData> _data;
  SignedIn _player, _other;
  std::string _session;
};

TEST_F(ChessSquadAttackTest, SquadsOfHeroesNotHisDoubledOrTooManyAreRefusedAndStoreNothing) {
  ASSERT_EQ(Save("POST", 0, "[1001,1002]").status, 200);
  const std::int32_t outside = OwnedCardOutsideTheAutochess();
  ASSERT_NE(outside, 0);
  struct Attack {
    const char* what;
    std::string squad;
    int status;
  };
  const Attack attacks[] = {
      {"a hero he does not have", "[1001,1004]", 409},
      {"another player's hero alone", "[1004]", 409},
      {"a hero twice", "[1001,1001]", 400},
      {"seven heroes", "[1001,1002,1003,0,0,0,0]", 400},
      {"a card the autochess does not play", "[" + std::to_string(outside) + "]", 409},
      {"a unit's card", "[2001]", 409},
      {"no card at all", "[999999]", 409},
  };
  for (const Attack& attack : attacks)
    for (const char* method : {"POST", "PUT"}) {
      const StoreSnapshot before = Snapshot();
      const OutsideReply reply = Save(method, 1, attack.squad);
      EXPECT_EQ(reply.status, attack.status) << attack.what << " by " << method << ": " << reply.body;
      ExpectStoreUnchanged(before, attack.what);
    }
}

TEST_F(ChessSquadAttackTest, AHeroHeNoLongerHasStaysInTheSquadThatHeldHimAndGoesInNoOther) {
  ASSERT_EQ(Save("POST", 0, "[1001,1002,1003]").status, 200);
  {
    RouteContext context = Direct();
    context.db.Prepare("DELETE FROM game_heroes WHERE account_uid = ? AND config_id = ?")
        .Bind(1, _player.account)
        .Bind(2, static_cast<std::int64_t>(_data->Battler().FindByBattlerId(1003)->ID))
        .Run();
  }
  // The game saves the squad as it stands, and one hero fewer; the hero it no longer has goes nowhere
  // else.
  const OutsideReply kept = Save("PUT", 0, "[1001,0,1003]");
  ASSERT_EQ(kept.status, 200) << kept.body;
  const Json deck = kept.Json()["autochess_deck"];
  EXPECT_EQ(generic::WriteJson(deck["squads"]), "[[1001,0,1003,0,0,0]]");
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Save("PUT", 1, "[1003]").status, 409) << "into another squad";
  ExpectStoreUnchanged(before, "into another squad");
}

}  // namespace
}  // namespace orvik::local_server::testing
