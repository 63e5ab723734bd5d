#include "SingleLineValidator.h"

#include <QRegularExpression>

namespace {

const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));

} // namespace

SingleLineValidator::SingleLineValidator(Refused refused, QObject *parent)
    : QValidator(parent), m_refused(std::move(refused))
{
}

QValidator::State SingleLineValidator::validate(QString &input, int &pos) const
{
    const qsizetype cut = input.indexOf(lineBreak);
    if (cut < 0) {
        // The field held no such character before, so they all came with this input.
        const CodePage::Unheld unheld = CodePage::unheldIn(input);
        if (unheld.count == 0)
            return Acceptable;
        m_refused(unheld);
        return Invalid;
    }
    // The field never holds a break, so this one came with the text just put in, which ends
    // where the cursor stands: the rest of that text goes, what followed it stays.
    const qsizetype inserted = std::max<qsizetype>(pos, cut + 1);
    input.remove(cut, inserted - cut);
    pos = int(cut);
    return validate(input, pos);
}
