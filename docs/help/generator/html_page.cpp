/*
 * Builds the HTML of help pages by plain string concatenation. blockHtml sorts lines into
 * paragraphs, lists and code blocks and passes paragraph and list text to inlineHtml, which marks
 * the back-quoted parts and sends each piece through escaped. pageHtml escapes the title but
 * inserts the body as it stands, so the body must already be finished HTML. The functions share
 * only constant tables and keep nothing between calls.
 */
#include "docs/help/generator/html_page.h"

namespace movalt::help {

namespace {

constexpr std::string_view style =
    "body { font-family: sans-serif; margin: 8px; }\n"
    "h1 { color: #1f3f74; font-size: x-large; }\n"
    "h2 { color: #1f3f74; font-size: large; margin-top: 18px; }\n"
    "h3 { font-size: medium; margin-top: 12px; }\n"
    "code, pre { font-family: monospace; color: #3a3a3a; }\n"
    "pre { background-color: #f2f2f2; margin-left: 12px; }\n"
    "td, th { padding: 2px 8px 2px 0px; vertical-align: top; text-align: left; }\n"
    ".label { font-weight: bold; }\n"
    ".facts { color: #555555; }\n"
    ".nav { color: #555555; }\n";

bool startsWith(std::string_view text, std::string_view start)
{
    // substr stops at the end of the text, so a text shorter than the start compares unequal
    // instead of reading past its end.
    return text.substr(0, start.size()) == start;
}

std::string_view trimmedLeft(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    // A line of blanks alone gives an empty view, which blockHtml takes as the end of a block.
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

constexpr std::string_view labels[] = {"Returns:", "Errors:", "Example:", "See also:", "Note:"};

bool startsWithLabel(std::string_view text)
{
    for (std::string_view label : labels)
        if (startsWith(text, label)) return true;
    return false;
}

// A paragraph that begins with one of the labels shows it as such.
std::string paragraphHtml(const std::string& text)
{
    // The blank after the label stays with the rest, so "Returns: a Real." keeps its space after
    // the closing span.
    for (std::string_view label : labels) {
        if (startsWith(text, label))
            return "<p><span class=\"label\">" + std::string(label) + "</span>" +
                   inlineHtml(std::string_view(text).substr(label.size())) + "</p>\n";
    }
    return "<p>" + inlineHtml(text) + "</p>\n";
}

}  // namespace

std::string escaped(std::string_view text)
{
    std::string html;
    for (char c : text) {
        // Each source character is replaced once, in a single pass, so the & of an entity just
        // written is not escaped again.
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += c;
        }
    }
    return html;
}

std::string inlineHtml(std::string_view text)
{
    std::string html;
    bool open = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '`') continue;
        html += escaped(text.substr(start, i - start));
        html += open ? "</code>" : "<code>";
        open = !open;
        start = i + 1;
    }
    html += escaped(text.substr(start));
    // An unpaired back quote leaves the code open to the end of the text.
    if (open) html += "</code>";
    return html;
}

std::string blockHtml(const std::vector<std::string>& lines)
{
    std::string html;
    std::string paragraph;
    std::vector<std::string> items;
    std::vector<std::string> code;
    // Writes out what has been gathered and empties it. The loop below flushes before it changes
    // from one kind of block to another, so at most one of the three holders has content here.
    const auto flush = [&] {
        if (!paragraph.empty()) html += paragraphHtml(paragraph);
        paragraph.clear();
        if (!items.empty()) {
            html += "<ul>\n";
            for (const std::string& item : items) html += "<li>" + inlineHtml(item) + "</li>\n";
            html += "</ul>\n";
        }
        items.clear();
        if (!code.empty()) {
            html += "<pre>";
            for (const std::string& line : code) html += escaped(line) + "\n";
            html += "</pre>\n";
        }
        code.clear();
    };
    for (const std::string& line : lines) {
        // Tested on the untrimmed line and before all else: four blanks make code even right after
        // a list item, so an item's continuation has two or three.
        if (startsWith(line, "    ")) {
            if (code.empty()) flush();
            code.push_back(line.substr(4));
            continue;
        }
        if (!code.empty()) flush();
        const std::string_view text = trimmedLeft(line);
        if (text.empty()) {
            flush();
        } else if (startsWith(text, "- ")) {
            if (!paragraph.empty()) flush();
            items.emplace_back(text.substr(2));
        } else if (!items.empty() && startsWith(line, "  ")) {
            items.back() += " " + std::string(text);
        } else {
            // A label begins a new paragraph without a blank line before it; other lines join the
            // current one with a single blank.
            if (!items.empty() || startsWithLabel(text)) flush();
            if (!paragraph.empty()) paragraph += ' ';
            paragraph += text;
        }
    }
    // The last block has no later line that would close it.
    flush();
    return html;
}

std::string pageHtml(std::string_view title, std::string_view body, std::string_view root)
{
    // The root goes straight before the file names, so it needs its final slash: "../help/" gives
    // "../help/contents.html".
    const std::string base(root);
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
           "</title>\n<style>\n" + std::string(style) + "</style>\n</head>\n<body>\n<p class=\"nav\"><a href=\"" +
           base + "contents.html\">Contents</a> | <a href=\"" + base + "keyword-index.html\">Index</a></p>\n<h1>" +
           escaped(title) + "</h1>\n" + std::string(body) + "</body>\n</html>\n";
}

std::string anchorHtml(std::string_view name)
{
    return "<a name=\"" + escaped(name) + "\"></a>";
}

}  // namespace movalt::help
