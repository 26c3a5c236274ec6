#include "qt/file_filter.h"

#include <vector>

namespace movalt::qtui {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<std::string_view> fieldsOf(std::string_view filter)
{
    std::vector<std::string_view> fields;
    while (!filter.empty()) {
        const size_t bar = filter.find('|');
        fields.push_back(filter.substr(0, bar));
        filter = bar == std::string_view::npos ? std::string_view() : filter.substr(bar + 1);
    }
    return fields;
}

}  // namespace

QStringList namePatterns(std::string_view patterns)
{
    QStringList result;
    for (const QString& part : fromUtf8(patterns).split(u';')) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        result << (pattern == u"*.*" ? QStringLiteral("*") : pattern);
    }
    return result;
}

QString qtFileFilter(std::string_view filter)
{
    const std::vector<std::string_view> fields = fieldsOf(filter);
    QStringList entries;
    for (size_t i = 0; i < fields.size(); i += 2) {
        QStringList patterns = i + 1 < fields.size() ? namePatterns(fields[i + 1]) : QStringList();
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        // Qt separates the patterns of an entry by blanks and the entries by ";;".
        const QString name = fromUtf8(fields[i]).trimmed();
        entries << (name.isEmpty() ? QString() : name + u' ') + u'(' + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace movalt::qtui
