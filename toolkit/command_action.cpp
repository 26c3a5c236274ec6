/*
 * Writes a command id into an action's object name and reads it back from there.
 */
#include "toolkit/command_action.h"

#include <charconv>

#include <QAction>

namespace movalt::toolkit {

namespace {
constexpr char prefix[] = "cmd-";
constexpr int prefixLength = 4;
}  // namespace

int32_t commandId(const QAction* action)
{
    if (action == nullptr)
        return 0;
    const QByteArray name = action->objectName().toLatin1();
    if (!name.startsWith(prefix))
        return 0;
    int32_t id = 0;
    const char* first = name.constData() + prefixLength;
    const char* last = name.constData() + name.size();
    const auto [end, error] = std::from_chars(first, last, id);
    // The rest must be one positive number that fits int32_t: "cmd-12" gives 12, while "cmd-",
    // "cmd-12a", "cmd--5" and "cmd-0" give 0.
    return (error == std::errc() && end == last && id > 0) ? id : 0;
}

void setCommandId(QAction* action, int32_t id)
{
    action->setObjectName(QString::fromLatin1(prefix) + QString::number(id));
}

}  // namespace movalt::toolkit
