/*
 * Turns a fixed table of sample games into the JSON text of a cross-promotion reply. The caller's
 * mediaUrl function converts each media file name to an address, so the table holds no locations.
 */
#include "sandbox/desktop/PromoItems.h"

#include <nlohmann/json.hpp>

namespace sandbox {

namespace {
struct Sample {
  const char* id;
  const char* title;
  const char* desc;
  const char* renderType;
  const char* media;  // icon or clip file
};

const Sample kSamples[] = {
    {"xyx_star", "星星消消乐", "轻松三消，天天领奖", "icon", "icon_0.png"},
    {"xyx_heart", "甜心连连看", "一笔连线，越玩越甜", "icon", "icon_1.png"},
    {"xyx_gem", "宝石大作战", "宝石闯关，惊喜不断", "icon", "icon_2.png"},
    {"xyx_slide", "拼图大师", "滑一滑，拼出好心情", "video", "clip_0.mp4"},
    {"xyx_garden", "快乐花园", "种花收菜，休闲一刻", "video", "clip_1.mp4"},
};
}  // namespace

std::string samplePromoItemsJson(const std::function<std::string(const std::string&)>& mediaUrl) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& s : kSamples) {
    // Compared as a std::string because == on two char pointers would compare addresses, not text.
    bool icon = std::string(s.renderType) == "icon";
    std::string url = mediaUrl(s.media);
    // The one address goes to "icon" or "video" by render type and the other stays empty:
    // clip_0.mp4 fills "video" only. Fields without sample data are sent as empty texts, so every
    // item has the same keys.
    list.push_back({{"id", s.id},
                    {"title", s.title},
                    {"desc", s.desc},
                    {"renderType", s.renderType},
                    {"icon", icon ? url : std::string()},
                    {"video", icon ? std::string() : url},
                    {"img", ""},
                    {"logo", ""},
                    {"package", std::string("com.example.") + s.id},
                    {"adClick", ""},
                    {"adShow", ""},
                    {"extraParam", ""},
                    {"size", ""},
                    {"open", {{"param", ""}, {"type", "download"}, {"url", ""}}}});
  }
  return nlohmann::json{{"code", 0}, {"data", {{"nativeList", list}}}, {"message", "ok"}, {"md5", ""}}.dump();
}

}  // namespace sandbox
