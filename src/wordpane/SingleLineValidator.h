#pragma once

#include "CodePageText.h"

#include <QValidator>

#include <functional>

// Keeps a line edit to one line, as a single-line edit field does: text that arrives with
// a line break in it (a paste, a drop) keeps only what comes before its first break. Text
// with a character the code page lacks is not taken at all, and the refusal is told.
class SingleLineValidator : public QValidator
{
public:
    using Refused = std::function<void(const CodePage::Unheld &)>;

    SingleLineValidator(Refused refused, QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    Refused m_refused;
};
