/*
 * Collects facts about functions and menu commands by asking the programs' own tables and menus,
 * and returns them as plain structures. Built-ins come from the registration table, a module's
 * functions from the loaded library together with the table of native functions, and commands from
 * a real menu bar in one case and a menu layout table in the other. The four public functions
 * share no state here and differ mainly in what must exist before the call.
 */
#include "docs/help/generator/help_facts.h"

#include <set>

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "designer/app/command_texts.h"
#include "engine/extensions/extension_interface.h"
#include "engine/extensions/extension_manager.h"
#include "engine/functions/function.h"
#include "engine/values/carray.h"
#include "engine/values/cstring.h"
#include "engine/functions/native_function.h"
#include "engine/variables/symbols.h"
#include "ide/app/command_registry.h"
#include "ide/app/main_menu.h"
#include "platform/text.h"
#include "runtime/builtin_table.h"
#include "toolkit/command_action.h"

namespace movalt::help {

namespace {

// Turns "&File" into "File". The trimming comes after the removal, so that a space next to a
// mnemonic mark at either end goes too.
std::string withoutMnemonic(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed().toStdString();
}

// Walks the menu depth first, which keeps the commands in menu order. A submenu adds its title to
// the path, as in "File > New", and gives no command of its own.
void addMenuCommands(const QMenu& menu, const std::string& path, int language, std::vector<CommandFacts>& commands)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        if (QMenu* submenu = action->menu()) {
            addMenuCommands(*submenu, path + " > " + withoutMnemonic(submenu->title()), language, commands);
            continue;
        }
        const int32_t id = toolkit::commandId(action);
        // Actions that carry no command id are left out, as there is no command text to look up
        // for them.
        if (id <= 0) continue;
        const auto command = static_cast<ide::CommandId>(id);
        commands.push_back({id, path, withoutMnemonic(ide::commandText(command, language)),
                            withoutMnemonic(ide::commandText(command, 0)),
                            action->shortcut().toString(QKeySequence::PortableText).toStdString(),
                            action->statusTip().toStdString()});
    }
}

}  // namespace

std::vector<FunctionFacts> builtinFacts()
{
    std::vector<FunctionFacts> facts;
    std::set<std::string> seen;
    for (const runtime::BuiltinRegistration& entry : runtime::builtinRegistrations()) {
        // This test comes before the name is noted, so an entry without a callback does not block
        // a later one of the same name that has one.
        if (!entry.callback) continue;
        if (!seen.insert(platform::upperAscii(entry.name)).second) continue;
        facts.push_back({entry.name, entry.argumentCount, entry.procedure, {}});
    }
    return facts;
}

ModuleFacts moduleFacts(const std::filesystem::path& file)
{
    ModuleFacts facts;
    const int slot = _LoadExtLibrary(file.c_str());
    // The result still has its empty name here, which is how callers recognise a module that did
    // not load.
    if (slot < 0) return facts;
    facts.name = file.stem().string();
    facts.displayName = _GetLibraryName(slot);
    facts.helpFile = _GetHelpFile(slot);
    const values::ValueRef<CArray> usages = values::makeValue<CArray>();
    _GetFunctionDescription(slot, *usages);
    for (int j = 0; j < _GetFunctionCount(slot); ++j) {
        char name[movalt::extensions::entryNameSize] = {};
        _GetFunctionName(slot, j, name);
        FunctionFacts function{name, 0, false, {}};
        // The usage text may be absent or of another type for a function; usage then stays empty.
        // The type code is checked first because the cast itself checks nothing.
        if (const CType* usage = usages->at(j); usage && usage->TypeCode() == CType::StringCode)
            function.usage = std::string(static_cast<const CString*>(usage)->text());
        // The argument count and kind come from the native function of that name. If there is
        // none, the function is still listed, with 0 arguments and not as a procedure.
        if (const LexFunc* symbol = functions::findNative(name)) {
            function.arguments = symbol->function()->parameterCount();
            function.procedure = symbol->function()->isProcedure();
        }
        facts.functions.push_back(std::move(function));
    }
    return facts;
}

std::vector<CommandFacts> zelbrinCommands()
{
    constexpr int english = 1;
    ide::CommandRegistry registry;
    registry.setLanguage(english);
    QMdiArea client;
    ide::MainMenu menus(registry, client);
    // Declared last of the menu objects, so the bar is destroyed before the menus, the client and
    // the registry it was built from.
    const std::unique_ptr<QMenuBar> bar(menus.build(english));
    std::vector<CommandFacts> commands;
    for (QAction* entry : bar->actions())
        if (QMenu* menu = entry->menu()) addMenuCommands(*menu, withoutMnemonic(menu->title()), english, commands);
    return commands;
}

std::vector<CommandFacts> plinthCommands()
{
    using designer::Language;
    std::vector<CommandFacts> commands;
    for (const designer::MenuLayout& menu : designer::menuLayout(Language::English)) {
        for (int32_t id : menu.commands) {
            // An id of 0 in the layout is no command and is passed over.
            if (id == 0) continue;
            const auto command = static_cast<designer::CommandId>(id);
            const platform::UiText texts = designer::commandTexts(command);
            // The layout gives neither shortcuts nor hints, so both stay empty.
            commands.push_back({id, withoutMnemonic(QString::fromUtf8(menu.title.english)),
                                withoutMnemonic(QString::fromUtf8(texts.english)),
                                withoutMnemonic(QString::fromUtf8(texts.french)), {}, {}});
        }
    }
    return commands;
}

}  // namespace movalt::help
