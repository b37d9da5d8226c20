// The string forms of managed numbers and of the values made of them, as the
// managed ToString gives them in the invariant culture.
#ifndef ZORVIK_STANDIN_RUNTIME_VALUE_TEXT_H
#define ZORVIK_STANDIN_RUNTIME_VALUE_TEXT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zstandin {

std::string number_text(int32_t value);
// The shortest text that reads back as the same Single, in the general
// format: "1.5", "2", "0.1", "1E+10", "1E-05", "-0", "NaN", "Infinity".
std::string number_text(float value);
// The same for a Double.
std::string number_text(double value);

// "{X=1,Y=2}" with separator ",", "{Width=1, Height=2}" with ", ".
template <typename N, size_t K>
std::string labelled_text(const std::array<const char *, K> &labels, const char *separator,
                          const std::array<N, K> &values) {
    std::string text = "{";
    for (size_t i = 0; i < K; ++i) {
        text += (i == 0 ? "" : separator);
        text += labels[i];
        text += '=';
        text += number_text(values[i]);
    }
    return text + "}";
}

} // namespace zstandin

#endif
