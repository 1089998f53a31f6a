// What libcurl and the system report reaches the user in German; unknown codes still say what they are.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <cerrno>

#include "update/error_texts.h"

// Each case pairs a returned text with the expected German one. Unknown codes fall back to a
// generic text with the number: 9999 is no curl result, and EDOM has no text of its own.
// SystemErrorText takes both an errno value and a std::error_code.
TEST(ErrorTexts, CurlResultsAndSystemErrorsReadGerman) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {update::CurlResultText(CURLE_COULDNT_CONNECT), "Keine Verbindung zum Server möglich"},
      {update::CurlResultText(CURLE_PARTIAL_FILE), "Die Übertragung wurde vorzeitig beendet"},
      {update::CurlResultText(CURLE_OPERATION_TIMEDOUT), "Zeitüberschreitung: der Server antwortet nicht"},
      {update::CurlResultText(CURLE_WRITE_ERROR), "Die Daten konnten nicht gespeichert werden"},
      {update::CurlResultText(9999), "Fehler bei der Netzwerkverbindung (9999)"},
      {update::SystemErrorText(EPERM), "Vorgang nicht erlaubt"},
      {update::SystemErrorText(ENOEXEC), "Die Datei ist kein ausführbares Programm"},
      {update::SystemErrorText(std::make_error_code(std::errc::no_space_on_device)),
       "Kein Platz mehr auf dem Datenträger"},
      {update::SystemErrorText(EDOM), "Systemfehler " + std::to_string(EDOM)},
  };
  // Each pair is checked on its own, so one wrong text does not hide the others.
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}
