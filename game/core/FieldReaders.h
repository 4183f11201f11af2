#pragma once
// Template fields the game's components share: a sprite or a template named by
// its resource path ("Sprite/Task/BtnGo", "Prefabs/TaskPrefab"), a node by reference.
#include "engine/render/Sprite.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Template.h"

// Each sets out when the field is present; a path without a resource is warned
// about (naming the file) and leaves out empty.
void SpriteField(engine::ComponentFields& f, const char* name, engine::SpritePtr& out);
void TemplateField(engine::ComponentFields& f, const char* name, engine::TemplatePtr& out);

// {"ref": "A/B"} read as the node itself.
void NodeField(engine::ComponentFields& f, const char* name, engine::Node*& out);
