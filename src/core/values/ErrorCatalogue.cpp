/*
 * Builds the error catalogue as one constant array by including ErrorList.h with row macros that
 * expand to Catalogue_Entry initialisers, in the list's order. Lookup is a linear scan keyed on
 * both family and number, because numbers 24 to 27 appear in both families. Messages come back in
 * the requested language, converted from UTF-8 to Windows-1252, and entries marked for it have the
 * evaluation message appended. An unknown number still yields "Error N" or "Erreur N".
 * Catalogue_Size and Catalogue_Entry_At expose the rows by position.
 */
#include "values/ErrorCatalogue.h"

#include <array>
#include <iterator>

#include "values/Cp1252.h"

namespace mvx {

namespace {

// The rows of values/ErrorList.h, in their order.
constexpr Catalogue_Entry kCatalogue[] = {
#define STRUCTURE_ERROR(number, name, english, french) \
  {Error_Family::Structure, number, english, french, false},
#define RUNTIME_ERROR(number, name, english, french) \
  {Error_Family::Runtime, number, english, french, false},
#define RUNTIME_ERROR_WITH_MESSAGE(number, name, english, french) \
  {Error_Family::Runtime, number, english, french, true},
#include "values/ErrorList.h"
};

}  // namespace

// Returns the first row matching both family and number, or nullptr when none does.
const Catalogue_Entry* Find_Catalogue_Entry(Error_Family family, int number) {
  for (const Catalogue_Entry& entry : kCatalogue) {
    if (entry.Family == family && entry.Number == number) return &entry;
  }
  return nullptr;
}

std::string Catalogue_Message(Error error, Message_Language language,
                              const std::string& evaluation_message) {
  // Error's enumerator values are the catalogue numbers, so the cast gives the runtime row's
  // number directly.
  return Catalogue_Message(Error_Family::Runtime, static_cast<int>(error), language,
                           evaluation_message);
}

std::string Catalogue_Message(Error_Family family, int number, Message_Language language,
                              const std::string& evaluation_message) {
  const Catalogue_Entry* entry = Find_Catalogue_Entry(family, number);
  if (entry == nullptr) {
    return language == Message_Language::French ? "Erreur " + std::to_string(number)
                                                : "Error " + std::to_string(number);
  }
  std::string text =
      Utf8_To_Cp1252(language == Message_Language::French ? entry->French : entry->English);
  // Only rows made with RUNTIME_ERROR_WITH_MESSAGE get the evaluation message, such as 29, whose
  // text ends in ": ".
  if (entry->Appends_Evaluation_Message) text += evaluation_message;
  return text;
}

int Catalogue_Size() {
  return static_cast<int>(std::size(kCatalogue));
}
const Catalogue_Entry& Catalogue_Entry_At(int index) {
  return kCatalogue[index];
}

}  // namespace mvx
