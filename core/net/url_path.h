#pragma once

#include <string>
#include <string_view>

// The object path of a request as the request line carries it: spaces, control bytes, bytes above
// 0x7E and the characters '"', '#', '<', '>', '\', '^', '`', '{', '|' and '}' become percent
// escapes; everything else, escapes already present included, stays as given. So a path or query
// that callers hand over in plain text reaches the server whole instead of failing the request.
namespace UrlPath {
std::string Escape(std::string_view objectPath);
}
