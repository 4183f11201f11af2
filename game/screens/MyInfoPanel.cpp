#include "game/screens/MyInfoPanel.h"

#include "game/core/Debug_ger.h"

void MyInfoPanel::UpdateTxToggle() { Debug_ger::Log("MyInfoPanel.UpdateTxToggle (stand-in: no withdrawal page yet)"); }
void MyInfoPanel::wxLogin() { Debug_ger::Log("MyInfoPanel.wxLogin (stand-in: no withdrawal page yet)"); }
