// What a decoding step returns: a value, or the reason it was refused.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/gdi/gdi.h"

namespace gdi {

// `code` is the last-error code LoadImageA reports; `message` says what was wrong, for people.
struct [[nodiscard]] DecodeError {
    DWORD code;
    std::string message;
};

inline DecodeError BadFormat(std::string message) {
    return {ERROR_BAD_FORMAT, std::move(message)};
}
inline DecodeError NotSupported(std::string message) {
    return {ERROR_NOT_SUPPORTED, std::move(message)};
}
inline DecodeError TooLarge(std::string message) {
    return {ERROR_NOT_ENOUGH_MEMORY, std::move(message)};
}

template <typename T>
class [[nodiscard]] DecodeResult {
public:
    DecodeResult(T value) : state_(std::move(value)) {}
    DecodeResult(DecodeError error) : state_(std::move(error)) {}

    bool HasValue() const { return std::holds_alternative<T>(state_); }
    T& Value() { return std::get<T>(state_); }
    const T& Value() const { return std::get<T>(state_); }
    const DecodeError& Error() const { return std::get<DecodeError>(state_); }

private:
    std::variant<T, DecodeError> state_;
};

// A step that yields nothing but may fail: empty when all is well.
using DecodeStatus = std::optional<DecodeError>;

}  // namespace gdi
