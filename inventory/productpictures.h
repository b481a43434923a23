#pragma once

#include <QString>

// The pictures of products: one JPEG file per product name in the picture folder
// (PictureStore), copied in byte for byte and deleted by the picture window.
namespace jxc {

/// Whether the product has a picture file. A name that PictureStore refuses has none.
bool hasPicture(const QString &productName);

struct PictureChange
{
    enum Result {
        Done,
        Refused, // PictureStore gives no file for the name ("/", "\\", NUL, "." or "..")
        Failed,  // the reason says why
    } result = Done;
    QString reason;
};

/// Copies a regular file in as the product's picture, replacing the one it has. The picture
/// folder is made when missing (0700); the copy is written beside the picture (0600, flushed)
/// and renamed into place, so a copy that fails leaves the old picture as it was. A reason is
/// in words for the user.
PictureChange storePicture(const QString &sourceFile, const QString &productName);

/// Deletes the product's picture file.
PictureChange deletePicture(const QString &productName);

} // namespace jxc
