#pragma once

#include <QDialog>

#include "generators/random_source.h"
#include "model/document.h"
#include "model/ui.h"

class QButtonGroup;
class QLineEdit;

namespace orvane {

// "Starmap Generator": replaces the whole map with random systems in a box of coordinates.
// The population choice is written to `civDensity` when "Generate" is pressed, before the
// fields are checked, and stays for later generations.
class StarmapGeneratorDialog : public QDialog {
    Q_OBJECT
public:
    StarmapGeneratorDialog(CTeskDoc& doc, Ui& ui, RandomSource& random, int& civDensity,
                           QWidget* parent = nullptr);

    // "Generate": checks the fields and, when they pass, generates and closes.
    void Generate();

private:
    CTeskDoc& m_doc;
    Ui& m_ui;
    RandomSource& m_random;
    int& m_civDensity;
    QButtonGroup* m_population;
    QLineEdit* m_minStars;
    QLineEdit* m_maxStars;
    QLineEdit* m_box[6];  // smallest x, largest x, smallest y, largest y, smallest z, largest z
};

}  // namespace orvane
