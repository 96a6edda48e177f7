#pragma once

#include <string>
#include <string_view>

namespace bw {

// Untrusted bytes (from scene files, scripts, the command line) shown in a message line: a
// control byte, DEL, a byte above 127 or a backslash cannot end the line or forge another one,
// so they are written as escapes (`\n`, `\t`, `\r`, `\\`, `\x01`).
std::string escaped(std::string_view bytes);

// escaped() between single quotes: 'next\x01'.
std::string quote(std::string_view bytes);

// Keeps a message on one line: every control byte becomes its escape, nothing else changes (so
// a message built with quote() passes through as it is).
std::string oneLine(std::string_view message);

// True when the bytes hold a control byte, DEL or NUL (bytes that may not stand in a name).
bool hasControlBytes(std::string_view bytes);

}  // namespace bw
