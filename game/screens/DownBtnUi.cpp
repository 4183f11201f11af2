/*
 * Only logs the request; no page opens and no tab changes.
 */
#include "game/screens/DownBtnUi.h"

#include "game/core/Debug_ger.h"

void DownBtnUi::ShowMyInfoPanel() { Debug_ger::Log("DownBtnUi.ShowMyInfoPanel: stands in (the bottom bar is not built yet)"); }
