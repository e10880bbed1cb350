// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

namespace runtime {

// The run-time errors that the program can meet, numbered as the classic forms
// run-time numbers them, so a trapped error and an untrapped one read the same.
enum class ErrorCode : int {
    Overflow = 6,
    DivisionByZero = 11,
    FormMinimizedOrMaximized = 384,
};

QString errorDescription(ErrorCode code);

class RuntimeError : public std::exception
{
public:
    explicit RuntimeError(ErrorCode code) noexcept : m_code(code) {}

    ErrorCode code() const noexcept { return m_code; }
    int number() const noexcept { return static_cast<int>(m_code); }
    QString description() const { return errorDescription(m_code); }
    const char *what() const noexcept override;

private:
    ErrorCode m_code;
};

[[noreturn]] void raise(ErrorCode code);

} // namespace runtime
