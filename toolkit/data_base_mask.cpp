/*
 * Splits a browser mask into patterns and finds which of them a file name matches.
 */
#include "toolkit/data_base_mask.h"

#include "platform/name_pattern.h"
#include "platform/text.h"

namespace movalt::toolkit {

std::vector<std::string> maskPatterns(std::string_view mask)
{
    std::vector<std::string> patterns;
    size_t start = 0;
    // With "*.c3d; *.trc" the pieces start at 0 and 6, then start becomes 13, past the size of 12,
    // and the loop ends. Blank pieces are dropped, so an empty mask gives no patterns.
    while (start <= mask.size()) {
        size_t end = mask.find(';', start);
        if (end == std::string_view::npos) end = mask.size();
        std::string_view pattern = mask.substr(start, end - start);
        while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
        if (!pattern.empty()) patterns.emplace_back(pattern);
        start = end + 1;
    }
    return patterns;
}

// The result points into patterns, so it is valid only while that vector is left unchanged.
const std::string* matchingPattern(std::string_view name, const std::vector<std::string>& patterns)
{
    for (const std::string& pattern : patterns)
        if (platform::matchesPattern(name, pattern)) return &pattern;
    return nullptr;
}

// Judges the pattern, not the file: a .c3d file matched through "*.*" does not count.
bool isC3DPattern(std::string_view pattern)
{
    return platform::equalsNoCase(pattern, "*.c3d");
}

}  // namespace movalt::toolkit
