#pragma once

#include <QFrame>

// A picture box: a two-pixel sunken border around one of the grid pictures, sized to
// the picture plus the border and keeping its top-left corner when the picture changes.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(int picture, QWidget *parent);

    int picture() const { return m_picture; }
    // Shows the picture that `other` holds; `other` keeps it.
    void takePicture(const PictureBox &other);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setPicture(int picture);

    int m_picture = 0;
};
