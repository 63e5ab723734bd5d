#pragma once

#include <QScrollBar>

// The word list's scroll bar, which counts rows: a change of its range that moves nothing
// it shows is not painted. An Add or a Remove changes the range by one row, and in a long
// list the slider stays where it stood; at ten million entries the bar's repaint took
// 0.35 ms of the click, its fills handed to Qt's thread pool.
class RowScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit RowScrollBar(QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What a change of the range can move: the slider, and the arrows that end it.
    struct Look
    {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look &other) const
        {
            return slider == other.slider && atMinimum == other.atMinimum &&
                   atMaximum == other.atMaximum;
        }
    };
    Look look() const;

    Look m_painted;
};
