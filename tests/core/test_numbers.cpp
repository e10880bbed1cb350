// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace runtime;

namespace {
// Checks how numbers are read from text, written as text, rounded and combined, and that a result
// outside the range raises an error instead of becoming infinity or NaN. The tables pair an input
// with its expected value, and the slot of the same name makes the call. errorOf() runs an
// operation and gives the code of the RuntimeError it throws, or code 0 if it returns normally, so
// an expected error that does not come fails the comparison. The locale test changes settings of
// the whole process and has to put them back, because other tests use strtod() as their reference.
ErrorCode errorOf(auto &&operation)
{
    try {
        operation();
    } catch (const RuntimeError &error) {
        return error.code();
    }
    return ErrorCode{0};
}
} // namespace

// Several slots bear the name of the function they test and hide it inside the class, so those
// calls are written with runtime::. Functions without such a slot, like textOfInteger() or
// checkedSum(), need no prefix.
class NumbersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readNumber_data();
    void readNumber();
    void readNumberIgnoresTheLocale_data();
    void readNumberIgnoresTheLocale();
    void readNumberOutOfRange_data();
    void readNumberOutOfRange();
    void readNumberOfHugeTexts();
    void isNumeric_data();
    void isNumeric();
    void textOfDouble_data();
    void textOfDouble();
    void textOfSingle_data();
    void textOfSingle();
    void integerText();
    void numberTextIsNeverInfiniteOrNan();
    void numberTextReadsBack_data();
    void numberTextReadsBack();
    void roundToDecimals_data();
    void roundToDecimals();
    void floatingPointCheck();
    void errorsCarryNumberAndDescription();
};

// Reading takes the longest start of the text that makes a number and ignores the rest. With no
// digit there the value is 0, not an error.
void NumbersTest::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blank then digit") << " 3" << 3.0;
    QTest::newRow("stops at a letter") << "3a" << 3.0;
    // Reading stops at the comma, so "3,5" loses its fraction.
    QTest::newRow("comma is not a point") << "3,5" << 3.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("decimal") << "3.75" << 3.75;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("negative") << "-2.5" << -2.5;
    QTest::newRow("plus sign") << "+4" << 4.0;
    // Blanks, tabs and line ends are skipped even between digits: the digits close up to 123.5.
    // isNumeric() is stricter and refuses a blank inside.
    QTest::newRow("blanks anywhere") << " 1 2\t3 . 5\n" << 123.5;
    QTest::newRow("blank after sign") << "- 3" << -3.0;
    QTest::newRow("exponent") << "1.5E+3" << 1500.0;
    QTest::newRow("lower-case exponent") << "25e-1" << 2.5;
    // An exponent counts only if a digit follows. Otherwise the E and its sign are treated as the
    // rest of the text and the 3 stands.
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3e+" << 3.0;
    QTest::newRow("exponent stops at a letter") << "2e2x" << 200.0;
    QTest::newRow("no digit before exponent") << "e5" << 0.0;
    QTest::newRow("placeholder grade") << "الدرجة" << 0.0;
    QTest::newRow("leading zeros") << "000012" << 12.0;
    // A zero stays zero whatever its exponent, so the size of the exponent alone must not raise
    // Overflow.
    QTest::newRow("zero with exponent") << "0e99999" << 0.0;
    // Too small is not an error: the value becomes 0, whereas too large raises Overflow.
    QTest::newRow("tiny rounds to zero") << "1e-400" << 0.0;
    QTest::newRow("smallest subnormal") << "4.9406564584124654e-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("Arabic-Indic digits") << "٣" << 3.0;
    QTest::newRow("Arabic-Indic with Arabic point") << "٣٫٧٥" << 3.75;
    QTest::newRow("extended Arabic-Indic") << "۱۲" << 12.0;
    // Each digit is taken by itself, so Western and Arabic-Indic digits may stand in one number,
    // with either decimal separator.
    QTest::newRow("mixed digits") << "1٢.٥" << 12.5;
    QTest::newRow("Arabic-Indic exponent") << "2E٣" << 2000.0;
    // The split literal keeps the 7 out of the octal escape, and the length of 3 carries the NUL
    // and the 7 into the text. Reading must stop at the NUL and give 5.
    QTest::newRow("NUL stops") << QString::fromUtf16(u"5\0" "7", 3) << 5.0;
    QTest::newRow("correctly rounded") << "0.1" << 0.1;
    QTest::newRow("nearest to 2/3") << "0.6666666666666666666666666666" << 2.0 / 3.0;
}

void NumbersTest::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(runtime::readNumber(text), value);
}

void NumbersTest::readNumberIgnoresTheLocale_data()
{
    QTest::addColumn<QByteArray>("cLocale"); // generated for the test, found through LOCPATH
    QTest::addColumn<QLocale>("qtLocale");
    QTest::addColumn<QByteArray>("cDecimalPoint");
    // The students' own locale; the C library's Arabic locales keep the
    // point, Qt's writes the Arabic decimal separator.
    QTest::newRow("Arabic (Egypt)") << QByteArray("ar_EG.UTF-8") << QLocale(QLocale::Arabic, QLocale::Egypt)
                                    << QByteArray(".");
    // A decimal comma, where a reader that follows the locale reads "3,5" as 3.5.
    QTest::newRow("German") << QByteArray("de_DE.UTF-8") << QLocale(QLocale::German, QLocale::Germany)
                            << QByteArray(",");
}

void NumbersTest::readNumberIgnoresTheLocale()
{
    QFETCH(QByteArray, cLocale);
    QFETCH(QLocale, qtLocale);
    QFETCH(QByteArray, cDecimalPoint);
    // Holds the default locale as it was before the next line replaces it.
    const QLocale saved;
    QLocale::setDefault(qtLocale);
    // A failing QVERIFY2 or QCOMPARE returns from the function at once, so the restoring is left
    // to a guard. Otherwise a failure here would leave a foreign locale to the tests that follow.
    const auto restore = qScopeGuard([&saved] {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(saved);
    });
    // setlocale() gives null for a locale that is not installed. The test then fails, since under
    // the unchanged locale the comparisons below would prove nothing.
    QVERIFY2(std::setlocale(LC_ALL, cLocale.constData()),
             qPrintable(QStringLiteral("no locale %1 in LOCPATH=%2")
                            .arg(QString::fromLatin1(cLocale), qEnvironmentVariable("LOCPATH"))));
    // Shows that the C locale has really taken effect before the reader is tried under it.
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), cDecimalPoint);
    QCOMPARE(runtime::readNumber(u"3.5"), 3.5);
    QCOMPARE(runtime::readNumber(u"3,5"), 3.0);
    // Writing has to ignore the locale too, or a text written with a comma would be read back
    // without its fraction.
    QCOMPARE(runtime::textOfDouble(3.5), QStringLiteral("3.5"));
}

void NumbersTest::readNumberOutOfRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("exponent beyond range") << "1e309";
    QTest::newRow("far beyond") << "1e400";
    QTest::newRow("negative beyond") << "-2e308";
    // This is what textOfDouble() writes for the largest double. Rounding to 15 digits took it
    // just above that value, so this one text cannot be read back.
    QTest::newRow("15-digit text of the largest double") << "1.79769313486232E+308";
    // The exponent is itself too long for a 64-bit integer and must still end in Overflow, not
    // wrap round to a small number.
    QTest::newRow("huge exponent") << "9e99999999999999999999";
}

void NumbersTest::readNumberOutOfRange()
{
    QFETCH(QString, text);
    QCOMPARE(errorOf([&] { runtime::readNumber(text); }), ErrorCode::Overflow);
}

void NumbersTest::readNumberOfHugeTexts()
{
    // A pasted 100,000-digit text: its value is decided by its digits, not cut.
    const QString manyDigits = QString(100'000, u'9');
    QCOMPARE(errorOf([&] { runtime::readNumber(manyDigits); }), ErrorCode::Overflow);
    // The value is about 1e-100001, far below the smallest double, so it reads as 0.
    QCOMPARE(runtime::readNumber(QStringLiteral("0.") + QString(100'000, u'0') + u'1'), 0.0);
    // Digits far beyond what a double holds still decide a tie correctly:
    // 2^53 + 1 is exactly between two doubles; anything above it rounds up.
    QCOMPARE(runtime::readNumber(u"9007199254740993"), 9007199254740992.0);
    QCOMPARE(runtime::readNumber(QStringLiteral("9007199254740993.") + QString(2000, u'0') + u'1'),
             9007199254740994.0);
    const QString ones = QString(300, u'1');
    // Reading must stop at the first x and give the 300 ones alone, about 1.1e299 and well within
    // the range.
    QCOMPARE(runtime::readNumber(ones + QString(2000, u'x')), std::strtod(ones.toLatin1().constData(), nullptr));
}

// Here the whole text has to be a number, while readNumber() is content with a numeric start. At
// least one digit is required, and blanks are allowed only at the ends.
void NumbersTest::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("lone blank") << " " << false;
    QTest::newRow("lone minus") << "-" << false;
    QTest::newRow("lone point") << "." << false;
    QTest::newRow("comma") << "3,5" << false;
    QTest::newRow("digit") << "3" << true;
    QTest::newRow("decimal") << "3.5" << true;
    QTest::newRow("outer blanks") << " 3.5 " << true;
    QTest::newRow("trailing space of the 5-point sheet") << "3.5 " << true;
    QTest::newRow("signed") << "-0.5" << true;
    QTest::newRow("plus") << "+2" << true;
    QTest::newRow("point first") << ".5" << true;
    QTest::newRow("point last") << "5." << true;
    QTest::newRow("sign and point") << "-." << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("inner blank") << "3 5" << false;
    // Refused, although readNumber() reads exponents: "1e5" is not taken for a typed number.
    QTest::newRow("exponent") << "1e5" << false;
    QTest::newRow("letter after digit") << "3a" << false;
    QTest::newRow("two signs") << "--3" << false;
    QTest::newRow("Arabic-Indic") << "٣٫٥" << true;
    QTest::newRow("extended Arabic-Indic") << "۳" << true;
    QTest::newRow("mixed digits") << "1٢" << true;
    QTest::newRow("Arabic letter") << "ع" << false;
}

void NumbersTest::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QCOMPARE(runtime::isNumeric(text), numeric);
}

// At most 15 significant digits are written, without trailing zeros. The plain form runs from
// 0.0001 here to below 1e15; beyond that comes a capital E, a sign and at least two exponent
// digits.
void NumbersTest::textOfDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 4.0 << "4";
    QTest::newRow("decimal") << 3.75 << "3.75";
    QTest::newRow("below one") << 0.3 << "0.3";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("15 significant digits") << 218.0 / 68.0 << "3.20588235294118";
    // The product is slightly above 0.3 in binary, and rounding to 15 digits hides the difference.
    QTest::newRow("0.1 times 3") << 0.1 * 3 << "0.3";
    QTest::newRow("single 0.3 widened") << static_cast<double>(0.3f) << "0.300000011920929";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("exponent form above") << 1e15 << "1E+15";
    // The form is chosen after rounding. To 15 digits this value becomes 1000000000000000, which
    // no longer fits the plain form.
    QTest::newRow("rounds up into exponent form") << 999999999999999.9 << "1E+15";
    QTest::newRow("exponent with fraction") << 1.25e20 << "1.25E+20";
    QTest::newRow("smallest plain") << 0.0001 << "0.0001";
    QTest::newRow("exponent form below") << 1.5e-7 << "1.5E-07";
    QTest::newRow("three-digit exponent") << 1e300 << "1E+300";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.79769313486232E+308";
    QTest::newRow("subnormal") << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
}

void NumbersTest::textOfDouble()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(runtime::textOfDouble(value), text);
}

// Singles follow the same pattern with 7 digits: 9999999 is still plain, while 12345678 is rounded
// to 1.234568E+07.
void NumbersTest::textOfSingle_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 8.0f << "8";
    QTest::newRow("0.3 to 7 digits") << 0.3f << "0.3";
    QTest::newRow("7 significant digits") << 1.0f / 3.0f << "0.3333333";
    QTest::newRow("largest plain") << 9999999.0f << "9999999";
    QTest::newRow("exponent form") << 12345678.0f << "1.234568E+07";
    QTest::newRow("negative") << -0.5f << "-0.5";
}

void NumbersTest::textOfSingle()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(runtime::textOfSingle(value), text);
}

// The ends of the 16-bit range, where negating -32768 within 16 bits would overflow.
void NumbersTest::integerText()
{
    QCOMPARE(textOfInteger(0), QStringLiteral("0"));
    QCOMPARE(textOfInteger(-32768), QStringLiteral("-32768"));
    QCOMPARE(textOfInteger(32767), QStringLiteral("32767"));
}

void NumbersTest::numberTextIsNeverInfiniteOrNan()
{
    const double inf = std::numeric_limits<double>::infinity();
    QCOMPARE(errorOf([&] { runtime::textOfDouble(inf); }), ErrorCode::Overflow);
    QCOMPARE(errorOf([&] { runtime::textOfDouble(-inf); }), ErrorCode::Overflow);
    // NaN gives the same code as infinity, so callers have one error to handle for a value that
    // has no text.
    QCOMPARE(errorOf([&] { runtime::textOfDouble(std::nan("")); }), ErrorCode::Overflow);
    QCOMPARE(errorOf([&] { runtime::textOfSingle(std::numeric_limits<float>::infinity()); }), ErrorCode::Overflow);
}

// Every text that number text gives reads back as the value it shows.
void NumbersTest::numberTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    // The samples stay below the largest double, whose 15-digit text lies out of range. They cover
    // both forms of text, both signs and a subnormal value.
    const double samples[] = {1.0, 0.1, 3.75, 218.0 / 68.0, 1e15, 123456789012345.6, 1.5e-7,
                              2.0 / 3.0, -1e-300, 4.9e-324, 1.7e308, 0.30000001192092896, 1e-5,
                              0.00012345678901234567};
    for (double sample : samples)
        QTest::newRow(qPrintable(QString::number(sample, 'g', 17))) << sample;
}

void NumbersTest::numberTextReadsBack()
{
    QFETCH(double, value);
    const QString text = runtime::textOfDouble(value);
    const double shown = runtime::readNumber(text);
    // The text may hold fewer digits than the value, so the reader is compared with strtod() on
    // the same text and not with the original value. 218 / 68 comes back as 3.20588235294118.
    QCOMPARE(shown, std::strtod(text.toLatin1().constData(), nullptr));
    // Once rounded, the number is stable: writing it again gives the same text.
    QCOMPARE(runtime::textOfDouble(shown), text);
    const float single = static_cast<float>(value);
    // 1.7e308 is too large for a single, and textOfSingle() raises Overflow for infinity, so that
    // sample is checked as a double only.
    if (std::isfinite(single)) {
        const QString singleText = runtime::textOfSingle(single);
        QCOMPARE(runtime::readNumber(singleText), std::strtod(singleText.toLatin1().constData(), nullptr));
    }
}

// A half goes to the even neighbour: 2.0625 becomes 2.062 and 2.0635 becomes 2.064. The sign makes
// no difference to the direction.
void NumbersTest::roundToDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("cumulative average") << 218.0 / 68.0 << 3 << 3.206;
    QTest::newRow("already short") << 3.25 << 3 << 3.25;
    QTest::newRow("half to even, down") << 2.0625 << 3 << 2.062;
    QTest::newRow("half to even, up") << 2.0635 << 3 << 2.064;
    // The half is judged on the decimal digits as typed, not on the nearby binary value actually
    // stored. 1.0005 counts as an exact half and goes to the even 1.000.
    QTest::newRow("decimal half as typed") << 1.0005 << 3 << 1.0;
    QTest::newRow("decimal half as typed, odd") << 1.0015 << 3 << 1.002;
    QTest::newRow("above half") << 1.00051 << 3 << 1.001;
    // The carry runs through all the nines into the whole part, from 9.9996 to 10.
    QTest::newRow("carry through nines") << 9.9996 << 3 << 10.0;
    QTest::newRow("negative") << -2.0635 << 3 << -2.064;
    QTest::newRow("too small keeps nothing") << 0.0004 << 3 << 0.0;
    QTest::newRow("exact half of the last place to even zero") << 0.0005 << 3 << 0.0;
    QTest::newRow("just above half of the last place") << 0.0006 << 3 << 0.001;
    QTest::newRow("whole numbers") << 2.5 << 0 << 2.0;
    QTest::newRow("whole numbers odd") << 3.5 << 0 << 4.0;
    QTest::newRow("large values unchanged") << 1e300 << 3 << 1e300;
}

void NumbersTest::roundToDecimals()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QCOMPARE(runtime::roundToDecimals(value, decimals), rounded);
}

void NumbersTest::floatingPointCheck()
{
    QCOMPARE(checkedProduct(3.0, 4.0), 12.0);
    QCOMPARE(errorOf([] { checkedProduct(1e308, 4.0); }), ErrorCode::Overflow);
    QCOMPARE(checkedProduct(1e-300, 1e-300), 0.0); // underflow passes
    QCOMPARE(errorOf([] { checkedSum(-1e308, -1e308); }), ErrorCode::Overflow);
    // A non-zero number over zero has a code of its own. Zero over zero below gives Overflow
    // instead, so a caller that looks for DivisionByZero alone misses it.
    QCOMPARE(errorOf([] { checkedQuotient(1.0, 0.0); }), ErrorCode::DivisionByZero);
    QCOMPARE(errorOf([] { checkedQuotient(0.0, 0.0); }), ErrorCode::Overflow); // invalid operation
    // The divisor is not zero, but the quotient of 1e318 is beyond the range.
    QCOMPARE(errorOf([] { checkedQuotient(1e308, 1e-10); }), ErrorCode::Overflow);
    QCOMPARE(checkedToSingle(3.0e38), 3.0e38f);
    // Singles just below 2^128 lie 2^104 apart, so half a step is 2^103. An excess of 2^102 is
    // less than that and rounds back to the largest single.
    QCOMPARE(checkedToSingle(static_cast<double>(std::numeric_limits<float>::max()) + 0x1p102),
             std::numeric_limits<float>::max()); // rounds down to the largest float
    // Exactly half a step above the largest single the tie goes to the even side, which would be
    // 2^128 and is out of range.
    QCOMPARE(errorOf([] { checkedToSingle(static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103); }),
             ErrorCode::Overflow);
    QCOMPARE(errorOf([] { checkedToSingle(1e39); }), ErrorCode::Overflow);
}

void NumbersTest::errorsCarryNumberAndDescription()
{
    QCOMPARE(RuntimeError(ErrorCode::Overflow).number(), 6);
    QCOMPARE(RuntimeError(ErrorCode::Overflow).description(), QStringLiteral("Overflow"));
    QCOMPARE(RuntimeError(ErrorCode::DivisionByZero).number(), 11);
    QCOMPARE(RuntimeError(ErrorCode::DivisionByZero).description(), QStringLiteral("Division by zero"));
}

// Creates no application object. On Unix that object would set the C library's locale from the
// environment, and strtod() follows that locale.
QTEST_APPLESS_MAIN(NumbersTest)
#include "test_numbers.moc"
