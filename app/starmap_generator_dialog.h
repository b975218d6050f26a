#pragma once

#include <QDialog>
#include <vector>

#include "generators/random_source.h"
#include "model/records.h"
#include "model/ui.h"

class QButtonGroup;
class QLineEdit;

namespace orvane {

// "Starmap Generator": makes a new map of random systems in a box of coordinates. The map is
// made apart from the document; when the dialog closes with Generate, TakeSystems() hands it
// over to replace the old one. The population choice is written to `civDensity` when
// "Generate" is pressed, before the fields are checked, and stays for later generations.
class StarmapGeneratorDialog : public QDialog {
    Q_OBJECT
public:
    StarmapGeneratorDialog(Ui& ui, RandomSource& random, int& civDensity,
                           QWidget* parent = nullptr);

    // "Generate": checks the fields and, when they pass, generates and closes. A long run
    // shows its progress and can be cancelled; cancelled, or out of memory, the dialog stays
    // open and nothing is made.
    void Generate();
    // The systems made, in alphabetical order; empty before a generation.
    std::vector<CStarSystem> TakeSystems() { return std::move(m_systems); }

private:
    Ui& m_ui;
    RandomSource& m_random;
    int& m_civDensity;
    QButtonGroup* m_population;
    QLineEdit* m_minStars;
    QLineEdit* m_maxStars;
    QLineEdit* m_box[6];  // smallest x, largest x, smallest y, largest y, smallest z, largest z
    QLineEdit* m_powers;
    std::vector<CStarSystem> m_systems;
};

}  // namespace orvane
