#pragma once

#include <QLocale>
#include <QString>

// The program in the user's language: its own translation and Qt's, for Qt's dialogs and
// buttons. English, the language of the sources, needs none.
namespace Translations {

// Installs both for the locale's languages, as far as they are there; true when the
// program's own was found.
bool install(const QLocale &locale);
// One of the program's texts in the locale's language, before there is an application.
QString text(const QLocale &locale, const char *context, const char *source);

} // namespace Translations
