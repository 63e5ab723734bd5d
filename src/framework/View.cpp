/*
 * Takes a view that is going away off its document's list, if it is attached.
 */
#include "View.h"

#include "Document.h"

View::~View()
{
    if (m_document != nullptr)
        m_document->removeView(this);
}
