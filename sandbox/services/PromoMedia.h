#pragma once
// The media of the cross-promotion items on loopback: GET /xyx/<file> answers
// a file of the media folder (icons .png, clips .mp4). Names are plain file
// names; anything else is 404.
#include <optional>
#include <string>

namespace sandbox {

class LoopbackHttp;

// The generated media folder of the build (sandbox/xyx under the content
// roots), or nothing when the content has not been generated.
std::optional<std::string> promoMediaFolder();

// Adds the route to the server before it starts.
void addPromoMedia(LoopbackHttp& http, const std::string& folder);

// The address of one media file once the server runs.
std::string promoMediaUrl(const LoopbackHttp& http, const std::string& file);

}  // namespace sandbox
