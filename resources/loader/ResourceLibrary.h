#pragma once

#include "MenuTemplate.h"
#include "StringLibrary.h"

#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
// The dialog loader builds widgets; a program without the widget stack uses the rest.
#if __has_include(<QWidget>)
#include <QWidget>
#else
class QWidget;
#endif

#include <memory>
#include <vector>

// The resource library libZeltaIII.so and everything it holds, served by numeric id:
// strings, menus, accelerator tables, dialog templates, bitmaps, icons and cursors.
//
// Every resource exists in English; many also exist in Japanese. The Japanese variant is
// used when the language is Japanese (the system locale's by default), and English
// wherever a resource has no Japanese variant.
class CResourceLibrary : public CStringLibrary {
public:
    CResourceLibrary() = default;
    ~CResourceLibrary() override;

    // Menu template `id`; an empty template when there is none.
    CMenuTemplate Menu(int id) const;
    // Accelerator table `id`; empty when there is none.
    std::vector<CAccelerator> Accelerators(int id) const;

    // The dialog loader (ResourceDialogs.cpp). Builds dialog template `id` as a widget tree.
    // Controls with an id carry it as their object name and as the property "controlId"; pictures
    // already show their bitmap or icon. Returns null when the library has no such template.
    std::unique_ptr<QWidget> LoadDialog(int id, QWidget* parent = nullptr) const;
    // Builds template `id` into an existing widget (a dialog class of the program): its
    // title, font and size are set and the template's controls become its children.
    // Returns 0, or -1 when there is no such template.
    int ApplyDialog(int id, QWidget* target) const;
    bool HasDialog(int id) const;
    // The control with numeric id `controlId` inside a dialog built from a template.
    static QWidget* FindControl(const QWidget* dialog, int controlId);

    // Bitmap `id` at its own pixel size, as exports, the clipboard and printed pages use it.
    QImage Image(int id) const;
    QPixmap Bitmap(int id) const;
    // Bitmap `id` for a screen with `devicePixelRatio` device pixels per unit: from 2 up, the
    // copy drawn at twice the size where the library holds one, with a device pixel ratio of 2
    // (its size in units stays the bitmap's own); between 1 and 2, that copy reduced smoothly
    // to the screen's pixels, with the screen's ratio (its size in units the bitmap's, to less
    // than a pixel); at 1, or without a copy, the bitmap itself.
    QPixmap Bitmap(int id, qreal devicePixelRatio) const;
    // Icon group `id` with every size the library holds; null when there is none.
    QIcon Icon(int id) const;
    // Cursor `id` with its hot spot; the arrow cursor when there is none.
    QCursor Cursor(int id) const;
    bool HasCursor(int id) const;

protected:
    int ReadMoreTables() override;
    void ClearMoreTables() override;
    void OnLoaded() override;

private:
    QString DialogPath(int id) const;
    void FillPictures(QWidget* root) const;

    QHash<int, CMenuTemplate> m_menus[2]; // [0] English, [1] Japanese
    QHash<int, std::vector<CAccelerator>> m_accelerators;
    QHash<int, QPoint> m_hotSpots;
};
