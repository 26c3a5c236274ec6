#include "toolkit/help_index.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>

namespace movalt::toolkit {

namespace {

// A generated index of every built-in, module function and command stays far below this.
constexpr qint64 maxIndexBytes = 4 * 1024 * 1024;

}  // namespace

bool isHelpPageTarget(const QString& target)
{
    const QString page = target.section(QLatin1Char('#'), 0, 0);
    if (page.isEmpty() || page.startsWith(QLatin1Char('/')) || page.contains(QLatin1Char(':')) ||
        page.contains(QLatin1Char('\\')) || page.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return false;
    return page.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

HelpIndex HelpIndex::read(const std::filesystem::path& file)
{
    HelpIndex index;
    const QString name = QString::fromStdString(file.string());
    const QFileInfo info(name);
    if (!info.isFile() || info.size() > maxIndexBytes) return index;
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly)) return index;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2 || fields[0].trimmed().isEmpty() || !isHelpPageTarget(fields[1])) continue;
        index.entries_.push_back({fields[0].trimmed(), fields[1], fields.size() > 2 ? fields[2] : QString()});
    }
    return index;
}

const HelpEntry* HelpIndex::find(const QString& word) const
{
    const QString wanted = word.trimmed();
    if (wanted.isEmpty()) return nullptr;
    for (const HelpEntry& entry : entries_)
        if (entry.word.compare(wanted, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

std::vector<const HelpEntry*> HelpIndex::matching(const QString& text) const
{
    const QString wanted = text.trimmed();
    std::vector<const HelpEntry*> found;
    for (const HelpEntry& entry : entries_)
        if (entry.word.contains(wanted, Qt::CaseInsensitive)) found.push_back(&entry);
    if (found.empty() && !wanted.isEmpty())
        for (const HelpEntry& entry : entries_)
            if (entry.summary.contains(wanted, Qt::CaseInsensitive)) found.push_back(&entry);
    // In the order of the words; entries of one word keep the index's order, which is their rank.
    std::stable_sort(found.begin(), found.end(), [](const HelpEntry* a, const HelpEntry* b) {
        return a->word.compare(b->word, Qt::CaseInsensitive) < 0;
    });
    std::stable_partition(found.begin(), found.end(), [&](const HelpEntry* entry) {
        return entry->word.startsWith(wanted, Qt::CaseInsensitive);
    });
    return found;
}

}  // namespace movalt::toolkit
