/*
 * Builds sprites from a picture and JSON metadata. Both loaders get the texture first and stop
 * without it, make sprites covering the whole texture with fromTexture, then let applyMeta
 * overwrite the fields the JSON gives. Sprites of a sheet share one texture. A sheet whose JSON
 * cannot be read gives an empty list, while a single sprite keeps its defaults.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/codec/Json.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using nlohmann::json;

std::optional<json> readJson(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // A file that did not open has the fail bit without the end-of-file bit; reaching the end is not
  // an error.
  if (!in && !in.eof()) {
    log::error("sprite: cannot read " + file);
    return std::nullopt;
  }
  std::string why;
  auto j = codec::parseJson(text, &why);
  if (!j) log::error("sprite: malformed " + file + ": " + why);
  return j;
}

// Falls back element by element: a rect of [0, 0, 16] on a 64 x 32 texture becomes 16 wide and
// stays 32 high.
float num(const json& j, size_t i, float fallback) {
  return j.is_array() && i < j.size() ? codec::numberAs<float>(j[i]).value_or(fallback) : fallback;
}

// Reads the optional fields of one sprite entry over the defaults in s.
void applyMeta(Sprite& s, const json& m) {
  if (!m.is_object()) return;
  if (auto it = m.find("name"); it != m.end() && it->is_string()) s.name = it->get<std::string>();
  if (auto it = m.find("rect"); it != m.end())
    s.rect = {num(*it, 0, s.rect.x), num(*it, 1, s.rect.y), num(*it, 2, s.rect.w), num(*it, 3, s.rect.h)};
  if (auto it = m.find("pivot"); it != m.end()) s.pivot = {num(*it, 0, 0.5f), num(*it, 1, 0.5f)};
  // Drawing divides by this value, so zero or less is ignored and the earlier one stays.
  if (auto it = m.find("ppu"); it != m.end() && codec::numberAs<float>(*it).value_or(0) > 0)
    s.pixelsPerUnit = *codec::numberAs<float>(*it);
  if (auto it = m.find("border"); it != m.end())
    s.border = {num(*it, 0, 0), num(*it, 1, 0), num(*it, 2, 0), num(*it, 3, 0)};
}
}  // namespace

SpritePtr Sprite::fromTexture(std::shared_ptr<Texture> texture, float ppu, Vec2 pivot) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // The size is read before the move below empties texture.
  s->rect = {0, 0, float(texture->width()), float(texture->height())};
  s->texture = std::move(texture);
  s->pixelsPerUnit = ppu;
  s->pivot = pivot;
  return s;
}

SpritePtr loadSprite(const std::string& pngFile, const std::string& metaFile) {
  auto tex = Texture::load(pngFile);
  if (!tex) return nullptr;
  auto s = Sprite::fromTexture(tex);
  s->name = std::filesystem::path(pngFile).stem().string();
  if (!metaFile.empty() && std::filesystem::exists(metaFile))
    if (auto m = readJson(metaFile)) applyMeta(*s, *m);
  return s;
}

std::vector<SpritePtr> loadSpriteSheet(const std::string& pngFile, const std::string& sheetFile) {
  std::vector<SpritePtr> out;
  auto tex = Texture::load(pngFile);
  if (!tex) return out;
  auto m = readJson(sheetFile);
  if (!m) return out;
  auto list = m->find("sprites");
  if (list == m->end() || !list->is_array()) {
    log::error("sprite: " + sheetFile + " has no \"sprites\" list");
    return out;
  }
  for (auto& entry : *list) {
    auto s = Sprite::fromTexture(tex);
    // Position in the list, so the third entry is "2" unless it has its own name.
    s->name = std::to_string(out.size());
    applyMeta(*s, entry);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace engine
