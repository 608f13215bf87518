// The editor's interface in the user's language: French when the locale is
// French, else English (the texts of the sources). The translations are
// made from translations/*.ts at build time and carried in the executable.
#pragma once

#include <QLocale>

namespace mvx {

// Installs the translations of locale's language, Qt's own dialogs' too
// when the system has them; false when the interface stays English.
bool Install_Translations(const QLocale& locale);
// Back to English.
void Remove_Translations();

}  // namespace mvx
