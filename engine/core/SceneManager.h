#pragma once
// Scenes by index (0 loading, 1 game, ...). Loading destroys every root that is
// not kept across loads and lets the registered builder make the new scene.
// A load requested during a frame happens at the start of the next one,
// before its updates, so the new scene is started before it is first drawn.
#include <functional>
#include <string>

namespace engine {

class SceneManager {
 public:
  // Builds scene `index`; answers false when there is no such scene.
  using Builder = std::function<bool(int index)>;
  static void setBuilder(Builder builder);
  static void loadScene(int index);
  // Loads now, whatever the frame is doing (start-up, tests).
  static bool loadSceneNow(int index);
  static int activeScene();
  // Called by the frame loop.
  static void processPendingLoad();
};

}  // namespace engine
