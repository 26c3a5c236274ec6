#include "toolkit/ui_text.h"

#include <vector>

#include <QCoreApplication>
#include <QPointer>

#include "toolkit/qt_texts_in_french.h"

namespace movalt::toolkit {

namespace {

struct Follower {
    QPointer<QObject> owner;
    std::function<void()> show;
};

// Kept to the end of the process: windows may go after static objects.
std::vector<Follower>& followers()
{
    static auto* list = new std::vector<Follower>;
    return *list;
}

// Set once a program has chosen the interface language. The run-time program leaves it to its
// scripts' modules, which choose their own: Qt's texts stay as Qt gives them there.
bool languageChosen = false;

// Qt's own widgets take their texts through its translators: the French ones are installed while
// the interface speaks French, and Qt then tells its widgets to show their texts again.
void matchQtTexts()
{
    if (!languageChosen || !QCoreApplication::instance()) return;
    static auto* french = new QtTextsInFrench;
    static bool installed = false;
    const bool wanted = !englishInterface();
    if (installed == wanted) return;
    if (wanted)
        QCoreApplication::installTranslator(french);
    else
        QCoreApplication::removeTranslator(french);
    installed = wanted;
}

void showEveryText()
{
    languageChosen = true;
    matchQtTexts();
    // A window showing its texts may make others (a menu built anew) or close some: only those
    // there at the start are asked, each while it still lives.
    std::vector<Follower> asked = followers();
    for (const Follower& follower : asked)
        if (follower.owner) follower.show();
    std::erase_if(followers(), [](const Follower& follower) { return follower.owner.isNull(); });
}

const bool listening = [] {
    platform::addLanguageListener(&showEveryText);
    return true;
}();

}  // namespace

bool englishInterface()
{
    return platform::interfaceLanguage() == platform::Language::English;
}

QString uiText(const UiText& text)
{
    const std::string_view chosen = platform::inInterfaceLanguage(text);
    return QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
}

void followLanguage(QObject* owner, std::function<void()> show)
{
    (void)listening;
    matchQtTexts();
    show();
    followers().push_back({owner, std::move(show)});
    // A widget says it goes while its guards still point to it; any other object after.
    QObject::connect(owner, &QObject::destroyed, [owner] {
        std::erase_if(followers(),
                      [owner](const Follower& follower) { return follower.owner == owner || follower.owner.isNull(); });
    });
}

}  // namespace movalt::toolkit
