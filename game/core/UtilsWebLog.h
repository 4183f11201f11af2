#pragma once
// The log lines of a failed download, shared by the Utils loaders (internal).
#include <string>

#include "engine/net/Http.h"

void LogDownloadFailure(const std::string& url, const engine::HttpResponse& r);
