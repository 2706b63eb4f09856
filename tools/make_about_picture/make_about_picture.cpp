// Build-time tool: paints the About dialog's picture (a dinghy racing on a calm sea) into an indexed PNG.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

// Size in pixels. Except inside the boat, coordinates are absolute in this frame, with y growing
// downwards.
constexpr int kWidth = 422;
constexpr int kHeight = 398;

// The dialog draws the title over this band, so the sky there stays pale and empty.
constexpr double kTitleBandBottom = 122.0;
// Where sky meets sea. The land, the glitter and the rows of waves are all placed from this line.
constexpr double kHorizonY = 212.0;

// The x also sets the middle of the glitter on the water below.
const QPointF kSunCentre{352.0, 160.0};
constexpr double kSunRadius = 13.0;

// Boat geometry is given relative to the middle of the waterline, before heeling.
const QPointF kBoatWaterline{214.0, 318.0};
// Negative angles turn anticlockwise in QPainter: the masthead goes to the left, towards the
// stern, and the bow on the right lifts a little.
constexpr double kHeelDegrees = -3.0;
// In the boat's own frame x grows towards the bow and heights are negative. The boom thus runs 100
// pixels aft, from 20 to -80.
constexpr double kMastX = 20.0;
constexpr double kMastTop = -184.0;
constexpr double kBoomY = -36.0;
constexpr double kBoomEndX = -80.0;
constexpr double kBowX = 80.0;
constexpr double kSternX = -74.0;

// Higher in the picture than the boat's waterline, so farther away; the buoy therefore has to be
// painted before the boat.
const QPointF kBuoyBase{356.0, 296.0};
constexpr double kBuoyHeight = 24.0;

const QColor kSkyTop{0xd9, 0xea, 0xf6};
const QColor kSkyBand{0xe4, 0xef, 0xf8};
const QColor kSkyHaze{0xf4, 0xf4, 0xee};
const QColor kSunCore{0xff, 0xf8, 0xe0};
const QColor kSunGlow{0xff, 0xe6, 0xa0};
const QColor kCloudWhite{0xff, 0xff, 0xff};
const QColor kCloudShade{0xd3, 0xe0, 0xec};
const QColor kLand{0x9c, 0xb6, 0xb3};
const QColor kLandFar{0xb7, 0xc9, 0xcc};
const QColor kSeaFar{0x86, 0xb9, 0xd6};
const QColor kSeaNear{0x23, 0x62, 0x93};
const QColor kWaveLight{0xe8, 0xf4, 0xfb};
// Also the dark patch on the water under the hull, not only the waves.
const QColor kWaveDark{0x1a, 0x4c, 0x78};
// This and the next colour also paint the band around the buoy.
const QColor kHullWhite{0xfb, 0xfb, 0xf8};
const QColor kHullShade{0xc4, 0xd2, 0xdc};
const QColor kDeck{0xdc, 0xe2, 0xe6};
// Also used for the burgee and the emblem on the sail.
const QColor kHullStripe{0xc8, 0x26, 0x3a};
const QColor kBootTop{0x1b, 0x2f, 0x5a};
const QColor kSpar{0x5a, 0x63, 0x6e};
const QColor kSailWhite{0xfd, 0xfd, 0xfa};
const QColor kSailShade{0xd8, 0xe0, 0xe8};
// Also outlines the hull and the deck and draws the forestay.
const QColor kSailEdge{0x8e, 0x9b, 0xa8};
const QColor kSailNumber{0x1b, 0x2f, 0x5a};
const QColor kCrewJacket{0xf2, 0x8c, 0x1c};
const QColor kCrewSkin{0xe9, 0xb8, 0x93};
const QColor kCrewCap{0x1b, 0x2f, 0x5a};
const QColor kFoam{0xff, 0xff, 0xff};
const QColor kBuoyOrange{0xf2, 0x62, 0x1f};
const QColor kBuoyDark{0xb0, 0x38, 0x12};
const QColor kGull{0x4a, 0x55, 0x62};

// Own tiny generator: std distributions differ between standard libraries, and the picture must not.
class Lcg {
public:
    // The same seed gives the same run of numbers, so each painter that scatters things makes its
    // own generator with a fixed seed and does not depend on what was painted before it.
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    double next()
    {
        // The unsigned product and sum wrap at 2^32, which is the generator's modulus.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat after short cycles in a generator of this kind, and
        // divides the other 24 by 2^24. The result is at least 0 and below 1: a state of 2^31
        // gives 8388608 / 16777216 = 0.5.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    // Reaches lo but not hi: with -30 and 10, a draw of 0.25 gives -20.
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

// Works on a copy, so the shared colour constants keep their own alpha. The range is 0, invisible,
// to 255, solid.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// The point at t on a quadratic Bezier curve, the same curve quadTo draws, so a point found here
// lies on the painted edge. At t = 0.5 the weights are 1/4, 1/2 and 1/4.
QPointF quadPoint(QPointF from, QPointF control, QPointF to, double t)
{
    const double u = 1.0 - t;
    return u * u * from + 2.0 * u * t * control + t * t * to;
}

void paintSky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, kHorizonY);
    sky.setColorAt(0.0, kSkyTop);
    // Gradient stops are fractions of the whole run, so the lower edge of the title band, 122 of
    // 212 pixels, comes to about 0.58.
    sky.setColorAt(kTitleBandBottom / kHorizonY, kSkyBand);
    sky.setColorAt(1.0, kSkyHaze);
    p.fillRect(QRectF(0, 0, kWidth, kHorizonY), sky);
}

void paintSun(QPainter& p)
{
    // The glow reaches five radii, 65 pixels, and is fully transparent there, so it has no visible
    // rim. The solid disc goes on top afterwards.
    QRadialGradient glow(kSunCentre, kSunRadius * 5.0);
    glow.setColorAt(0.0, withAlpha(kSunGlow, 150));
    glow.setColorAt(0.35, withAlpha(kSunGlow, 60));
    glow.setColorAt(1.0, withAlpha(kSunGlow, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(kSunCentre, kSunRadius * 5.0, kSunRadius * 5.0);
    p.setBrush(kSunCore);
    p.drawEllipse(kSunCentre, kSunRadius, kSunRadius);
}

void paintCloud(QPainter& p, QPointF base, double scale)
{
    struct Puff {
        double dx, dy, r;
    };
    // Offsets from the middle of the cloud's flat base and radii, all at scale 1; dy is negative
    // for upwards.
    static constexpr std::array<Puff, 6> puffs{{
        {-26, -6, 11}, {-12, -13, 15}, {6, -16, 17}, {22, -9, 12}, {34, -5, 8}, {-36, -3, 7},
    }};
    QPainterPath cloud;
    for (const Puff& puff : puffs)
        cloud.addEllipse(QPointF(base.x() + puff.dx * scale, base.y() + puff.dy * scale), puff.r * scale,
                         puff.r * scale);
    cloud.addRoundedRect(QRectF(base.x() - 38 * scale, base.y() - 8 * scale, 76 * scale, 8 * scale),
                         4 * scale, 4 * scale);
    cloud = cloud.simplified();

    // Spans the cloud's height at its own scale, so a small cloud is shaded like a large one:
    // white down to 55 percent, then darkening towards the base.
    QLinearGradient shade(0, base.y() - 32 * scale, 0, base.y());
    shade.setColorAt(0.0, kCloudWhite);
    shade.setColorAt(0.55, kCloudWhite);
    shade.setColorAt(1.0, kCloudShade);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(cloud);
}

void paintClouds(QPainter& p)
{
    // At scale 1 the flat base is 76 pixels wide, at 0.55 about 42, which makes the two small
    // clouds look farther off.
    paintCloud(p, {92, 176}, 1.0);
    paintCloud(p, {288, 128}, 0.55);
    paintCloud(p, {398, 196}, 0.55);
}

void paintLand(QPainter& p)
{
    // Two hazy headlands: the farther one paler, so the horizon reads as distance.
    QPainterPath far;
    // Both headlands stand on the horizon line, and the sea painted after them covers whatever
    // their edges leave below it.
    far.moveTo(120, kHorizonY);
    far.cubicTo(150, kHorizonY - 7, 185, kHorizonY - 9, 215, kHorizonY - 4);
    far.cubicTo(230, kHorizonY - 2, 245, kHorizonY - 1, 255, kHorizonY);
    far.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kLandFar);
    p.drawPath(far);

    // Overlaps the far headland between x 120 and 160, so it has to be painted second.
    QPainterPath near;
    near.moveTo(0, kHorizonY);
    near.lineTo(0, kHorizonY - 13);
    near.cubicTo(25, kHorizonY - 19, 50, kHorizonY - 20, 78, kHorizonY - 12);
    near.cubicTo(100, kHorizonY - 6, 130, kHorizonY - 4, 160, kHorizonY);
    near.closeSubpath();
    p.setBrush(kLand);
    p.drawPath(near);
}

void paintSea(QPainter& p)
{
    QLinearGradient sea(0, kHorizonY, 0, kHeight);
    sea.setColorAt(0.0, kSeaFar);
    sea.setColorAt(1.0, kSeaNear);
    p.fillRect(QRectF(0, kHorizonY, kWidth, kHeight - kHorizonY), sea);

    // A thin bright line sells the horizon against the hazy sky.
    p.setPen(QPen(withAlpha(kWaveLight, 170), 1.0));
    // A one-pixel line centred on the half pixel fills exactly one row. On a whole coordinate
    // antialiasing would spread it over two rows at half strength.
    p.drawLine(QPointF(0, kHorizonY + 0.5), QPointF(kWidth, kHorizonY + 0.5));
}

void paintSunGlitter(QPainter& p)
{
    // The picture depends on the order of the draws as well as on the seed: one more call in the
    // loop shifts every number after it and moves all the later sparkles.
    Lcg rng(7);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double t = rng.next();
        // The power crowds the sparkles near the horizon: a draw of 0.25 gives a depth of 0.125,
        // only about 14 of the 110 pixels down. The same depth widens the streak from 6 to 32
        // pixels either side, thickens the sparkles and fades them from alpha 210 to 84.
        const double depth = std::pow(t, 1.5);
        const double y = kHorizonY + 2 + depth * 110;
        const double spread = 6 + depth * 26;
        const double x = kSunCentre.x() + rng.range(-spread, spread);
        const double len = 2 + depth * 9 * rng.range(0.5, 1.0);
        const int alpha = static_cast<int>(210 * (1.0 - 0.6 * depth));
        p.setBrush(withAlpha(kSunCore, alpha));
        p.drawRoundedRect(QRectF(x - len / 2, y, len, 1.0 + depth), 0.6, 0.6);
    }
}

void paintWaves(QPainter& p)
{
    constexpr int kWaveRows = 38;
    // As with the glitter, the order of the draws below is part of the picture.
    Lcg rng(20240611);
    const double seaDepth = kHeight - kHorizonY;
    for (int row = 0; row < kWaveRows; ++row) {
        // Rows bunch up towards the horizon, as they would in perspective.
        const double t = (row + 0.5) / kWaveRows;
        // Row 19 has t = 0.51 and lands about 60 pixels into the 186 of the sea, so half of the
        // rows share its upper third.
        const double yBase = kHorizonY + 3 + seaDepth * std::pow(t, 1.7);
        // Grows from about 0.16 in the first row to nearly 1 in the last, and scales the length,
        // height, strength and spacing of the crests.
        const double size = 0.15 + 0.85 * t;
        // A start up to 30 pixels off the left edge keeps the rows from lining up and the margin
        // from looking bare.
        double x = rng.range(-30, 10);
        while (x < kWidth) {
            const double len = (10 + 26 * size) * rng.range(0.6, 1.3);
            const double y = yBase + rng.range(-2, 2) * size;
            const double lift = (1.2 + 2.6 * size) * rng.range(0.7, 1.2);

            QPainterPath crest;
            crest.moveTo(x, y);
            // A quadratic curve rises only half way to its control point, so the crest stands lift
            // / 2 above its ends.
            crest.quadTo(x + len / 2, y - lift, x + len, y);
            // About six crests in ten are light, the others dark.
            const bool light = rng.next() < 0.6;
            const QColor colour = light ? withAlpha(kWaveLight, static_cast<int>(60 + 55 * size))
                                        : withAlpha(kWaveDark, static_cast<int>(40 + 50 * size));
            p.setPen(QPen(colour, 0.7 + 1.1 * size, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(crest);

            // Both factors of the gap are above zero, so x grows in each round and the row comes
            // to an end.
            x += len + (18 + 50 * size) * rng.range(0.5, 1.5);
        }
    }
}

// Digits as stroked polylines on a 0..1 × 0..1 cell (y down), so no font is needed.
QPainterPath digitPath(int digit)
{
    QPainterPath d;
    switch (digit) {
    case 1:
        d.moveTo(0.25, 0.2);
        d.lineTo(0.6, 0.0);
        d.lineTo(0.6, 1.0);
        break;
    case 4:
        d.moveTo(0.7, 1.0);
        d.lineTo(0.7, 0.0);
        d.lineTo(0.0, 0.68);
        d.lineTo(1.0, 0.68);
        break;
    case 7:
        d.moveTo(0.0, 0.0);
        d.lineTo(1.0, 0.0);
        d.lineTo(0.35, 1.0);
        break;
    // Also catches every digit without a case above: a 5 would come out as a 0 until it gets its
    // own shape.
    default: // 0
        d.addEllipse(QRectF(0, 0, 1, 1));
        break;
    }
    return d;
}

void paintSailNumber(QPainter& p, QPointF topLeft, double digitWidth, double digitHeight,
                     std::initializer_list<int> digits)
{
    p.setBrush(Qt::NoBrush);
    // The width is in the painter's own units and not in those of the digit cell, as only the path
    // is scaled below.
    p.setPen(QPen(kSailNumber, digitWidth * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    double x = topLeft.x();
    for (int digit : digits) {
        // The path is mapped instead of scaling the painter, which would stretch the stroke by
        // different amounts across and down. Points are scaled first and then moved, though the
        // calls stand the other way round: in a cell of 8 by 13 the corner (1, 1) ends 8 right of
        // and 13 below the cell's corner.
        QTransform cell;
        cell.translate(x, topLeft.y());
        cell.scale(digitWidth, digitHeight);
        p.drawPath(cell.map(digitPath(digit)));
        // Leaves a gap of 0.45 digit widths. Digits 8 wide starting at -36 stand at -36, -24.4 and
        // -12.8.
        x += digitWidth * 1.45;
    }
}

void paintWake(QPainter& p)
{
    // The wake lies flat on the water, so it is drawn before the boat and without the heel.
    const double stern = kBoatWaterline.x() + kSternX;
    const double y = kBoatWaterline.y() + 1;
    // The stern is at x = 140, so the trail ends at -10, just outside the picture, and shows no
    // tip.
    constexpr double kLength = 150.0;
    p.setPen(Qt::NoPen);

    QPainterPath trail;
    trail.moveTo(stern + 4, y - 3);
    trail.cubicTo(stern - 40, y - 4, stern - 90, y - 3, stern - kLength, y + 2);
    trail.cubicTo(stern - 90, y + 6, stern - 40, y + 6, stern + 4, y + 4);
    trail.closeSubpath();
    // The gradient runs from right to left, strongest at the stern and gone at the trail's end.
    // The y values do not matter, as both are equal.
    QLinearGradient fade(stern, 0, stern - kLength, 0);
    fade.setColorAt(0.0, withAlpha(kFoam, 150));
    fade.setColorAt(1.0, withAlpha(kFoam, 0));
    p.setBrush(fade);
    p.drawPath(trail);

    // Broken foam: dashes that spread and fade with distance behind the stern.
    Lcg rng(31);
    for (int i = 0; i < 42; ++i) {
        // The power draws the dashes towards the stern. Half way, at d = 75, they scatter 6.5
        // pixels up or down at alpha 115, against 2 pixels and 230 at the stern.
        const double d = kLength * std::pow(rng.next(), 1.3);
        const double fraction = d / kLength;
        const double dashY = y + 1 + rng.range(-1.0, 1.0) * (2 + 9 * fraction);
        const double len = (4 + 14 * (1 - fraction)) * rng.range(0.5, 1.0);
        p.setBrush(withAlpha(kFoam, static_cast<int>(230 * (1 - fraction))));
        p.drawRoundedRect(QRectF(stern - d - len, dashY - 0.8, len, 1.6), 0.8, 0.8);
    }

    // Two diverging arms of the wake, thinning out with distance.
    for (int side : {-1, 1}) {
        QPainterPath arm;
        // The arms are not mirror images: both also sink as they run aft, so the upper one ends 6
        // above y and the lower one 18 below, as a flat V seen from a low angle would.
        arm.moveTo(stern, y + side * 1.5);
        arm.quadTo(stern - 60, y + side * 5 + 3, stern - 120, y + side * 12 + 6);
        QLinearGradient armFade(stern, 0, stern - 120, 0);
        armFade.setColorAt(0.0, withAlpha(kFoam, 200));
        armFade.setColorAt(1.0, withAlpha(kFoam, 0));
        p.setPen(QPen(QBrush(armFade), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arm);
    }

    // Bow wave curling away from the stem.
    const double bow = kBoatWaterline.x() + kBowX - 14;
    QPainterPath splash;
    // The hull slopes inwards below the bow and reaches the water about 18 pixels short of its
    // tip, so the splash starts near there. The hull is painted later and covers the part behind
    // it.
    splash.moveTo(bow + 6, y - 6);
    splash.quadTo(bow - 10, y - 2, bow - 34, y + 4);
    splash.quadTo(bow - 10, y + 2, bow + 8, y + 1);
    splash.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kFoam, 220));
    p.drawPath(splash);
}

// Uses the boat's own frame, with the waterline at y = 0, and expects the painter to be moved and
// heeled already. Each part covers the one before: deck, hull, stripes, then the bright edge.
void paintHull(QPainter& p)
{
    // With the boat heeled towards us, a sliver of the far side's deck shows above the near gunwale.
    QPainterPath deck;
    deck.moveTo(kSternX + 1, -15);
    deck.cubicTo(-30, -22, 30, -24, kBowX, -24);
    deck.cubicTo(40, -16, -20, -14, kSternX + 1, -15);
    deck.closeSubpath();
    p.setPen(QPen(kSailEdge, 0.6));
    p.setBrush(kDeck);
    p.drawPath(deck);

    QPainterPath hull;
    // The first curve is the near gunwale. The highlight at the end of the function repeats its
    // points, so a change to one needs the same change to the other.
    hull.moveTo(kSternX, -15);
    hull.cubicTo(-20, -14, 40, -16, kBowX, -24);
    hull.cubicTo(kBowX - 4, -14, kBowX - 10, -4, kBowX - 18, 3);
    // The bottom dips a few pixels below the waterline, which seats the hull in the water.
    hull.cubicTo(30, 6, -30, 6, kSternX + 2, 3);
    hull.closeSubpath();

    QLinearGradient shade(0, -24, 0, 6);
    shade.setColorAt(0.0, kHullWhite);
    shade.setColorAt(0.55, kHullWhite);
    shade.setColorAt(1.0, kHullShade);
    p.setPen(QPen(kSailEdge, 0.8));
    p.setBrush(shade);
    p.drawPath(hull);

    // Stripe and boot-top are clipped to the hull so they follow its curve exactly.
    p.save();
    p.setClipPath(hull);
    p.setPen(Qt::NoPen);
    QPainterPath stripe;
    // Starts and ends 2 pixels beyond the hull on purpose; the clip trims the ends to the hull's
    // outline.
    stripe.moveTo(kSternX - 2, -11);
    stripe.cubicTo(-20, -10, 40, -12, kBowX + 2, -19.5);
    stripe.lineTo(kBowX + 2, -15.5);
    stripe.cubicTo(40, -8, -20, -6.5, kSternX - 2, -7.5);
    stripe.closeSubpath();
    p.setBrush(kHullStripe);
    p.drawPath(stripe);

    QPainterPath bootTop;
    bootTop.moveTo(kSternX - 2, 0.5);
    bootTop.cubicTo(-30, 3, 30, 3, kBowX, -1);
    bootTop.lineTo(kBowX, 8);
    bootTop.lineTo(kSternX - 2, 8);
    bootTop.closeSubpath();
    p.setBrush(kBootTop);
    p.drawPath(bootTop);
    // Lifts the clip before the gunwale is drawn, as half of that stroke's width lies outside the
    // hull and would be cut off.
    p.restore();

    // Gunwale highlight.
    QPainterPath gunwale;
    gunwale.moveTo(kSternX, -15);
    gunwale.cubicTo(-20, -14, 40, -16, kBowX, -24);
    p.setPen(QPen(kHullWhite, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gunwale);
}

void paintCrew(QPainter& p)
{
    // Sitting out on the gunwale, leaning to windward, hand on the tiller extension.
    const QPointF seat{-44, -16};
    // Moves the origin to the seat and tilts everything around it, so the figure below is drawn
    // upright in simple numbers. The matching restore gives the boat's frame back.
    p.save();
    p.translate(seat);
    // Anticlockwise again, so the figure leans towards the stern.
    p.rotate(-14);

    p.setPen(QPen(kSpar, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Runs aft from the hand to about (-68, -11) in the boat's frame, close to the stern at -74.
    // Drawn first, so the jacket covers the end at the hand.
    p.drawLine(QPointF(2, -8), QPointF(-25, -1));

    p.setPen(Qt::NoPen);
    p.setBrush(kCrewJacket);
    p.drawRoundedRect(QRectF(-5, -17, 10, 17), 3.5, 3.5);
    p.setBrush(kCrewSkin);
    p.drawEllipse(QPointF(0, -21.5), 3.8, 3.8);
    p.setBrush(kCrewCap);
    QPainterPath cap;
    cap.moveTo(-4, -22);
    // Starts at the left, 180 degrees, and the negative sweep takes it clockwise over the top to
    // (4, -22). The line that follows carries on to 6.5 as the peak of the cap, facing the bow.
    cap.arcTo(QRectF(-4, -26, 8, 8), 180, -180);
    cap.lineTo(6.5, -22);
    cap.closeSubpath();
    p.drawPath(cap);
    p.restore();
}

void paintMainsail(QPainter& p)
{
    const QPointF tack{kMastX + 1.5, kBoomY - 3};
    const QPointF head{kMastX + 1.5, kMastTop + 4};
    const QPointF clew{kBoomEndX + 3, kBoomY - 1};
    // Shared by the sail's edge and the battens further down, so the battens stay on the edge if
    // its curve is changed.
    const QPointF leechControl{-44, -124};

    QPainterPath main;
    main.moveTo(tack);
    main.lineTo(head);
    // The leech bows out a little (roach), and the foot bellies below the boom.
    main.quadTo(leechControl, clew);
    main.quadTo(QPointF(-30, kBoomY + 6), tack);
    main.closeSubpath();

    QLinearGradient mainShade(kMastX, 0, kBoomEndX, 0);
    mainShade.setColorAt(0.0, kSailShade);
    mainShade.setColorAt(0.35, kSailWhite);
    mainShade.setColorAt(1.0, kSailWhite);
    p.setPen(QPen(kSailEdge, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(mainShade);
    p.drawPath(main);

    // Battens start at the leech and point roughly at the mast.
    p.setPen(QPen(kSailShade.darker(112), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (double t : {0.22, 0.45, 0.68}) {
        const QPointF onLeech = quadPoint(head, leechControl, clew, t);
        // Starts 1.5 pixels inside the edge so the round cap does not stick out. At t = 0.45 the
        // edge is near (-31, -123) and the batten runs from about -29 to -16.
        p.drawLine(onLeech + QPointF(1.5, 0), onLeech + QPointF(15, 2.5));
    }

    // Class emblem above the number: a small wave.
    QPainterPath emblem;
    emblem.moveTo(-22, -128);
    // The two control points lie opposite each other across the joint at (-12, -128), so the crest
    // passes into the trough without a kink.
    emblem.quadTo(-17, -134, -12, -128);
    emblem.quadTo(-7, -122, -2, -128);
    p.setPen(QPen(kHullStripe, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(emblem);

    paintSailNumber(p, {-36, -106}, 8, 13, {1, 4, 7});
}

void paintJib(QPainter& p)
{
    const QPointF jibTack{kBowX - 6, -23};
    const QPointF jibHead{kMastX + 3, -142};
    // The clew lies behind the mast, at x = 4 against 20, so the sail overlaps the mast and has to
    // be painted after it.
    const QPointF jibClew{kMastX - 16, -34};
    QPainterPath jib;
    jib.moveTo(jibTack);
    jib.lineTo(jibHead);
    jib.quadTo(QPointF(kMastX - 12, -84), jibClew);
    jib.quadTo(QPointF(kMastX + 28, -22), jibTack);
    jib.closeSubpath();
    // Runs from the bow aft, which puts the shaded part along the front edge of the sail.
    QLinearGradient jibShade(kBowX, 0, kMastX - 16, 0);
    jibShade.setColorAt(0.0, kSailShade);
    jibShade.setColorAt(0.5, kSailWhite);
    jibShade.setColorAt(1.0, kSailWhite);
    p.setPen(QPen(kSailEdge, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(jibShade);
    p.drawPath(jib);
}

void paintMast(QPainter& p)
{
    p.setPen(QPen(kSpar, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The foot ends at -17, behind the deck and hull that are painted later.
    p.drawLine(QPointF(kMastX, -17), QPointF(kMastX, kMastTop));
    // Forestay and a little burgee at the masthead.
    p.setPen(QPen(kSailEdge, 0.7));
    p.drawLine(QPointF(kMastX, -150), QPointF(kBowX - 3, -23));
    p.setPen(Qt::NoPen);
    p.setBrush(kHullStripe);
    // A triangle with its tip 12 pixels aft of the mast.
    QPolygonF burgee{QPointF(kMastX, kMastTop - 1), QPointF(kMastX - 12, kMastTop + 1.5),
                     QPointF(kMastX, kMastTop + 4)};
    p.drawPolygon(burgee);
}

void paintBoom(QPainter& p)
{
    p.setPen(QPen(kSpar, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kMastX + 1, kBoomY), QPointF(kBoomEndX, kBoomY + 2));
}

void paintBoat(QPainter& p)
{
    // A soft dark reflection under the hull anchors the boat in the water.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(kWaveDark, 90));
    // Placed in picture coordinates before the painter is turned, so it stays level while the boat
    // heels.
    p.drawEllipse(QPointF(kBoatWaterline.x() + 2, kBoatWaterline.y() + 5), 74, 5);

    p.save();
    // Moving first and turning second makes the boat heel about the middle of its waterline. The
    // other way round it would swing about the picture's top left corner.
    p.translate(kBoatWaterline);
    p.rotate(kHeelDegrees);
    // Back to front: the main behind the mast, the jib in front of it.
    paintMainsail(p);
    paintMast(p);
    paintBoom(p);
    paintJib(p);
    // After the mast and sails, so that the hull hides the mast's foot; the crew follows and sits
    // in front of the hull.
    paintHull(p);
    paintCrew(p);
    p.restore();
}

void paintBuoy(QPainter& p)
{
    const double x = kBuoyBase.x();
    const double y = kBuoyBase.y();
    constexpr double kHalfWidth = 7.0;

    // Its reflection: broken orange streaks under the water line.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // Each streak is narrower and fainter than a steady taper would give or wider, by turns:
        // the half widths are 8.5, 5.2, 6.0 and 2.7 pixels. The uneven steps and the sideways
        // shift below make the reflection look broken.
        const double half = kHalfWidth * (1.0 - 0.18 * i) + (i % 2 == 0 ? 1.5 : -0.5);
        p.setBrush(withAlpha(kBuoyOrange, 120 - 25 * i));
        p.drawRoundedRect(QRectF(x - half + (i % 2 == 0 ? 1 : -1), y + 2 + 3.2 * i, half * 2, 1.8), 0.9, 0.9);
    }

    // A slightly tapered cylinder with a domed top, as inflatable racing marks are.
    QPainterPath body;
    body.moveTo(x - kHalfWidth, y);
    // The sides draw in to 82 percent of the base width at the shoulder, where the dome begins.
    body.lineTo(x - kHalfWidth * 0.82, y - kBuoyHeight + 4);
    body.quadTo(x - kHalfWidth * 0.8, y - kBuoyHeight - 1, x, y - kBuoyHeight - 1);
    body.quadTo(x + kHalfWidth * 0.8, y - kBuoyHeight - 1, x + kHalfWidth * 0.82, y - kBuoyHeight + 4);
    body.lineTo(x + kHalfWidth, y);
    body.quadTo(x, y + 2.5, x - kHalfWidth, y);
    body.closeSubpath();
    QLinearGradient round(x - kHalfWidth, 0, x + kHalfWidth, 0);
    // The lightest stop lies left of the middle and the darkest at the right edge, which makes the
    // flat shape read as round.
    round.setColorAt(0.0, kBuoyOrange.lighter(115));
    round.setColorAt(0.3, kBuoyOrange.lighter(125));
    round.setColorAt(0.6, kBuoyOrange);
    round.setColorAt(1.0, kBuoyDark);
    p.setBrush(round);
    p.drawPath(body);

    p.save();
    // The band is drawn 1.2 times as wide as the body and cut by this clip, so its ends follow the
    // tapered sides.
    p.setClipPath(body);
    QLinearGradient band(x - kHalfWidth, 0, x + kHalfWidth, 0);
    band.setColorAt(0.0, kHullWhite);
    band.setColorAt(0.6, kHullWhite);
    band.setColorAt(1.0, kHullShade);
    p.setBrush(band);
    QPainterPath bandPath;
    const double bandTop = y - kBuoyHeight * 0.6;
    bandPath.moveTo(x - kHalfWidth * 1.2, bandTop);
    // Both edges of the band sag in the middle like the base of the buoy, so it seems to wrap
    // around the front.
    bandPath.quadTo(x, bandTop + 2, x + kHalfWidth * 1.2, bandTop);
    bandPath.lineTo(x + kHalfWidth * 1.2, bandTop + 4);
    bandPath.quadTo(x, bandTop + 6, x - kHalfWidth * 1.2, bandTop + 4);
    bandPath.closeSubpath();
    p.drawPath(bandPath);
    p.restore();

    // Foam collar and ripples where it sits in the water.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(kFoam, 200), 1.3, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, anticlockwise from the right. From 190 over 160
    // degrees is the lower part of the ellipse alone, so the foam lies in front of the buoy; the
    // two ripples below do the same, wider and fainter.
    p.drawArc(QRectF(x - kHalfWidth - 2, y - 3, (kHalfWidth + 2) * 2, 6), 190 * 16, 160 * 16);
    p.setPen(QPen(withAlpha(kWaveLight, 140), 1.0));
    p.drawArc(QRectF(x - 16, y - 2, 32, 8), 200 * 16, 140 * 16);
    p.setPen(QPen(withAlpha(kWaveLight, 80), 1.0));
    p.drawArc(QRectF(x - 23, y - 1, 46, 11), 205 * 16, 130 * 16);
}

void paintGull(QPainter& p, QPointF centre, double span)
{
    QPainterPath gull;
    // span is the reach of one wing, so a gull drawn with 7 is 14 pixels wide. Both wings meet at
    // centre.
    gull.moveTo(centre.x() - span, centre.y() - span * 0.15);
    gull.quadTo(centre.x() - span * 0.5, centre.y() - span * 0.55, centre.x(), centre.y());
    gull.quadTo(centre.x() + span * 0.5, centre.y() - span * 0.55, centre.x() + span,
                centre.y() - span * 0.15);
    // The minimum keeps small gulls visible: a span of 7 gives a 1.26 pen, while 4 would give 0.72
    // and gets 1.1.
    p.setPen(QPen(kGull, std::max(1.1, span * 0.18), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gull);
}

void paintGulls(QPainter& p)
{
    paintGull(p, {146, 140}, 7.0);
    paintGull(p, {168, 152}, 5.0);
    paintGull(p, {300, 186}, 4.0);
}

// Median cut over the picture's own colours: the sky and sea gradients get most of the
// 256 entries, which keeps them smooth without dithering noise.
std::vector<QRgb> makePalette(const QImage& image, int size)
{
    struct Entry {
        QRgb colour;
        std::uint32_t count;
    };
    std::vector<QRgb> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        // Reading a line as QRgb needs an image with 32 bits a pixel, such as the RGB32 one
        // paintPicture makes.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        pixels.insert(pixels.end(), line, line + image.width());
    }
    // Sorting brings equal colours together, so the pass below can count each one by looking at
    // the last entry only.
    std::sort(pixels.begin(), pixels.end());
    std::vector<Entry> entries;
    for (QRgb c : pixels) {
        if (!entries.empty() && entries.back().colour == c)
            ++entries.back().count;
        else
            entries.push_back({c, 1});
    }

    using Channel = int (*)(QRgb);
    // Box::widestChannel is an index into this array.
    const std::array<Channel, 3> channels{qRed, qGreen, qBlue};
    // A run of entries from begin up to but not including end. The boxes never overlap, together
    // cover all entries, and each holds at least one.
    struct Box {
        std::size_t begin, end;
        int widestChannel;
        int spread;
        std::uint64_t count;
    };
    // Measures a run: the channel with the widest range of values and the number of pixels. Red
    // from 10 to 40 and green from 20 to 90 make green the channel with a spread of 70. On a tie
    // the earlier channel stays, and a run of one colour has spread 0.
    auto describe = [&](std::size_t begin, std::size_t end) {
        Box box{begin, end, 0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (std::size_t i = begin; i < end; ++i) {
                lo = std::min(lo, channels[c](entries[i].colour));
                hi = std::max(hi, channels[c](entries[i].colour));
            }
            if (hi - lo > box.spread) {
                box.spread = hi - lo;
                box.widestChannel = c;
            }
        }
        for (std::size_t i = begin; i < end; ++i)
            box.count += entries[i].count;
        return box;
    };

    // Starts with one box around all colours; each round replaces one box by its two parts, so the
    // count grows by one until it reaches size.
    std::vector<Box> boxes{describe(0, entries.size())};
    while (static_cast<int>(boxes.size()) < size) {
        // Split where a large spread meets many pixels; sqrt keeps small accents from being swallowed.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            // A spread of 40 over 10000 pixels scores 4000 and is split before a spread of 100
            // over 900 pixels, which scores 3000.
            return a.spread * std::sqrt(static_cast<double>(a.count)) <
                   b.spread * std::sqrt(static_cast<double>(b.count));
        });
        // Every box has pixels, so a best score of 0 means that each box is down to one colour. A
        // picture with fewer colours than size ends here with a shorter palette.
        if (widest->spread == 0)
            break;
        // A copy, because the box in the list is overwritten with its lower part while the old
        // bounds are still needed for the upper one.
        const Box box = *widest;
        const Channel channel = channels[box.widestChannel];
        // Sorts within this box alone, so the index ranges of the other boxes still point to the
        // same colours.
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  entries.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [channel](const Entry& a, const Entry& b) {
                      return channel(a.colour) < channel(b.colour);
                  });
        // Moves entries to the lower part while it holds no more than half of the pixels. Counts
        // of 2, 3 and 3 have a half of 4: the first entry goes in, the second would make 5, so the
        // split falls after the first.
        std::uint64_t half = 0;
        std::size_t split = box.begin;
        while (split < box.end - 1 && half + entries[split].count <= box.count / 2)
            half += entries[split++].count;
        // Keeps both parts from being empty. With counts of 5, 1, 1 and 1 the first entry alone is
        // over the half, the loop does not move, and the split is lifted to one past begin. The
        // bounds are in order because a spread above 0 needs two entries at least.
        split = std::clamp(split, box.begin + 1, box.end - 1);
        *widest = describe(box.begin, split);
        // Must come after the assignment through widest, as adding to the vector can move it and
        // leave that iterator dangling.
        boxes.push_back(describe(split, box.end));
    }

    std::vector<QRgb> palette;
    // Each box becomes one palette colour, the mean weighted by pixels: three pixels of 100 and
    // one of 104 give 101.
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            r += qRed(entries[i].colour) * static_cast<double>(entries[i].count);
            g += qGreen(entries[i].colour) * static_cast<double>(entries[i].count);
            b += qBlue(entries[i].colour) * static_cast<double>(entries[i].count);
        }
        const double n = static_cast<double>(box.count);
        palette.push_back(qRgb(static_cast<int>(std::lround(r / n)), static_cast<int>(std::lround(g / n)),
                               static_cast<int>(std::lround(b / n))));
    }
    return palette;
}

// Paints back to front, each layer over the ones before it, so the order of the calls is the depth
// of the scene. The wake in particular has to come before the boat, whose hull covers its start.
QImage paintPicture()
{
    // The format is what makePalette relies on when it reads the pixels.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(kSkyTop);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintSky(p);
    paintSun(p);
    paintClouds(p);
    paintLand(p);
    paintSea(p);
    paintSunGlitter(p);
    paintWaves(p);
    paintGulls(p);
    paintBuoy(p);
    paintWake(p);
    paintBoat(p);
    // Painting is ended before the image is handed on, so that the painter no longer holds it.
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        // argc can be 0, and then there is no program name to print.
        std::fprintf(stderr, "usage: %s OUT.png\n", argc > 0 ? argv[0] : "make_about_picture");
        return 2;
    }
    const QImage picture = paintPicture();
    // 256 is the most an index of 8 bits can address.
    const std::vector<QRgb> palette = makePalette(picture, 256);
    // ThresholdDither gives each pixel the closest palette colour without spreading the error to
    // its neighbours, which would bring noise into the smooth gradients.
    const QImage indexed =
        picture.convertToFormat(QImage::Format_Indexed8, QList<QRgb>(palette.begin(), palette.end()),
                                Qt::ThresholdDither);
    const QString path = QString::fromLocal8Bit(argv[1]);
    // save picks the format from the second argument, so the name given need not end in .png.
    if (!indexed.save(path, "PNG")) {
        std::fprintf(stderr, "make_about_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
