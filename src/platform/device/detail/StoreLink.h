#pragma once
// Decides which links the game may hand to the system: only links into the
// app store, so a bad string can never send a child to an arbitrary website.
#include <string>

namespace pr {

/// True for "market://<something>" and "https://<storeWebHost>/..." (scheme
/// and host compared without case). Refuses every other scheme or host,
/// userinfo, ports, look-alike hosts, and any space, control character,
/// backslash or non-ASCII byte anywhere in the link.
bool isStoreLink(const std::string& url, const std::string& storeWebHost);

}  // namespace pr
