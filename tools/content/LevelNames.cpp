// The level titles: each fits the picture the stage generator paints for
// that level (its theme, and for animals and patterns the kind shown).
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelNames.h"
#include "tools/content/pictures/PicturePainter.h"

namespace content {
namespace {

struct ThemeWords {
  std::vector<std::string> adjectives;  // five
  std::vector<std::string> nouns;       // five
};

const std::map<std::string, ThemeWords>& themeWords() {
  static const std::map<std::string, ThemeWords> words = {
      {"village", {{"宁静", "温馨", "古老", "热闹", "美丽"}, {"村庄", "小屋", "农家", "田园", "村口"}}},
      {"seaside", {{"蔚蓝", "阳光", "清凉", "金色", "宁静"}, {"海边", "沙滩", "海湾", "港口", "灯塔"}}},
      {"garden", {{"春日", "芬芳", "缤纷", "清晨", "秘密"}, {"花园", "花坛", "花圃", "庭院", "花径"}}},
      {"still life", {{"精致", "香甜", "午后", "温馨", "丰盛"}, {"果盘", "花瓶", "餐桌", "水果", "茶点"}}},
      {"balloons", {{"彩色", "飞翔", "快乐", "节日", "梦幻"}, {"气球", "热气球", "天空", "彩球", "云端"}}},
      {"mountains", {{"巍峨", "青翠", "雪顶", "远方", "晨雾"}, {"群山", "山峰", "山谷", "山路", "高山"}}},
      {"underwater", {{"神秘", "蔚蓝", "多彩", "深邃", "欢快"}, {"海底", "珊瑚", "鱼群", "海洋", "水世界"}}},
      {"winter", {{"银色", "洁白", "温暖", "寂静", "梦幻"}, {"雪原", "雪人", "冬日", "雪林", "冰湖"}}},
      {"space", {{"浩瀚", "闪烁", "神秘", "遥远", "奇幻"}, {"星空", "太空", "银河", "星球", "宇宙"}}},
      {"city", {{"繁华", "夜色", "清晨", "彩虹", "安静"}, {"城市", "街道", "高楼", "小镇", "广场"}}},
  };
  return words;
}

// The painter draws animal kind (stage / 12) % 8 and pattern kind (stage / 12) % 4.
const char* const kAnimals[] = {"猫咪", "猫头鹰", "小熊", "狐狸", "青蛙", "企鹅", "兔子", "北极熊"};
const char* const kAnimalMoods[] = {"可爱的", "调皮的", "快乐的", "乖巧的"};
const char* const kPatterns[] = {"曼陀罗", "拼布", "波浪", "彩虹"};
const char* const kPatternMoods[] = {"绚丽", "和谐", "律动", "缤纷", "奇妙", "对称", "斑斓"};
constexpr int kThemeCycle = 12;

}  // namespace

std::vector<std::string> LevelNames(int count) {
  std::vector<std::string> names;
  for (int stage = 0; stage < count; ++stage) {
    const std::string theme = pictureTheme(stage);
    const int round = stage / kThemeCycle;  // how often this theme came before
    if (theme == "animal") {
      names.push_back(std::string(kAnimalMoods[(round / 8) % 4]) + kAnimals[round % 8]);
    } else if (theme == "pattern") {
      names.push_back(std::string(kPatternMoods[(round / 4) % 7]) + kPatterns[round % 4]);
    } else {
      auto it = themeWords().find(theme);
      if (it == themeWords().end()) throw std::runtime_error("no level names for the picture theme " + theme);
      // Every (adjective, noun) pair once over 25 rounds.
      const int a = round % 5, n = (round % 5 + round / 5) % 5;
      names.push_back(it->second.adjectives[a] + it->second.nouns[n]);
    }
  }
  return names;
}

}  // namespace content
