#pragma once

#include <string>
#include <string_view>

namespace bw {

// The one rule for outside bytes (scene files, scripts, the command line, file names) in a line
// the game writes: nothing in them can end the line, forge another one, move the cursor or
// reorder what a terminal or a reader shows. Escaped are
//   - every control byte (NUL, BEL, ESC, newline, CR, ...) and DEL: `\n`, `\t`, `\r`, `\x1b`;
//   - the Unicode controls that split or reorder lines: the C1 controls U+0080..U+009F (NEL,
//     U+0085, among them), the line and paragraph separators U+2028 and U+2029 and the
//     bidirectional controls (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069): `\u2028`;
//   - each byte of a malformed UTF-8 sequence: `\xff`.
// Other UTF-8 text stands as it is.
std::string escaped(std::string_view bytes);

// escaped() between single quotes: 'next\x01'. Backslashes are doubled too, so the quoted text
// reads back unambiguously.
std::string quote(std::string_view bytes);

// Keeps a message on one line by the same rule, but leaves backslashes alone (so a message
// built with quote() passes through as it is).
std::string oneLine(std::string_view message);

// True when the bytes hold anything the rule escapes other than a backslash or malformed
// UTF-8: a control byte, DEL, or one of the Unicode controls above (what may not stand in a
// name).
bool hasControlBytes(std::string_view bytes);

}  // namespace bw
