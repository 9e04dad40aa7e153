/*
 * Paints the eight toolbar icons at run time. toolbar_icon makes a transparent, antialiased 32 by
 * 32 pixmap, and draw paints the picture for one toolbar position on it. draw uses shared colours
 * and two helpers, one for a flag and one for a golfer figure.
 */
#include "desktop/app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor green(30, 130, 60);
const QColor dark(40, 40, 40);
const QColor flag_red(210, 40, 40);
const QColor blue(40, 90, 180);

// The pole rises from foot by height, and the red triangle hangs from its top towards the right.
// For foot {12, 25} and height 20, the pole ends at (12, 5) and the cloth's corners are (12, 5),
// (21, 8.5) and (12, 12).
void flag(QPainter& p, QPointF foot, double height) {
    p.setPen(QPen(dark, 1.5));
    p.drawLine(foot, foot - QPointF(0, height));
    QPainterPath cloth;
    cloth.moveTo(foot - QPointF(0, height));
    cloth.lineTo(foot - QPointF(-9, height - 3.5));
    cloth.lineTo(foot - QPointF(0, height - 7));
    p.fillPath(cloth, flag_red);
}

// Draws a 7-pixel head centred on at.x with its top at at.y, above a body whose rounded shoulders
// start near y + 7 and whose base lies at y + 20; the brush and pen it sets stay set on the
// painter.
void golfer(QPainter& p, QPointF at, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(at + QPointF(-3.5, 0), QSizeF(7, 7)));
    QPainterPath body;
    body.moveTo(at + QPointF(-6, 20));
    body.lineTo(at + QPointF(-5, 11));
    body.quadTo(at + QPointF(0, 7), at + QPointF(5, 11));
    body.lineTo(at + QPointF(6, 20));
    body.closeSubpath();
    p.drawPath(body);
}

// Positions match the toolbar button numbers 1 to 8; any other position draws nothing.
void draw(QPainter& p, int position) {
    switch (position) {
    case 1: // New Round
        p.setBrush(green);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(3, 22, 20, 7));
        flag(p, {12, 25}, 20);
        // A blue plus, centred at (25, 9) with arms 10 pixels long, marks the round as new.
        p.setPen(QPen(blue, 3));
        p.drawLine(QPointF(25, 4), QPointF(25, 14));
        p.drawLine(QPointF(20, 9), QPointF(30, 9));
        break;
    case 2: // round management
        p.setPen(QPen(dark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 22, 26));
        p.setPen(QPen(green, 2));
        p.setBrush(green);
        // Four rows 5.5 pixels apart, each a dot and a line, with the lines at y 9, 14.5, 20 and
        // 25.5.
        for (int row = 0; row < 4; ++row) {
            p.drawEllipse(QRectF(8, 7.5 + row * 5.5, 3, 3));
            p.drawLine(QPointF(14, 9 + row * 5.5), QPointF(24, 9 + row * 5.5));
        }
        break;
    case 3: // course management
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 190, 90));
        p.drawEllipse(QRectF(1, 18, 30, 12));
        p.setBrush(green);
        p.drawEllipse(QRectF(10, 21, 14, 6));
        flag(p, {18, 24}, 20);
        break;
    case 4: // Save
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(9, 18, 14, 10));
        break;
    case 5: // Close
        p.setPen(QPen(flag_red, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
        break;
    case 6: // partners
        golfer(p, {9, 6}, green);
        golfer(p, {23, 6}, blue);
        break;
    case 7: // clubs
        p.setPen(QPen(QColor(70, 110, 170), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 3), QPointF(12, 24));
        p.setPen(QPen(green, 4, Qt::SolidLine, Qt::RoundCap)); // the grip
        p.drawLine(QPointF(23, 2), QPointF(20, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawRoundedRect(QRectF(5, 23, 10, 5), 2, 2);
        p.setBrush(Qt::white);
        p.setPen(QPen(dark, 1));
        p.drawEllipse(QRectF(20, 22, 7, 7));
        break;
    case 8: // scorecard
        p.setPen(QPen(dark, 1));
        p.setBrush(QColor(255, 250, 220));
        p.drawRect(QRectF(3, 6, 26, 20));
        p.setPen(QPen(green, 1));
        // The grid lies inside the card from (3, 6) to (29, 26): vertical lines at x 9, 14, 19 and
        // 24, horizontal ones at y 11, 16 and 21.
        for (int x = 9; x < 29; x += 5)
            p.drawLine(QPointF(x, 6), QPointF(x, 26));
        for (int y = 11; y < 26; y += 5)
            p.drawLine(QPointF(3, y), QPointF(29, y));
        break;
    default:
        break;
    }
}

} // namespace

QIcon toolbar_icon(int position) {
    // An out-of-range position gives a null icon rather than a blank pixmap.
    if (position < 1 || position > 8)
        return {};
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, position);
    // Painting ends before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}
