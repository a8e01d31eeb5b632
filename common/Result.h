/*
 * Carries either a value or an error message out of a call, which the caller tells apart with ok()
 * before reading one side.
 */
#pragma once
// A value or the reason there is none. Runtime failures travel as a Result; programmer errors
// are assertions.
#include <string>
#include <utility>
#include <variant>

namespace glim {

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return a plain value or fail(...)
    // directly.
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Reading the side that is not held makes std::get throw std::bad_variant_access; the same
    // goes for error().
    [[nodiscard]] const T& value() const& { return std::get<0>(data_); }
    [[nodiscard]] T& value() & { return std::get<0>(data_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(data_)); }
    [[nodiscard]] const std::string& error() const { return std::get<1>(data_).message; }

private:
    std::variant<T, Error> data_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)), ok_(false) {}

    [[nodiscard]] bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty after success, with no throw, unlike the general template.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    std::string error_;
    bool ok_ = true;
};

inline Error fail(std::string message) { return Error{std::move(message)}; }

} // namespace glim
