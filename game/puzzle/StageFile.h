#pragma once
// Reads a stage template (the node format of the content folders) into
// nodes with the stage's shape components. Used until stages go through the
// engine's template loader.
#include <string>

#include "engine/core/Node.h"

namespace board {

// "Prefabs/Blocks/stage_3" looked up in the content roots; nullptr (and a log
// line) when missing or malformed.
engine::Node* loadStage(const std::string& resourcePath, engine::Node* parent);
// From JSON text; `where` names the source in messages.
engine::Node* stageFromJson(const std::string& text, const std::string& where, engine::Node* parent);

}  // namespace board
