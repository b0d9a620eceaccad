#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The toolkit's text is UTF-8, the system's UTF-16; invalid input becomes U+FFFD.
std::wstring ToUtf16(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace win32
