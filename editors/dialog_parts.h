#pragma once

// Small pieces every editor dialog builds the same way.

#include <QString>
#include <span>
#include <string_view>

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLayout;
class QPushButton;
class QWidget;

namespace orvane {

QDialogButtonBox* AddOkCancel(QDialog* dialog, QLayout* layout);
// A check box named `name`.
QCheckBox* MakeCheckBox(const char* text, std::string_view name, QWidget* parent = nullptr);
// A push button named `name` that never takes Enter from the dialog's OK.
QPushButton* MakeButton(const char* text, const char* name, QWidget* parent = nullptr);
// A drop-down list named `name` holding `texts`.
QComboBox* MakeTextList(std::string_view name, std::span<const std::string_view> texts);
// A list position the list holds, or -1 (nothing selected).
int ListPosition(const QComboBox* list, int position);

}  // namespace orvane
