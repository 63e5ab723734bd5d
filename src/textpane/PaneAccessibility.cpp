/*
 * Gives each text pane a plain QAccessibleWidget while accessibility is inactive. A factory
 * supplies it and an activation observer drops it on every switch, so the next query runs the
 * factories again under the new state.
 */
#include "PaneAccessibility.h"

#include "EditView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

namespace PaneAccessibility {
namespace {

QAccessibleInterface *plainAccessible(const QString &className, QObject *object)
{
    auto *pane = qobject_cast<EditView *>(object);
    // A null result passes the request on to the factories installed earlier, which is how the
    // pane gets its full accessible once accessibility is active.
    if (className != QLatin1String("EditView") || pane == nullptr || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(pane, QAccessible::EditableText);
}

// When a screen reader comes or goes, each pane's accessible is made anew.
class AccessibleSwap : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool) override
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (qobject_cast<EditView *>(widget) == nullptr)
                continue;
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
        }
    }
};

} // namespace

void installPlain()
{
    static AccessibleSwap swap;
    // The static initialiser runs once, so repeated calls install nothing twice.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(plainAccessible);
        QAccessible::installActivationObserver(&swap);
        return true;
    }();
}

} // namespace PaneAccessibility
