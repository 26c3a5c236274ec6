#pragma once

extern "C" {
// Deletes every workspace file (*.wsd, any case) of the workspace folder, not of its subfolders.
// Nothing happens while no workspace folder is set.
void _ClearWorkspace();
}
