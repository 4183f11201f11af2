#pragma once
// The desktop SDK's sample cross-promotion data: the JSON text the SDK's
// "getXyxConfigString" answers, with three icon items and two video items
// whose media lie at mediaUrl(file) ("icon_0.png" ... "clip_1.mp4").
#include <functional>
#include <string>

namespace sandbox {

std::string samplePromoItemsJson(const std::function<std::string(const std::string& file)>& mediaUrl);

}  // namespace sandbox
