// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/runtime_error.h"

namespace runtime {

namespace {
// Maps an error code to a fixed English text, shared by errorDescription and what(), and throws
// codes as RuntimeError.
const char *descriptionText(ErrorCode code) noexcept
{
    switch (code) {
    case ErrorCode::Overflow:
        return "Overflow";
    case ErrorCode::DivisionByZero:
        return "Division by zero";
    case ErrorCode::FormMinimizedOrMaximized:
        return "A form can't be moved or sized while minimized or maximized";
    }
    // Any code without a case above ends here, so the result is never null.
    return "Application-defined or object-defined error";
}
} // namespace

QString errorDescription(ErrorCode code)
{
    return QString::fromLatin1(descriptionText(code));
}

const char *RuntimeError::what() const noexcept
{
    // Points to a string literal, so it stays valid after the exception is gone.
    return descriptionText(m_code);
}

void raise(ErrorCode code)
{
    throw RuntimeError(code);
}

} // namespace runtime
