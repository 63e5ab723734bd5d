#pragma once

#include <QValidator>

// Keeps a line edit to one line, as a single-line edit field does: text that arrives with
// a line break in it (a paste, a drop) keeps only what comes before its first break.
class SingleLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
