/*
 * Shared gtest fixture and file helpers for FTP client tests: StartServer launches the fixture
 * server over the fServed folder, and LocalTarget and Login point a client at it with a chosen
 * password. StartServer must run before LocalTarget, Login or any use of fServer, since they read
 * the server's port through it.
 */
#pragma once
// The FTP client against the fixture FTP server.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/ftp_server.h"
#include "support/temp_dir.h"
#include "update/ftp_client.h"

inline std::string Text(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::string& fileName, const std::string& text) {
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << text;
}

inline std::string AllBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // Byte i is (7i + i/251) masked to one byte: for i = 251, 1757 + 1 = 1758, and 1758 & 255 = 222.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// A fixture FTP server serving fServed, and a local folder fLocal.
class FtpClientTest : public ::testing::Test {
 protected:
  // Each call replaces the server held in fServer.
  void StartServer(bool mlsd = true, int bytesPerSecond = 0, int refuseFirst = 0) {
    FtpServerOptions options;
    options.RefuseFirst = refuseFirst;
    options.Root = fServed.Path().string();
    options.Mlsd = mlsd;
    options.BytesPerSecond = bytesPerSecond;
    fServer = std::make_unique<FtpServer>(options);
  }
  // The fixture server's address and login.
  update::TCurlFtpTarget LocalTarget(const std::string& password = "geheim") const {
    update::TCurlFtpTarget target;
    target.Host = "127.0.0.1";
    target.Port = fServer->Port();
    target.Username = "updates";
    target.Password = password;
    return target;
  }
  void Login(update::TQVFtp& ftp, const std::string& password = "geheim") const {
    ftp.SetTarget(LocalTarget(password));
  }
  std::string Served(const std::string& name) const { return fServed.File(name); }

  TempDir fServed, fLocal;
  std::unique_ptr<FtpServer> fServer;
};
