#pragma once

#include <optional>
#include <string>

#include "engine/AssetLimits.h"

namespace bw {

// Every read of an outside file (scene files, pictures, sounds, input scripts) opens it here,
// so that only a regular file within its kind's limit is read. The file is opened without
// blocking and judged by the opened descriptor itself: a FIFO, device, socket or directory is
// refused at once (reading one would block for ever or never end), and so is a file over
// `limit`, before any byte is read. Judging the descriptor rather than the name leaves no gap
// in which the name could be swapped for something else.

// The descriptor (blocking again, close-on-exec) of a regular file of at most `limit.bytes`,
// with its size; or -1 and `refusal` saying why, empty when the file is missing or unreadable.
int openRegularFile(const std::string& path, const ReadLimit& limit, std::uint64_t& size,
                    std::string& refusal);

// The whole file, read through openRegularFile; a file that grows past the limit while it is
// read is refused too.
std::optional<std::string> readRegularFile(const std::string& path, const ReadLimit& limit,
                                           std::string& refusal);

// "is 2000000 bytes, more than the 1048576 bytes a scene file may have"
std::string tooBigRefusal(std::uint64_t size, const ReadLimit& limit);
// "grew past the 1048576 bytes a scene file may have while it was read"
std::string grewRefusal(const ReadLimit& limit);

}  // namespace bw
