/*
 * Maps libcurl result codes and std::error_code values to German texts; a code without its own
 * text falls back to a generic text that carries the number.
 */
#include "update/error_texts.h"

#include <curl/curl.h>

#include <array>
#include <utility>

namespace update {

// Several codes share one text; an unlisted code such as 999 gives "Fehler bei der
// Netzwerkverbindung (999)".
std::string CurlResultText(int curlCode) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
      return "Kein Fehler";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return "Die Serveradresse ist ungültig";
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Der Proxy-Server wurde nicht gefunden";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Der Server wurde nicht gefunden";
    case CURLE_COULDNT_CONNECT:
      return "Keine Verbindung zum Server möglich";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
      return "Der Server hat unerwartet geantwortet";
    case CURLE_REMOTE_ACCESS_DENIED:
      return "Der Server verweigert den Zugriff";
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
      return "Die Datenverbindung zum Server kam nicht zustande";
    case CURLE_PARTIAL_FILE:
      return "Die Übertragung wurde vorzeitig beendet";
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return "Die Datei ist auf dem Server nicht vorhanden";
    case CURLE_QUOTE_ERROR:
      return "Der Server hat einen Befehl abgelehnt";
    case CURLE_WRITE_ERROR:
      return "Die Daten konnten nicht gespeichert werden";
    case CURLE_UPLOAD_FAILED:
      return "Die Datei konnte nicht hochgeladen werden";
    case CURLE_READ_ERROR:
      return "Die Daten konnten nicht gelesen werden";
    case CURLE_OUT_OF_MEMORY:
      return "Nicht genügend Arbeitsspeicher";
    case CURLE_OPERATION_TIMEDOUT:
      return "Zeitüberschreitung: der Server antwortet nicht";
    case CURLE_BAD_DOWNLOAD_RESUME:
    case CURLE_RANGE_ERROR:
      return "Die Übertragung kann nicht fortgesetzt werden";
    // This text matches the one the FTP client throws for an aborted command.
    case CURLE_ABORTED_BY_CALLBACK:
      return "Vorgang abgebrochen.";
    case CURLE_LOGIN_DENIED:
      return "Die Anmeldung wurde abgelehnt";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      return "Die Verbindung zum Server wurde unterbrochen";
    // RaiseError never reaches these three, because TlsFailureText answers for them first.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
      return "Die gesicherte Verbindung kam nicht zustande";
    case CURLE_FILESIZE_EXCEEDED:
      return "Die Datei ist zu groß";
    case CURLE_PROXY:
      return "Der Proxy-Server hat die Verbindung abgelehnt";
    default:
      return "Fehler bei der Netzwerkverbindung (" + std::to_string(curlCode) + ")";
  }
}

std::string SystemErrorText(const std::error_code& error) {
  // The array size must equal the number of entries; adding an entry without raising 14 fails to
  // compile.
  static const std::array<std::pair<std::errc, const char*>, 14> kTexts = {{
      {std::errc::operation_not_permitted, "Vorgang nicht erlaubt"},
      {std::errc::permission_denied, "Zugriff verweigert"},
      {std::errc::no_such_file_or_directory, "Datei oder Verzeichnis nicht gefunden"},
      {std::errc::no_space_on_device, "Kein Platz mehr auf dem Datenträger"},
      {std::errc::read_only_file_system, "Der Datenträger ist schreibgeschützt"},
      {std::errc::executable_format_error, "Die Datei ist kein ausführbares Programm"},
      {std::errc::file_exists, "Die Datei ist bereits vorhanden"},
      {std::errc::not_a_directory, "Ein Teil des Pfades ist kein Verzeichnis"},
      {std::errc::is_a_directory, "Das Ziel ist ein Verzeichnis"},
      {std::errc::device_or_resource_busy, "Die Datei ist in Benutzung"},
      {std::errc::text_file_busy, "Die Datei ist in Benutzung"},
      {std::errc::filename_too_long, "Der Dateiname ist zu lang"},
      {std::errc::io_error, "Ein-/Ausgabefehler"},
      {std::errc::too_many_files_open, "Zu viele offene Dateien"},
  }};
  // A zero error gives "Kein Fehler" before the table is searched.
  if (!error) return "Kein Fehler";
  // Comparing with a std::errc goes through the error's category, so a system code that maps to a
  // generic condition finds its text too; the first match wins.
  for (const auto& [condition, text] : kTexts)
    if (error == condition) return text;
  // An unlisted code shows its number, e.g. "Systemfehler 71".
  return "Systemfehler " + std::to_string(error.value());
}

}  // namespace update
