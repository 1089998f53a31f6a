/*
 * Checks panel input against the rights module's storage rules before anything is stored. Each
 * check shows the module's problem text as an info message and returns false when there is one.
 */
#include "admin/stored_fields.h"

#include <QLineEdit>

#include "rights/password_protection.h"
#include "rights/stored_text.h"
#include "ui/messages.h"

namespace admin {

bool TextStorable(const char* field, const QString& text) {
  const auto problem = rights::StoredTextProblem(field, text.toStdString());
  if (problem) ui::ShowInfoMessage(QString::fromStdString(*problem));
  return !problem;
}

bool PasswordStorable(const QString& password) {
  const auto problem = rights::NewPasswordProblem(password.toStdString());
  if (problem) ui::ShowInfoMessage(QString::fromStdString(*problem));
  return !problem;
}

// Stops at the first field that fails, so only one message appears, and puts the focus on that
// field's edit.
bool FieldsStorable(std::initializer_list<std::pair<const char*, QLineEdit*>> fields) {
  for (const auto& [field, edit] : fields)
    if (!TextStorable(field, edit->text())) {
      edit->setFocus(Qt::OtherFocusReason);
      return false;
    }
  return true;
}

}  // namespace admin
