#pragma once

#include <QList>
#include <QString>

namespace jxc {

/// The ruled form of the office-supplies requisition, to be filled in by hand: positions in
/// twips from the top left of the printable area. The grid spans x 800 to 11000, y 1400 to 7000.
struct RequisitionForm
{
    struct Rule
    {
        int x1, y1, x2, y2;
    };
    struct Caption
    {
        QString text;
        int x, y; ///< 200 right of its column's left line, 100 below its row's top line
    };

    QString title;           ///< "办公用品申领单", 18 points at y 800
    QList<Rule> rules;       ///< the seven horizontal lines top down, then the five vertical ones
    QList<Caption> captions; ///< 16 points each, in the order they are printed
};

/// The one requisition form.
const RequisitionForm &requisitionForm();

/// The x of the title: centred over 10200 twips after 800, its width taken as 360 twips per
/// character (not measured), rounded half to even: "办公用品申领单" stands at 4640.
double requisitionTitleX(const QString &title);

/// Prints the blank requisition form as one print job: HeaderLine1 at y 100 in 16 points,
/// centred over 10200 twips after 800 by TitleWidth; the title; the lines; the captions.
/// Returns "" when it was sent, else why not (TitleWidth not a number, the printer); nothing of
/// a failed form is sent. Changes no program-wide variable.
QString printRequisitionForm();

} // namespace jxc
