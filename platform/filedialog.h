#pragma once

#include <QString>

#include <functional>

class QWidget;

// The platform's file dialog, as far as the windows choose a file to open with it.
namespace jxc {

/// Asks the user for one existing file to open, with a filter such as "图像 (*.jpg)" selected,
/// the dialog owned by `owner`. Gives the chosen path, "" when the dialog was cancelled.
QString GetOpenFileName(QWidget *owner, const QString &filter);

/// Tests answer the dialog instead of showing it: the responder gets the filter and gives the
/// path ("" for cancel); nullptr shows the real dialog again.
void setOpenFileResponder(std::function<QString(const QString &filter)> responder);

} // namespace jxc
