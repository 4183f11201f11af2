#pragma once
// The game's own exit panel: confirm quits, cancel hides it.
#include "engine/core/Node.h"

namespace Zt {

class ExitPanel : public engine::Component {
 public:
  void SureClick();
  void CancleClick();
};

}  // namespace Zt
