#pragma once
// A drawing as a control: it takes the focus, so that a screen reader reads its name and its
// description and the keys that open a context menu reach the window's commands, and it shows
// the focus as a dotted frame in the focus mark's colour from the window's opening on (the style
// draws its own frame only once the keyboard has moved the focus), kept while another window is
// active so that the picture stays as it was.

#include <QWidget>

class QPainter;

namespace kelvara {

class PictureControl : public QWidget {
public:
    explicit PictureControl(QWidget *parent);

protected:
    // Draws the picture over the whole control.
    virtual void drawPicture(QPainter &painter) = 0;

    void paintEvent(QPaintEvent *event) final;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace kelvara
