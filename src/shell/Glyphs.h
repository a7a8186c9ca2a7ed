#pragma once
// The main window's button pictures, drawn at run time so that they scale with the screen.

#include <QIcon>

QIcon OpenFileGlyph(); // a yellow folder
QIcon GoGlyph();       // a green play arrow
