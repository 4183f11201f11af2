/*
 * Reads the cross-promotion JSON into plain records and writes them back under the same field
 * names. FromJson checks the type at each level on the way down, from the root through data and
 * nativeList to each entry. A wrong shape below the root leaves that part at its defaults, and
 * only text that is not a JSON object fails the read.
 */
#include "game/sdk/xyx/XyxRecords.h"

#include <algorithm>
#include <cctype>

#include "engine/codec/Json.h"

namespace Zt {

using engine::codec::Json;
using engine::codec::readField;

namespace {

NativeListItem itemFrom(const Json& j) {
  NativeListItem it;
  readField(j, "img", it.img);
  readField(j, "package", it.package);
  readField(j, "adClick", it.adClick);
  readField(j, "icon", it.icon);
  readField(j, "extraParam", it.extraParam);
  readField(j, "video", it.video);
  readField(j, "title", it.title);
  readField(j, "adShow", it.adShow);
  readField(j, "size", it.size);
  readField(j, "logo", it.logo);
  readField(j, "id", it.id);
  readField(j, "renderType", it.renderType);
  readField(j, "desc", it.desc);
  // When "open" is missing, null or a plain string, its three texts stay empty and the rest of the
  // item is kept.
  if (auto o = j.find("open"); o != j.end() && o->is_object()) {
    readField(*o, "param", it.open.param);
    readField(*o, "type", it.open.type);
    readField(*o, "url", it.open.url);
  }
  return it;
}

Json itemJson(const NativeListItem& it) {
  return Json{{"img", it.img},
              {"package", it.package},
              {"adClick", it.adClick},
              {"icon", it.icon},
              {"extraParam", it.extraParam},
              {"video", it.video},
              {"title", it.title},
              {"adShow", it.adShow},
              {"size", it.size},
              {"logo", it.logo},
              {"id", it.id},
              {"renderType", it.renderType},
              {"open", {{"param", it.open.param}, {"type", it.open.type}, {"url", it.open.url}}},
              {"desc", it.desc}};
}

}  // namespace

bool NativeListItem::IsIcon() const {
  std::string t = renderType;
  // Works on a copy, so renderType keeps its spelling. The unsigned char matters because tolower
  // is undefined for negative values. "ICON" matches; an empty type counts as a video.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return t == "icon";
}

std::optional<Root> Root::FromJson(std::string_view json) {
  auto j = engine::codec::parseJson(json);
  if (!j || !j->is_object()) return std::nullopt;
  Root r;
  readField(*j, "code", r.code);
  readField(*j, "message", r.message);
  readField(*j, "md5", r.md5);
  if (auto d = j->find("data"); d != j->end() && d->is_object()) {
    if (auto l = d->find("nativeList"); l != d->end() && l->is_array()) {
      // Skipped entries leave no gap: an object, a number and an object give two items, in their
      // original order.
      for (const auto& e : *l)
        if (e.is_object()) r.data.nativeList.push_back(itemFrom(e));
    }
  }
  return r;
}

std::string Root::ToJson() const {
  // Starts as an array so that an empty list is written as [], which FromJson accepts again.
  Json list = Json::array();
  for (const auto& it : data.nativeList) list.push_back(itemJson(it));
  return Json{{"code", code}, {"data", {{"nativeList", list}}}, {"message", message}, {"md5", md5}}.dump();
}

}  // namespace Zt
