#pragma once
// The time endpoints on loopback: each answers any GET with the current time
// in a standard `Date` header (RFC 1123, GMT). Three addresses, as the game
// asks three endpoints at once: the primary and secondary /getTime, and a
// plain root page.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace sandbox {

class LoopbackHttp;

// The RFC 1123 form of a UTC instant in milliseconds.
std::string httpDate(std::int64_t utcMilliseconds);

// Adds the three endpoints to the server before it starts; `nowUtcMs`
// answers the time to send (the system clock when empty).
void addTimeEndpoints(LoopbackHttp& http, std::function<std::int64_t()> nowUtcMs = {});
// Their URLs once the server runs, in the order the game asks them.
std::array<std::string, 3> timeEndpointUrls(const LoopbackHttp& http);

}  // namespace sandbox
