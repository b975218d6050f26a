#pragma once

// The five space station models, one per habitat shape, built from quadrics into display lists
// the first time a shape is drawn in a given quality and colouring. They serve outstations on
// the star map (scale 1), habitats inside a system (scale 2) and an outstation's own system
// (scale 10); the caller scales.

#include <qopengl.h>

#include <map>
#include <tuple>

#include "view/materials.h"
#include "view/star_map_layout.h"

namespace orvane {

// How materials are shown: as they are, or black and white on screen or on paper.
// Natural on screen, the same colours darkened to read on paper, or "Black and White".
enum class Colouring { Natural, OnPaper, WhiteOnBlack, BlackOnWhite };
Colouring ColouringOf(bool blackAndWhite, bool paper);
Material Shown(const Material& material, Colouring colouring);

// "Grey a" and "dark metal a" of the station models.
Material StationDarkMetal(float ambient);

class CStationModels {
public:
    CStationModels() = default;
    CStationModels(const CStationModels&) = delete;
    CStationModels& operator=(const CStationModels&) = delete;
    ~CStationModels() = default;

    // Draws the model of habitat shape `shape` (index in kHabitatShapes) at scale 1 in the
    // current transform; face culling is off while it is drawn and on afterwards.
    void Draw(int shape, bool highQuality, Colouring colouring);
    // The outstations of the star map that are drawn as models, at scale 1, in the map's
    // transform.
    void DrawMapStations(const StarMapLayout& layout, bool highQuality, Colouring colouring);
    // Deletes the display lists; the context that made them must be current.
    void Release();

private:
    std::map<std::tuple<int, bool, Colouring>, GLuint> m_lists;
};

}  // namespace orvane
