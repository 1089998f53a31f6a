// The FTP client through real SOCKS proxies on 127.0.0.1: the SOCKS 4/4A
// fixture (which logs each request) and microsocks for SOCKS 5.
#include <gtest/gtest.h>

#include <sstream>

#include "support/server_process.h"
#include "update/ftp_fixture.h"

using update::EFtpError;
using update::TSocksType;

namespace {

struct SocksCase {
  const char* Name;
  TSocksType Socks;
  bool Authentication;
  const char* ExpectedLogStart;  // SOCKS 4 fixture: its first log line; empty for SOCKS 5
};

class FtpSocksTest : public FtpClientTest, public ::testing::WithParamInterface<SocksCase> {
 protected:
  // SOCKS 5 runs microsocks, given -u and -P only when the case uses authentication; SOCKS 4 and
  // 4A run the logging fixture, which writes to fProxyLog.
  void StartProxy(const SocksCase& proxy) {
    if (proxy.Socks == TSocksType::stSocks5) {
      QStringList credentials;
      if (proxy.Authentication) credentials = {"-u", "proxyuser", "-P", "proxypass"};
      fProxy.StartProgram("/usr/bin/microsocks", {"-i", "127.0.0.1", "-p"}, credentials);
    } else {
      fProxy.StartFixture("socks4_proxy.py", {"--log", QString::fromStdString(fProxyLog)});
    }
  }
  update::TFtpSettings Settings(const SocksCase& proxy, const std::string& proxyPassword) const {
    update::TFtpSettings settings;
    settings.Server = "localhost";  // SOCKS 4A hands the name to the proxy
    settings.Port = fServer->Port();
    settings.UserName = "updates";
    settings.Password = "geheim";
    settings.ProxySettings.Socks = proxy.Socks;
    settings.ProxySettings.Server = "127.0.0.1";
    // StartProxy must have run, since the port comes from the running proxy.
    settings.ProxySettings.Port = fProxy.Port();
    settings.ProxySettings.Authentication = proxy.Authentication;
    settings.ProxySettings.UserName = "proxyuser";
    settings.ProxySettings.Password = proxyPassword;
    return settings;
  }

  ServerProcess fProxy;
  // Initialised from fLocal, which the FtpClientTest base builds before this member.
  std::string fProxyLog = fLocal.File("socks.log");
};

TEST_P(FtpSocksTest, TransfersThroughTheProxy) {
  const SocksCase& proxy = GetParam();
  WriteText(Served("update.rtf"), AllBytes(70000));
  StartServer();
  StartProxy(proxy);
  update::TQVFtp ftp;
  ftp.ApplyFtpSettings(Settings(proxy, "proxypass"), {});
  ftp.ConnectOnce();
  // The listing must also pass through the proxy and contain the served file.
  ftp.List();
  ASSERT_NE(update::FindFtpItem(ftp.DirectoryListing(), "update.rtf"), nullptr);
  ASSERT_TRUE(ftp.GetFile("update.rtf", fLocal.File("update.rtf"), true, false));
  EXPECT_EQ(Text(fLocal.File("update.rtf")), AllBytes(70000));
  // Only SOCKS 4 cases have a log start; the fixture's log must begin with it, followed by the
  // server port and a newline.
  if (*proxy.ExpectedLogStart) {
    const std::string expected = proxy.ExpectedLogStart + std::to_string(fServer->Port()) + "\n";
    EXPECT_EQ(Text(fProxyLog).substr(0, expected.size()), expected);
  }
}

TEST_P(FtpSocksTest, NoProxyListeningIsANetworkError) {
  const SocksCase& proxy = GetParam();
  StartServer();
  StartProxy(proxy);
  auto settings = Settings(proxy, "proxypass");
  // FreePort gives a port where nothing listens, so the proxy started above is never reached.
  settings.ProxySettings.Port = ServerProcess::FreePort();
  update::TQVFtp ftp;
  ftp.ApplyFtpSettings(settings, {});
  // FAIL ends the test if ConnectOnce returns; the thrown error must count as a network error.
  try {
    ftp.ConnectOnce();
    FAIL() << "connected past a proxy that is not there";
  } catch (const EFtpError& error) {
    EXPECT_TRUE(error.NetworkError()) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FtpSocksTest,
    ::testing::Values(SocksCase{"Socks4", TSocksType::stSocks4, false, "SOCKS4 user= host=127.0.0.1 port="},
                      SocksCase{"Socks4User", TSocksType::stSocks4, true, "SOCKS4 user=proxyuser host=127.0.0.1 port="},
                      SocksCase{"Socks4A", TSocksType::stSocks4A, false, "SOCKS4 user= host=localhost port="},
                      SocksCase{"Socks5", TSocksType::stSocks5, false, ""},
                      SocksCase{"Socks5User", TSocksType::stSocks5, true, ""}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(FtpClientTest, Socks5RefusesAWrongProxyPassword) {
  StartServer();
  ServerProcess proxy;
  proxy.StartProgram("/usr/bin/microsocks", {"-i", "127.0.0.1", "-p"}, {"-u", "proxyuser", "-P", "proxypass"});
  // Bypasses TFtpSettings and fills the target's SOCKS fields directly.
  update::TCurlFtpTarget target = LocalTarget();
  target.Socks = TSocksType::stSocks5;
  target.SocksHost = "127.0.0.1";
  target.SocksPort = proxy.Port();
  target.SocksAuthentication = true;
  target.SocksUsername = "proxyuser";
  target.SocksPassword = "falsch";
  update::TQVFtp ftp;
  ftp.SetTarget(target);
  // The wrong password must make the connect throw, and the same client must then connect once the
  // correct password is set.
  EXPECT_THROW(ftp.ConnectOnce(), EFtpError);
  target.SocksPassword = "proxypass";
  ftp.SetTarget(target);
  EXPECT_NO_THROW(ftp.ConnectOnce());
}

}  // namespace
