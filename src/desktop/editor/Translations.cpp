#include "editor/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>
#include <memory>
#include <vector>

namespace mvx {

extern const unsigned char kFrenchTranslation[];
extern const int kFrenchTranslation_Size;

namespace {

// The classes live in mvx, which their run-time context names; the
// translation tool files them under the class name alone.
class Namespaced_Translator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    QString found = QTranslator::translate(context, source, disambiguation, n);
    if (found.isEmpty() && context != nullptr && std::strncmp(context, "mvx::", 5) == 0) {
      found = QTranslator::translate(context + 5, source, disambiguation, n);
    }
    return found;
  }
};

std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> installed;
  return installed;
}

}  // namespace

bool Install_Translations(const QLocale& locale) {
  Remove_Translations();
  if (locale.language() != QLocale::French) return false;
  auto own = std::make_unique<Namespaced_Translator>();
  if (!own->load(kFrenchTranslation, kFrenchTranslation_Size)) return false;
  QCoreApplication::installTranslator(own.get());
  Installed().push_back(std::move(own));
  // Qt's own texts (the buttons of message boxes, the file dialogs), when installed.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    Installed().push_back(std::move(qt));
  }
  return true;
}

void Remove_Translations() {
  for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
  Installed().clear();
}

}  // namespace mvx
