#pragma once
// The log lines of a failed download, shared by the Utils loaders (internal).
#include <string>

#include "engine/net/Http.h"

void LogDownloadFailure(const std::string& url, const engine::HttpResponse& r);
// url with the values of access-key query parameters ("ak", the IP-location
// service's key) replaced by "***", for log lines.
std::string UrlForLog(const std::string& url);
