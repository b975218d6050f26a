#pragma once

// "Export Poster": the poster's options (paper, orientation, margins, theme, view, title,
// labels and routes, the file format and a PNG's resolution) beside a live, scaled preview of
// the poster they make. It only collects: the frame asks for the file and writes it.

#include <QDialog>
#include <QImage>
#include <QTimer>

#include "model/document.h"
#include "poster/poster.h"
#include "poster/poster_painter.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace orvane {

// The view the poster may take its projection from.
struct PosterCamera {
    bool flat = true;  // the view shows the 2D map
    float pitch = 0, turn = 0;
};

class PosterDialog : public QDialog {
    Q_OBJECT
public:
    PosterDialog(const CTeskDoc& doc, const PosterCamera& camera, std::string mapName,
                 QWidget* parent = nullptr);

    PosterOptions Options() const;
    PosterFormat Format() const;
    int Dpi() const;
    // The preview shown, and how many times it was drawn.
    const QImage& Preview() const { return m_preview; }
    int PreviewsDrawn() const { return m_previewsDrawn; }

private:
    void OptionsChanged();
    void DrawPreview();

    const CTeskDoc& m_doc;
    PosterCamera m_camera;
    std::string m_mapName;
    QComboBox* m_paper;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QCheckBox* m_landscape;
    QDoubleSpinBox* m_margin;
    QComboBox* m_theme;
    QComboBox* m_view;
    QLineEdit* m_title;
    QLineEdit* m_subtitle;
    QCheckBox* m_labels;
    QCheckBox* m_routes;
    QCheckBox* m_territories;
    QComboBox* m_format;
    QSpinBox* m_dpi;
    QLabel* m_previewLabel;
    QTimer m_previewTimer;
    QImage m_preview;
    int m_previewsDrawn = 0;
};

}  // namespace orvane
