/*
 * Loads a picture file into a label, fitted to its size, and clears the label when there is
 * nothing to show.
 */
#include "common/productpicture.h"

#include "common/productlookup.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace jxc {

bool showPictureFile(QLabel *picture, const QString &file)
{
    QPixmap shown;
    if (!file.isEmpty() && QFileInfo(file).isFile())
        shown.load(file); // a file that is no picture stays a null pixmap
    // Clearing keeps the picture of the previous product from staying on display.
    if (shown.isNull()) {
        picture->clear();
        return false;
    }
    const QSize room = picture->contentsRect().size();
    // An 800 by 400 picture in a 200 by 200 label becomes 200 by 100; a label without area gets
    // the picture unscaled.
    if (!room.isEmpty() && (shown.width() > room.width() || shown.height() > room.height()))
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture->setPixmap(shown);
    return true;
}

bool showProductPicture(QLabel *picture, const QString &productName)
{
    return showPictureFile(picture, PictureStore(productName));
}

} // namespace jxc
