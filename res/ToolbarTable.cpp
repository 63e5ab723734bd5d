#include "ToolbarTable.h"

#include "CommandIds.h"

namespace ToolbarTable {

const std::array<Slot, 9> &buttons()
{
    static const std::array<Slot, 9> table = {{
        {ID_FILE_NEW, 0},
        {ID_FILE_OPEN, 1},
        {ID_FILE_SAVE, 2},
        {0, -1},
        {ID_EDIT_CUT, 3},
        {ID_EDIT_COPY, 4},
        {ID_EDIT_PASTE, 5},
        {0, -1},
        {ID_APP_ABOUT, 6},
    }};
    return table;
}

QString imageStrip()
{
    return QStringLiteral(":/toolbar.xpm");
}

} // namespace ToolbarTable
