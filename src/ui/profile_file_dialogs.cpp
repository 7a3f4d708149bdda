#include "ui/profile_file_dialogs.h"

#include <QFileDialog>
#include <QString>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "ui/widgets/m_window.h"

namespace quorvex {

namespace {

std::optional<std::filesystem::path> Chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

}  // namespace

ProfileFileDialogs StandardProfileFileDialogs() {
  ProfileFileDialogs dialogs;
  dialogs.choose_export_file = [](MWindow& owner) {
    return Chosen(QFileDialog::getSaveFileName(
        owner.GetSafeHwnd(), QString::fromStdWString(GetText(kTextExportProfileTitle)), QString(),
        QStringLiteral("Macro (*.xml)")));
  };
  dialogs.choose_import_file = [](MWindow& owner) {
    return Chosen(QFileDialog::getOpenFileName(
        owner.GetSafeHwnd(), QString::fromStdWString(GetText(kTextImportProfileTitle)), QString(),
        QStringLiteral("Custom Key (*.xml)")));
  };
  return dialogs;
}

}  // namespace quorvex
