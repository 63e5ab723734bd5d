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
    struct Indicator
    {
        QString text; // "CAP", shown while the key is on
        QString name; // "Caps Lock", for a screen reader, whatever the key's state
    };

    // The indicators of Caps Lock, Num Lock and Scroll Lock.
    StatusBar(const std::array<Indicator, 3> &indicators, QWidget *parent = nullptr);

    QString message() const;
    void showText(const QString &text);
    // The idle text, or the notice while there is one.
    void showIdle();
    // A notice stands in place of the idle text until it is taken back: prompts pass over
    // it, and a click on it shows it whole in a message box.
    void showNotice(const QString &text);
    void takeBackNotice();
    const QString &notice() const { return m_notice; }
    // Redraws only what changed.
    void showKeys(const KeyStates::State &keys);
    QStringList indicatorTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_message;
    std::array<QLabel *, 3> m_indicators;
    std::array<QString, 3> m_texts;
    KeyStates::State m_keys;
    QString m_notice;
};
