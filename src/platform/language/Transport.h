// The framing of the Language Server Protocol (and of the Debug Adapter
// Protocol, which shares it): "Content-Length: N" headers, an empty line, N
// bytes of JSON.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace mvx {

// The next message's body, read from fd into buffer as far as needed; nothing
// at the end of the input. A header block without a length is skipped.
std::optional<std::string> Read_Framed_Message(int fd, std::string& buffer);
// The next whole message taken off the front of bytes read so far; nothing
// while it is incomplete. A header block without a length is dropped.
std::optional<std::string> Take_Framed_Message(std::string& buffer);
void Write_Framed_Message(std::FILE* out, const std::string& body);

}  // namespace mvx
