#pragma once
// The IP-location web service, played on loopback: GET /location/ip with the
// access key `ak` and `coor`, answered in the service's shape (an address
// line, the content with the address details and a point, a status). A
// wrong or missing key answers status 101 with a message, as the real
// service does for an unknown key.
#include <string>

namespace sandbox {

class LoopbackHttp;

void addLocationService(LoopbackHttp& http, std::string accessKey);

}  // namespace sandbox
