#pragma once
// Every generator of the content tool; main.cpp calls them in turn.
#include "ContentTool.h"

namespace content {

void GenerateDigitSheets(const ContentContext& ctx);  // Sprite/TXNum, Sprite/SZNun, Sprite/SZNun2
void GenerateAvatars(const ContentContext& ctx);      // head/0..89, wxGroup/Default
void GenerateSounds(const ContentContext& ctx);       // Music/*
void GenerateNameLists(const ContentContext& ctx);    // name/name, name/LevelName
void GenerateTables(const ContentContext& ctx);       // ExcleData/ExcelALLData
// Sprite/BoardBg: the board screen's background; Sprite/BoardBackdrop: the
// same without the card, taller, filling a tall screen behind it.
void GenerateBoardArt(const ContentContext& ctx);
// Sprite/Task/*: the task page's header, cards, red packet and row buttons.
void GenerateTaskArt(const ContentContext& ctx);
// sandbox/xyx/icon_<n>.png and clip_<n>.mp4: media of the sample promoted items.
void GeneratePromoMedia(const ContentContext& ctx);
// Sprite/UI/*: the screens' art (loading screen, dialogs, buttons, guide, icons).
void GenerateUiArt(const ContentContext& ctx);
// Sprite/Reward/*: the red-packet panel, the flight, the top and bottom bars, the game page.
void GenerateRewardArt(const ContentContext& ctx);
// Prefabs/Blocks/stage_<n> and Pictures/stage_<n> for n in [first, first + count).
void GenerateStages(const ContentContext& ctx, int first = 0, int count = 300);

// Not a build step: writes the authored workbooks of content/tables/ once.
void AuthorTables(const std::filesystem::path& dir);

}  // namespace content
