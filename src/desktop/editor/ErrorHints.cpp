#include "editor/ErrorHints.h"

#include <QRegularExpression>
#include <QStringList>

#include "host/StructurePasses.h"
#include "values/ErrorCatalogue.h"

namespace mvx {

int Error_Number_Of(const QString& message) {
  static const QRegularExpression numbered(QStringLiteral("^\\((\\d+)\\)"));
  const auto match = numbered.match(message);
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

namespace {

// The label a statement names: what follows its keyword, the last of its
// parameters for ON_x n, label.
QString Label_Of(const QString& statement) {
  const QString text = statement.trimmed();
  const int blank = text.indexOf(u' ');
  if (blank < 0) return QString();
  const QString rest = text.mid(blank + 1);
  return rest.section(u',', -1).trimmed();
}

bool Has_Label_Line(const QString& program, const QString& label) {
  const QRegularExpression line(
      QStringLiteral("^\\s*") + QRegularExpression::escape(label) + QStringLiteral("\\s*:\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  return line.match(program).hasMatch();
}

}  // namespace

QString Error_Hint(const QString& message, const QString& statement, const QString& unreduced,
                   const QString& program) {
  const int number = Error_Number_Of(message);
  if (number == 32) {
    const QString word = statement.trimmed().section(u' ', 0, 0);
    if (word.isEmpty()) return QString();
    return QStringLiteral("\"%1\" is not a statement the run-time knows").arg(word);
  }
  if (number == 56) {
    const QString label = Label_Of(statement);
    if (label.isEmpty()) return QString();
    if (!Has_Label_Line(program, label)) {
      return QStringLiteral("the label \"%1\" has no line %1:").arg(label);
    }
    return QStringLiteral("the label \"%1\" is not declared by a LABEL statement run before")
        .arg(label);
  }
  // A catalogue text that ends where its evaluation message would come.
  if (!unreduced.isEmpty() && message.trimmed().endsWith(u':')) {
    return QStringLiteral("could not reduce \"%1\"").arg(unreduced);
  }
  return QString();
}

int Structure_Error_Program_Line(const QString& message, const QString& program) {
  const int number = Error_Number_Of(message);
  if (number == 0) return 0;
  // Only the structure family's texts: a run-time error of that number reads otherwise.
  const Catalogue_Entry* entry = Find_Catalogue_Entry(Error_Family::Structure, number);
  if (entry == nullptr) return 0;
  const QString english = QString::fromUtf8(entry->English);
  const QString french = QString::fromUtf8(entry->French);
  if (!message.contains(english) && !message.contains(french)) return 0;
  return Structure_Error_Line(program.toStdString(), number);
}

}  // namespace mvx
