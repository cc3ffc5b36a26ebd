#include "busbar/busbardrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kelvara {

namespace {

void arrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - u * 7 + n * 3);
    head.lineTo(tip - u * 7 - n * 3);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

void dimension(QPainter &p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    arrowHead(p, a, b);
    arrowHead(p, b, a);
}

} // namespace

QPixmap busbarDrawing()
{
    QPixmap pixmap(kBusbarDrawingSize);
    pixmap.fill(QColor(192, 192, 192));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The bar stands on its narrow face: the tall front face is the width, the top the thickness,
    // and it runs back and to the right along its length.
    const QPointF frontTopLeft(70, 45), frontTopRight(86, 45);
    const QPointF frontBottomLeft(70, 150), frontBottomRight(86, 150);
    const QPointF depth(95, -30);

    const QPolygonF front{frontTopLeft, frontTopRight, frontBottomRight, frontBottomLeft};
    const QPolygonF side{frontTopRight, frontTopRight + depth, frontBottomRight + depth,
                         frontBottomRight};
    const QPolygonF top{frontTopLeft, frontTopLeft + depth, frontTopRight + depth, frontTopRight};

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(front);
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(side);
    p.setBrush(QColor(245, 245, 245));
    p.drawPolygon(top);

    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));

    // Width: the height of the front face, marked to its left.
    dimension(p, QPointF(55, 45), QPointF(55, 150));
    p.drawText(QRectF(2, 90, 50, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Width"));

    // Thickness: across the top, above it.
    dimension(p, QPointF(70, 32), QPointF(86, 32));
    p.drawText(QRectF(40, 12, 80, 14), Qt::AlignCenter, QStringLiteral("Thickness"));

    // Length: along the bar, below the side face.
    dimension(p, frontBottomRight + QPointF(8, 12), frontBottomRight + depth + QPointF(8, 12));
    p.drawText(QRectF(140, 135, 60, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Length"));
    return pixmap;
}

QLabel *makeBusbarPicture(QWidget *parent, QRect area)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(area);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(busbarDrawing());
    picture->setAccessibleName(QStringLiteral("Busbar drawing"));
    return picture;
}

} // namespace kelvara
