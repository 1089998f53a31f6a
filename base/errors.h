#pragma once
// Failures below the rights store: short data, files that cannot be opened
// or written, an index outside a list. Messages are the system's German texts; the kind lets callers branch
// without reading them.
#include <stdexcept>
#include <string>

namespace base {

// Every kind of failure the stores of this system report, so one catch can
// branch on all of them.
enum class TErrorKind {
  BadCaption,   // not a rights file, or its header is damaged
  BadChecksum,  // the body does not match the header's checksum
  ShortStream,  // the data ends inside a record, or a count cannot fit
  WrongClass,   // a record of another kind inside a list block
  File,         // a file could not be opened, read, created or written
  ListIndex,    // an index outside a list
  Catalog,      // the rights catalog cannot be read
  Crypto,       // the system's crypto library failed
  History,      // the history folder (journal, kept versions) is damaged or cannot be used
};

class EStoreError : public std::runtime_error {
 public:
  EStoreError(TErrorKind kind, const std::string& message) : std::runtime_error(message), fKind(kind) {}
  TErrorKind Kind() const { return fKind; }

 private:
  TErrorKind fKind;
};

// A stream that ends inside a record, or a count that cannot fit.
class EReadError : public EStoreError {
 public:
  EReadError() : EStoreError(TErrorKind::ShortStream, "Stream-Lesefehler") {}
};

// The file could not be opened, created or written.
class EFileError : public EStoreError {
 public:
  explicit EFileError(const std::string& message) : EStoreError(TErrorKind::File, message) {}
};

// An index outside a list.
class EListError : public EStoreError {
 public:
  explicit EListError(long index)
      : EStoreError(TErrorKind::ListIndex, "Listenindex überschreitet das Maximum (" + std::to_string(index) + ")") {}
};

}  // namespace base
