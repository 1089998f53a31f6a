/*
 * Finds a fallback account for a named service: a host, user, password, start folder and port. One
 * way downloads a password-protected zipped INI file and reads the service's section. The other
 * posts a SOAP getAccnData request and parses the answer. Both answer nothing when their URL is
 * not configured or when any step throws, so no exception leaves either function.
 */
#include "update/alternative_accounts.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include "clients/zip_ini_file.h"
#include "base/codepage.h"
#include "update/crypted_password.h"
#include "update/http_client.h"
#include "update/update_endpoints.h"

namespace update {
namespace {

constexpr const char* kServiceNamespace = "urn:qvAccounts";

// The service name is HTML-escaped, so characters such as < or & cannot break the request XML.
std::string XmlEscaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

}  // namespace

std::optional<TAlternativeAccount> AccountFromAccountsFile(const std::string& serviceName) {
  const TUpdateEndpoints& endpoints = UpdateEndpoints();
  if (endpoints.AccountsFileURL.empty()) return std::nullopt;
  try {
    QByteArray bytes = QByteArray::fromStdString(HttpGet(endpoints.AccountsFileURL));
    if (bytes.isEmpty()) return std::nullopt;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    clients::TZipIniFile ini;
    ini.SetPassword(endpoints.AccountsFilePassword);
    ini.LoadFromStream(stream);
    TAlternativeAccount account;
    account.Host = ini.ReadString(serviceName, "Host", "");
    account.Username = ini.ReadString(serviceName, "Username", "");
    account.Password = ini.ReadString(serviceName, "Password", "");
    account.StartDir = ini.ReadString(serviceName, "StartDir", "");
    // The port defaults to 21 when the section has none.
    account.Port = ini.ReadInteger(serviceName, "Port", 21);
    // An account missing its host, user or password counts as none; an empty StartDir is allowed.
    if (account.Host.empty() || account.Username.empty() || account.Password.empty()) return std::nullopt;
    return account;
  } catch (const std::exception&) {
    return std::nullopt;  // any failure only means: no account from the file
  }
}

std::string AccountServiceRequest(const std::string& serviceName) {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
             "<soap:Body><getAccnData xmlns=\"") +
         kServiceNamespace + "\"><service>" + XmlEscaped(serviceName) +
         "</service></getAccnData></soap:Body></soap:Envelope>";
}

std::optional<TAlternativeAccount> ParseAccountServiceAnswer(const std::string& xml, const std::string& serviceName) {
  QXmlStreamReader reader(QByteArray::fromStdString(xml));
  TAlternativeAccount account;
  std::string service;
  while (!reader.atEnd()) {
    // Only start tags are looked at; other elements are skipped without reading their text, so the
    // reader walks on into their children.
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    // Names are compared in lower case, so "Host" and "HOST" both match.
    const std::string name = reader.name().toString().toLower().toStdString();
    if (name != "service" && name != "host" && name != "port" && name != "user" && name != "password" &&
        name != "startdir")
      continue;  // descend into envelope, body and answer
    // readElementText consumes the element up to its end tag, leaving the reader after it.
    const std::string value = reader.readElementText().trimmed().toStdString();
    // User and password arrive encrypted and are decrypted; a port that is not a number gives 0
    // from toInt.
    if (name == "service")
      service = value;
    else if (name == "host")
      account.Host = value;
    else if (name == "port")
      account.Port = QString::fromStdString(value).toInt();
    else if (name == "user")
      account.Username = DecryptPassword(value);
    else if (name == "password")
      account.Password = DecryptPassword(value);
    else
      account.StartDir = value;
  }
  // The answer must name exactly the requested service; a parse error or another service gives
  // nothing.
  if (reader.hasError() || service != serviceName) return std::nullopt;
  // Example: a port of 0 from the text "abc", or 70000, becomes 21.
  if (account.Port <= 0 || account.Port > 65535) account.Port = 21;
  return account;
}

std::optional<TAlternativeAccount> AccountFromAccountService(const std::string& serviceName) {
  const std::string& url = UpdateEndpoints().AccountServiceURL;
  if (url.empty()) return std::nullopt;
  try {
    const std::string answer = HttpPost(url, AccountServiceRequest(serviceName),
                                        {"Content-Type: text/xml; charset=utf-8",
                                         std::string("SOAPAction: \"") + kServiceNamespace + "#getAccnData\""});
    return ParseAccountServiceAnswer(answer, serviceName);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace update
