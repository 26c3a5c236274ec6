/*
 * Joins hand-written help texts with tables of functions and commands, and writes the result as
 * linked HTML pages and a tab-separated word index. The constructor reads the sources and keeps
 * the reading problems; gaps, indexEntries and write are const and work on what it loaded, so none
 * of them depends on another having run first. Page names and anchors come from the same rules in
 * indexEntries and write, because each index target must hit an anchor that write puts out.
 * Function names are matched without regard to case, module names exactly.
 */
#include "docs/help/generator/help_book.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "docs/help/generator/html_page.h"
#include "platform/atomic_file.h"
#include "platform/text.h"
#include "toolkit/help_window.h"

namespace movalt::help {

namespace {

// The page for built-ins that no family text describes. The index links to it, and write makes it
// when there is at least one such function.
constexpr const char* otherBuiltinsPage = "builtins-other.html";

// Makes the key for the sets of names already seen and for sorting the index, so that spellings
// that differ only in case count as one.
std::string upper(std::string_view text)
{
    return platform::upperAscii(text);
}

// A text 01-strings.txt has the stem "01-strings" and gives "strings", so renumbering a file moves
// it in the order without changing its page name or, for a module, the name it is matched by.
std::string stemOf(const HelpText& text)
{
    return withoutOrderNumber(text.file.stem().string());
}

std::string familyPage(const HelpText& family)
{
    return "builtins-" + stemOf(family) + ".html";
}

std::string modulePage(const std::string& module)
{
    return "module-" + module + ".html";
}

// Headings on the command pages and the targets in the index both use this: id 12 is "cmd-12" in
// both.
std::string commandAnchor(int32_t id)
{
    return "cmd-" + std::to_string(id);
}

// The entry whose heading names that function, without regard to case.
const HelpTextEntry* entryNamed(const HelpText& text, std::string_view name)
{
    // The first match wins: where a text describes a function twice, callers get the earlier
    // entry. The pointer leads into text, which must outlive it.
    for (const HelpTextEntry& entry : text.entries)
        if (platform::equalsNoCase(parseSignature(entry.heading).name, name)) return &entry;
    return nullptr;
}

// Command texts have the bare id as heading, and it is compared as text: "12" matches id 12, while
// "012" or "12 Open" does not.
const HelpTextEntry* commandEntry(const HelpText& text, int32_t id)
{
    for (const HelpTextEntry& entry : text.entries)
        if (entry.heading == std::to_string(id)) return &entry;
    return nullptr;
}

std::string argumentsText(int32_t count)
{
    if (count == 0) return "No arguments.";
    return std::to_string(count) + (count == 1 ? " argument." : " arguments.");
}

std::string callText(const FunctionFacts& function)
{
    std::string text = function.name + "(";
    for (int32_t i = 0; i < function.arguments; ++i) text += (i ? ", a" : "a") + std::to_string(i + 1);
    return text + ")";
}

// The anchor comes from the registered name and not from the heading, whose case may differ,
// because the index builds its targets from the registered name too. A null entry means that no
// text describes the function: callText then makes the heading and a fixed sentence takes the
// place of the description.
std::string functionHtml(const FunctionFacts& function, const HelpTextEntry* entry)
{
    std::string html = "<h2>" + anchorHtml(function.name) + escaped(entry ? entry->heading : callText(function)) +
                       "</h2>\n<p class=\"facts\">" +
                       (function.procedure ? "Procedure: gives no value. " : "Function: gives a value. ") +
                       argumentsText(function.arguments) + "</p>\n";
    if (!function.usage.empty())
        html += "<p class=\"facts\">Usage: <code>" + escaped(function.usage) + "</code></p>\n";
    return html + (entry ? blockHtml(entry->lines) : "<p>No description yet.</p>\n");
}

std::string summaryOf(const HelpTextEntry* entry, const std::string& fallback)
{
    // An entry that exists but has no text gives an empty sentence, so it falls back just like a
    // missing entry.
    const std::string sentence = entry ? firstSentence(entry->lines) : std::string();
    return sentence.empty() ? fallback : sentence;
}

// A menu text as a word of the index: "Save as..." is found as "Save as".
std::string menuWord(std::string text)
{
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    return text;
}

// Escapes both parts, so callers pass plain text; text escaped beforehand would be escaped twice.
std::string link(const std::string& target, const std::string& text)
{
    return "<a href=\"" + escaped(target) + "\">" + escaped(text) + "</a>";
}

// The value of a header line "key: value" at the start of text, which then loses that line; empty
// when text does not start with the key.
std::string headerLine(std::string& text, std::string_view key)
{
    // The key must be at the very start. If it is not, text stays as it is, so that the next key
    // can still be tried on it.
    if (text.rfind(key, 0) != 0) return {};
    const size_t end = text.find('\n');
    // For "title: Loops\r\n" and the key "title:", end is 13 and the key is 6 long, so 7
    // characters are taken, " Loops\r". The next two lines strip the space and the carriage
    // return, leaving "Loops".
    std::string value = text.substr(key.size(), end == std::string::npos ? std::string::npos : end - key.size());
    value.erase(0, value.find_first_not_of(' '));
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    // Without a line break the header is the whole text, and nothing is left for the body.
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
    return value;
}

// Always returns a page, so that a faulty file still appears in the book; what is lacking goes to
// problems. A file that cannot be opened reads as empty text and is therefore reported for its
// missing title and section.
BookPage readPage(const std::filesystem::path& file, std::vector<std::string>& problems)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    // The title has to be taken before the section: headerLine looks only at the start of text,
    // and the section line gets there once the title line is cut off. What remains after both is
    // the body.
    BookPage page{withoutOrderNumber(file.stem().string()), headerLine(text, "title:"), {}, {}};
    page.section = headerLine(text, "section:");
    if (page.title.empty()) {
        problems.push_back(file.string() + ": no \"title:\" line at the top");
        page.title = page.name;
    }
    if (page.section.empty()) problems.push_back(file.string() + ": no \"section:\" line after the title");
    page.body = text;
    return page;
}

// The words that a hand-written page marks for the index: <a name="anchor" title="word; word">.
std::vector<std::pair<std::string, std::string>> pageWords(const BookPage& page)
{
    // The match is literal: name must come first, then title, with one space between them and
    // nothing after. Anchors written in another form give no index words. The pattern is static
    // because building a regex is costly and this runs for each page.
    static const std::regex marked(R"re(<a name="([^"]+)" title="([^"]+)">)re");
    std::vector<std::pair<std::string, std::string>> words;
    for (auto match = std::sregex_iterator(page.body.begin(), page.body.end(), marked); match != std::sregex_iterator();
         ++match) {
        // One anchor can carry several words: title="loop; while" gives "loop" and "while", both
        // leading to the same anchor.
        std::stringstream list((*match)[2].str());
        for (std::string word; std::getline(list, word, ';');) {
            word.erase(0, word.find_first_not_of(' '));
            while (!word.empty() && word.back() == ' ') word.pop_back();
            // Drops empty pieces, such as the one between two semicolons in "loop;;while".
            if (!word.empty()) words.emplace_back(word, (*match)[1].str());
        }
    }
    return words;
}

}  // namespace

// Cuts only when the stem starts with digits that a "-" follows directly. "2d-arrays", "2024" and
// "-x" come back whole.
std::string withoutOrderNumber(const std::string& stem)
{
    const size_t digits = stem.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || stem[digits] != '-') return stem;
    return stem.substr(digits + 1);
}

// Loads all the texts up front; later changes on disk do not reach this object. Problems do not
// stop the loading: they are gathered in readProblems_, with which gaps starts its list.
HelpBook::HelpBook(const std::filesystem::path& sources, BookFacts facts)
    : sources_(sources), facts_(std::move(facts)), contents_(readHelpText(sources / "contents.txt")),
      families_(readHelpTexts(sources / "builtins")), moduleTexts_(readHelpTexts(sources / "modules")),
      zelbrinText_(readHelpText(sources / "commands" / "zelbrin.txt")),
      plinthText_(readHelpText(sources / "commands" / "plinth.txt"))
{
    std::vector<std::filesystem::path> files;
    // With an error code, a missing pages folder gives an empty iteration instead of an exception,
    // and the book simply has no hand-written pages.
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(sources / "pages", error))
        if (item.path().extension() == ".html") files.push_back(item.path());
    // Directory order is unspecified, so the sorted names decide the order of pages and sections.
    // Names compare as text, which puts "10-x" before "9-x"; the numbers need leading zeros to
    // sort by value.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) pages_.push_back(readPage(file, readProblems_));
    // Each text keeps its own list of problems from reading; they are copied here so that gaps has
    // them in one place.
    for (const HelpText* text : {&contents_, &zelbrinText_, &plinthText_})
        readProblems_.insert(readProblems_.end(), text->problems.begin(), text->problems.end());
    for (const auto* texts : {&families_, &moduleTexts_})
        for (const HelpText& text : *texts) readProblems_.insert(readProblems_.end(), text.problems.begin(), text.problems.end());
}

// Checks in both directions for functions: each entry against the table, then each function of the
// table against the names that the entries covered. For commands it looks only for ids without an
// entry.
std::vector<std::string> HelpBook::gaps() const
{
    std::vector<std::string> gaps = readProblems_;
    const auto where = [](const HelpText& text, const HelpTextEntry& entry) {
        return text.file.string() + ":" + std::to_string(entry.line) + ": ";
    };
    // Each entry describes a function that exists, with the arguments it is registered with, once.
    const auto checkEntries = [&](const HelpText& text, const std::vector<FunctionFacts>& functions,
                                  std::set<std::string>& described) {
        for (const HelpTextEntry& entry : text.entries) {
            const Signature signature = parseSignature(entry.heading);
            const auto function = std::find_if(functions.begin(), functions.end(), [&](const FunctionFacts& f) {
                return platform::equalsNoCase(f.name, signature.name);
            });
            // An unknown name is not put into described and has no argument count to compare, so
            // the remaining checks are skipped.
            if (function == functions.end()) {
                gaps.push_back(where(text, entry) + signature.name + " is not a function of " + text.title);
                continue;
            }
            // The key is the registered name, so "foo" and "FOO" count as the same function. A
            // repeated entry is reported and its argument count is still checked.
            if (!described.insert(upper(function->name)).second)
                gaps.push_back(where(text, entry) + function->name + " is described twice");
            // Optional arguments count as well: the heading "F(a [, b])" names 2, so a function
            // registered with 1 is reported.
            if (static_cast<int32_t>(signature.arguments.size()) != function->arguments)
                gaps.push_back(where(text, entry) + function->name + " takes " + std::to_string(function->arguments) +
                               " arguments, the heading names " + std::to_string(signature.arguments.size()));
        }
    };
    // One set serves all the families, so a built-in described in two different family texts is
    // reported as described twice. Modules below get a fresh set each, since two modules may
    // export the same name.
    std::set<std::string> builtins;
    for (const HelpText& family : families_) checkEntries(family, facts_.builtins, builtins);
    for (const FunctionFacts& function : facts_.builtins)
        if (!builtins.count(upper(function.name)))
            gaps.push_back("the built-in " + function.name + " has no entry in " + (sources_ / "builtins").string());

    for (const ModuleFacts& module : facts_.modules) {
        const auto text = std::find_if(moduleTexts_.begin(), moduleTexts_.end(),
                                       [&](const HelpText& t) { return stemOf(t) == module.name; });
        if (text == moduleTexts_.end()) {
            gaps.push_back("the module " + module.name + " has no text " + (sources_ / "modules" / (module.name + ".txt")).string());
            // The missing text is reported once for the whole module, not again for each of its
            // functions.
            continue;
        }
        std::set<std::string> described;
        checkEntries(*text, module.functions, described);
        for (const FunctionFacts& function : module.functions)
            if (!described.count(upper(function.name)))
                gaps.push_back("the function " + function.name + " of " + module.name + " has no entry in " + text->file.string());
    }

    const auto checkCommands = [&](const HelpText& text, const std::vector<CommandFacts>& commands, const char* program) {
        for (const CommandFacts& command : commands)
            if (!commandEntry(text, command.id))
                gaps.push_back(std::string("the command ") + std::to_string(command.id) + " \"" + command.english +
                               "\" of " + program + " has no entry in " + text.file.string());
    };
    checkCommands(zelbrinText_, facts_.zelbrin, "zelbrin");
    checkCommands(plinthText_, facts_.plinth, "plinth");
    return gaps;
}

// The targets must follow the page names and anchors that write uses; a change to either has to be
// made in both methods.
std::vector<HelpBook::IndexEntry> HelpBook::indexEntries() const
{
    // The first entry of a word is the one that word help opens: built-ins first, then the
    // modules' functions, the language and the commands.
    std::vector<IndexEntry> entries;
    std::set<std::string> builtinNames;
    for (const HelpText& family : families_) {
        for (const HelpTextEntry& entry : family.entries) {
            const std::string name = parseSignature(entry.heading).name;
            const auto function = std::find_if(facts_.builtins.begin(), facts_.builtins.end(),
                                               [&](const FunctionFacts& f) { return platform::equalsNoCase(f.name, name); });
            // The order of the two tests matters: a name goes into builtinNames only when the
            // table has it, and a second entry for the same function adds no second word, so the
            // first description is the one that is linked.
            if (function == facts_.builtins.end() || !builtinNames.insert(upper(name)).second) continue;
            entries.push_back({function->name, familyPage(family) + "#" + function->name,
                               summaryOf(&entry, "Built-in function")});
        }
    }
    // Whatever the families left over is on the page of other built-ins. This agrees with write,
    // which puts a function there when no family has an entry for it.
    for (const FunctionFacts& function : facts_.builtins)
        if (!builtinNames.count(upper(function.name)))
            entries.push_back({function.name, std::string(otherBuiltinsPage) + "#" + function.name, "Built-in function"});
    for (const ModuleFacts& module : facts_.modules) {
        const auto text = std::find_if(moduleTexts_.begin(), moduleTexts_.end(),
                                       [&](const HelpText& t) { return stemOf(t) == module.name; });
        // The module's own name is a word too and leads to the top of its page, without an anchor.
        entries.push_back({module.name, modulePage(module.name), "Extension module: " + module.displayName});
        for (const FunctionFacts& function : module.functions) {
            // A module without a text still gets its functions into the index, with the fallback
            // summary.
            const HelpTextEntry* entry = text == moduleTexts_.end() ? nullptr : entryNamed(*text, function.name);
            entries.push_back({function.name, modulePage(module.name) + "#" + function.name,
                               summaryOf(entry, "Function of the module " + module.name)});
        }
    }
    for (const BookPage& page : pages_)
        for (const auto& [word, anchor] : pageWords(page))
            entries.push_back({word, page.name + ".html#" + anchor, page.title});
    const auto addCommands = [&](const std::vector<CommandFacts>& commands, const std::string& program) {
        for (const CommandFacts& command : commands) {
            const std::string target = program + "-commands.html#" + commandAnchor(command.id);
            const std::string summary = program + ": " + command.menu + " menu";
            entries.push_back({menuWord(command.english), target, summary});
            // The French text is a second way to the same command, left out when it would repeat
            // the English word: "Zoom..." and "Zoom" are equal once menuWord has cut the dots.
            if (menuWord(command.french) != menuWord(command.english))
                entries.push_back({menuWord(command.french), target, summary});
        }
    };
    addCommands(facts_.zelbrin, "zelbrin");
    addCommands(facts_.plinth, "plinth");
    return entries;
}

// Writes page after page while the list for the contents page grows in contents, which is saved
// after all of them. A failed file does not stop the rest: save notes it and the work goes on.
bool HelpBook::write(const std::filesystem::path& folder, const std::filesystem::path& extensionFolder,
                     std::vector<std::string>& problems) const
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool written = true;
    std::set<std::filesystem::path> pages;
    const auto save = [&](const std::filesystem::path& file, const std::string& content) {
        // The path is noted before writing, so that a page that could not be replaced is still
        // counted as part of the book and its earlier copy survives the clean-up at the end.
        pages.insert(file);
        if (!platform::writeFileReplacing(file, content)) {
            problems.push_back(file.string() + ": cannot be written");
            written = false;
        }
    };
    std::string contents = blockHtml(contents_.about);

    // The hand-written pages under their sections, in the order the sections first come.
    std::vector<std::string> sections;
    // The sections are gathered first, so that pages of one section stand together even when their
    // files do not: A, B, A gives A with both its pages, then B.
    for (const BookPage& page : pages_)
        if (std::find(sections.begin(), sections.end(), page.section) == sections.end()) sections.push_back(page.section);
    for (const std::string& section : sections) {
        contents += "<h2>" + escaped(section) + "</h2>\n<ul>\n";
        for (const BookPage& page : pages_) {
            if (page.section != section) continue;
            save(folder / (page.name + ".html"), pageHtml(page.title, page.body));
            contents += "<li>" + link(page.name + ".html", page.title) + "</li>\n";
        }
        contents += "</ul>\n";
    }
    contents += "<h2>Built-in functions</h2>\n<ul>\n";
    for (const HelpText& family : families_) {
        std::string body = blockHtml(family.about);
        for (const HelpTextEntry& entry : family.entries) {
            const std::string name = parseSignature(entry.heading).name;
            const auto function = std::find_if(facts_.builtins.begin(), facts_.builtins.end(),
                                               [&](const FunctionFacts& f) { return platform::equalsNoCase(f.name, name); });
            // An entry whose name is not in the table is left out of the page; gaps reports it.
            if (function != facts_.builtins.end()) body += functionHtml(*function, &entry);
        }
        save(folder / familyPage(family), pageHtml(family.title, body));
        contents += "<li>" + link(familyPage(family), family.title) + "</li>\n";
    }
    std::string undescribed;
    for (const FunctionFacts& function : facts_.builtins) {
        // Looks through all the families, as one entry anywhere is enough to keep the function off
        // the page of other built-ins.
        const bool described = std::any_of(families_.begin(), families_.end(),
                                           [&](const HelpText& family) { return entryNamed(family, function.name); });
        if (!described) undescribed += functionHtml(function, nullptr);
    }
    if (!undescribed.empty()) {
        save(folder / otherBuiltinsPage, pageHtml("Other built-in functions", undescribed));
        contents += "<li>" + link(otherBuiltinsPage, "Other built-in functions") + "</li>\n";
    }

    contents += "</ul>\n<h2>Extension modules</h2>\n<ul>\n";
    for (const ModuleFacts& module : facts_.modules) {
        const auto text = std::find_if(moduleTexts_.begin(), moduleTexts_.end(),
                                       [&](const HelpText& t) { return stemOf(t) == module.name; });
        // The module's own name serves as the title when it has no text.
        const std::string title = text == moduleTexts_.end() ? module.name : text->title;
        std::string body = "<p class=\"facts\">Module file: <code>" + escaped(module.name) + "</code>. Name: " +
                           escaped(module.displayName) + ".</p>\n";
        if (text != moduleTexts_.end()) body += blockHtml(text->about);
        for (const FunctionFacts& function : module.functions)
            body += functionHtml(function, text == moduleTexts_.end() ? nullptr : entryNamed(*text, function.name));
        save(folder / modulePage(module.name), pageHtml(title, body));
        // The module's own help file, as it names it, is the same page.
        const std::filesystem::path helpFile(module.helpFile);
        // Accepts only a bare file name, so that the copy lands directly in extensionFolder:
        // "foo.html" passes, while "sub/foo.html" differs from its filename part "foo.html" and is
        // skipped. The size test leaves out empty names and ".".
        if (module.helpFile.size() > 1 && helpFile.filename() == helpFile && helpFile.filename() != "..") {
            std::filesystem::create_directories(extensionFolder, error);
            save(extensionFolder / helpFile, pageHtml(title, body, "../help/"));
        }
        contents += "<li>" + link(modulePage(module.name), title) + "</li>\n";
    }

    contents += "</ul>\n<h2>The programs</h2>\n<ul>\n";
    const auto commandPage = [&](const HelpText& text, const std::vector<CommandFacts>& commands,
                                 const std::string& program) {
        std::string body = blockHtml(text.about);
        std::string menu;
        for (const CommandFacts& command : commands) {
            // A heading is written whenever the menu changes from one command to the next. This
            // relies on the commands of a menu being adjacent in the table; a menu that came back
            // later would get a second heading.
            if (command.menu != menu) {
                menu = command.menu;
                body += "<h2>" + escaped(menu) + " menu</h2>\n";
            }
            body += "<h3>" + anchorHtml(commandAnchor(command.id)) + escaped(command.english) + "</h3>\n<p class=\"facts\">";
            if (!command.shortcut.empty()) body += "Shortcut: " + escaped(command.shortcut) + ". ";
            body += "French menu: " + escaped(command.french) + ". Command " + std::to_string(command.id) + ".</p>\n";
            // A command without an entry is still listed with its facts, so the page shows the
            // whole menu.
            const HelpTextEntry* entry = commandEntry(text, command.id);
            body += entry ? blockHtml(entry->lines) : "<p>No description yet.</p>\n";
        }
        const std::string page = program + "-commands.html";
        save(folder / page, pageHtml(text.title, body));
        contents += "<li>" + link(page, text.title) + "</li>\n";
    };
    commandPage(zelbrinText_, facts_.zelbrin, "zelbrin");
    commandPage(plinthText_, facts_.plinth, "plinth");
    contents += "</ul>\n<p>" + link("keyword-index.html", "The index") +
                " lists every word that the help explains.</p>\n";
    save(folder / "contents.html", pageHtml(contents_.title, contents));

    const std::vector<IndexEntry> entries = indexEntries();
    std::string tsv;
    // Written in the order of indexEntries and not sorted, because the first entry of a word is
    // the one that word help opens.
    for (const IndexEntry& entry : entries) tsv += entry.word + "\t" + entry.target + "\t" + entry.summary + "\n";
    save(folder / toolkit::helpIndexFileName, tsv);
    std::vector<const IndexEntry*> sorted;
    // Sorts pointers, so that entries keeps its order; entries must not grow while these are in
    // use.
    for (const IndexEntry& entry : entries) sorted.push_back(&entry);
    // Stable, so equal words keep the order of indexEntries: a built-in stays ahead of a menu
    // command of the same name.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IndexEntry* a, const IndexEntry* b) { return upper(a->word) < upper(b->word); });
    std::string index = "<p>";
    for (const IndexEntry* entry : sorted)
        index += link(entry->target, entry->word) + " &mdash; " + escaped(entry->summary) + "<br>\n";
    save(folder / "keyword-index.html", pageHtml("Index", index + "</p>\n"));

    // The folder is the book's alone: a page that the texts no longer make goes with them.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.path().extension() == ".html" && !pages.count(item.path())) std::filesystem::remove(item.path(), error);
    // False if any single save failed, even though the other files were written.
    return written;
}

}  // namespace movalt::help
