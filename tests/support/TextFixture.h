#pragma once

#include "Fixture.h"
#include "TextDocument.h"

// The fixture with a new document and its text pane for each test function.
class TextFixture : public Fixture
{
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    using Fixture::load;
    void load(const QByteArray &bytes) { load(m_text->doc, bytes); }

    std::unique_ptr<TextDocument> m_text;
};
