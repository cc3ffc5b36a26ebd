#pragma once
// The errors a calculation or a conversion can raise. Each carries the exact text the user sees;
// the application shows it in its error box and the command-line tool prints it.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace kelvara {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point failure found by an explicit check.
class FloatError : public Error {
public:
    using Error::Error;
};

// A text that does not convert to a number.
class ConvertError : public Error {
public:
    using Error::Error;
};

// An index outside the table or list it addresses, or a name the list does not hold.
class RangeError : public Error {
public:
    using Error::Error;
};

// A file that could not be opened, read or written, with the runtime's input/output texts.
class FileError : public Error {
public:
    using Error::Error;
};

// A data file that holds what the window cannot show, or window data the file cannot hold;
// nothing is read into the window and no file is touched.
class FileContentError : public Error {
public:
    using Error::Error;
};

// The error that stopped a calculation after the part of its result a window shows first (a
// warning, a field raised to its lowest value). The window shows that part, then raises the
// error, and so stops where the calculation stopped.
class Failure {
public:
    Failure() = default; // no error

    // The error being handled; call only inside a catch block.
    static Failure current() { return Failure(std::current_exception()); }

    explicit operator bool() const { return static_cast<bool>(error_); }
    // Raises the error again, if there was one.
    void raise() const
    {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    explicit Failure(std::exception_ptr error)
        : error_(std::move(error))
    {
    }

    std::exception_ptr error_;
};

inline constexpr const char *kRangeCheckError = "Range check error";
inline constexpr const char *kInvalidOperation = "Invalid floating point operation";
inline constexpr const char *kDivisionByZero = "Floating point division by zero";
inline constexpr const char *kOverflow = "Floating point overflow";
inline constexpr const char *kFileNotFound = "File not found";
inline constexpr const char *kFileAccessDenied = "File access denied";
inline constexpr const char *kReadBeyondEndOfFile = "Read beyond end of file";
inline constexpr const char *kDiskFull = "Disk full";

} // namespace kelvara
