#pragma once

#include "CVorbalinDoc.h"
#include "CVorbalinView.h"

// The document with its text pane attached as its first view, started as a new document.
struct TextDocument
{
    TextDocument()
    {
        doc.addView(&view);
        doc.newDocument();
        view.resize(400, 300);
    }

    CVorbalinDoc doc;
    CVorbalinView view;
};
