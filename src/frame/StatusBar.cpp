#include "StatusBar.h"

#include "StringTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

// The message pane takes at least this share of the screen's width.
constexpr int screenShare = 4;

} // namespace

StatusBar::StatusBar(const std::array<QString, 3> &indicators, QWidget *parent)
    : QStatusBar(parent), m_message(new QLabel(this)), m_texts(indicators)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_message->setMinimumWidth(screen->size().width() / screenShare);
    addWidget(m_message, 1);
    for (size_t i = 0; i < m_indicators.size(); ++i) {
        auto *pane = new QLabel(QLatin1String(""), this); // every key off, as m_keys says
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        const int margins = pane->contentsMargins().left() + pane->contentsMargins().right() +
                            2 * pane->frameWidth() + pane->fontMetrics().averageCharWidth();
        pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(m_texts[i]) + margins);
        addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
    showIdle();
}

QString StatusBar::message() const
{
    return m_message->text();
}

void StatusBar::showText(const QString &text)
{
    m_message->setText(text);
}

void StatusBar::showIdle()
{
    showText(StringTable::load(StringTable::AFX_IDS_IDLEMESSAGE));
}

void StatusBar::showKeys(const KeyStates::State &keys)
{
    if (keys == m_keys)
        return;
    m_keys = keys;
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
