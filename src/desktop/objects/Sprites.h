// The sprite table: numbered sprites, each living in one SCENE2D playfield.
#pragma once

#include "interpreter/StatementDispatch.h"

namespace mvx {

struct Runtime;

// Frees every sprite of the playfield, before the playfield itself goes.
void Delete_Sprites_Of(Runtime& rt, int playfield);
// The start of a run: no sprite, capacity 20, created sprites shown.
void Reset_Sprites(Runtime& rt);
Statement_Family Sprite_Statements();
void Register_Sprite_Functions();

}  // namespace mvx
