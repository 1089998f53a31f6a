#pragma once
// The elevation mark of "auf Updates prüfen": the style's shield where it has
// one (Windows), otherwise one drawn here in the same four-field design.
#include <QIcon>

class QStyle;

namespace update {

QIcon ElevationShieldIcon(const QStyle& style);

}  // namespace update
