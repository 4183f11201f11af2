#pragma once
// The cross-promotion data of the SDK ("getXyxConfigString"): a root with
// the list of promoted items, read from JSON by field name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zt {

struct Open {
  std::string param;
  std::string type;
  std::string url;
};

struct NativeListItem {
  std::string img;
  std::string package;
  std::string adClick;
  std::string icon;
  std::string extraParam;
  std::string video;
  std::string title;
  std::string adShow;
  std::string size;
  std::string logo;
  std::string id;
  std::string renderType;
  Open open;
  std::string desc;

  // renderType "icon" in any case: shown as an image, else as a video.
  bool IsIcon() const;
};

struct Data {
  std::vector<NativeListItem> nativeList;
};

struct Root {
  int code = 0;
  Data data;
  std::string message;
  std::string md5;

  // nullopt when the text is not a JSON object. Missing or mistyped fields
  // keep their defaults; list entries that are not objects are skipped.
  static std::optional<Root> FromJson(std::string_view json);
  std::string ToJson() const;
};

}  // namespace Zt
