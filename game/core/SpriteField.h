#pragma once
// A template field naming a sprite by its resource path ("Sprite/Task/BtnGo").
#include "engine/render/Sprite.h"
#include "engine/res/ComponentRegistry.h"

// Sets out when the field is present; a path without a sprite is warned
// about (naming the file) and leaves out empty.
void SpriteField(engine::ComponentFields& f, const char* name, engine::SpritePtr& out);
