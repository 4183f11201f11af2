#pragma once
// A slot of the game screen that builds one panel from its template when the
// scene wakes, and hands the panel to the screen manager (the top bar, the
// bottom bar, the game page, the red-packet panel), so each panel is authored
// once, in its own file, and the scene only says where it goes.
#include <memory>
#include <string>

#include "engine/core/Node.h"

class ScreenPart : public engine::Component {
 public:
  std::string templatePath;  // "Prefabs/UI/TopUi"

  void awake() override;
  void onDestroy() override;
  engine::Node* instance() const { return instance_.lock().get(); }

 private:
  std::weak_ptr<engine::Node> instance_;  // still readable while it is being destroyed
};
