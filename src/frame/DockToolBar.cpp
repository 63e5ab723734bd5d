#include "DockToolBar.h"

#include "FlowLayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int gripperWidth = 10;
constexpr int gapWidth = 6;
constexpr int resizeBand = 4;

// The handle the toolbar is dragged by. It takes no mouse event itself: dragging and
// double-clicking are the dock's. It stands beside the first row of buttons, or above the
// column; floating, it keeps clear of the band along the window's edge that Qt resizes by.
class Gripper : public QWidget
{
public:
    Gripper(QDockWidget *dock, int rowHeight) : QWidget(dock), m_dock(dock), m_row(rowHeight) {}
    QSize sizeHint() const override
    {
        const int width = gripperWidth + band();
        return QSize(width, width);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        const bool beside = width() < height(); // the buttons stand in a row
        if (beside) {
            option.state |= QStyle::State_Horizontal;
            option.rect = QRect(band(), 0, width() - band(), std::min(height(), m_row));
        } else {
            option.rect.setTop(band());
        }
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }

private:
    int band() const { return m_dock->isFloating() ? resizeBand : 0; }

    QDockWidget *m_dock;
    int m_row;
};

// Qt's accessible for a dock is named by the window title, which the docked bar never
// shows: a screen reader hears the bar as a toolbar, by its accessible name.
QAccessibleInterface *toolbarAccessible(const QString &className, QObject *object)
{
    auto *bar = qobject_cast<DockToolBar *>(object);
    if (className != QLatin1String("DockToolBar") || bar == nullptr)
        return nullptr;
    return new QAccessibleWidget(bar, QAccessible::ToolBar);
}

} // namespace

DockToolBar::DockToolBar(const QSize &buttonSize, QWidget *parent)
    : QDockWidget(parent), m_buttons(new QWidget(this)), m_layout(new FlowLayout(m_buttons)),
      m_buttonSize(buttonSize)
{
    [[maybe_unused]] static const bool named = [] {
        QAccessible::installFactory(toolbarAccessible);
        return true;
    }();
    // Closable for the close box of the floating window: docked, the gripper shows no button.
    setFeatures(DockWidgetMovable | DockWidgetFloatable | DockWidgetClosable |
                DockWidgetVerticalTitleBar);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setTitleBarWidget(new Gripper(this, buttonSize.height()));
    setWidget(m_buttons);
    m_buttons->installEventFilter(this);
    connect(this, &QDockWidget::dockLocationChanged, this, &DockToolBar::fitTo);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // Qt resizes a floating dock from a band along its edges, the window manager's frame
        // apart: the gripper stands clear of it, so that dragging it moves the bar.
        const int band = floating ? resizeBand : 0;
        setContentsMargins(band, band, band, band);
        titleBarWidget()->updateGeometry(); // its width takes in the band, or gives it back
        if (!floating)
            return;
        fitTo(Qt::NoDockWidgetArea);
        resize(sizeHint()); // the buttons in one row
    });
}

// Qt floats a dock with a title bar of its own in a bare window; the toolbar's window has
// the caption, frame and close box of the window manager. Qt takes them away again each
// time the bar is dragged, so they are given back once the mouse lets go.
void DockToolBar::decorate()
{
    QWindow *window = windowHandle();
    if (!isFloating() || window == nullptr || !(window->flags() & Qt::FramelessWindowHint))
        return;
    if (QWidget::mouseGrabber() == this)
        return; // still being dragged: the mouse's release decorates it
    // On the window as it stands: making it anew would race the window manager.
    window->setFlags((window->flags() & ~Qt::FramelessWindowHint) | Qt::CustomizeWindowHint |
                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void DockToolBar::fitTo(Qt::DockWidgetArea area)
{
    // Docked, the bar is one row or one column of buttons, its gripper first; floating, any
    // size, wrapping.
    const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    setFeatures(vertical ? features() & ~DockWidgetVerticalTitleBar
                         : features() | DockWidgetVerticalTitleBar);
    m_layout->setVertical(vertical);
    m_buttons->setMinimumSize(0, 0);
    m_buttons->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea)
        m_buttons->setFixedHeight(m_buttonSize.height());
    else if (vertical)
        m_buttons->setFixedWidth(m_buttonSize.width());
    else
        m_buttons->setMinimumSize(m_buttonSize);
}

bool DockToolBar::event(QEvent *event)
{
    const bool handled = QDockWidget::event(event);
    // Once Qt has shown the floating window, or a drag may have ended.
    if (event->type() == QEvent::Show || event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &DockToolBar::decorate);
    return handled;
}

bool DockToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click between the buttons docks or floats the bar, as one on the gripper does.
    if (watched == m_buttons && event->type() == QEvent::MouseButtonDblClick) {
        setFloating(!isFloating());
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

void DockToolBar::addButton(QAction *action)
{
    auto *button = new QToolButton(m_buttons);
    button->setDefaultAction(action);
    button->setAccessibleName(action->toolTip()); // a picture alone says nothing to a reader
    button->setAutoRaise(true);                   // flat
    button->setIconSize(action->icon().availableSizes().value(0));
    button->setFixedSize(m_buttonSize);
    m_layout->addWidget(button);
    addAction(action);
}

void DockToolBar::addGap()
{
    auto *gap = new QWidget(m_buttons);
    gap->setFixedSize(gapWidth, gapWidth);
    m_layout->addWidget(gap);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
}

QToolButton *DockToolBar::buttonFor(const QAction *action) const
{
    for (QToolButton *button : m_buttons->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}
