/*
 * Runs the program under JSON commands read from standard input, with answers written to a private
 * copy of standard output. The command handlers are registered first, then descriptor 1 is pointed
 * at standard error, and only then does reading begin. Headless runs hand control to the channel
 * until it returns; windowed runs pump it from the frame loop, and fall back to headless when no
 * window opens.
 */
#include "app/Automation.h"

#include "app/DialogCommand.h"
#include "app/Display.h"
#include "app/PanelCommand.h"

#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/automation/AutomationChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "game/core/MoneyLedger.h"
#include "game/startup/GameIdentity.h"
#include "sandbox/desktop/DesktopSdk.h"

namespace {

using Json = nlohmann::json;
using engine::automation::CommandError;

// A missing or null "since" gives 0, so the whole record is asked for; -1, 2.0 and "3" are all
// refused with a CommandError.
std::size_t sinceOf(const Json& cmd) {
  auto it = cmd.find("since");
  if (it == cmd.end() || it->is_null()) return 0;
  if (!it->is_number_integer() || it->get<long long>() < 0) throw CommandError("\"since\" should be an index >= 0");
  return std::size_t(it->get<long long>());
}

// Each handler holds its own shared_ptr, so the SDK lives as long as the commands stay registered;
// with a null sdk none of them exist.
void addSdkCommands(std::shared_ptr<sandbox::DesktopSdk> sdk) {
  if (!sdk) return;
  engine::automation::addCommand("events", [sdk](const Json& cmd, Json& answer) {
    answer["events"] = Json::parse(sdk->eventsJson(sinceOf(cmd)));
  });
  engine::automation::addCommand("sdk.calls", [sdk](const Json& cmd, Json& answer) {
    answer["calls"] = Json::parse(sdk->callsJson(sinceOf(cmd)));
  });
  engine::automation::addCommand("sdk.set", [sdk](const Json& cmd, Json&) {
    // The command is const, so a copy is stripped of its envelope: {"cmd":"sdk.set","id":7,"x":1}
    // reaches applySwitches as {"x":1}.
    Json switches = cmd;
    switches.erase("cmd");
    switches.erase("id");
    std::string error;
    if (!sdk->applySwitches(switches.dump(), &error)) throw CommandError(error.empty() ? "bad switches" : error);
  });
}

int runWindowedChannel(const Options& options, std::ostream& answers) {
  if (!engine::Renderer::open(windowOptions(options))) {
    engine::log::warning("no window could be opened; automation runs headless");
    engine::automation::run(std::cin, answers);
    return 0;
  }
  engine::automation::startReader(std::cin, answers);
  engine::runWindowLoop(-1, [] {
    engine::automation::pump();
    return !engine::automation::quitRequested();
  });
  engine::automation::stopReader();
  return 0;
}

// The money ledger's rows, oldest first.
void addGameCommands() {
  engine::automation::addCommand("ledger", [](const Json&, Json& answer) {
    answer["rows"] = Json::parse(MoneyLedger::RowsJson(MoneyLedger::Rows()));
  });
}

}  // namespace

int runAutomation(const Options& options, std::shared_ptr<sandbox::DesktopSdk> sdk) {
  addSdkCommands(std::move(sdk));
  addGameCommands();
  addDialogCommand();
  addPanelCommand();
  // Answers own standard output; any other line printed there goes to
  // standard error with the logs, so it cannot break the protocol.
  std::fflush(stdout);
  std::cout.flush();
  // The copy must be made before dup2 replaces descriptor 1, or the answers would go to standard
  // error too.
  int answerFd = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  // The buffer owns answerFd and closes it on return; descriptor 1 stays on standard error
  // afterwards.
  __gnu_cxx::stdio_filebuf<char> buffer(answerFd, std::ios::out);
  std::ostream answers(&buffer);
  engine::log::info("automation: reading commands on standard input");
  int code = 0;
  if (options.headless) engine::automation::run(std::cin, answers);
  else code = runWindowedChannel(options, answers);
  answers.flush();
  return code;
}
