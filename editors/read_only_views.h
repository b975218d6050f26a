#pragma once

// The read-only Data dialog of a body and the Civilization dialog. Others (the information
// panel, the guide) open them with the two functions below.

#include <QDialog>

#include "model/records.h"

class QLabel;

namespace orvane {

class PlanetDataDialog : public QDialog {
    Q_OBJECT
public:
    // A construct slot shows its radius as a circumference.
    PlanetDataDialog(const CPlanet& body, bool constructSlot, QWidget* parent = nullptr);
    // The label showing field `id`'s value (objectName), or nullptr.
    QLabel* Value(const char* id) const;
};

class CivilizationDialog : public QDialog {
    Q_OBJECT
public:
    explicit CivilizationDialog(const CCivilization& civ, QWidget* parent = nullptr);
    QLabel* Value(const char* id) const;
};

// Body `index` of `system`, modal, with one OK button.
void ShowPlanetData(const CStarSystem& system, int index, QWidget* parent);
void ShowCivilization(const CCivilization& civ, QWidget* parent);

}  // namespace orvane
