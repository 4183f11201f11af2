// screenshot: a PNG of what the player sees.
#include "engine/automation/BuiltinCommands.h"
#include "engine/automation/CommandFields.h"
#include "engine/render/Renderer.h"

namespace engine::automation {

void addScreenCommands() {
  addCommand("screenshot", [](const Json& cmd, Json& answer) {
    std::string file = requireString(cmd, "file");
    if (file.empty()) throw CommandError("\"file\" is empty");
    // The system would cut the name at the NUL and write another file.
    if (file.find('\0') != std::string::npos) throw CommandError("\"file\" holds a NUL character");
    if (!Renderer::saveScreenshot(file)) throw CommandError("could not write " + file);
    answer["file"] = file;
  });
}

}  // namespace engine::automation
