#include "designer/core/library_generator.h"

#include "data/trial_paths.h"
#include "designer/core/library_text.h"
#include "designer/core/script_text.h"
#include "platform/atomic_file.h"

#include <filesystem>

namespace movalt::designer {

namespace {

constexpr const char* kDashes = "//------------------------------------------------------";
constexpr const char* kProduct = "Movalt Panelwright 1.2";

void writeHeader(LibraryText& out, const std::tm& moment)
{
    bool english = out.language() == Language::English;
    out.line(kDashes);
    if (english) {
        out.line("// Dialog Ressource Librairy");
        out.line(std::string("// Created by") + kProduct);
        out.line("//");
        out.line("// Your comment : ");
    } else {
        out.line("// Bibliothèque de ressource Dialogue");
        out.line(std::string("// Créée par : ") + kProduct);
        out.line("//");
        out.line("// Votre commentaire : ");
    }
    out.line("//");
    out.line("//");
    out.line(formatText("// %d-%d-%d  %2d:%2d \r\n", moment.tm_mday, moment.tm_mon + 1,
                        moment.tm_year + 1900, moment.tm_hour, moment.tm_min));
    out.line("//");
    out.line(kDashes);
    out.line();
    out.line("#use 'skorva'");
    out.line();
}

// The dialog's comment as comment lines. Every line break ends a comment line, a lone carriage
// return too, since the script reader takes it for one: no text of the comment can become code.
void writeComment(LibraryText& out, const std::string& comment)
{
    if (comment.empty()) {
        out.line(out.message(27));
        return;
    }
    bool wrote = false;
    size_t start = 0;
    while (start <= comment.size()) {
        size_t end = comment.find_first_of("\r\n", start);
        if (end == std::string::npos) end = comment.size();
        if (end > start) {
            out.line("// " + comment.substr(start, end - start));
            wrote = true;
        }
        start = end + 1;
    }
    if (!wrote) out.line("//");
}

void writeModelessWrapper(LibraryText& out)
{
    const std::string& p = out.prefix();
    out.line();
    out.line();
    out.line("Function " + p + "RunDialog()");
    out.line("\t" + p + "CreateDialog();");
    if (out.language() == Language::English) {
        out.line("// Insert your code here" + p + "CreateDialog();");
        out.line();
        out.line("// Waiting for keyboard imput");
        out.line("\twaitKey(-1);\t// ");
        out.line();
        out.line("// End of code");
    } else {
        out.line("// Placer votre code ici " + p + "CreateDialog();");
        out.line();
        out.line("// attente clavier pour simuler quelque chose");
        out.line("\twaitKey(-1);\t// attente");
        out.line();
        out.line("// fin de votre code");
    }
    out.line("\tudDelete(" + out.idd() + ");");
    out.line("end;");
}

// A radio's group is the group box's variable as it was named when the radio was placed. Names
// follow the prefix and the ids, so the reference is taken to the group box of that id under its
// current name; one that names no group box any more becomes NIL, which leaves the radio ungrouped
// instead of making the library fail on an unknown variable.
std::string currentGroupReference(const DialogDocument& document, const std::string& reference)
{
    constexpr std::string_view kGroupBoxName = "GroupBox";
    size_t at = reference.rfind(kGroupBoxName);
    if (reference == "NIL" || at == std::string::npos) return "NIL";
    std::string digits = reference.substr(at + kGroupBoxName.size());
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return "NIL";
    size_t id = std::stoul(digits);
    if (id >= document.count() || document.controls()[id]->type != kGroupBox) return "NIL";
    return document.controls()[id]->name;
}

}  // namespace

void fillLibraryDefaults(DialogDocument& document, const std::string& windowTitle)
{
    TMyDialog& dialog = document.dialog;
    if (dialog.libraryName.empty()) dialog.libraryName = (windowTitle + ".kzh").substr(0, kDialogTextMax);
    if (dialog.prefix.empty()) dialog.prefix = dialog.libraryName.substr(0, 2);
    for (const auto& control : document.controls()) control->MakeName(dialog.prefix);
    for (const auto& control : document.controls())
        if (auto* radio = dynamic_cast<TMyRadio*>(control.get()))
            radio->groupReference = currentGroupReference(document, radio->groupReference);
}

bool generateLibrary(DialogDocument& document, const LibraryOptions& options, std::string& text,
                     std::string& error)
{
    fillLibraryDefaults(document, options.windowTitle);
    TMyDialog& dialog = document.dialog;
    if (!isScriptIdentifier(dialog.prefix)) {
        error = "The prefix \"" + dialog.prefix + "\" is not a name: it must begin with a letter and "
                "hold only letters, digits and '_'";
        return false;
    }
    for (const auto& control : document.controls()) {
        for (const auto& suffix : {control->onClick, control->onChange})
            if (suffix && !isScriptIdentifier(*suffix)) {
                error = "The event procedure \"" + *suffix + "\" of " + control->name + " is not a name";
                return false;
            }
        if (auto* radio = dynamic_cast<TMyRadio*>(control.get());
            radio && !isScriptIdentifier(radio->groupReference)) {
            error = "The group \"" + radio->groupReference + "\" of " + control->name + " is not a name";
            return false;
        }
    }
    // A modeless dialog outlives the function that makes it: its variables must be global.
    if (!dialog.modal) dialog.global = true;

    LibraryText out(dialog.prefix, options.language, options.scrollBarWidth);
    const std::string& p = dialog.prefix;
    const auto& controls = document.controls();
    writeHeader(out, options.moment);
    if (dialog.global) {
        out.line(std::string(out.message(24)) + "1");
        out.line("Var " + p + "Idd := NIL;\t" + std::string(out.message(25)));
        out.line("var " + p + "DialBuffer := NIL;\t" + std::string(out.message(26)));
        out.line();
    }
    if (!controls.empty()) {
        out.line(std::string(out.message(24)) + "2");
        for (const auto& control : controls)
            if (control->global) out.line("Var " + control->name + " := NIL;");
        out.line();
        for (const auto& control : controls) control->WriteEventProcs(out);
        out.line();
    }
    out.line("Function " + p + (dialog.modal ? "RunDialog()" : "CreateDialog()"));
    writeComment(out, dialog.comment);
    dialog.WriteCreation(out);
    for (const auto& control : controls) control->WriteCreation(out);
    for (const auto& control : controls) control->WriteEventBinding(out);
    out.line("\t" + std::string(dialog.global ? "" : "var ") + p + "DialBuffer := array(0);");
    out.line("\tudSetBuffer(" + p + "Idd, " + p + "DialBuffer);");
    out.line("\tvar " + p + "DialRet := " + (dialog.modal ? "udExecute(" : "udCreate(") + p + "Idd);");
    if (dialog.modal) out.line("\tudDelete(" + p + "Idd);");
    out.line("\treturn " + p + "DialRet;");
    out.line("end;");
    if (!dialog.modal) writeModelessWrapper(out);
    if (options.withTestMain) {
        out.line();
        out.line("Procedure Main()");
        out.line("\t" + p + "RunDialog();");
        out.line("end;");
    }
    text = out.text();
    return true;
}

bool libraryNameStaysInFolder(const DialogDocument& document, const std::string& name)
{
    namespace fs = std::filesystem;
    fs::path library(name);
    if (!library.is_absolute()) return !name.empty() && data::staysInFolder(name);
    // A path chosen in the save dialog.
    std::string folder = document.folder();
    return !folder.empty() && library.filename() != ".."
        && library.lexically_normal().parent_path() == fs::path(folder).lexically_normal().parent_path();
}

bool resolveLibraryPath(const DialogDocument& document, std::string& path, std::string& error)
{
    const std::string& name = document.dialog.libraryName;
    std::string folder = document.folder();
    if (folder.empty()) {
        error = "The dialog must be saved before its library is written";
        return false;
    }
    if (!libraryNameStaysInFolder(document, name)) {
        error = "The library \"" + name + "\" lies outside the dialog's folder";
        return false;
    }
    std::filesystem::path library(name);
    path = library.is_absolute() ? library.lexically_normal().string() : folder + name;
    return true;
}

bool writeLibrary(DialogDocument& document, const std::string& path, const LibraryOptions& options,
                  std::string& error)
{
    std::string text;
    if (!generateLibrary(document, options, text, error)) return false;
    // The library is made beside the dialog, whose folder may be somebody else's.
    platform::AtomicFileWriter writer(path, platform::SymbolicLinks::Refuse);
    if (!writer.open() || !writer.write(text) || !writer.commit()) {
        error = "Error creating : " + path + " (" + writer.error() + ")";
        return false;
    }
    return true;
}

}  // namespace movalt::designer
