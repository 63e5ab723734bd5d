#pragma once

#include <QDockWidget>

class FlowLayout;
class QToolButton;

// The toolbar: flat buttons behind a gripper. It docks on any edge of the main window or
// floats in a small tool window that can be moved, resized (its buttons then wrapping into
// rows) and closed; a double-click on the gripper or between the buttons docks or floats it.
class DockToolBar : public QDockWidget
{
    Q_OBJECT

public:
    DockToolBar(const QSize &buttonSize, QWidget *parent = nullptr);

    // A button for the action, after those there are.
    void addButton(QAction *action);
    void addGap();
    QToolButton *buttonFor(const QAction *action) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitTo(Qt::DockWidgetArea area);
    void decorate();

    QWidget *m_buttons;
    FlowLayout *m_layout;
    QSize m_buttonSize;
};
