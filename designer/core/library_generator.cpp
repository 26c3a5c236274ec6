/*
 * Turns a dialog document into the text of a script library and writes it to disk. generateLibrary
 * settles the library name and prefix, refuses texts that cannot be names, then writes the header,
 * the global variables, the event procedures and the function that builds the dialog; the controls
 * emit their own parts into the one LibraryText passed along. writeLibrary generates the whole
 * text before it opens the file, so a refused document leaves the disk as it was. It uses its path
 * as given: resolveLibraryPath is what turns the document's library name into one.
 */
#include "designer/core/library_generator.h"

#include "data/trial_paths.h"
#include "designer/core/document_edit.h"
#include "designer/core/library_text.h"
#include "designer/core/script_text.h"
#include "platform/atomic_file.h"
#include "platform/text.h"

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
    // tm_mon counts from 0 and tm_year from 1900, hence the two sums. %2d pads with a space, so
    // five past nine is written " 9: 5".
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
        out.line(out.message(Text::InsertCommentsComment));
        return;
    }
    bool wrote = false;
    size_t start = 0;
    // With "a\r\nb" the pieces are "a", an empty one between the two breaks, which is skipped, and
    // "b"; start then becomes 5, past the size of 4, and the loop ends.
    while (start <= comment.size()) {
        size_t end = comment.find_first_of("\r\n", start);
        if (end == std::string::npos) end = comment.size();
        if (end > start) {
            out.line("// " + comment.substr(start, end - start));
            wrote = true;
        }
        start = end + 1;
    }
    // A comment made of nothing but line breaks still leaves one comment line.
    if (!wrote) out.line("//");
}

// Used for a modeless dialog, whose main function is named CreateDialog(). This adds a RunDialog()
// that calls it, waits for a key and deletes the dialog, so a library of either kind has a
// RunDialog().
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
    // This function can reach the dialog's variable because a modeless dialog has its variables
    // global, whatever its own flag says.
    out.line("\tudDelete(" + out.idd() + ");");
    out.line("end;");
}

// A message to the user in the interface language, its "%s" replaced by the arguments in turn.
template <typename... Arguments>
std::string said(const platform::UiText& text, Arguments... arguments)
{
    // The chosen text serves as the printf format, so it must be null-terminated, and both
    // languages must take the same arguments in the same order.
    return formatText(platform::inInterfaceLanguage(text).data(), arguments...);
}

// What stops a library from being made of the document: a text that would become part of a name
// and is not one, or a radio whose group names no group box. The message names the control and
// the field.
std::string unsafeName(const DialogDocument& document, const LibraryText& out)
{
    const std::string_view rule =
        platform::inInterfaceLanguage({": it must begin with a letter and hold only letters, digits and '_'",
                                       " : il doit commencer par une lettre et ne contenir que des lettres, des "
                                       "chiffres et '_'"});
    // Tests the prefix as LibraryText holds it, so a default one is checked too: an unnamed dialog
    // in a window titled "3D view" gets the prefix "3D", which is refused for its leading digit.
    if (!isScriptIdentifier(out.prefix()))
        return said({"The prefix \"%s\" of the dialog is not a name",
                     "Le préfixe \"%s\" de la boite de dialogue n'est pas un nom"},
                    out.prefix().c_str())
            + std::string(rule);
    for (const auto& control : document.controls()) {
        const std::string name = out.nameOf(*control);
        for (const auto& [field, suffix] : {std::pair{"OnClick", control->onClick}, {"OnChange", control->onChange}})
            if (suffix && !isScriptIdentifier(*suffix))
                return said({"The %s procedure \"%s\" of %s is not a name",
                             "La procédure %s \"%s\" de %s n'est pas un nom"},
                            field, suffix->c_str(), name.c_str())
                    + std::string(rule);
        // A radio already joined to a group box passes, and so does one with no reference or with
        // NIL in any letter case. What is left is a reference that found no group box.
        const auto* radio = dynamic_cast<const TMyRadio*>(control.get());
        if (radio && !radio->group && radio->groupReference
            && !platform::equalsNoCase(*radio->groupReference, "NIL"))
            return said({"The group \"%s\" of %s names no group box of the dialog",
                         "Le groupe \"%s\" de %s ne désigne aucun groupe de la boite de dialogue"},
                        radio->groupReference->c_str(), name.c_str());
    }
    return {};
}

std::string defaultLibraryName(const std::string& windowTitle)
{
    return std::string(platform::firstCharacters(windowTitle + ".kzh", kDialogTextMax));
}

std::string defaultPrefix(const std::string& libraryName)
{
    return std::string(platform::firstCharacters(libraryName, 2));
}

}  // namespace

// Goes through apply() like any other edit, so the views are told and the document is marked
// modified. Names already present are kept.
void fillLibraryDefaults(DialogDocument& document, const std::string& windowTitle)
{
    const TMyDialog& dialog = document.dialog;
    // Leaves before making an edit when nothing is missing, because a FieldsEdit counts as a
    // change whatever its fields hold.
    if (!dialog.libraryName.empty() && !dialog.prefix.empty()) return;
    auto filled = dialog.copy();
    if (filled->libraryName.empty()) filled->libraryName = defaultLibraryName(windowTitle);
    // Comes after the library name, from which the prefix is cut: the title "Options" gives
    // "Options.kzh" and then "Op".
    if (filled->prefix.empty()) filled->prefix = defaultPrefix(filled->libraryName);
    FieldsEdit edit(document.dialog, std::move(filled));
    document.apply(edit);
}

// The document is not touched: names it lacks get their defaults for this text only. On success
// text is replaced and error is left empty; on failure text keeps what it held.
bool generateLibrary(const DialogDocument& document, const LibraryOptions& options, std::string& text,
                     std::string& error)
{
    const TMyDialog& dialog = document.dialog;
    const std::string libraryName =
        dialog.libraryName.empty() ? defaultLibraryName(options.windowTitle) : dialog.libraryName;
    // A modeless dialog outlives the function that makes it: its variables must be global.
    const bool global = dialog.global || !dialog.modal;
    LibraryText out(dialog.prefix.empty() ? defaultPrefix(libraryName) : dialog.prefix, global,
                    options.language, options.scrollBarWidth);
    // Checked before the first line is written, since these texts go into the script as code and
    // not as quoted strings.
    error = unsafeName(document, out);
    if (!error.empty()) return false;

    const std::string& p = out.prefix();
    const auto& controls = document.controls();
    writeHeader(out, options.moment);
    if (global) {
        out.line(std::string(out.message(Text::GlobalVariablesComment)) + "1");
        out.line("Var " + p + "Idd := NIL;\t" + std::string(out.message(Text::DialogIdComment)));
        out.line("var " + p + "DialBuffer := NIL;\t" + std::string(out.message(Text::TransferBufferComment)));
        out.line();
    }
    if (!controls.empty()) {
        out.line(std::string(out.message(Text::GlobalVariablesComment)) + "2");
        // The control's own global flag decides here, not the dialog's, so a dialog with local
        // variables can still have controls with global ones.
        for (const auto& control : controls)
            if (control->global) out.line("Var " + out.nameOf(*control) + " := NIL;");
        out.line();
        for (const auto& control : controls) control->WriteEventProcs(out);
        out.line();
    }
    out.line("Function " + p + (dialog.modal ? "RunDialog()" : "CreateDialog()"));
    writeComment(out, dialog.comment);
    dialog.WriteCreation(out);
    // Every control is created before the first event is bound, and both loops follow the list,
    // which is the order of the ids.
    for (const auto& control : controls) control->WriteCreation(out);
    for (const auto& control : controls) control->WriteEventBinding(out);
    // With global variables the buffer was declared at the top and is only assigned here;
    // otherwise this line has to declare it.
    out.line("\t" + std::string(global ? "" : "var ") + p + "DialBuffer := array(0);");
    out.line("\tudSetBuffer(" + p + "Idd, " + p + "DialBuffer);");
    // For the prefix "Op" a modal dialog gets "var OpDialRet := udExecute(OpIdd);" and is deleted
    // right after, its result being kept in the variable. A modeless one gets udCreate and lives
    // on until RunDialog() deletes it.
    out.line("\tvar " + p + "DialRet := " + (dialog.modal ? "udExecute(" : "udCreate(") + p + "Idd);");
    if (dialog.modal) out.line("\tudDelete(" + p + "Idd);");
    out.line("\treturn " + p + "DialRet;");
    out.line("end;");
    if (!dialog.modal) writeModelessWrapper(out);
    // RunDialog() is there in both cases: it is the function above for a modal dialog and the
    // wrapper for a modeless one.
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
    // An empty name counts as relative and is refused here.
    if (!library.is_absolute()) return !name.empty() && data::staysInFolder(name);
    // A path chosen in the save dialog.
    std::string folder = document.folder();
    // The folder ends with a separator, so its parent_path() is the folder itself: "/d/" gives
    // "/d". A full path must therefore lie directly in the folder, not in a subfolder. The ".."
    // test is needed because "/d/sub/.." normalizes to "/d/", whose parent is "/d" as well.
    return !folder.empty() && library.filename() != ".."
        && library.lexically_normal().parent_path() == fs::path(folder).lexically_normal().parent_path();
}

bool resolveLibraryPath(const DialogDocument& document, bool chosenByUser, std::string& path, std::string& error)
{
    const std::string& name = document.dialog.libraryName;
    // Comes before the folder checks, so a full path the user chose works even for a document that
    // has no file yet. A relative name goes through the checks below whoever chose it.
    if (chosenByUser && std::filesystem::path(name).is_absolute()) {
        path = std::filesystem::path(name).lexically_normal().string();
        return true;
    }
    std::string folder = document.folder();
    // With an empty folder the joined path would be the bare name, and the library would land in
    // the current folder of the process.
    if (folder.empty()) {
        error = platform::inInterfaceLanguage({"The dialog must be saved before its library is written",
                                               "La boite de dialogue doit être enregistrée avant l'écriture de "
                                               "sa bibliothèque"});
        return false;
    }
    if (!libraryNameStaysInFolder(document, name)) {
        error = said({"The library \"%s\" lies outside the dialog's folder",
                      "La bibliothèque \"%s\" se trouve hors du dossier de la boite de dialogue"},
                     name.c_str());
        return false;
    }
    std::filesystem::path library(name);
    // The folder brings its trailing separator, so "/d/" and "Options.kzh" join to
    // "/d/Options.kzh".
    path = library.is_absolute() ? library.lexically_normal().string() : folder + name;
    return true;
}

bool writeLibrary(const DialogDocument& document, const std::string& path, const LibraryOptions& options,
                  std::string& error)
{
    std::string text;
    if (!generateLibrary(document, options, text, error)) return false;
    // The library is made beside the dialog, whose folder may be somebody else's.
    platform::AtomicFileWriter writer(path, platform::SymbolicLinks::Refuse);
    // Each step runs only if the one before it succeeded, and the writer's own error is added to
    // the message.
    if (!writer.open() || !writer.write(text) || !writer.commit()) {
        error = messageWith(Text::LibraryNotCreated, path) + " (" + writer.error() + ")";
        return false;
    }
    return true;
}

}  // namespace movalt::designer
