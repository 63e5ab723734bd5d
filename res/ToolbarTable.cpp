/*
 * Names the Qt resource that holds the toolbar's images.
 */
#include "ToolbarTable.h"

namespace ToolbarTable {

QString imageStrip()
{
    return QStringLiteral(":/toolbar.xpm");
}

} // namespace ToolbarTable
