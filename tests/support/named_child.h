#pragma once
// Finds a window's control by its object name, as tests reach windows.
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace test_support {

// The child of parent named name; a missing one stops the test program with the
// name, so that a renamed control cannot pass unnoticed.
template <class T>
T* NamedChild(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("%s has no child %s of the expected type", qPrintable(parent.objectName()), name);
  return child;
}

}  // namespace test_support
