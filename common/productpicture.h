#pragma once

#include <QString>

class QLabel;

namespace jxc {

/// Shows a picture file in a label, scaled down (keeping its shape) when it is larger than the
/// label. A missing file, or one that is no picture, empties the label. True when shown.
bool showPictureFile(QLabel *picture, const QString &file);

/// Shows the product's picture (PictureStore) in a label, or empties it when it has none.
bool showProductPicture(QLabel *picture, const QString &productName);

} // namespace jxc
