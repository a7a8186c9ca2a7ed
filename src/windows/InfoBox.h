#pragma once
// The remote control's information box: speed, current subtitle number and stream time, in three
// short lines drawn at fixed places.

#include "SubtitleDocument.h"
#include "SubtitleText.h"

#include <QString>

class QColor;
class QFont;
class QPainter;
class QRect;

// The subtitle number is drawn in an orange red ($00BBGGRR).
constexpr TColor InfoNumberColor = 17358;

struct InfoBoxValues {
    float spd = 100.0f;   // percent
    QString speedText;    // spd as shown, e.g. "99.9"
    quint16 cur = 0;      // current subtitle, from 0
    TTime streamTime = 0; // paused or running stream time
};

// The speed line starts further right below 100 %, where its text is one digit shorter.
int InfoSpeedLeft(float spd);
QString InfoSpeedLine(const QString &speedText);
// "#" and cur + 1, right-aligned with leading spaces for numbers of up to four digits.
QString InfoNumberText(quint16 cur);

// Fills the box with the background and draws the three lines in the font's colour, the number
// in InfoNumberColor.
void PaintInfoBox(QPainter &painter, const QRect &box, const QFont &font, const QColor &textColor,
                  const QColor &background, const InfoBoxValues &values);
