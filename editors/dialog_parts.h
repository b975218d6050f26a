#pragma once

// Small pieces every editor dialog builds the same way.

#include <QString>
#include <span>
#include <string_view>
#include <vector>

#include "model/entities.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLayout;
class QPushButton;
class QTreeView;
class QWidget;

namespace orvane {

QDialogButtonBox* AddOkCancel(QDialog* dialog, QLayout* layout);
// A check box named `name`.
QCheckBox* MakeCheckBox(const char* text, std::string_view name, QWidget* parent = nullptr);
// A push button named `name` that never takes Enter from the dialog's OK.
QPushButton* MakeButton(const char* text, const char* name, QWidget* parent = nullptr);
// A drop-down list named `name` holding `texts`.
QComboBox* MakeTextList(std::string_view name, std::span<const std::string_view> texts);
// Sizes `dialog` so that `tree` shows `rows` rows one below the other and its widest open row,
// as far as the screen's free area allows, and never smaller than the dialog's own size hint:
// a chooser that opens on a big system shows it without scrolling in a peephole.
void OpenLargeEnoughFor(QDialog* dialog, QTreeView* tree, int rows);
// Keeps `dialog` at least as tall as its wrapped texts need at its width, as far as the screen
// allows: the window system never asks a window's layout for a height for its width, so a
// dialog narrower than its size hint would cut its wrapped labels.
void KeepWrappedTextsWhole(QDialog* dialog);
// Gives `widget` the system's fixed-width font, for texts that line up with spaces.
void UseFixedPitch(QWidget* widget);
// The names of the map's entities as items of `list`, each shown as the panel shows a name.
void AddEntityItems(QComboBox* list, const std::vector<MapEntity>& entities);
// The entity filter of the Guide and the Search Box, named "entity": "Any Entity" (the choice
// that filters nothing) at position 0, then the entities in their order.
QComboBox* MakeEntityFilter(const std::vector<MapEntity>& entities);
// A list position the list holds, or -1 (nothing selected).
int ListPosition(const QComboBox* list, int position);

}  // namespace orvane
