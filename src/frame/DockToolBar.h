#pragma once

#include <QDockWidget>

class FlowLayout;
class QToolButton;

// The toolbar: flat buttons behind a gripper. It docks on any edge of the main window or
// floats in a small tool window that can be resized, its buttons then wrapping into rows;
// a double-click on the gripper docks or floats it.
class DockToolBar : public QDockWidget
{
    Q_OBJECT

public:
    DockToolBar(const QSize &buttonSize, QWidget *parent = nullptr);

    // A button for the action, after those there are.
    void addButton(QAction *action);
    void addGap();
    QToolButton *buttonFor(const QAction *action) const;

private:
    void fitTo(Qt::DockWidgetArea area);

    QWidget *m_buttons;
    FlowLayout *m_layout;
    QSize m_buttonSize;
};
