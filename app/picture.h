#pragma once

#include <QPixmap>

namespace orvane {

// The picture of the splash window and the about box: a ringed planet before a star field,
// drawn at run time so that no image file has to ship. The same size always gives the same
// picture.
QPixmap OrvanePicture(QSize size);

}  // namespace orvane
