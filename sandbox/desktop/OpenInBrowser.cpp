// Opens a web address in the desktop's browser without a shell: the address
// is one argument of xdg-open, so nothing in it is interpreted.
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "sandbox/desktop/OpenInBrowser.h"

extern char** environ;

namespace sandbox {

void openInBrowser(const std::string& url) {
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    engine::log::warning("desktop SDK: no browser to open " + url);
    return;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace sandbox
