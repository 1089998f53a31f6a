#pragma once
// The Qt application object of one run of qxr: QtCore for every command, a
// GUI application on the offscreen platform for `qxr report`, which lays out
// and paints pages but never needs a display.
#include <QCoreApplication>

#include <memory>

namespace qxr {

std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv);

}  // namespace qxr
