#pragma once
// The fixture FTP server (ftp_server.py) serving a folder on 127.0.0.1.
#include <string>
#include <vector>

#include "support/server_process.h"

struct FtpServerOptions {
  std::string Root;
  std::vector<std::string> Users = {"updates:geheim"};  // name:password
  bool Mlsd = true;
  int BytesPerSecond = 0;      // 0: unthrottled
  int RefuseFirst = 0;         // connections greeted with 421 and closed
  std::string TlsCertificate;  // PEM: the server then requires FTP over explicit TLS
  std::string TlsKey;
  // LIST answered as another server family does: "unix", "unix-iso", "dos",
  // "names" or "vms" (no MLSD then); empty: the server's own form.
  std::string ListForm;
  // A folder whose listing is never answered; every later connection is refused.
  std::string StallList;
};

class FtpServer {
 public:
  explicit FtpServer(const FtpServerOptions& options) {
    QStringList arguments = {"--root", QString::fromStdString(options.Root), "--lifetime", "300"};
    for (const auto& user : options.Users) arguments << "--user" << QString::fromStdString(user);
    if (!options.Mlsd) arguments << "--no-mlsd";
    if (options.BytesPerSecond > 0) arguments << "--rate" << QString::number(options.BytesPerSecond);
    if (options.RefuseFirst > 0) arguments << "--refuse-first" << QString::number(options.RefuseFirst);
    if (!options.TlsCertificate.empty())
      arguments << "--tls-cert" << QString::fromStdString(options.TlsCertificate) << "--tls-key"
                << QString::fromStdString(options.TlsKey);
    if (!options.ListForm.empty()) arguments << "--list-form" << QString::fromStdString(options.ListForm);
    if (!options.StallList.empty()) arguments << "--stall-list" << QString::fromStdString(options.StallList);
    fProcess.StartFixture("ftp_server.py", arguments);
  }

  int Port() const { return fProcess.Port(); }

 private:
  ServerProcess fProcess;
};
