#pragma once

// Marks a text for the program's translations where Qt is not at hand: lupdate finds it by
// this name, as it finds Qt's own, and each face of the program looks it up in its way.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
