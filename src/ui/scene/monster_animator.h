#pragma once

namespace orvik::ui::scene {

// Registers "monster", the state machine every monster model plays: idle, hit, attack, taunt and
// death over the shared clips "monster_idle", "monster_hit", "monster_attack", "monster_taunt" and
// "monster_death", driven by the parameters the monster component sets.
void RegisterMonsterAnimator();

// Registers "camera_shake", the game camera's states: still, and the triggers "Mild", "Normal" and
// "Strong", each of which plays its shake clip once and comes back to rest.
void RegisterCameraShakeAnimator();

}  // namespace orvik::ui::scene
