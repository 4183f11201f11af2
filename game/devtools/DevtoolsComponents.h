#pragma once
// Registers the developer tools' component types: "DebugManager",
// "show_fps", "TestPanel" and the empty "test".
void RegisterDevtoolsComponents();
