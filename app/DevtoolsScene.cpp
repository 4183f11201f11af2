#include "app/DevtoolsScene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiRect.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/show_fps.h"

namespace {
constexpr int kGameScene = 1;

// The template at a corner of the canvas (anchor and pivot both `corner`).
engine::Node* place(engine::Node* canvas, const char* path, engine::Vec2 corner, engine::Vec2 at, float scale = 1) {
  engine::Node* n = engine::Resources::instantiate(path, canvas);
  if (!n) return nullptr;
  if (auto* r = engine::ui::UiRect::of(n)) {
    r->setAnchors(corner, corner);
    r->setPivot(corner);
    r->setAnchoredPosition(at);
  }
  n->localScale = {scale, scale, 1};
  return n;
}
}  // namespace

bool openDevtoolsScene() {
  DevTools::SetPresent(true);
  if (!engine::SceneManager::loadSceneNow(kGameScene)) return false;
  engine::Node* canvas = engine::World::find("Canvas");
  if (!canvas) {
    engine::log::error("devtools scene: the game scene has no Canvas");
    return false;
  }
  place(canvas, "Prefabs/Xyx/PushIcon", {0, 1}, {140, -36});
  place(canvas, "Prefabs/Xyx/PushVideo", {1, 1}, {-150, -40}, 0.62f);
  if (auto* panel = engine::Resources::instantiate("Prefabs/Devtools/TestPanel", canvas)) {
    if (auto* r = engine::ui::UiRect::of(panel)) r->stretchToParent();
  }
  engine::Node::create("DebugManager")->addComponent<DebugManager>();
  engine::Node::create("show_fps")->addComponent<show_fps>();
  return true;
}
