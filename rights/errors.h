#pragma once
// Failures of the rights store. Messages are the system's German texts; the
// kind lets callers branch without reading them.
#include <string>

#include "base/errors.h"

namespace rights {

// The rights store reports the base layer's failures as its own.
using base::EFileError;
using base::EListError;
using base::EReadError;
using base::TErrorKind;
using ERightsError = base::EStoreError;

// Wrong caption or checksum.
class ERangeError : public ERightsError {
 public:
  static ERangeError BadCaption(const std::string& fileName) {
    return {TErrorKind::BadCaption, "Die Datei " + fileName + " ist keine gültige Rechtedatei oder beschädigt."};
  }
  static ERangeError BadChecksum(const std::string& fileName) {
    return {TErrorKind::BadChecksum, "Die Datei " + fileName + " wurde anscheinend manipuliert."};
  }

 private:
  using ERightsError::ERightsError;
};

// A record of the wrong kind inside a list block.
class EClassError : public ERightsError {
 public:
  EClassError() : ERightsError(TErrorKind::WrongClass, "Fehler beim Einlesen der Rechteinformationen\rKlassenfehler") {}
};

}  // namespace rights
