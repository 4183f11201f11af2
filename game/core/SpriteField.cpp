/*
 * Reads a sprite path from a template field; an absent field leaves out untouched, keeping the
 * caller's default.
 */
#include "game/core/SpriteField.h"

#include <string>

#include "engine/res/Resources.h"

void SpriteField(engine::ComponentFields& f, const char* name, engine::SpritePtr& out) {
  std::string path;
  if (!f.read(name, path)) return;
  out = engine::Resources::loadSprite(path);
  if (!out) f.warn(std::string("field \"") + name + "\": no sprite at \"" + path + "\"");
}
