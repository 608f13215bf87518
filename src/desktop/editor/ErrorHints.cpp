/*
 * Converts between Qt strings and the standard strings used by the host's error functions: the
 * error number of a message, the hint for it, and the program line of a structure error. That line
 * is given only when the message also carries the catalogue's wording for that number, in English
 * or French.
 */
#include "editor/ErrorHints.h"

#include <QStringList>
#include <string>
#include <vector>

#include "host/ErrorHint.h"
#include "host/StructurePasses.h"
#include "values/ErrorCatalogue.h"

namespace mvx {

int Error_Number_Of(const QString& message) {
  return Error_Number_In(message.toStdString());
}

QString Error_Hint(const QString& message, const QString& statement, const QString& unreduced,
                   const QString& program) {
  std::vector<std::string> lines;
  // The program is split on "\n" only, so a "\r" before it stays at the end of its line.
  for (const QString& line : program.split(u'\n')) lines.push_back(line.toStdString());
  return QString::fromStdString(Error_Hint_Text(message.toStdString(), statement.toStdString(),
                                                unreduced.toStdString(), lines));
}

int Structure_Error_Program_Line(const QString& message, const QString& program) {
  const int number = Error_Number_Of(message);
  if (number == 0) return 0;
  // Only the structure family's texts: a run-time error of that number reads otherwise.
  const Catalogue_Entry* entry = Find_Catalogue_Entry(Error_Family::Structure, number);
  if (entry == nullptr) return 0;
  const QString english = QString::fromUtf8(entry->English);
  const QString french = QString::fromUtf8(entry->French);
  // A message with a structure number but neither catalogue wording gives 0, so no line is guessed
  // for it.
  if (!message.contains(english) && !message.contains(french)) return 0;
  return Structure_Error_Line(program.toStdString(), number);
}

}  // namespace mvx
