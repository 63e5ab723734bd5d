#pragma once

#include "EditView.h"

class CVorbalinDoc;

// The text pane: the document's first view.
class CVorbalinView : public EditView
{
    Q_OBJECT

public:
    explicit CVorbalinView(QWidget *parent = nullptr);

    CVorbalinDoc *GetDocument() const;

protected:
    void OnTextChanged() override;
};
