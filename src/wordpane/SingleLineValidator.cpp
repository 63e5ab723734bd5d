#include "SingleLineValidator.h"

#include <QRegularExpression>

namespace {

const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));

} // namespace

QValidator::State SingleLineValidator::validate(QString &input, int &pos) const
{
    const qsizetype cut = input.indexOf(lineBreak);
    if (cut < 0)
        return Acceptable;
    // The field never holds a break, so this one came with the text just put in, which ends
    // where the cursor stands: the rest of that text goes, what followed it stays.
    const qsizetype inserted = std::max<qsizetype>(pos, cut + 1);
    input.remove(cut, inserted - cut);
    pos = int(cut);
    return validate(input, pos);
}
