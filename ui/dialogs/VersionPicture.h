#pragma once

#include <QPixmap>
#include <QWidget>

// The splash picture with the version drawn into its top right corner.
class CVersionPicture : public QWidget {
public:
    explicit CVersionPicture(QWidget* parent = nullptr); // loads bitmap 144

    // Bitmap 144 for this widget's screen: twice the pixels on a finer one, 640 x 428 units.
    const QPixmap& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    qreal m_pictureRatio = 1; // the device pixel ratio the picture was loaded for
};

// The program's version, 2.0.
constexpr double kProgramVersion = 2.0;
