#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <vector>

class QPainter;

// Lays plain text out on pages: each line of the text on one printed line, cut at the
// right edge, tabs at every eight average character widths, as many lines as fit a page.
class TextPrinter
{
public:
    // A piece of a line between tabs, placed from the left edge.
    struct Run
    {
        qreal x;
        QStringView text;
    };

    TextPrinter(const QString &text, const QFont &font, const QSizeF &area);
    TextPrinter(const TextPrinter &) = delete; // the lines point into the text
    TextPrinter &operator=(const TextPrinter &) = delete;

    int pageCount() const;
    int linesPerPage() const { return m_linesPerPage; }
    // Pages count from 1.
    void paintPage(QPainter &painter, int page) const;

    // The runs of one line that fit within width.
    std::vector<Run> layoutLine(QStringView line) const;

private:
    QString m_text;
    QFont m_font;
    QFontMetricsF m_metrics;
    QSizeF m_area;
    qreal m_tabWidth;
    int m_linesPerPage;
    std::vector<QStringView> m_lines;
};
