#include "MenuTable.h"

#include "CommandIds.h"

namespace MenuTable {

const std::vector<Menu> &menuBar()
{
    static const std::vector<Menu> menus = {
        {"&File",
         {{ID_FILE_NEW, "&New\tCtrl+N"},
          {ID_FILE_OPEN, "&Open...\tCtrl+O"},
          {ID_FILE_SAVE, "&Save List\tCtrl+S"},
          {0, ""},
          {ID_FILE_MRU_FILE1, "Recent File"},
          {0, ""},
          {ID_APP_EXIT, "E&xit"}}},
        {"&Edit",
         {{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
          {0, ""},
          {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
          {ID_EDIT_COPY, "&Copy\tCtrl+C"},
          {ID_EDIT_PASTE, "&Paste\tCtrl+V"}}},
        {"&View", {{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}}},
        {"&Help", {{ID_APP_ABOUT, "&About Vorbalin..."}}},
    };
    return menus;
}

} // namespace MenuTable
