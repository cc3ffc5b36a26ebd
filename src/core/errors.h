#pragma once
// The errors a calculation or a conversion can raise. Each carries the exact text the user sees;
// the application shows it in its error box and the command-line tool prints it. An error ends
// the running step where it happens; a result shown in parts before a failure is a Staged one.

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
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
// A runtime text ("Disk full") does not say which file it is about: file() names it, where it
// is known, for the messages that should (fileErrorText, core/fileio.h). A text that names its
// file itself ("'x' is not a regular file") leaves file() empty.
class FileError : public Error {
public:
    using Error::Error;
    FileError(const std::string &text, std::string file)
        : Error(text)
        , file_(std::move(file))
    {
    }

    // The file's path as it was given; empty when the text names it or it is not known.
    const std::string &file() const { return file_; }

private:
    std::string file_;
};

// A data file that holds what the window cannot show, or window data the file cannot hold;
// nothing is read into the window and no file is touched.
class FileContentError : public Error {
public:
    using Error::Error;
};

// The error that stopped a calculation, kept to be raised later: the building block of Staged.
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

// The one way a front end shows part of a result and then fails. A calculation whose front end
// shows some parts of its result even when a later part fails (a field raised to its lowest
// value, a warning, the full-load torque before the row that cannot be read) returns a Staged
// result: its parts in the order they are shown, as far as the calculation got, and the error
// that stopped it. The parts are reached only through show(), which hands each part that was
// computed to its own function, in order, and then raises the error: a front end cannot show a
// part, nor go on after it, without the failure being raised where the calculation stopped.
template <class... Parts>
class [[nodiscard]] Staged {
public:
    // Works out the parts in order, one function each (a function may use what the earlier ones
    // computed). The first Error stops it: the parts before it are kept, the rest are not.
    template <class... Stages>
        requires(sizeof...(Stages) == sizeof...(Parts))
    static Staged compute(Stages &&...stages)
    {
        Staged result;
        try {
            result.computeParts(std::index_sequence_for<Parts...>{}, stages...);
        } catch (const Error &) {
            result.failure_ = Failure::current();
        }
        return result;
    }

    // Hands each part that was computed to its function, first part first, then raises the
    // error that stopped the calculation, if there was one.
    template <class... Show>
        requires(sizeof...(Show) == sizeof...(Parts))
    void show(Show &&...show) const
    {
        showParts(std::index_sequence_for<Parts...>{}, show...);
        failure_.raise();
    }

private:
    template <std::size_t... I, class... Stages>
    void computeParts(std::index_sequence<I...>, Stages &...stages)
    {
        (std::get<I>(parts_).emplace(stages()), ...);
    }

    template <std::size_t... I, class... Show>
    void showParts(std::index_sequence<I...>, Show &...show) const
    {
        // The parts computed are a prefix: showing stops at the first one missing.
        (void)((std::get<I>(parts_) && (std::invoke(show, *std::get<I>(parts_)), true)) && ...);
    }

    std::tuple<std::optional<Parts>...> parts_;
    Failure failure_;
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
