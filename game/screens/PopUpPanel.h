#pragma once
// The pop-up layer with every dialog. Stand-in until the dialogs are built:
// each dialog only logs what it would show.
#include <functional>
#include <string>

#include "game/core/SceneSingleton.h"

class PopUpPanel : public SceneSingleton<PopUpPanel> {
 public:
  using BtnAction = std::function<void()>;
  // The reward dialog: amount num, title top, bottom line down; BtnAction
  // runs when its button is pressed, and isclose closes it afterwards.
  void ShowReward(const std::string& num, const std::string& top, const std::string& down, bool isclose,
                  BtnAction action);
  // The new-player withdrawal dialog (once per install).
  void ShowNewPlayerCanTx();
};
