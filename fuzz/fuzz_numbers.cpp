// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, the numeric test and the number-text round trip on arbitrary input.

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A number text reads back as the decimal value it shows (the C library's
// strtod is the referee). The one text that cannot is a rounding beyond the
// largest double, which reads as an Overflow.
double checkReadsBack(const QString &text, double value)
{
    require(runtime::isNumeric(text) || text.contains(u'E'));
    const QByteArray latin = text.toLatin1();
    try {
        const double shown = runtime::readNumber(text);
        require(shown == std::strtod(latin.constData(), nullptr));
        return shown;
    } catch (const runtime::RuntimeError &error) {
        require(error.code() == runtime::ErrorCode::Overflow && std::fabs(value) > 1e308);
        return value;
    }
}

void checkDouble(double value)
{
    if (!std::isfinite(value))
        return;
    const QString text = runtime::textOfDouble(value);
    // 15 significant digits survive the trip through a double unchanged.
    const double shown = checkReadsBack(text, value);
    require(runtime::textOfDouble(shown) == text);
}

void checkSingle(float value)
{
    if (std::isfinite(value))
        checkReadsBack(runtime::textOfSingle(value), static_cast<double>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const bool numeric = runtime::isNumeric(text);
    try {
        const double value = runtime::readNumber(text);
        require(std::isfinite(value));
        // A numeric text is read to its end: what follows it changes nothing.
        require(!numeric || runtime::readNumber(text + u'x') == value);
        checkDouble(value);
        checkSingle(static_cast<float>(value));
        checkDouble(runtime::roundToDecimals(value, 3));
    } catch (const runtime::RuntimeError &error) {
        require(error.code() == runtime::ErrorCode::Overflow);
    }

    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkDouble(raw);
        float single = 0;
        std::memcpy(&single, data, sizeof single);
        checkSingle(single);
    }
    return 0;
}
