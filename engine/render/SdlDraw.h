#pragma once
// A sorted draw list drawn with SDL into the renderer's output (the window,
// the off-screen canvas or a capture target), placed by a letterbox.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenDamage.h"

namespace engine::rendering {

using CommandFilter = std::function<bool(const DrawList::Command&)>;

// What an opaque picture over the whole canvas covers is never seen: the
// position in draw order of the last such picture (a full-screen page), 0 without one.
size_t firstVisible(const DrawList& list, const std::vector<std::uint32_t>& order);

// Draws the list in its sorted order from `first` on, the commands `keep`
// takes (all without it). With a region, only the commands whose bounds (in
// draw order) meet it are drawn, clipped to it.
void drawList(const DrawList& list, const std::vector<std::uint32_t>& order, size_t first, const Letterbox& box,
              const CommandFilter& keep, const PixelRect* region = nullptr,
              const std::vector<PixelRect>* bounds = nullptr);

// The canvas's clear colour over `area` of the output (all of it without
// one), black bars beside the canvas.
void clearArea(const SDL_Rect* area, const Letterbox& box);

// Draws what `damage` names into the window in fixed tiles and shows them.
void drawTiles(const std::vector<std::uint32_t>& order, size_t first, const Letterbox& box, int w, int h,
               const ScreenDamage::Result& damage);

}  // namespace engine::rendering
