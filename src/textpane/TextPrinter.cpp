/*
 * Splits the text into lines once, on construction, and derives the page count from them. Each
 * line is cut into positioned runs only when its page is painted, so a page can be painted without
 * those before it.
 */
#include "TextPrinter.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int tabStopInAverageCharacters = 8;

// CR LF, a lone CR and a lone LF each end a line.
std::vector<QStringView> splitLines(const QString &text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(QStringView(text).sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest after the last break is a line even when empty: "a\r\nb\n" gives "a", "b" and "",
    // and an empty text gives one line, hence one page.
    lines.push_back(QStringView(text).sliced(start));
    return lines;
}

} // namespace

// The lines are split from m_text, not from the parameter, because the views must point into the
// object's own copy. At least one line per page keeps pageCount from dividing by zero.
TextPrinter::TextPrinter(const QString &text, const QFont &font, const QSizeF &area)
    : m_text(text), m_font(font), m_metrics(font), m_area(area),
      m_tabWidth(tabStopInAverageCharacters * m_metrics.averageCharWidth()),
      m_linesPerPage(qMax(1, int(area.height() / m_metrics.lineSpacing()))),
      m_lines(splitLines(m_text))
{
}

int TextPrinter::pageCount() const
{
    // Rounds up: 101 lines at 50 a page make (101 + 49) / 50 = 3 pages.
    return int((m_lines.size() + size_t(m_linesPerPage) - 1) / size_t(m_linesPerPage));
}

std::vector<TextPrinter::Run> TextPrinter::layoutLine(QStringView line) const
{
    std::vector<Run> runs;
    qreal x = 0;
    qsizetype start = 0;
    qreal runX = 0;
    // The extra step at i == size closes the last run.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool tab = i < line.size() && line[i] == u'\t';
        if (i == line.size() || tab) {
            if (i > start)
                runs.push_back({runX, line.sliced(start, i - start)});
            if (!tab)
                break;
            // Moves to the next stop strictly to the right: with stops every 56, x = 30 goes to 56
            // and x = 56 to 112.
            x = (std::floor(x / m_tabWidth) + 1) * m_tabWidth;
            if (x >= m_area.width())
                break;
            start = i + 1;
            runX = x;
            continue;
        }
        const qreal advance = m_metrics.horizontalAdvance(line[i]);
        if (x + advance > m_area.width()) {
            if (i > start)
                runs.push_back({runX, line.sliced(start, i - start)});
            break;
        }
        x += advance;
    }
    return runs;
}

void TextPrinter::paintPage(QPainter &painter, int page) const
{
    painter.save();
    painter.setFont(m_font);
    painter.setClipRect(QRectF(QPointF(0, 0), m_area));
    const size_t first = size_t(page - 1) * size_t(m_linesPerPage);
    const size_t end = qMin(m_lines.size(), first + size_t(m_linesPerPage));
    // drawText places the baseline, so the first one lies an ascent below the top.
    qreal y = m_metrics.ascent();
    for (size_t line = first; line < end; ++line) {
        for (const Run &run : layoutLine(m_lines[line]))
            painter.drawText(QPointF(run.x, y), run.text.toString());
        y += m_metrics.lineSpacing();
    }
    painter.restore();
}
