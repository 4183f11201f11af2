#pragma once
// Writes one stage template ("Prefabs/Blocks/stage_<n>") in the node format:
// the region "ditu", the outlines under "Right_pos" (each with "off_pos" and,
// for small pieces, "myBoxCollider"), the bar slots under "Botom_pos" and the
// seam lines under "Line".
#include <string>

#include "tools/content/stages/PieceCutter.h"

namespace content {

// The stage's node tree as JSON text; `picture` is the sprite path of its picture.
std::string stageJson(int stage, const Cut& cut, const std::string& picture);

}  // namespace content
