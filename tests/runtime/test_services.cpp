// SPDX-License-Identifier: GPL-3.0-or-later
// The small services: the posted Backspace, twips, system colours, the font
// substitutions and the program's own ways of reading pictures.

#include "runtime/application.h"
#include "runtime/fonts.h"
#include "runtime/images.h"
#include "runtime/keystroke.h"
#include "runtime/system_colours.h"
#include "runtime/units.h"

#include <QFileInfo>
#include <QGlyphRun>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

#include <cstring>

using namespace runtime;

namespace {

// Counts the Backspace keys that reach a widget.
class KeyCounter : public QObject
{
public:
    // Presses and releases are counted apart, so a Backspace sent without its release would show.
    int presses = 0;
    int releases = 0;

protected:
    // Only watches: the base class returns false, so the event still reaches the field and the
    // Backspace does its work.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace)
                ++(event->type() == QEvent::KeyPress ? presses : releases);
        }
        return QObject::eventFilter(watched, event);
    }
};

// A window with two fields; the first takes digits only, the way the sheets'
// inputs do: a character that is not a digit is taken back with a Backspace.
class TwoFields : public QWidget
{
public:
    TwoFields()
    {
        m_digits->setObjectName(QStringLiteral("digits"));
        m_other->setObjectName(QStringLiteral("other"));
        m_digits->setGeometry(0, 0, 100, 25);
        m_other->setGeometry(0, 30, 100, 25);
        // textChanged also fires for setText() and for the change a Backspace makes, so the
        // handler runs again after each correction. It then sees a text ending in a digit, or an
        // empty one, and sends nothing.
        connect(m_digits, &QLineEdit::textChanged, this, &TwoFields::filterDigits);
    }

    QLineEdit *digits() const { return m_digits; }
    QLineEdit *other() const { return m_other; }
    // Every text the handler was given, in order, including those that were taken back a moment
    // later.
    QStringList seenInHandler;

private:
    // Looks at the last character only, which is enough while typing happens at the end of the
    // field. For "1x" it asks for one Backspace and is called again with "1".
    void filterDigits(const QString &text)
    {
        seenInHandler << text;
        // The callback turns the text and cursor position into a number of Backspaces: none at the
        // very start of the field, where there is nothing to the left to delete, otherwise one.
        if (!text.isEmpty() && !text.back().isDigit())
            sendBackspaces(m_digits, [](QStringView, qsizetype cursor) { return qsizetype(cursor > 0 ? 1 : 0); });
    }

    // Both fields are children of the window, which deletes them. These initialisers run before
    // the constructor's body, so the pointers are valid there.
    QLineEdit *m_digits = new QLineEdit(this);
    QLineEdit *m_other = new QLineEdit(this);
};

// QTest's key functions take Latin-1 only; a key event carries any text.
void typeCharacter(QWidget *widget, QChar character)
{
    // The field inserts the event's text, so the key code can stay unknown. Since sendEvent()
    // delivers at once, the events can live on the stack and the textChanged handler has run by
    // the time it returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Names the faces that really draw the text. Qt may take glyphs from a fallback face when the
// requested one lacks them, and the glyph runs show this where the QFont does not.
QStringList familiesDrawing(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Glyph runs are read from laid-out lines, so a line has to be created between beginLayout()
    // and endLayout().
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families << run.rawFont().familyName().toLower(); // the main face comes in lower case
    // One face can supply several runs. Without this a text drawn by a single face would not
    // compare equal to a list of one name.
    families.removeDuplicates();
    return families;
}

} // namespace

// The keystroke tests use a shown TwoFields window and run the event loop by hand, because the
// Backspaces are posted. The palette and the pixmap cache are shared by the whole process, so
// tests that change them put the palette back or clear the cache before comparing.
class TestServices : public QObject
{
    Q_OBJECT

private slots:
    void backspaceActsAfterTheHandler_data();
    void backspaceActsAfterTheHandler();
    void backspaceGoesToTheFieldGiven_data();
    void backspaceGoesToTheFieldGiven();
    void backspaceComesBeforeQueuedInput_data();
    void backspaceComesBeforeQueuedInput();

    void twipsToPixels_data();
    void twipsToPixels();
    void twipsRectAndScreen();

    void systemColours_data();
    void systemColours();

    void designFontsResolveToTheirFaces_data();
    void designFontsResolveToTheirFaces();

    void picturesAreWrappedWithoutACopy_data();
    void picturesAreWrappedWithoutACopy();

    void ppmResourceReadsAsQtReadsIt_data();
    void ppmResourceReadsAsQtReadsIt();

    void qtFindsAPixmapUnderOurKey_data();
    void qtFindsAPixmapUnderOurKey();
    void styleImagesArePreloaded();
};

void TestServices::backspaceActsAfterTheHandler_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seenByTheHandler"); // before its Backspace acted

    QTest::newRow("a letter after digits") << QStringLiteral("12a") << QStringLiteral("12") << QStringLiteral("12a");
    // The handler sees 1, 1x, 1, 12, 12y and 12. The text "12y" can only occur if the x was gone
    // before the 2 arrived.
    QTest::newRow("letters between digits") << QStringLiteral("1x2y") << QStringLiteral("12") << QStringLiteral("12y");
    QTest::newRow("a lone letter") << QStringLiteral("b") << QString() << QStringLiteral("b");
    // Seeing "3د" shows that the first letter had already been taken back when the second came.
    QTest::newRow("Arabic letters") << QStringLiteral("3عد") << QStringLiteral("3") << QStringLiteral("3د");
}

void TestServices::backspaceActsAfterTheHandler()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, seenByTheHandler);
    TwoFields window;
    window.show();
    window.digits()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // One key at a time: a key arriving before the posted Backspace would
    // make it take back the wrong character.
    for (const QChar key : keys) {
        typeCharacter(window.digits(), key);
        // Delivers the Backspace that the handler may just have posted, before the next character
        // is typed.
        QCoreApplication::processEvents();
    }

    QCOMPARE(window.digits()->text(), text);
    QVERIFY2(window.seenInHandler.contains(seenByTheHandler), qPrintable(window.seenInHandler.join(u'|')));
}

void TestServices::backspaceGoesToTheFieldGiven_data()
{
    QTest::addColumn<bool>("focusedWhenSent");
    QTest::newRow("the focus moves away before it acts") << true;
    QTest::newRow("the focus is elsewhere") << false;
}

void TestServices::backspaceGoesToTheFieldGiven()
{
    QFETCH(bool, focusedWhenSent);
    TwoFields window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The text ends in a digit, so filterDigits sends nothing and the only Backspace in this test
    // is the one sent below. setText() also leaves the cursor at the end, where that Backspace
    // takes the 3.
    window.digits()->setText(QStringLiteral("123"));
    window.other()->setText(QStringLiteral("abc"));
    (focusedWhenSent ? window.digits() : window.other())->setFocus();
    KeyCounter counter;
    window.digits()->installEventFilter(&counter);

    sendBackspaces(window.digits(), [](QStringView, qsizetype) { return qsizetype(1); });
    // Moved after sending but before the event loop runs. A Backspace delivered to whichever
    // widget has the focus would turn "abc" into "ab".
    window.other()->setFocus();
    QCOMPARE(window.digits()->text(), QStringLiteral("123")); // not yet
    QCoreApplication::processEvents();

    QCOMPARE(window.digits()->text(), QStringLiteral("12"));
    QCOMPARE(window.other()->text(), QStringLiteral("abc"));
    QVERIFY(window.other()->hasFocus());
    // One Backspace is a full keystroke, a press and a release. The change to "12" calls the
    // handler again, but that text ends in a digit and adds no second one.
    QCOMPARE(counter.presses, 1);
    QCOMPARE(counter.releases, 1);
}

void TestServices::backspaceComesBeforeQueuedInput_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The queue holds both keys before the first is handled. The Backspace for the a must go ahead
    // of the waiting 1; placed behind it, it would delete the 1 instead.
    QTest::newRow("a digit after a letter") << QStringLiteral("a1") << QStringLiteral("1");
    QTest::newRow("letters between digits") << QStringLiteral("1xy2") << QStringLiteral("12");
    QTest::newRow("a letter last") << QStringLiteral("12a") << QStringLiteral("12");
}

// Every key in the queue before the first is handled, as when the user types
// faster than the program reads: each Backspace still acts right after the key
// that caused it, and the field ends as if typed slowly.
void TestServices::backspaceComesBeforeQueuedInput()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    TwoFields window;
    window.show();
    window.digits()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const QChar key : keys) {
        // postEvent() takes ownership and deletes the event after delivery, so each one is
        // allocated on the heap. Nothing is handled inside this loop.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(window.digits(), new QKeyEvent(type, Qt::Key_unknown, Qt::NoModifier, QString(key)));
    }
    // Handling a key can post further events, so a fixed five passes are made instead of relying
    // on one to deliver them all.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    QCOMPARE(window.digits()->text(), text);
    QCOMPARE(window.other()->text(), QString());
}

// A pixel is 15 twips, so 4155 gives 277. No whole number of twips is exactly half a pixel: 7 is
// just under and gives 0, 8 is just over and gives 1, and negative values mirror this.
void TestServices::twipsToPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");

    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("a designed width") << 4155 << 277;
    QTest::newRow("just under half a pixel") << 7 << 0;
    QTest::newRow("half a pixel and more rounds up") << 8 << 1;
    QTest::newRow("negative") << -15 << -1;
    QTest::newRow("negative, rounded away from zero") << -8 << -1;
    QTest::newRow("negative, just under half") << -7 << 0;
}

void TestServices::twipsToPixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);

    // The namespace is needed because this test method has the same name and would be found first.
    QCOMPARE(runtime::twipsToPixels(twips), pixels);
    // Pixels survive the trip through twips and back. The other direction cannot be exact, since 8
    // and 15 twips both give 1 pixel.
    QCOMPARE(runtime::twipsToPixels(pixelsToTwips(pixels)), pixels);
}

void TestServices::twipsRectAndScreen()
{
    // Each value divides by 15 without a remainder: 6600 gives 440, 360 gives 24, 2520 gives 168
    // and 375 gives 25.
    QCOMPARE(twipsRect(6600, 360, 2520, 375), QRect(440, 24, 168, 25));

    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QVERIFY(!screen.isEmpty());
    // The factor is a fixed 15, whatever resolution the screen reports.
    QCOMPARE(screenWidthTwips(), screen.width() * 15);
    QCOMPARE(screenHeightTwips(), screen.height() * 15);
}

void TestServices::systemColours_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("colour");

    // A palette of distinct colours, so each entry shows its own role.
    QTest::newRow("window background is the text ground") << SystemColour::WindowBackground << QColor(0xFFFFF0);
    QTest::newRow("window text") << SystemColour::WindowText << QColor(0x010203);
    QTest::newRow("highlight") << SystemColour::Highlight << QColor(0x3070A0);
    QTest::newRow("highlight text") << SystemColour::HighlightText << QColor(0xFEFEFE);
    QTest::newRow("button face") << SystemColour::ButtonFace << QColor(0xD4D0C8);
    // This row and the two after it expect an invalid QColor, which differs from every real
    // colour, black included. A value that is not exactly a known one is refused; masking the
    // stray bits off to reach an index would fail the last row.
    QTest::newRow("an index without the top bit") << quint32(0x0000000F) << QColor();
    QTest::newRow("a system colour not in use") << quint32(0x80000001) << QColor();
    QTest::newRow("stray bits above the index") << quint32(0x80010005) << QColor();
}

void TestServices::systemColours()
{
    QFETCH(quint32, value);
    QFETCH(QColor, colour);
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(0xFFFFF0));
    // No row expects this colour, so taking the window background from Window instead of Base
    // would be noticed.
    palette.setColor(QPalette::Window, QColor(0xABCDEF));
    palette.setColor(QPalette::Text, QColor(0x010203));
    palette.setColor(QPalette::Highlight, QColor(0x3070A0));
    palette.setColor(QPalette::HighlightedText, QColor(0xFEFEFE));
    palette.setColor(QPalette::Button, QColor(0xD4D0C8));
    QApplication::setPalette(palette);

    const QColor given = systemColour(value);
    // Restored before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the test palette in place for later tests.
    QApplication::setPalette(saved);

    QCOMPARE(given, colour);
}

void TestServices::designFontsResolveToTheirFaces_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("latinFace");
    QTest::addColumn<QString>("arabicFace");
    // Metrics like the designed faces' for the Latin letters and figures;
    // the Arabic ones from a face that has them at the size the boxes fit.
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "DejaVu Sans Condensed" << "DejaVu Sans Condensed";
    QTest::newRow("Tahoma") << "Tahoma" << "DejaVu Sans Condensed" << "DejaVu Sans Condensed";
    // The one row with two faces: Latin text stays in the first, and Arabic text has to be drawn
    // by the second.
    QTest::newRow("Arial") << "Arial" << "Liberation Sans" << "Harmattan";
}

void TestServices::designFontsResolveToTheirFaces()
{
    QFETCH(QString, family);
    QFETCH(QString, latinFace);
    QFETCH(QString, arabicFace);
    QVERIFY(designFontFamilies().contains(family));
    const QFont font(family, 10);

    // QFontInfo tells which face the family resolved to, but not which face draws a given letter.
    // The two glyph checks below cover that.
    QCOMPARE(QFontInfo(font).family(), latinFace);
    QCOMPARE(familiesDrawing(QStringLiteral("Average 3.25"), font), QStringList{latinFace.toLower()});
    QCOMPARE(familiesDrawing(QStringLiteral("التراكمي"), font), QStringList{arabicFace.toLower()});

    // And the Arabic face really has the Arabic letters: no empty boxes.
    const QRawFont arabic = QRawFont::fromFont(QFont(arabicFace, 10), QFontDatabase::Arabic);
    // Asking for a face that is not installed yields some other one. This makes sure the letters
    // below are looked up in the face the row names.
    QCOMPARE(arabic.familyName(), arabicFace);
    for (const char32_t letter : {U'\u0627', U'\u0644', U'\u0645', U'\u0639', U'\u062F', U'\u0640'})
        QVERIFY(arabic.supportsCharacter(letter));
}

// A picture is a list of 32-bit words: width, height, then one word for each pixel. The 2 x 1
// picture therefore takes four words, or 16 bytes.
void TestServices::picturesAreWrappedWithoutACopy_data()
{
    QTest::addColumn<QList<quint32>>("words");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QSize>("size"); // 0 x 0: refused, a null image
    const QList<quint32> twoByOne{2, 1, 0xff123456, 0xffabcdef};
    QTest::newRow("a 2 x 1 picture") << twoByOne << 0 << QSize(2, 1);
    QTest::newRow("a pixel short") << QList<quint32>{2, 1, 0xff123456} << 0 << QSize(0, 0);
    // A 1 x 1 picture takes three words and this has four. The length must match exactly, so extra
    // data is refused as well as missing data.
    QTest::newRow("a pixel over") << QList<quint32>{1, 1, 0xff123456, 0xffabcdef} << 0 << QSize(0, 0);
    QTest::newRow("no width") << QList<quint32>{0, 1} << 0 << QSize(0, 0);
    QTest::newRow("no header") << QList<quint32>{2} << 0 << QSize(0, 0);
    // 65536 x 0 is no pixels, so two words agree with the header. The refusal has to come from the
    // dimensions and not from the length.
    QTest::newRow("too wide") << QList<quint32>{1 << 16, 0} << 0 << QSize(0, 0);
    QTest::newRow("not on a word") << twoByOne << 1 << QSize(0, 0);
}

void TestServices::picturesAreWrappedWithoutACopy()
{
    QFETCH(QList<quint32>, words);
    QFETCH(int, offset);
    QFETCH(QSize, size);
    // The alignment makes offset 0 a word boundary and offset 1 surely not one. The longest row
    // needs 17 bytes, offset included, so 64 is enough.
    alignas(quint32) unsigned char bytes[64] = {};
    std::memcpy(bytes + offset, words.constData(), size_t(words.size()) * sizeof(quint32));
    const unsigned char *start = bytes + offset;
    const QImage image = wrapRgb32Picture(start, size_t(words.size()) * sizeof(quint32));

    QCOMPARE(image.size(), size);
    if (image.isNull())
        return;
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The image points straight at the pixels after the two header words, so the bytes have to
    // outlive it. constBits() is used because bits() may detach and make a copy.
    QCOMPARE(image.constBits(), start + 2 * sizeof(quint32));
    // The fixed pixel values hold because only the 2 x 1 row gives an image; the others have
    // returned above.
    QCOMPARE(image.pixel(0, 0), 0xff123456U);
    QCOMPARE(image.pixel(1, 0), 0xffabcdefU);
}

void TestServices::ppmResourceReadsAsQtReadsIt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isPpm");
    QTest::newRow("the 2x splash picture") << QStringLiteral(":/splash@2x.ppm") << true;
    // A resource that exists but has another format must give a null image, just like one that is
    // missing.
    QTest::newRow("a PNG") << QStringLiteral(":/icons/splash-16.png") << false;
    QTest::newRow("no such resource") << QStringLiteral(":/no-such.ppm") << false;
}

void TestServices::ppmResourceReadsAsQtReadsIt()
{
    QFETCH(QString, path);
    QFETCH(bool, isPpm);
    const QImage image = readPpmResource(path);
    QCOMPARE(image.isNull(), !isPpm);
    if (!isPpm)
        return;
    QImage byQt = readImage(path, "ppm");
    QVERIFY(!byQt.isNull());
    byQt.setDevicePixelRatio(1.0); // which Qt takes from the name's @2x
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // Images of different formats never compare equal, so Qt's reading is brought to RGB32 first.
    QCOMPARE(image, byQt.convertToFormat(QImage::Format_RGB32));
}

void TestServices::qtFindsAPixmapUnderOurKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the style's group box frame")
        << QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    QTest::newRow("an icon of ours") << QStringLiteral(":/icons/splash-16.png");
}

// A pixmap put into the cache under our copy of Qt's key is the one that
// QPixmap(file) gives: when Qt changes its key, Qt reads the file instead.
void TestServices::qtFindsAPixmapUnderOurKey()
{
    QFETCH(QString, path);
    QPixmapCache::clear();
    // A size and colour chosen only for this test, put in the cache in place of the file's real
    // picture.
    QPixmap marker(3, 3);
    marker.fill(Qt::magenta);
    QVERIFY(QPixmapCache::insert(pixmapFileKey(QFileInfo(path)), marker));

    const QPixmap loaded(path);
    // Emptied before the comparison, so the marker cannot be handed to later tests as the real
    // picture, even when this one fails. Both pixmaps keep their own data.
    QPixmapCache::clear();

    // Copies of a pixmap share its cacheKey, while one freshly read from the file gets a new one.
    // Equal keys therefore mean that Qt took the marker from the cache.
    QCOMPARE(loaded.cacheKey(), marker.cacheKey());
}

void TestServices::styleImagesArePreloaded()
{
    const QString frame = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    // Starts from an empty cache, so a hit below can only come from preloadStyleImages().
    QPixmapCache::clear();
    preloadStyleImages();
    QPixmap cached;
    // Looks under the key that qtFindsAPixmapUnderOurKey checks against Qt's own. The two tests
    // together show that Qt will use the preloaded image.
    QVERIFY(QPixmapCache::find(pixmapFileKey(QFileInfo(frame)), &cached));
    QPixmapCache::clear();
    // A pixmap may hold its pixels in another format than the file's, so the expected image is
    // converted to the cached one's before comparing.
    QCOMPARE(cached.toImage(), readImage(frame, "png").convertToFormat(cached.toImage().format()));
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    // designFontsResolveToTheirFaces depends on these substitutions, so they are installed before
    // any test creates a font.
    installFontSubstitutions();
    TestServices test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_services.moc"
