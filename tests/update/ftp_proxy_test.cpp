// The FTP client through the five FTP proxy kinds: the proxy fixture logs the
// login sequence it received and relays the session to the fixture server.
#include <gtest/gtest.h>

#include <sstream>

#include "support/server_process.h"
#include "update/ftp_fixture.h"

namespace {

// Kind is stored as ProxySettings.UseProxy, Authentication switches the proxy credentials on, and
// Sequence is the login the proxy must have received.
struct ProxyCase {
  const char* Name;
  int Kind;
  bool Authentication;
  std::vector<std::string> Sequence;  // "<server>" stands for 127.0.0.1:<port>
};

// PWD lines are dropped and every occurrence of the real server address becomes <server>, so
// expected sequences do not depend on the fixture server's port. The search restarts after each
// replacement and still ends, because <server> never contains the address.
std::vector<std::string> LoginLines(const std::string& log, const std::string& server) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line == "PWD") continue;  // libcurl asks the proxy for its folder after logging in there
    for (auto at = line.find(server); at != std::string::npos; at = line.find(server))
      line.replace(at, server.size(), "<server>");
    lines.push_back(line);
  }
  return lines;
}

class FtpProxyTest : public FtpClientTest, public ::testing::WithParamInterface<ProxyCase> {};

TEST_P(FtpProxyTest, LogsInWithTheKindsSequenceAndTransfers) {
  const ProxyCase& kind = GetParam();
  WriteText(Served("update.rtf"), "Neuigkeiten");
  StartServer();
  const std::string log = fLocal.File("proxy.log");
  ServerProcess proxy;
  // Only the transparent kind 5 names no target server in its login, so the proxy fixture is told
  // the server port to forward to; the other kinds pass 0.
  proxy.StartFixture("ftp_proxy.py", {"--log", QString::fromStdString(log), "--forward",
                                      QString::number(kind.Kind == 5 ? fServer->Port() : 0)});
  update::TFtpSettings settings;
  settings.Server = "127.0.0.1";
  settings.Port = fServer->Port();
  settings.UserName = "updates";
  settings.Password = "geheim";
  settings.ProxySettings.UseProxy = static_cast<std::uint8_t>(kind.Kind);
  settings.ProxySettings.Server = "127.0.0.1";
  settings.ProxySettings.Port = proxy.Port();
  settings.ProxySettings.Authentication = kind.Authentication;
  settings.ProxySettings.UserName = "proxyuser";
  settings.ProxySettings.Password = "proxypass";
  update::TQVFtp ftp;
  std::vector<std::string> logLines;
  // The callback collects the log lines the settings produce; the first must name the proxy and
  // its port.
  ftp.ApplyFtpSettings(settings, [&](const std::string& line) { logLines.push_back(line); });
  EXPECT_EQ(logLines.front(), "Zugang über Proxy:127.0.0.1 Port:" + std::to_string(proxy.Port()));

  ftp.ConnectOnce();
  // A real download through the proxy shows the relay works end to end before the login sequence
  // is compared.
  ASSERT_TRUE(ftp.GetFile("update.rtf", fLocal.File("update.rtf"), true, false));
  EXPECT_EQ(Text(fLocal.File("update.rtf")), "Neuigkeiten");
  EXPECT_EQ(LoginLines(Text(log), "127.0.0.1:" + std::to_string(fServer->Port())), kind.Sequence);
}

const std::vector<std::string> kProxyLogin = {"USER proxyuser", "PASS proxypass"};

// Takes a by value and appends b, so kProxyLogin + {...} builds each expected sequence without
// changing kProxyLogin.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Kind 1 without authentication sends only USER user@host; kind 4 folds the proxy credentials into
// USER and PASS joined by @ instead of a separate proxy login. The name generator turns each
// case's Name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FtpProxyTest,
    ::testing::Values(
        ProxyCase{"UserAtHost", 1, false, {"USER updates@<server>", "PASS geheim"}},
        ProxyCase{"UserAtHostAfterProxyLogin", 1, true,
                  kProxyLogin + std::vector<std::string>{"USER updates@<server>", "PASS geheim"}},
        ProxyCase{"Site", 2, true,
                  kProxyLogin + std::vector<std::string>{"SITE <server>", "USER updates", "PASS geheim"}},
        ProxyCase{"Open", 3, true,
                  kProxyLogin + std::vector<std::string>{"OPEN <server>", "USER updates", "PASS geheim"}},
        ProxyCase{"UserAtProxyUserAtHost", 4, true, {"USER updates@proxyuser@<server>", "PASS geheim@proxypass"}},
        ProxyCase{"Transparent", 5, true, kProxyLogin + std::vector<std::string>{"USER updates", "PASS geheim"}}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
