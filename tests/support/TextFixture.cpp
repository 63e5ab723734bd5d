/*
 * Makes a TextDocument after the base fixture's setup and destroys it before the base cleanup.
 */
#include "TextFixture.h"

void TextFixture::init()
{
    Fixture::init();
    m_text = std::make_unique<TextDocument>();
}

void TextFixture::cleanup()
{
    m_text.reset();
    Fixture::cleanup();
}
