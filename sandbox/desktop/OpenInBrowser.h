#pragma once
#include <string>

namespace sandbox {
// Opens a web address in the desktop's browser (xdg-open, no shell).
void openInBrowser(const std::string& url);
}  // namespace sandbox
