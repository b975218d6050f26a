#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>

#include "model/ui.h"

class QSoundEffect;

namespace orvane {

// The Qt dialogs behind Ui: message boxes titled "Orvane" (the warning icon for errors and
// warnings, the information icon for what was done, the question icon for questions), the
// platform's file dialogs, the override cursor and QSoundEffect.
class QtUi : public Ui {
public:
    // Sounds are played from `soundFolder` (the working folder). Dialogs are centred on `parent`.
    explicit QtUi(std::filesystem::path soundFolder, QWidget* parent = nullptr);
    ~QtUi() override;

    void SetParent(QWidget* parent) { m_parent = parent; }

    void Message(const std::string& text) override;
    void Inform(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& detail = {}) override;
    SaveChoice AskSaveChanges(const std::string& text) override;
    bool AskChoice(const std::string& text, const std::string& first,
                   const std::string& second) override;
    std::optional<std::filesystem::path> OpenFileName(const FileDialogOptions& options) override;
    std::optional<std::filesystem::path> SaveFileName(const FileDialogOptions& options) override;

protected:
    void PlaySound(Sound sound) override;
    void BeginBusy() override;
    void EndBusy() override;

private:
    std::optional<std::filesystem::path> RunFileDialog(const FileDialogOptions& options, bool save);

    std::filesystem::path m_soundFolder;
    QPointer<QWidget> m_parent;
    std::map<Sound, std::unique_ptr<QSoundEffect>> m_effects;
};

// A '|'-separated filter ("Name (*.str)|All Files (*.*)|*.*||") as a Qt name filter list
// ("Name (*.str);;All Files (*.*)"): every part that names its patterns in parentheses is kept,
// bare patterns are dropped.
QString QtNameFilters(const std::string& filter);

}  // namespace orvane
