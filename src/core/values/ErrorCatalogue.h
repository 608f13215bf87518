// The bilingual catalogue of numbered errors: one data table, looked up by
// family and number. Texts are returned in Windows-1252.
#pragma once

#include <string>

namespace mvx {

enum class Error_Family { Structure, Runtime };
enum class Message_Language { English = 1, French = 2 };

// The catalogue's numbers by name; the rows are in values/ErrorList.h.
enum class Structure_Error : int {
#define STRUCTURE_ERROR(number, name, english, french) name = number,
#include "values/ErrorList.h"
};
enum class Error : int {
#define RUNTIME_ERROR(number, name, english, french) name = number,
#include "values/ErrorList.h"
};

struct Catalogue_Entry {
  Error_Family Family;
  int Number;
  const char* English;  // UTF-8 in the source; converted on lookup
  const char* French;
  bool Appends_Evaluation_Message;
};

// Null when the number is not in that family's catalogue.
const Catalogue_Entry* Find_Catalogue_Entry(Error_Family family, int number);
// The message of the entry in the language, followed by the evaluation message
// where the catalogue says so. An unknown number still gives a readable text.
std::string Catalogue_Message(Error_Family family, int number, Message_Language language,
                              const std::string& evaluation_message);
// The same for a run-time error.
std::string Catalogue_Message(Error error, Message_Language language,
                              const std::string& evaluation_message);
int Catalogue_Size();
const Catalogue_Entry& Catalogue_Entry_At(int index);

}  // namespace mvx
