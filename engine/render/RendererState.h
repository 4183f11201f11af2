#pragma once
// The renderer's own state, shared by the files that make it up (Renderer.cpp:
// opening, frames and captures; SdlDraw.cpp: a draw list drawn with SDL;
// WindowEvents.cpp: the window's events). Nothing else includes it.
#include <SDL.h>

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenDamage.h"

namespace engine::rendering {

struct CollectorEntry {
  int id;
  int order;
  Renderer::Collector fn;
};

struct RendererState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  bool headless = false;
  int screenW = 0, screenH = 0;  // the phone screen a headless run stands for
  bool videoInit = false;
  bool closeRequested = false;
  unsigned generation = 0;
  Color clear{0.08f, 0.08f, 0.1f, 1};
  std::vector<CollectorEntry> collectors;
  int nextId = 1;
  DrawList list;  // reused between frames
  std::vector<SDL_Vertex> scratch;
  // The window's renderer draws into a picture that stays between frames
  // (SDL's software renderer on the window's surface): a frame draws only
  // what changed and shows only those rectangles.
  bool keepsPicture = false;
  ScreenDamage damage;
};

RendererState& state();

}  // namespace engine::rendering
