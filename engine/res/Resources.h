#pragma once
// Content loaded by path, such as "Prefabs/Dialog" or "text/names".
// A path is looked up in the content roots in order, first hit wins:
// generated content in the build tree, authored templates, other authored
// content. Each kind has its file name: <P>.json (template), <P>.png with
// <P>.sprite.json or <P>.sheet.json (sprite, sheet), <P>.txt (text),
// <P>.wav / <P>.ogg (audio clip), <P>.asset.json (JSON asset).
//
// A missing resource answers nothing and is logged once per path and kind.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/Template.h"

namespace engine {

struct Sprite;

class Resources {
 public:
  // The build's roots: generated content, content/templates, content.
  static std::vector<std::string> defaultRoots();
  // Replaces the roots (tests, tools) and forgets every cached resource.
  static void setRoots(std::vector<std::string> roots);
  static const std::vector<std::string>& roots();

  // The first <root>/<path><suffix> that exists. Paths are relative and may
  // not climb out of a root ("..").
  static std::optional<std::string> locate(std::string_view path, std::string_view suffix);

  // Parsed once and kept; a malformed file logs its fault and answers nothing.
  static TemplatePtr loadTemplate(std::string_view path);
  // A fresh instance of the template, or nullptr.
  static Node* instantiate(std::string_view path, Node* parent = nullptr);
  // The text as stored (UTF-8).
  static std::optional<std::string> loadText(std::string_view path);
  // The JSON text of <P>.asset.json (parse it with engine/codec/Json.h).
  static std::optional<std::string> loadAssetText(std::string_view path);
  // The file of an audio clip (.wav, else .ogg).
  static std::optional<std::string> audioClipFile(std::string_view path);

  struct ImageFiles {
    std::string image;  // <P>.png
    std::string meta;   // <P>.sprite.json / <P>.sheet.json, or empty when absent
  };
  // A sprite's picture and its optional description, from the same root.
  static std::optional<ImageFiles> spriteFiles(std::string_view path);
  // A sheet's picture and its (required) list of sprites, from the same root.
  static std::optional<ImageFiles> sheetFiles(std::string_view path);

  // Loaded once and shared; nothing (or an empty list) when missing.
  static std::shared_ptr<Sprite> loadSprite(std::string_view path);
  // Every sprite of the sheet, in the sheet's order.
  static std::vector<std::shared_ptr<Sprite>> loadSheet(std::string_view path);

  static void clearCache();
  // Drops the parsed template of path (content used once, such as a level's
  // stage, need not stay in memory; the next load parses it again).
  static void forgetTemplate(std::string_view path);
  // Logs "no <kind> at <path>" the first time only (loaders of other kinds).
  static void reportMissing(std::string_view kind, std::string_view path);
};

}  // namespace engine
