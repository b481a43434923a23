#pragma once

#include "platform/ado.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The sales and stock analysis: a snapshot of the recent sales lines in songhuodantmp1, the
// largest and smallest stocks of a first-level category, the recent sales by quantity and amount,
// and one product's stock, average daily sales, days of stock left and cheapest purchases.
// Numbers stored as text are read as numbers ("12.000" after "9.000"); songhuodantmp is never
// touched.
namespace jxc {

/// Replaces the snapshot with every songhuodan line dated (as text) on or after ten days before
/// today, later dates included; returns net out against sales. One transaction. Throws DataError.
void takeSalesSnapshot(Connection &db, const QDate &today);
/// Removes the snapshot.
void dropSalesSnapshot(Connection &db);

/// The titles of the stock analyses and of the sales analyses, in their lists' order.
QStringList stockAnalysisTitles();
QStringList salesAnalysisTitles();

/// The ten products of a first-level code with the largest or smallest stock.
RecordSource stockAnalysis(int which, const QString &levelOne);
/// A sales analysis over the snapshot, by its place in salesAnalysisTitles().
RecordSource salesAnalysis(int which);
/// The three lowest purchase prices of a product with their suppliers (returns too).
RecordSource cheapestPurchases(const QString &name);
/// What every grid of the window shows before an analysis: every product's code and name.
RecordSource everyProductCode();

/// One product's figures. Each is "" when it has no value: no stock without a catalogue row, no
/// average when the divisor reads as 0, no days when the average is 0 or missing.
struct ProductFigures
{
    QString stock;   // pinming.shuliang as stored
    QString average; // the snapshot's quantity over the divisor; "0" without lines
    QString days;    // the stock over the average, the fraction dropped
};
ProductFigures productFigures(Connection &db, const QString &name, const QString &divisor);

} // namespace jxc
