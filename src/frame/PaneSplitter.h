#pragma once

#include <QSplitter>

// One row of two panes: the first keeps the width it is given, or all there is when the
// row is narrower; the second takes the rest, which may be nothing.
class PaneSplitter : public QSplitter
{
    Q_OBJECT

public:
    PaneSplitter(int wantedWidth, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void lay();

    int m_wantedWidth;
};
