// What the editor adds beside an error whose catalogue text says little, and
// where it finds the line of a structure error, whose text names none.
#pragma once

#include <QString>

namespace mvx {

// The error number of a catalogue text "(N) ...", 0 when it has none.
int Error_Number_Of(const QString& message);
// The hint for a numbered error: the word that was not recognised for 32,
// the label that was not found for 56, the part an evaluation could not
// reduce when the catalogue's text ends with nothing after its colon.
// program: the text that ran.
QString Error_Hint(const QString& message, const QString& statement, const QString& unreduced,
                   const QString& program);
// The line (from 1) of the statement a structure error is about, 0 if none.
int Structure_Error_Program_Line(const QString& message, const QString& program);

}  // namespace mvx
