// The enumerations of the autochess match protocol; names and values travel on the wire.
#pragma once

#include <cstdint>

#include "battle_engine/enums.h"
#include "generic/enums/enums.h"

namespace orvik::model::chess {

// The numbers are part of the protocol, so an entry must keep its value and a new one needs an
// unused number; the gaps between 14 and 70, 70 and 80, and 80 and 100 show that they need not be
// consecutive. The type is one byte, which caps a value at 255. Commands and responses are
// numbered independently: 3 is BuyCard here but PrepareRoundStart among the responses, so a number
// means something only together with its enumeration. Names travel as well, so renaming an entry,
// or changing its letter case, also changes the protocol.
ORVIK_ENUM(ChessClientCommandType, std::uint8_t, None = 0, Connect = 1, Disconnect = 2, BuyCard = 3,
           MoveCard = 4, SellCard = 5, BuyExp = 6, RefreshShop = 7, ChooseBonusItem = 8, SwitchShopLock = 9,
           BtlWatchingInfo = 10, ReadyForBattle = 11, StartSpectating = 12, ChooseBonusItem2 = 13,
           InternalShopRefresh = 70, SpectatorConnect = 80, Ping = 100)

ORVIK_ENUM(ChessResponseType, std::uint8_t, None = 0, ClientStateChange = 1, Snapshot = 2,
           PrepareRoundStart = 3, CardBought = 4, CardBoughtWithUpgrade = 5, CardMove = 6, CardSold = 7,
           CardUpgraded = 8, ExpBought = 9, ShopRefreshed = 10, BattleRoundStart = 11, ClientBonusItems = 12,
           ClientShopLockChanged = 13, ClientBonusesToChoose = 14, ClientHealthChange = 15,
           ClientMoneyChange = 16, ClientShopRefreshCostChange = 17, PricesChange = 18, FieldCardsChange = 19,
           AdjustNextStepTime = 20, BattleRoundResult = 21, CardChanges = 22, ClientPositionChange = 23,
           ClientCardsSnapshot = 24, ClientsWatchedBtl = 25, ExpCostChanged = 26, SpectateData = 27,
           AfterRestoreSnapshot = 28, ProcessorStopped = 29, ClientsWatchedBtl2 = 30, ReadyForBtlChanged = 50,
           ForceStopBtlWatch = 79, BaseClientResults = 80, RatingClientResults = 81, Success = 90,
           ResponseList = 91, Finish = 100, Pong = 101, Error = 200)

ORVIK_ENUM(ChessErrorType, std::uint8_t, None = 0, Timeout = 1, NoRoom = 2, InvalidArguments = 3,
           NotEnoughMoney = 4, ReserveFull = 5, Forbidden = 6, MaxLvlReached = 7, AlreadyKilled = 8,
           InternalError = 100)

ORVIK_ENUM(ChessRoomState, std::uint8_t, None = 0, Active = 1, Closed = 10)

ORVIK_ENUM(RoomState, std::int32_t, WaitFilling = 0, WaitForConnections = 1, Preparing = 2, Battling = 3,
           Closed = 100, ForceClose = 200)

ORVIK_ENUM(RoomRoundType, std::uint8_t, None = 0, Npc = 1, RandomPlayer = 2)

ORVIK_ENUM(ClientState, std::int32_t, None = 0, WaitingForConnect = 1, Connected = 2, Disconnected = 3,
           Spectator = 4, Finished = 5)

ORVIK_ENUM(FinishReason, std::uint8_t, Normal = 0, RoundLimit = 1, AdminStop = 2)

ORVIK_ENUM(MoveTarget, std::uint8_t, Reserve = 1, Party = 2)

ORVIK_ENUM(Tier, std::uint8_t, None = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7,
           Eight = 8)

ORVIK_ENUM(BonusItemTarget, std::int32_t, None = 0, Ally = 1, Enemy = 2, All = 3)

ORVIK_ENUM(BonusItemType, std::uint8_t, none = 0, buff_all = 1, buff_rnd = 2, unlock_alliance = 3,
           more_bonus_items = 4, add_bonus_item_lvl = 5, card_2_player_dmg = 6, heal_player = 7,
           give_gold = 8, low_shop_refresh_cost = 9, low_card_cost = 10, extra_field_card = 11,
           bonus_creature = 12, change_exp_cost = 13, gobl_kill_extra_gold = 14)

ORVIK_ENUM(RoundBonusType, std::uint8_t, None = 0, CardRarity = 1, BonusItem = 2)

using battle_engine::ArenaWinner;

}  // namespace orvik::model::chess
