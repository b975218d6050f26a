/*
 * Stores the program's own preferences in an ini file in the working folder, through QSettings.
 * Every getter and setter opens the file within the call and lets it go at the end. Nothing is
 * cached, so a value written by another running copy is seen on the next read. The kept view
 * switches are listed once, in a table of member pointers that reading and writing both walk.
 */
#include "app/preferences.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QSettings>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace orvane {

namespace {

constexpr const char* kRecentKey = "recentFiles";
constexpr const char* kAutosaveKey = "autosaveSeconds";
constexpr int kMaxAutosaveMinutes = 999;

QString FileName(const std::filesystem::path& file) { return QFile::decodeName(file.c_str()); }

}  // namespace

void AddRecentFile(std::vector<std::filesystem::path>& list, const std::filesystem::path& path) {
    // Normalising lexically makes a/./b.map and a/b.map one entry. Adding C to [A, B, C, D] gives
    // [C, A, B, D]; adding E then gives [E, C, A, B], and D drops off.
    const std::filesystem::path entry = path.lexically_normal();
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    list.insert(list.begin(), entry);
    if (list.size() > kRecentFileCount) list.resize(kRecentFileCount);
}

Preferences::Preferences(std::filesystem::path workingFolder)
    : m_file(std::move(workingFolder) / kPreferencesFileName) {}

std::vector<std::filesystem::path> Preferences::RecentFiles() const {
    std::vector<std::filesystem::path> list;
    const QSettings settings(FileName(m_file), QSettings::IniFormat);
    // Empty entries are skipped, and at most kRecentFileCount are taken whatever the file holds.
    for (const QString& entry : settings.value(kRecentKey).toStringList())
        if (!entry.isEmpty() && list.size() < kRecentFileCount)
            list.emplace_back(QFile::encodeName(entry).toStdString());
    return list;
}

void Preferences::SetRecentFiles(const std::vector<std::filesystem::path>& list) const {
    QStringList entries;
    for (const auto& path : list) entries << QFile::decodeName(path.c_str());
    // The temporary QSettings is destroyed at the end of this statement, which writes the value to
    // the file.
    QSettings(FileName(m_file), QSettings::IniFormat).setValue(kRecentKey, entries);
}

int Preferences::AutosaveSeconds() const {
    bool ok = false;
    const QSettings settings(FileName(m_file), QSettings::IniFormat);
    const int seconds = settings.value(kAutosaveKey, kDefaultAutosaveSeconds).toInt(&ok);
    // A missing, non-numeric or negative value falls back to kDefaultAutosaveSeconds.
    return ok && seconds >= 0 ? seconds : kDefaultAutosaveSeconds;
}

void Preferences::SetAutosaveSeconds(int seconds) const {
    // A negative interval is stored as 0, which means off.
    QSettings(FileName(m_file), QSettings::IniFormat).setValue(kAutosaveKey, std::max(0, seconds));
}

namespace {

struct KeptSwitch {
    bool DisplaySettings::*flag;
    const char* key;
};
// Reading and keeping both go through this table; a switch absent from it is never read here, and
// KeepSwitch ignores it.
constexpr KeptSwitch kKeptSwitches[] = {
    {&DisplaySettings::m_bDeclutterLabels, "declutterLabels"},
    {&DisplaySettings::m_bTerritories, "territories"},
};

}  // namespace

void Preferences::ReadKeptSwitches(DisplaySettings& settings) const {
    const QSettings file(FileName(m_file), QSettings::IniFormat);
    // A key missing from the file reads as true.
    for (const auto& [flag, key] : kKeptSwitches) settings.*flag = file.value(key, true).toBool();
}

void Preferences::KeepSwitch(bool DisplaySettings::*flag, bool on) const {
    for (const auto& [kept, key] : kKeptSwitches)
        if (kept == flag) {
            QSettings(FileName(m_file), QSettings::IniFormat).setValue(key, on);
            return;
        }
}

AutosaveDialog::AutosaveDialog(int seconds, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Autosave"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pMinutes = new QSpinBox;
    m_pMinutes->setObjectName(QStringLiteral("autosaveMinutes"));
    m_pMinutes->setRange(0, kMaxAutosaveMinutes);
    m_pMinutes->setSuffix(QStringLiteral(" minutes"));
    m_pMinutes->setSpecialValueText(QStringLiteral("never"));
    // An interval below a minute (set in the file) shows as one minute, not as "never".
    m_pMinutes->setValue(seconds == 0 ? 0 : std::max(1, (seconds + 30) / 60));
    form->addRow(QStringLiteral("Autosave every"), m_pMinutes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Whole minutes only, so a 20 s interval shown as 1 minute comes back as 60.
int AutosaveDialog::Seconds() const { return m_pMinutes->value() * 60; }

}  // namespace orvane
