#pragma once

#include <string>
#include <string_view>
#include <vector>

// The HTML of the help book's pages: one look for every page, written so that the programs' help
// window and any web browser show it alike.
namespace movalt::help {

std::string escaped(std::string_view text);
// Escaped text in which `text` in back quotes becomes code.
std::string inlineHtml(std::string_view text);
// The text of an entry or an introduction (the markup of help_text.h) as HTML blocks.
std::string blockHtml(const std::vector<std::string>& lines);
// A whole page: title, the links to the contents and the index, then body. root is the way from
// the page's folder to the book's folder ("" for the book's own pages).
std::string pageHtml(std::string_view title, std::string_view body, std::string_view root = "");
// An anchor that the help window and the index lead to.
std::string anchorHtml(std::string_view name);

}  // namespace movalt::help
