#include "platform/device/detail/StoreLink.h"

#include <algorithm>
#include <cctype>

namespace pr {
namespace {

// Spaces and control characters split or hide parts of a link; a backslash
// is read as "/" by some URL parsers, which moves the host boundary.
bool hasUnsafeByte(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c >= 0x7f || c == '\\';
    });
}

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool equalsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && startsWithNoCase(a, b);
}

// The authority must be exactly the store host, so "host.evil.com",
// "x@evil" and "host:8080" all fail; it must be followed by a path.
bool isStoreWebLink(const std::string& url, const std::string& host) {
    const std::string scheme = "https://";
    if (host.empty() || !startsWithNoCase(url, scheme)) return false;
    size_t start = scheme.size();
    size_t end = url.find_first_of("/?#", start);
    if (end == std::string::npos || url[end] != '/') return false;
    return equalsNoCase(url.substr(start, end - start), host);
}

}  // namespace

bool isStoreLink(const std::string& url, const std::string& storeWebHost) {
    if (hasUnsafeByte(url)) return false;
    const std::string market = "market://";
    if (startsWithNoCase(url, market)) return url.size() > market.size();
    return isStoreWebLink(url, storeWebHost);
}

}  // namespace pr
