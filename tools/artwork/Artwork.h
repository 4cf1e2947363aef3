#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// The artwork of the resource library, drawn with QPainter at the sizes the program
// expects. Everything is deterministic: the same Qt and fonts give the same pictures.

// Writes `image` as PNG to `folder`/`name`; false (with a message on stderr) on failure.
bool SavePng(const QImage& image, const QString& folder, const QString& name);

// A font of the family every picture uses, `pixels` high.
QFont ArtFont(int pixels, bool bold = false, bool italic = false);

// A white 24-bit canvas of `width` x `height` units at `scale` pixels per unit: a painter on
// it draws in units, and text, lines and curves come out at the full pixel resolution.
QImage Canvas(int width, int height, int scale, const QColor& fill = Qt::white);

// The file name of bitmap `id` drawn at `scale`: "144.png", and "144@2x.png" for the copy at
// twice the size that a screen with two device pixels per unit shows.
QString BitmapFileName(int id, int scale);

// The pictures below are drawn at `scale` (1 or 2) times the sizes given.
// Series photographs, 176 x 247: one per bitmap id.
bool DrawSeriesPhotos(const QString& bitmapFolder, int scale);
// Splash picture 144 (640 x 428) and, at scale 1 only, the maker's logo 152 (92 x 39): the
// logo is drawn into printed pages alone.
bool DrawSplashAndLogo(const QString& bitmapFolder, int scale);
// Case-size charts 175 (1191 x 1669) and 188 (718 x 575).
bool DrawCaseCharts(const QString& bitmapFolder, int scale);
// Equivalent circuits 178 (628 x 224), 179 (465 x 224) and 180 (530 x 224).
bool DrawCircuits(const QString& bitmapFolder, int scale);
// Application icon 128 (32 and 16 pixels, and 64 for the 32 at twice the size), the seven
// graph-window icons, and the pointing-hand cursor 147; returns the cursor's hot spot through
// hotX/hotY.
bool DrawIconsAndCursor(const QString& iconFolder, const QString& cursorFolder, int& hotX,
                        int& hotY);
