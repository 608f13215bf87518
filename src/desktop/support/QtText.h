// Between the language's Windows-1252 texts and Qt's strings.
#pragma once

#include <QString>
#include <string>

#include "values/Cp1252.h"

namespace mvx {

inline QString To_QString(const std::string& cp1252) {
  return QString::fromStdString(Cp1252_To_Utf8(cp1252));
}

inline std::string To_Text(const QString& text) {
  return Utf8_To_Cp1252(text.toStdString());
}

}  // namespace mvx
