/*
 * Reads colours from scene data and checks objects for unknown keys. Each failure goes to the load
 * context with the path of the exact value, such as the array index or the key, added to the
 * caller's path.
 */
#include "platform/scene/FieldCodec.h"

namespace pr {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHex(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // Two digits make one part: "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, while
    // alpha keeps its preset 1.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[k] = (hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has parsed, so a bad string leaves the colour untouched.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

void checkKeys(const json& j, const LoadContext& ctx, const std::string& at,
               std::initializer_list<const char*> known) {
    if (!j.is_object()) ctx.fail(at, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) ctx.fail(at + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
}

void Codec<Color>::read(Color& v, const json& j, LoadContext& ctx, const std::string& at) {
    if (j.is_string()) {
        if (!parseHex(j.get<std::string>(), v)) ctx.fail(at, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    // This bound also protects c below, which has room for four parts.
    if (!j.is_array() || j.size() < 3 || j.size() > 4) ctx.fail(at, "expected a colour [r, g, b] or [r, g, b, a]");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        c[i] = static_cast<float>(detail::readNumber(j[i], ctx, at + "/" + std::to_string(i)));
    }
    v = {c[0], c[1], c[2], c[3]};
}

}  // namespace pr
