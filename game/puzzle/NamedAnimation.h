#pragma once
// Small named animations of scene objects (the board's background and its
// picture display): each state shows or hides its node and may grow it from
// one scale to another over a time.
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

class NamedAnimation : public engine::Component {
 public:
  struct State {
    bool active = true;
    float scaleFrom = 1, scaleTo = 1;
    float seconds = 0;
  };
  std::map<std::string, State> states;

  // Plays a state; an unknown name logs a line and changes nothing.
  void Play(const std::string& name);
  const std::string& current() const { return current_; }

 private:
  std::string current_;
};
