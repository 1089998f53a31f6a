/*
 * Holds the proxy kinds of the dialog's list, maps a list entry's number to and from the stored
 * UseProxy and Socks fields, and gives the service name of each fixed account.
 */
#include "update/ftp_settings.h"

#include <array>

namespace update {

namespace {

// The entries are in list order; the captions are the display text and the numbers what is stored.
constexpr std::array<TProxyKind, 11> kProxyKinds = {{
    {"kein Proxy-Server", 0},
    {"USER @HostName", 1},
    {"SITE Hostname (z.B. AVM KEN)", 2},
    {"PROXY OPEN", 3},
    {"USER@ProxyUser@HostName", 4},
    {"Transparent", 5},
    {"Socks 4 Proxy", kProxyKindSocks4},
    {"Socks 4A Proxy", kProxyKindSocks4A},
    {"Socks 5 Proxy", kProxyKindSocks5},
    {"Update über Verzeichnis", kProxyKindLocalDir},
    {"Update über HTTP (experimentel)", kProxyKindHttp},
}};

}  // namespace

std::span<const TProxyKind> ProxyKinds() { return kProxyKinds; }

int ProxyKindNumber(const TProxySettings& proxy) {
  // A non-zero UseProxy always wins. Only with UseProxy 0 does the SOCKS version choose 64, 74 or
  // 80, and without SOCKS the result is 0.
  if (proxy.UseProxy != 0) return proxy.UseProxy;
  switch (proxy.Socks) {
    case TSocksType::stSocks4:
      return kProxyKindSocks4;
    case TSocksType::stSocks4A:
      return kProxyKindSocks4A;
    case TSocksType::stSocks5:
      return kProxyKindSocks5;
    case TSocksType::stNoSocks:
      break;
  }
  return 0;
}

TSocksType SocksOfKindNumber(int number) {
  switch (number) {
    case kProxyKindSocks4:
      return TSocksType::stSocks4;
    case kProxyKindSocks4A:
      return TSocksType::stSocks4A;
    case kProxyKindSocks5:
      return TSocksType::stSocks5;
    default:
      return TSocksType::stNoSocks;
  }
}

void SetProxyKindNumber(TProxySettings& proxy, int number) {
  proxy.Socks = SocksOfKindNumber(number);
  // SOCKS numbers store UseProxy 0 with their version, and any other number goes into UseProxy as
  // is. Example: SetProxyKindNumber(p, 74) and then ProxyKindNumber(p) gives 74 again.
  proxy.UseProxy = proxy.Socks == TSocksType::stNoSocks ? static_cast<std::uint8_t>(number) : 0;
}

std::string AccountServiceName(TQVFTPAccount account) {
  switch (account) {
    case TQVFTPAccount::facUpdates:
      return "Updates";
    case TQVFTPAccount::facDBUpload:
      return "DBUpload";
    case TQVFTPAccount::facDBDownLoad:
      return "DBDownload";
    case TQVFTPAccount::facKDUpload:
      return "KDUpload";
    case TQVFTPAccount::facELSTER:
      return "Elster";
    case TQVFTPAccount::facNone:
      break;
  }
  // facNone and values outside the enumerators give an empty name.
  return {};
}

}  // namespace update
