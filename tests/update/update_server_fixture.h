#pragma once
// The update against the fixture FTP server: a served folder, an update.ini
// whose "Updates" account logs in there, the suite's folders, and installers
// that are shell scripts writing their working folder and arguments to a file.
// Installers served or placed are signed with a key trusted for the test.
#include <QDeadlineTimer>
#include <QThread>

#include <array>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "clients/paths.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"
#include "update/test_signing_key.h"
#include "update/update_fixture.h"

class UpdateServerFixture {
 public:
  UpdateServerFixture() {
    fProgramFile = (fSuite.Root() / "apps" / "rightsadmin").string();
    std::filesystem::create_directories(fSuite.Root() / "apps");
    std::ofstream(fProgramFile) << "program";
    UseAccountPort(1);  // until a server runs, a connection fails on 127.0.0.1
    // Private copies of started installers land in the suite, not in the system's temporary folder.
    if (const char* tmp = std::getenv("TMPDIR")) fOldTmpDir = tmp;
    std::filesystem::create_directories(fSuite.Root() / "tmp");
    setenv("TMPDIR", (fSuite.Root() / "tmp").c_str(), 1);
  }
  ~UpdateServerFixture() {
    if (fOldTmpDir)
      setenv("TMPDIR", fOldTmpDir->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  UpdateServerFixture(const UpdateServerFixture&) = delete;
  UpdateServerFixture& operator=(const UpdateServerFixture&) = delete;

  void StartServer(int bytesPerSecond = 0) {
    FtpServerOptions options;
    options.BytesPerSecond = bytesPerSecond;
    StartServer(options);
  }
  // A server with the given options, serving the fixture's folder.
  void StartServer(FtpServerOptions options) {
    options.Root = fServed.Path().string();
    fServer = std::make_unique<FtpServer>(options);
    UseAccountPort(fServer->Port());
  }
  // update.ini's update account on 127.0.0.1 at port (a closed port: no server).
  void UseAccountPort(int port) {
    fPort = port;
    fSuite.UseUpdateIni("[Update]\r\nHost=127.0.0.1\r\n[Updates]\r\nHost=127.0.0.1\r\nPort=" + std::to_string(port) +
                        "\r\nUsername=updates\r\nPassword=geheim\r\n" + fAccountExtra);
  }
  // More lines of the update account in update.ini ("TLS=1\r\n").
  void AddAccountLines(const std::string& lines) {
    fAccountExtra += lines;
    UseAccountPort(fPort);
  }

  // A file on the server; folders in name are created. An ".EXE" gets its ".sig".
  void Serve(const std::string& name, const std::string& bytes) {
    ServeUnsigned(name, bytes);
    if (name.size() > 4 && QString::fromStdString(name).endsWith(QStringLiteral(".EXE"), Qt::CaseInsensitive))
      ServeUnsigned(name + ".sig", fTrusted.Key().Sign(bytes));
  }
  void ServeUnsigned(const std::string& name, const std::string& bytes) {
    const auto path = fServed.Path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Signs a file written into the served folder by other means (scripts/make-test-installer).
  void SignServed(const std::string& name) {
    std::ifstream in(fServed.Path() / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ServeUnsigned(name + ".sig", fTrusted.Key().Sign(bytes));
  }
  void ServeFolder(const std::string& name) { std::filesystem::create_directories(fServed.Path() / name); }

  // An installer script; its fixed version block carries version (empty: none).
  std::string Installer(const std::string& tag, std::array<std::uint16_t, 4> version = {}) const {
    std::string script = "#!/bin/sh\n{ echo \"" + tag + "\"; pwd; printf '%s\\n' \"$@\"; } > '" + ArgsFile() +
                         ".tmp' && mv '" + ArgsFile() + ".tmp' '" + ArgsFile() + "'\nexit 0\n# ";
    if (version != std::array<std::uint16_t, 4>{}) script += VersionBlock(version);
    return script + "\n";
  }
  // VS_FIXEDFILEINFO's signature, structure version and file version.
  static std::string VersionBlock(std::array<std::uint16_t, 4> v) {
    std::string block = {'\xBD', '\x04', '\xEF', '\xFE', '\x00', '\x00', '\x01', '\x00'};
    for (std::uint16_t part : {v[1], v[0], v[3], v[2]}) {
      block += static_cast<char>(part & 0xFF);
      block += static_cast<char>(part >> 8);
    }
    return block;
  }

  std::string UpdateFolder() const { return clients::UpdateDir(); }
  std::string LocalInstaller() const { return UpdateFolder() + "QVUPDATE.EXE"; }
  // QVUPDATE.EXE and its signature in the update folder.
  void PlaceInstaller(const std::string& bytes) const {
    std::filesystem::create_directories(UpdateFolder());
    std::ofstream(LocalInstaller(), std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(LocalInstaller() + ".sig", std::ios::binary | std::ios::trunc) << fTrusted.Key().Sign(bytes);
  }
  std::string ArgsFile() const { return (fSuite.Root() / "installer-args.txt").string(); }
  // What the started installer wrote: its tag, working folder and arguments, one a line.
  std::string StartedInstaller(int waitMs = 5000) const {
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
      std::ifstream in(ArgsFile());
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (!text.empty() && text.back() == '\n') return text;
      QThread::msleep(20);
    }
    return {};
  }
  const std::string& ProgramFile() const { return fProgramFile; }
  std::string Served(const std::string& name) const { return fServed.File(name); }
  UpdateSuite& Suite() { return fSuite; }
  const TrustedTestKey& Trusted() const { return fTrusted; }

 private:
  UpdateSuite fSuite;
  TrustedTestKey fTrusted;
  TempDir fServed;
  std::unique_ptr<FtpServer> fServer;
  std::string fProgramFile;
  std::optional<std::string> fOldTmpDir;
  int fPort = 1;
  std::string fAccountExtra;
};
