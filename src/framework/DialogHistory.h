#pragma once

// Qt's widget file dialog keeps its folders and history in the user's settings of
// "QtProject", a file beside the program's own settings, and cannot be told not to. The
// program sends Qt's user settings into a folder of its state instead, made when the first
// dialog needs it; where that folder cannot be made, Qt keeps them where it would. The
// program's own settings name their file and do not move with them.
namespace DialogHistory {

// Before a file dialog is made: it reads its history as it starts.
void keepApart();

} // namespace DialogHistory
