/*
 * Checks the catalogue against the error list it shares rows with. Every listed name must find an
 * entry with English and French text, and its message must not be the unknown-number fallback. The
 * (family, number) pairs named by the list must be exactly the catalogue's pairs, with none named
 * twice.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "values/ErrorCatalogue.h"

using namespace mvx;

namespace {

// One list row held as a value: the enumerator cast to int, plus its spelling, which is printed
// when a check fails.
struct Named_Error {
  Error_Family Family;
  int Number;
  const char* Name;
};

// Every name the code can raise, read from the same rows as the enumerations.
constexpr Named_Error kNames[] = {
#define STRUCTURE_ERROR(number, name, english, french) \
  {Error_Family::Structure, static_cast<int>(Structure_Error::name), #name},
#define RUNTIME_ERROR(number, name, english, french) \
  {Error_Family::Runtime, static_cast<int>(Error::name), #name},
#include "values/ErrorList.h"
};

}  // namespace

TEST(ErrorNames, EveryNameHasItsTextInBothLanguages) {
  for (const Named_Error& e : kNames) {
    const Catalogue_Entry* entry = Find_Catalogue_Entry(e.Family, e.Number);
    ASSERT_NE(entry, nullptr) << e.Name;
    EXPECT_STRNE(entry->English, "") << e.Name;
    EXPECT_STRNE(entry->French, "") << e.Name;
    for (Message_Language language : {Message_Language::English, Message_Language::French}) {
      // The fallback text this test counts as unknown, such as "Error 51" or "Erreur 51"; a real
      // entry's message must differ from it.
      const std::string unknown =
          (language == Message_Language::French ? "Erreur " : "Error ") + std::to_string(e.Number);
      EXPECT_NE(Catalogue_Message(e.Family, e.Number, language, ""), unknown) << e.Name;
    }
  }
}

TEST(ErrorNames, EveryCatalogueEntryHasExactlyOneName) {
  std::set<std::pair<Error_Family, int>> named;
  for (const Named_Error& e : kNames) {
    EXPECT_TRUE(named.insert({e.Family, e.Number}).second) << "two names for " << e.Number;
  }
  std::set<std::pair<Error_Family, int>> entries;
  for (int i = 0; i < Catalogue_Size(); ++i) {
    const Catalogue_Entry& entry = Catalogue_Entry_At(i);
    entries.insert({entry.Family, entry.Number});
  }
  EXPECT_EQ(named, entries);
  // The run-time form gives the run-time family's text.
  EXPECT_EQ(Catalogue_Message(Error::Object_Not_Created, Message_Language::English, ""),
            Catalogue_Message(Error_Family::Runtime, 51, Message_Language::English, ""));
}
