#include "DockToolBar.h"

#include "FlowLayout.h"

#include <QPainter>
#include <QStyleOption>
#include <QToolButton>

namespace {

constexpr int gripperWidth = 10;
constexpr int gapWidth = 6;

// The handle the toolbar is dragged by. It takes no mouse event itself: dragging and
// double-clicking are the dock's.
class Gripper : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(gripperWidth, gripperWidth); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        if (width() < height())
            option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
};

} // namespace

DockToolBar::DockToolBar(const QSize &buttonSize, QWidget *parent)
    : QDockWidget(parent), m_buttons(new QWidget(this)), m_layout(new FlowLayout(m_buttons)),
      m_buttonSize(buttonSize)
{
    setFeatures(DockWidgetMovable | DockWidgetFloatable | DockWidgetVerticalTitleBar);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setTitleBarWidget(new Gripper(this));
    setWidget(m_buttons);
    connect(this, &QDockWidget::dockLocationChanged, this, &DockToolBar::fitTo);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating)
            fitTo(Qt::NoDockWidgetArea);
    });
}

void DockToolBar::fitTo(Qt::DockWidgetArea area)
{
    // Docked, the bar is one row or one column of buttons; floating, any size, wrapping.
    const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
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

void DockToolBar::addButton(QAction *action)
{
    auto *button = new QToolButton(m_buttons);
    button->setDefaultAction(action);
    button->setAutoRaise(true); // flat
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
