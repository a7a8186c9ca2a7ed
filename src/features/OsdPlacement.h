// OSD message joining and placement.
#pragma once
// What decides the on-screen display's text and place, free of any window: the rule that stacks
// two reports of different kinds, and the fifteen places on the monitor (three columns, five
// rows, numbered row by row).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The OSD's text and message id after a new report.
struct OsdMessage {
    QString Caption;
    quint8 Id = 0;
    friend bool operator==(const OsdMessage &, const OsdMessage &) = default;
};

// A report of id `id` arrives while the OSD shows `shown` (its id `shownId`; `visible` says
// whether it is on screen). Two reports of different non-zero ids that meet on screen are
// stacked, the new one below, and the joined text gets id 0, so that the next report replaces it.
// Any other report replaces the text.
OsdMessage JoinOsdMessage(bool visible, const QString &shown, quint8 shownId, const QString &cpt, quint8 id);

// The place number in force: anything outside 1 to 15 is 6 (second row, right).
quint8 ValidOsdPosition(quint8 posId);

// Top-left corner of an OSD window of size `window` at place `posId` on a monitor with the bounds
// `monitor` (right and bottom exclusive). Halves round to even. A window too tall for its row is
// lifted so that its bottom stays 20 pixels above the monitor's bottom edge.
QPoint OsdWindowPosition(quint8 posId, const QRect &monitor, const QSize &window);
