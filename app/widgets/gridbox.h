#pragma once

#include <QFrame>

// The grid box: a two-pixel sunken border around one of the grid pictures
// (content::paintGridImage), sized to the picture plus the border and keeping its
// top-left corner when the picture changes. Screen readers learn the picture's name and
// description (content::gridImageName and gridImageDescription).
class GridBox : public QFrame {
    Q_OBJECT
public:
    explicit GridBox(int picture, QWidget *parent);

    // Its accessible interface; once, before the first box is made (setUpQt).
    static void installAccessibility();

    int picture() const { return m_picture; }
    // 0 <= picture < content::PictureCount.
    void showPicture(int picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_picture = 0;
};
