#pragma once
// Walks a window's widgets the way a screen reader meets them and lists every
// control that takes the focus but has no accessible name.
#include <QAccessible>
#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

namespace test_support {

inline QString DescribeWidget(const QWidget* widget) {
  QString name = widget->objectName().isEmpty() ? QStringLiteral("(ohne objectName)") : widget->objectName();
  return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

// A focusable, enabled control whose accessible interface reports no name.
// Only widgets a user can reach count: hidden ones and those without focus are skipped.
inline QStringList ControlsWithoutAccessibleName(QWidget* root) {
  QStringList missing;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(root) || widget->focusProxy() != nullptr) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr || accessible->text(QAccessible::Name).trimmed().isEmpty())
      missing << DescribeWidget(widget);
  }
  return missing;
}

}  // namespace test_support
