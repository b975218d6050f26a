/*
 * Carries out the program's user-interface calls with Qt: message and question boxes titled Orvane
 * over the parent window, file dialogs built from FileDialogOptions, sounds from a folder, and the
 * busy cursor. Text from std::string is read as UTF-8. Sound effects are created on first use and
 * kept per sound for the object's lifetime.
 */
#include "app/qt_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QStringList>
#include <QUrl>

namespace orvane {

namespace {

const QString kTitle = QStringLiteral("Orvane");

QString ToQString(const std::string& text) { return QString::fromUtf8(text); }

}  // namespace

// Turns a '|'-separated filter into Qt's ';;' form, keeping only the parts that have both
// parentheses, so bare patterns are dropped. For example, "CSV (*.csv)|*.csv||" gives "CSV
// (*.csv)".
QString QtNameFilters(const std::string& filter) {
    QStringList kept;
    for (const QString& part : ToQString(filter).split(u'|', Qt::SkipEmptyParts)) {
        if (part.contains(u'(') && part.contains(u')')) kept << part;
    }
    return kept.join(QStringLiteral(";;"));
}

QtUi::QtUi(std::filesystem::path soundFolder, QWidget* parent)
    : m_soundFolder(std::move(soundFolder)), m_parent(parent) {}

QtUi::~QtUi() = default;

void QtUi::Message(const std::string& text) {
    QMessageBox::warning(m_parent, kTitle, ToQString(text), QMessageBox::Ok);
}

void QtUi::Inform(const std::string& text) {
    QMessageBox::information(m_parent, kTitle, ToQString(text), QMessageBox::Ok);
}

bool QtUi::AskYesNo(const std::string& text, const std::string& detail) {
    QMessageBox box(QMessageBox::Question, kTitle, ToQString(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    // No is the default, so pressing Enter declines.
    box.setDefaultButton(QMessageBox::No);
    box.setInformativeText(ToQString(detail));
    return box.exec() == QMessageBox::Yes;
}

SaveChoice QtUi::AskSaveChanges(const std::string& text) {
    QMessageBox box(QMessageBox::Question, kTitle, ToQString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    if (answer == QMessageBox::Save) return SaveChoice::Save;
    if (answer == QMessageBox::Discard) return SaveChoice::Discard;
    // Anything but Save or Discard, including closing the box, counts as Cancel.
    return SaveChoice::Cancel;
}

bool QtUi::AskChoice(const std::string& text, const std::string& first,
                     const std::string& second) {
    QMessageBox box(QMessageBox::Question, kTitle, ToQString(text), QMessageBox::NoButton,
                    m_parent);
    QPushButton* yes = box.addButton(ToQString(first), QMessageBox::AcceptRole);
    box.addButton(ToQString(second), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    // True only when the first button was clicked; closing the box gives false.
    return box.clickedButton() == yes;
}

std::optional<std::filesystem::path> QtUi::OpenFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, false);
}

std::optional<std::filesystem::path> QtUi::SaveFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, true);
}

std::optional<std::filesystem::path> QtUi::RunFileDialog(const FileDialogOptions& options,
                                                         bool save) {
    QFileDialog dialog(m_parent, options.title.empty() ? kTitle : ToQString(options.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening needs an existing file. Saving accepts any name, and Qt adds the default suffix to a
    // name without one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QtNameFilters(options.filter));
    dialog.setDefaultSuffix(ToQString(options.defaultExtension));
    if (!options.folder.empty())
        dialog.setDirectory(QString::fromStdString(options.folder.string()));
    // "*.str" as the initial name only repeats the filter; Qt would take it for a file name.
    if (!options.initialName.empty() && options.initialName.find('*') == std::string::npos)
        dialog.selectFile(ToQString(options.initialName));
    // Qt asks before overwriting unless told not to, so the option is set only when the caller
    // wants no prompt.
    if (save && !options.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling and an empty selection both give nullopt; otherwise only the first selected file
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

void QtUi::PlaySound(Sound sound) {
    const std::filesystem::path file = m_soundFolder / SoundFileName(sound);
    std::error_code ec;
    // The file is checked on every call, so a missing sound plays nothing and a sound added later
    // plays once it is there.
    if (!std::filesystem::is_regular_file(file, ec)) return;
    auto& effect = m_effects[sound];
    // The effect is created and given its source once per sound, then reused.
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    }
    // Without an audio device the effect reports an error and stays silent.
    effect->play();
}

// QApplication keeps override cursors on a stack, so each BeginBusy needs exactly one EndBusy to
// bring back the cursor beneath it.
void QtUi::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUi::EndBusy() { QApplication::restoreOverrideCursor(); }

}  // namespace orvane
