#pragma once
// Where the device's public IP address is, from the IP-location web service
// (GET <endpoint>/location/ip?ak=<key>&coor=bd09ll). Nothing in the game
// reads it yet; it is ready for a caller that wants the player's city.
//
// The endpoint and the 32-character access key are configuration
// ("location.url", "location.ak"); the key is never logged.
#include <optional>
#include <string>

class Location {
 public:
  static constexpr const char* ConfigUrl = "location.url";
  static constexpr const char* ConfigAk = "location.ak";
  static constexpr const char* Path = "/location/ip";
  static constexpr const char* Coor = "bd09ll";

  struct LocationPoint {
    std::string x;
    std::string y;
  };
  struct LocationAddressDetail {
    std::string city;
    int city_code = 0;
    std::string district;
    std::string province;
    std::string street;
    std::string street_number;
  };
  struct LocationContent {
    std::string address;
    LocationAddressDetail address_detail;
    LocationPoint point;
  };
  struct LocationInfo {
    std::string address;
    LocationContent content;
    int status = 0;  // the service's result code, 0 on success
  };

  // The last answer; absent until a lookup has answered.
  static inline std::optional<LocationInfo> info;

  // Starts one lookup and returns at once. A failed download keeps info.
  static void GetLocationInfo();
  // The lookup's completion: stores the parsed reply, replacing info. Text
  // that is not a JSON object is logged and keeps info.
  static void onGetText(const std::string& txt);

  // The service this run asks instead of the configured one (the desktop
  // sandbox, tests); the run forgets it when it ends.
  static void UseService(std::string endpoint, std::string ak);
  static void UseConfiguredService();
  // The lookup's address, or empty (with a log line) when not configured.
  static std::string LookupUrl();

  // Back to the start of a run: no answer yet.
  static void ResetRunFields() { info.reset(); }
};
