/*
 * Turns a proposed name into either a case-folded key or an error sentence. The bytes are decoded
 * to code points first, so the length limit counts characters and not bytes. Each character is
 * then classified under one fixed locale, and its lower-case form is appended to the key. The
 * first character refused ends the check, and the error names it by its code point.
 */
#include "server/player_names.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace lava::server {
namespace {

// Classed as letters, drawn as blank space.
constexpr std::array<char32_t, 6> kBlankLetters = {0x115F, 0x1160, 0x3164, 0xFFA0, 0x17B4, 0x17B5};

// Format characters that draw as nothing, though the C library counts them as printable: the
// soft hyphen, zero-width spaces and joiners, direction marks, the byte-order mark.
bool Invisible(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

// The characters of strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        // The leading byte gives the sequence's length and the character's top bits. A stray
        // continuation byte such as 0x80 matches none of the patterns and ends in the last branch.
        if (byte < 0x80) {
            length = 1;
            c = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            c = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            c = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            c = byte & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + size_t(length) > text.size()) return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes 0x03 << 6
            // | 0x29 = 0xE9.
            c = c << 6 | (next & 0x3F);
        }
        // Indexed by length, the smallest character that needs that many bytes. 0xC0 0xAF decodes
        // to 0x2F, below 0x80, so this longer spelling of '/' is refused.
        constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[size_t(length)] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

// The inverse of DecodeUtf8 with no checks of its own, so c must be a valid character. 0xE9 gives
// 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// glibc's C.UTF-8 knows the letters and cases of every script, whatever locale the server
// was started in.
locale_t UnicodeLocale() {
    // Made once, on first use, and kept for the life of the process. A null from newlocale is kept
    // as well, and CheckName answers it with an error.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

// Four hex digits, or six past U+FFFF: a space reads U+0020, and 0x1F600 starts at shift 20 and
// reads U+01F600.
std::string Shown(char32_t c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string code;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) code += kDigits[c >> shift & 15];
    return "U+" + code;
}

}  // namespace

NameCheck CheckName(std::string_view name) {
    NameCheck check;
    const auto characters = DecodeUtf8(name);
    if (!characters) {
        check.error = "the name is not valid UTF-8 text";
        return check;
    }
    if (characters->empty()) {
        check.error = "the name is empty";
        return check;
    }
    if (characters->size() > size_t(kMaxNameCharacters)) {
        check.error = "the name has " + std::to_string(characters->size()) +
                      " characters; at most " + std::to_string(kMaxNameCharacters) + " are allowed";
        return check;
    }
    const locale_t locale = UnicodeLocale();
    if (!locale) {
        check.error = "the server cannot classify characters (no C.UTF-8 locale)";
        return check;
    }
    for (const char32_t c : *characters) {
        const auto wide = wint_t(c);
        const bool blank = Invisible(c) || std::find(kBlankLetters.begin(), kBlankLetters.end(),
                                                     c) != kBlankLetters.end();
        const bool allowed =
            c == '_' || c == '-' || (c >= '0' && c <= '9') || (iswalpha_l(wide, locale) && !blank);
        if (allowed) {
            // Only the key is folded, not the name as given: "Ab_1" has the key "ab_1".
            AppendUtf8(check.key, char32_t(towlower_l(wide, locale)));
            continue;
        }
        // A refusal leaves no partial key: "ab c" would otherwise return "ab" beside its error.
        check.key.clear();
        // Control characters are tested first, because they are not graphic either and would get
        // the message about blanks.
        if (iswcntrl_l(wide, locale))
            check.error = "the name holds a control character (" + Shown(c) + ")";
        else if (blank || iswspace_l(wide, locale) || !iswgraph_l(wide, locale))
            check.error = "the name holds a blank or invisible character (" + Shown(c) + ")";
        else
            check.error =
                "the name holds " + Shown(c) + "; only letters, digits, '_' and '-' are allowed";
        return check;
    }
    return check;
}

}  // namespace lava::server
