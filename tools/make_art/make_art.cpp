// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's pictures: the splash picture (PPM), the window icons
// (PNG, drawn at each size rather than scaled, so the small ones stay crisp)
// and the scalable application icon (SVG, from the same shapes as the PNG).
//
//   make_art OUTPUT_DIR
//
// Run on the offscreen platform; the Arabic title needs DejaVu Sans Bold.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// Keeps each icon as a list of flat shapes on a 32-unit grid and turns that list into output in
// two ways: drawIcon paints it at a given pixel size, and toSvg writes it out as text. The two
// must treat a shape alike, or the PNG and SVG icons drift apart. The splash picture does not use
// the shape lists; drawSplash paints it in layers in its own 477 x 353 coordinates. main makes the
// folders first and then writes the files one by one. A font that will not load or a file that
// cannot be written ends the run with status 1.
const QColor Navy(0x0d, 0x2c, 0x6c);
const QColor Blue(0x1f, 0x5f, 0xbf);
const QColor Sky(0x9c, 0xc3, 0xf5);
const QColor White(0xff, 0xff, 0xff);

const char *const TitleFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char *const CreditFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// ---- Shapes shared by the PNG icons and the SVG icon ----------------------

// One shape on a 32 x 32 grid: SVG path data (absolute M, L, C and Z only)
// or a circle, filled and/or stroked.
struct Shape
{
    // Whether this is empty is what tells paintShape and toSvg which kind of shape they have.
    QString path;     // empty for a circle
    QPointF centre;   // circle only
    double radius = 0;
    QColor fill;      // invalid: no fill
    QColor stroke;    // invalid: no stroke
    double strokeWidth = 0;
    // Wins over fill: when it is set, both outputs ignore the fill colour.
    bool gradient = false; // fill from Blue at the top to Navy at the bottom
};

// These helpers fill Shape by position, so a change in the order of its members has to be followed
// in all five. The empty braces in a colour's place give an invalid QColor, which means no paint.
Shape filledPath(const QString &d, const QColor &fill) { return {d, {}, 0, fill, {}, 0, false}; }
Shape strokedPath(const QString &d, const QColor &stroke, double width) { return {d, {}, 0, {}, stroke, width, false}; }
Shape gradientPath(const QString &d) { return {d, {}, 0, {}, {}, 0, true}; }
Shape circle(QPointF c, double r, const QColor &fill) { return {{}, c, r, fill, {}, 0, false}; }
Shape gradientCircle(QPointF c, double r) { return {{}, c, r, {}, {}, 0, true}; }

// Splits at spaces and commas, so a letter must stand apart from its numbers: "M7 1" is refused,
// "M 7 1" is read. Each command needs its own letter and its full set of coordinates; a further
// pair after an L without a new L is taken for a command and ends the program.
QPainterPath parsePath(const QString &d)
{
    const QStringList tokens = d.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    QPainterPath path;
    qsizetype i = 0;
    const auto number = [&] { return tokens.at(i++).toDouble(); };
    while (i < tokens.size()) {
        const QString op = tokens.at(i++);
        if (op == QLatin1String("M")) {
            // x is read in its own statement because C++ does not fix the order in which arguments
            // are evaluated; two number() calls in one argument list could swap x and y.
            const double x = number();
            path.moveTo(x, number());
        } else if (op == QLatin1String("L")) {
            const double x = number();
            path.lineTo(x, number());
        } else if (op == QLatin1String("C")) {
            // Declarators in one declaration are evaluated left to right, so these five come in
            // path order and the sixth number is left for the call.
            const double x1 = number(), y1 = number(), x2 = number(), y2 = number(), x = number();
            path.cubicTo(x1, y1, x2, y2, x, number());
        } else if (op == QLatin1String("Z")) {
            path.closeSubpath();
        } else {
            std::fprintf(stderr, "make_art: path command %s not understood\n", qPrintable(op));
            std::exit(1);
        }
    }
    return path;
}

// In grid units, so the painter's scale stretches it with the shapes. It spans the whole grid, not
// the shape: a circle whose top is at 1.5 starts slightly past pure Blue. The linearGradient in
// toSvg must keep the same ends and colours.
QLinearGradient tileGradient()
{
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, Blue);
    g.setColorAt(1, Navy);
    return g;
}

void paintShape(QPainter &p, const Shape &s)
{
    QPainterPath path;
    if (s.path.isEmpty())
        path.addEllipse(s.centre, s.radius, s.radius);
    else
        path = parsePath(s.path);
    // The fill goes first so that the inner half of an outline stays visible on top of it, which
    // is also SVG's default order.
    if (s.gradient)
        p.fillPath(path, tileGradient());
    else if (s.fill.isValid())
        p.fillPath(path, s.fill);
    // Round caps and joins match the stroke attributes that toSvg writes.
    if (s.stroke.isValid())
        p.strokePath(path, QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The grades "4" over "5", the program's two scales, on a blue tile.
std::vector<Shape> scalesTile()
{
    // Listed from back to front, here and in the other icons: a later shape covers an earlier one,
    // so the tile has to come first.
    return {
        gradientPath("M 7 1 L 25 1 C 28.5 1 31 3.5 31 7 L 31 25 C 31 28.5 28.5 31 25 31 "
                     "L 7 31 C 3.5 31 1 28.5 1 25 L 1 7 C 1 3.5 3.5 1 7 1 Z"),
        strokedPath("M 22 6 L 10 26", Sky, 1.8),
        strokedPath("M 12 4.5 L 5 13.5 L 14.5 13.5 M 12 4.5 L 12 17", White, 2.6),
        strokedPath("M 26.5 15 L 19.8 15 L 19.2 20.4 C 21 19.3 26.8 19 26.8 23.2 "
                    "C 26.8 27.6 21 28 18.8 25.6",
                    White, 2.6),
    };
}

std::vector<Shape> mortarboard()
{
    // The upper edge of the blue part runs just under the lower edge of the board, 17.8 against
    // 17.5 at the middle. The circle's top, 22.3 - 1.9 = 20.4, overlaps the end of the cord at 21,
    // so the two join.
    return {
        filledPath("M 8 14 L 8 21 C 8 25.5 24 25.5 24 21 L 24 14 L 16 17.8 Z", Blue),
        filledPath("M 16 4.5 L 30.5 11 L 16 17.5 L 1.5 11 Z", Navy),
        strokedPath("M 16 11 L 26.5 13.8 L 26.5 21", Sky, 1.5),
        circle({26.5, 22.3}, 1.9, Sky),
    };
}

std::vector<Shape> aboutMark()
{
    // The round caps lengthen the bar by half its width, 2.2, so it reaches from 12.3 to 26.2. The
    // dot ends at 11.7, which leaves a gap of 0.6.
    return {
        gradientCircle({16, 16}, 14.5),
        circle({16, 9.2}, 2.5, White),
        strokedPath("M 16 14.5 L 16 24", White, 4.4),
    };
}

std::vector<Shape> gradeSheet()
{
    return {
        filledPath("M 6 2 L 21 2 L 27 8 L 27 30 L 6 30 Z", White),
        strokedPath("M 6 2 L 21 2 L 27 8 L 27 30 L 6 30 Z", Navy, 1.6),
        strokedPath("M 21 2 L 21 8 L 27 8", Navy, 1.3),
        strokedPath("M 10 8 L 17 8", Navy, 2.4),
        strokedPath("M 10 14 L 23 14 M 10 19 L 23 19 M 10 24 L 18 24", Blue, 2.0),
    };
}

QImage drawIcon(const std::vector<Shape> &shapes, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Divides by 32.0 because an integer division would give 0 for sizes 16 and 24; size 24 gives
    // 0.75.
    p.scale(size / 32.0, size / 32.0);
    for (const Shape &s : shapes)
        paintShape(p, s);
    return image;
}

// "none" has to be written out, since SVG fills a shape black when it has no fill attribute.
QString svgColour(const QColor &c) { return c.isValid() ? c.name() : QStringLiteral("none"); }

QString toSvg(const std::vector<Shape> &shapes)
{
    QString out;
    QTextStream svg(&out);
    // The 32-unit viewBox lets shape coordinates be written unchanged. userSpaceOnUse makes the
    // gradient run over the grid, as in tileGradient, instead of over each shape's bounding box.
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"32\" gradientUnits=\"userSpaceOnUse\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << Blue.name() << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << Navy.name() << "\"/>\n"
        << "    </linearGradient>\n"
        << "  </defs>\n";
    for (const Shape &s : shapes) {
        const QString fill = s.gradient ? QStringLiteral("url(#tile)") : svgColour(s.fill);
        QString paint = QStringLiteral("fill=\"%1\"").arg(fill);
        if (s.stroke.isValid())
            paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                         .arg(s.stroke.name())
                         .arg(s.strokeWidth);
        if (s.path.isEmpty())
            svg << "  <circle cx=\"" << s.centre.x() << "\" cy=\"" << s.centre.y() << "\" r=\"" << s.radius << "\" "
                << paint << "/>\n";
        else
            svg << "  <path d=\"" << s.path << "\" " << paint << "/>\n";
    }
    svg << "</svg>\n";
    return out;
}

// ---- The splash picture ---------------------------------------------------

constexpr int SplashWidth = 477;
constexpr int SplashHeight = 353;
// Shared by the band and the credit, so the text stays centred in the 50 units from here to the
// bottom.
constexpr int BottomBandTop = 303;

void paintUpperBand(QPainter &p)
{
    // Runs from the top edge to the right edge and back. The 477 here and in the accent is
    // SplashWidth written out, so a new width must be carried into both curves.
    QPainterPath band;
    band.moveTo(150, 0);
    band.cubicTo(235, 78, 360, 128, 477, 124);
    band.lineTo(477, 70);
    band.cubicTo(390, 72, 300, 44, 250, 0);
    band.closeSubpath();
    p.fillPath(band, Navy);

    // Follows the band from outside: at the right edge it is centred 18 below the band, and with
    // half its width of 5 taken off, 15.5 of white remains between them.
    QPainterPath accent;
    accent.moveTo(118, 0);
    accent.cubicTo(215, 96, 350, 146, 477, 142);
    p.strokePath(accent, QPen(Blue, 5));
}

void paintBottomBand(QPainter &p)
{
    p.fillRect(0, BottomBandTop, SplashWidth, SplashHeight - BottomBandTop, Blue);
    // Covers 299 to 302, which leaves a white line one unit high above the band at 303.
    p.fillRect(0, BottomBandTop - 4, SplashWidth, 3, Navy);
}

QFont fontFromFile(const char *file, int pixelSize)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    if (id < 0) {
        std::fprintf(stderr, "make_art: cannot load %s\n", file);
        std::exit(1);
    }
    // The family name comes from the loaded file itself. The size is in pixels, so it does not
    // depend on the screen's resolution and grows only with the painter's scale.
    QFont font(QFontDatabase::applicationFontFamilies(id).constFirst());
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void paintTitle(QPainter &p)
{
    p.setFont(fontFromFile(TitleFontFile, 46));
    p.setPen(Navy);
    p.setLayoutDirection(Qt::RightToLeft);
    p.drawText(QRect(0, 128, SplashWidth, 66), Qt::AlignCenter, QStringLiteral("برنامج المعدل"));
    p.drawText(QRect(0, 198, SplashWidth, 66), Qt::AlignCenter, QStringLiteral("التراكمي"));
}

void paintCredit(QPainter &p)
{
    p.setFont(fontFromFile(CreditFontFile, 16));
    p.setPen(White);
    // The painter still carries the right-to-left direction set by paintTitle.
    p.setLayoutDirection(Qt::LeftToRight);
    p.drawText(QRect(0, BottomBandTop, SplashWidth, SplashHeight - BottomBandTop), Qt::AlignCenter,
               QStringLiteral("Programmed by Tarvolen"));
}

// At scale 2 the same picture in twice the pixels, for screens scaled 2x.
QImage drawSplash(int scale)
{
    QImage image(SplashWidth * scale, SplashHeight * scale, QImage::Format_RGB32);
    image.fill(White);
    QPainter p(&image);
    // Everything after this is given in 1x coordinates; at scale 2 the image is 954 x 706 pixels.
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The credit must follow the bottom band, which would otherwise paint over it.
    paintUpperBand(p);
    paintBottomBand(p);
    paintTitle(p);
    paintCredit(p);
    return image;
}

// ---- Output ---------------------------------------------------------------

void save(const QImage &image, const QString &file, const char *format, int quality = -1)
{
    if (!image.save(file, format, quality)) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
}

void saveText(const QString &text, const QString &file)
{
    // Replaces an existing file. UTF-8 is the encoding that the SVG header declares.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before fonts are loaded or text is drawn. It also takes Qt's own options, such as
    // -platform offscreen, out of argc and argv, so the count below sees just the program's
    // argument.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art OUTPUT_DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the output folder too if it is missing, and succeeds if both are already there.
    if (!dir.mkpath(QStringLiteral("icons")))
        return 1;
    const auto at = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };

    // PPM: the build turns the 1x one into the backing store's pixels; Qt
    // Gui reads the 2x one itself, with no image plugin, and the resource
    // compiler stores it compressed.
    save(drawSplash(1), at("splash.ppm"), "PPM");
    save(drawSplash(2), at("splash@2x.ppm"), "PPM");
    // Each window icon also at twice its size, named NAME@2x.png, which Qt
    // picks on a screen scaled 2x.
    const auto saveWindowIcon = [&](const std::vector<Shape> &shapes, int size, const char *name) {
        save(drawIcon(shapes, size), dir.filePath(QStringLiteral("icons/%1-%2.png").arg(QLatin1String(name)).arg(size)),
             "PNG");
        save(drawIcon(shapes, 2 * size),
             dir.filePath(QStringLiteral("icons/%1-%2@2x.png").arg(QLatin1String(name)).arg(size)), "PNG");
    };
    saveWindowIcon(mortarboard(), 32, "splash");
    saveWindowIcon(mortarboard(), 16, "splash");
    saveWindowIcon(scalesTile(), 32, "main");
    saveWindowIcon(scalesTile(), 16, "main");
    saveWindowIcon(aboutMark(), 32, "about");
    saveWindowIcon(gradeSheet(), 32, "sheet");
    saveText(toSvg(scalesTile()), at("icons/tarakumi.svg"));
    // The application icon for the desktop's icon theme, at its usual sizes.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        save(drawIcon(scalesTile(), size), dir.filePath(QStringLiteral("icons/app-%1.png").arg(size)), "PNG");
    return 0;
}
