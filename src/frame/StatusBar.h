#pragma once

#include "KeyStates.h"

#include <QStatusBar>

#include <array>

class QLabel;

// The status bar: the message pane for prompts and "Ready", and the lock-key indicators,
// each as wide as its text and blank while its key is off.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    // The indicators' texts, "CAP", "NUM" and "SCRL".
    StatusBar(const std::array<QString, 3> &indicators, QWidget *parent = nullptr);

    QString message() const;
    void showText(const QString &text);
    void showIdle();
    // Redraws only what changed.
    void showKeys(const KeyStates::State &keys);
    QStringList indicatorTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QLabel *m_message;
    std::array<QLabel *, 3> m_indicators;
    std::array<QString, 3> m_texts;
    KeyStates::State m_keys;
};
