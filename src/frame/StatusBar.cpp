/*
 * One message label serves for prompts, the idle text and a notice that stands in for the idle
 * text. The notice is also kept in m_notice, apart from the label, so a prompt can cover it and
 * showIdle can bring it back. Whether it is on view is decided by comparing the label's text with
 * m_notice, both when it is withdrawn and when the label is clicked. The lock-key labels change
 * only when the key states differ from those last shown.
 */
#include "StatusBar.h"

#include "Prompter.h"
#include "StringTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

// The message pane takes at least this share of the screen's width.
constexpr int screenShare = 4;

} // namespace

StatusBar::StatusBar(const std::array<Indicator, 3> &indicators, QWidget *parent)
    : QStatusBar(parent), m_message(new QLabel(this))
{
    // It takes what the indicators leave; it never holds the window wide.
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(m_message, 1);
    m_message->installEventFilter(this);
    for (size_t i = 0; i < m_indicators.size(); ++i) {
        m_texts[i] = indicators[i].text;
        auto *pane = new QLabel(QLatin1String(""), this); // every key off, as m_keys says
        pane->setAccessibleName(indicators[i].name);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        const int margins = pane->contentsMargins().left() + pane->contentsMargins().right() +
                            2 * pane->frameWidth() + pane->fontMetrics().averageCharWidth();
        // Measured from the full text although the label starts blank, so a key going on or off
        // does not move its neighbours.
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(m_texts[i]) + margins);
        addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
    showIdle();
}

QSize StatusBar::sizeHint() const
{
    // screenShare is a divisor: a screen 1920 wide adds 480 to the hint. With no screen the plain
    // hint stands.
    QSize hint = QStatusBar::sizeHint();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        hint.rwidth() += screen->size().width() / screenShare;
    return hint;
}

QSize StatusBar::minimumSizeHint() const
{
    // A window narrower than the indicators cuts them off at the right.
    return {0, QStatusBar::minimumSizeHint().height()};
}

QString StatusBar::message() const
{
    return m_message->text();
}

void StatusBar::showText(const QString &text)
{
    m_message->setText(text);
    // A message longer than the pane can show stands whole under the pointer.
    const bool cut = m_message->fontMetrics().horizontalAdvance(text) > m_message->width();
    m_message->setToolTip(cut ? text : QString());
}

void StatusBar::showIdle()
{
    showText(m_notice.isEmpty() ? StringTable::load(StringTable::AFX_IDS_IDLEMESSAGE) : m_notice);
}

void StatusBar::showNotice(const QString &text)
{
    m_notice = text;
    showText(text);
}

void StatusBar::takeBackNotice()
{
    if (m_notice.isEmpty())
        return;
    // Compared before the notice is cleared; showIdle comes after, when it finds m_notice empty
    // and loads the idle text. A prompt covering the notice is left standing.
    const bool shown = message() == m_notice;
    m_notice.clear();
    if (shown)
        showIdle();
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_message && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !m_notice.isEmpty() &&
        message() == m_notice) {
        Prompter::current().message(m_notice, Prompter::Icon::Exclamation);
        return true;
    }
    return QStatusBar::eventFilter(watched, event);
}

void StatusBar::showKeys(const KeyStates::State &keys)
{
    if (keys == m_keys)
        return;
    m_keys = keys;
    // The order must match the indicators handed to the constructor, since texts and labels are
    // found by index alone.
    const std::array<bool, 3> on = {keys.caps, keys.num, keys.scroll};
    for (size_t i = 0; i < m_indicators.size(); ++i)
        m_indicators[i]->setText(on[i] ? m_texts[i] : QLatin1String(""));
}

QStringList StatusBar::indicatorTexts() const
{
    QStringList texts;
    for (const QLabel *pane : m_indicators)
        texts << pane->text();
    return texts;
}
