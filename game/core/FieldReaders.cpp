/*
 * Reads component fields that name a sprite, a template or another node. When a sprite or template
 * field is absent, out keeps the value it had.
 */
#include "game/core/FieldReaders.h"

#include <string>

#include "engine/res/Resources.h"

void SpriteField(engine::ComponentFields& f, const char* name, engine::SpritePtr& out) {
  std::string path;
  if (!f.read(name, path)) return;
  out = engine::Resources::loadSprite(path);
  if (!out) f.warn(std::string("field \"") + name + "\": no sprite at \"" + path + "\"");
}

void TemplateField(engine::ComponentFields& f, const char* name, engine::TemplatePtr& out) {
  std::string path;
  if (!f.read(name, path)) return;
  out = engine::Resources::loadTemplate(path);
  if (!out) f.warn(std::string("no template at \"") + path + "\"");
}

void NodeField(engine::ComponentFields& f, const char* name, engine::Node*& out) {
  // The callback holds out by reference, so out must stay alive until f has run it.
  f.ref(name, [&out](engine::Node* n) { out = n; });
}
