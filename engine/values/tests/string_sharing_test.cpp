#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/values/cstring.h"
#include "value_test_support.h"

using movalt::values::makeValue;
using movalt::values::ValueRef;
using movalt::values::testing::ValueTest;

namespace {

using StringSharing = ValueTest;

// The text of the given length, of letters that differ from one position to the next.
std::string lettersOf(size_t n)
{
    std::string text(n, ' ');
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

// What a String shows of its bytes: the text, and every byte with its kind.
struct Seen {
    std::string text;
    std::string bytes;
    bool isText;
    bool operator==(const Seen&) const = default;
};

Seen seen(const CString& s)
{
    return {std::string(s.text()), std::string(static_cast<const char*>(s.data()), static_cast<size_t>(s.length())),
            s.isText()};
}

std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << '"' << s.text << "\" (" << s.bytes.size() << " bytes)";
}

}  // namespace

TEST_F(StringSharing, AWriteOfEitherCopyLeavesTheOtherAsItWas)
{
    // Copies of a String share its bytes until one of them writes. Every way of writing must give
    // the writer bytes of its own, for texts held in the object itself, in a block that an
    // assignment copies, and in one that every copy shares; the writer ends as an unshared String
    // would after the same write.
    struct Copy {
        const char* way;
        std::function<ValueRef<CString>(const CString&)> make;
    };
    const std::vector<Copy> copies = {
        {"copy", [](const CString& s) { return ValueRef<CString>(static_cast<CString*>(s.copy().get())); }},
        {"assignment over another size", [](const CString& s) {
             auto target = makeValue<CString>("x");
             *target = s;
             return target;
         }},
        {"assignment over the same size", [](const CString& s) {
             auto target = makeValue<CString>(std::string(static_cast<size_t>(s.size()), '-'));
             *target = s;
             return target;
         }},
        {"bytes of the same size", [](const CString& s) {
             auto target = makeValue<CString>(std::string(static_cast<size_t>(s.size()), '-'));
             target->takeBytesOfSameSize(s);
             return target;
         }},
    };
    struct Write {
        const char* way;
        // The String written and the one it was copied from or to.
        std::function<void(CString&, const CString&)> change;
    };
    const std::vector<Write> writes = {
        {"index", [](CString& s, const CString&) { s[1] = '#'; }},
        {"index at the terminator", [](CString& s, const CString&) { s[s.length() - 1] = '#'; }},
        {"bytes", [](CString& s, const CString&) { static_cast<char*>(s.data())[0] = '#'; }},
        {"stream", [](CString& s, const CString&) {
             std::istringstream in("read");
             s.get(in);
         }},
        {"left", [](CString& s, const CString&) {
             s[0] = ' ';
             s.left('*');
         }},
        {"right", [](CString& s, const CString&) { s.right('*'); }},
        {"negation", [](CString& s, const CString&) { s.negate(); }},
        {"text of the same length", [](CString& s, const CString&) { s.setText(std::string(static_cast<size_t>(s.size()), '=')); }},
        {"shorter text", [](CString& s, const CString&) { s.setText("q"); }},
        {"longer text", [](CString& s, const CString&) { s = lettersOf(400).c_str(); }},
        {"own text set", [](CString& s, const CString&) { s.setText(s.text().substr(1)); }},
        {"appended", [](CString& s, const CString&) { s.appendText("+tail"); }},
        {"own text appended", [](CString& s, const CString&) { s.appendText(s.text()); }},
        {"joined from itself", [](CString& s, const CString&) {
             const std::string_view parts[] = {"<", s.text(), ">"};
             s.setJoinedText(parts);
         }},
        // A sum's parts are the texts of other values, which may share this String's bytes.
        {"joined from the other", [](CString& s, const CString& other) {
             const std::string_view parts[] = {"(", other.text(), ")"};
             s.setJoinedTexts(parts, other.text().size() + 2);
         }},
        {"joined to the same size from the other", [](CString& s, const CString& other) {
             const std::string_view parts[] = {other.text().substr(1), "!"};
             s.setJoinedTexts(parts, other.text().size());
         }},
        {"String of another size", [](CString& s, const CString&) { s = *makeValue<CString>("other"); }},
        {"String of the same size", [](CString& s, const CString&) {
             s = *makeValue<CString>(std::string(static_cast<size_t>(s.size()), '%'));
         }},
        {"counted String of the same size", [](CString& s, const CString&) {
             const std::string bytes(static_cast<size_t>(s.size()), '&');
             s = *makeValue<CString>(bytes.data(), static_cast<int>(bytes.size()));
         }},
    };
    for (const size_t length : {size_t{3}, size_t{15}, size_t{16}, size_t{40}, size_t{300}}) {
        const std::string text = lettersOf(length);
        const auto untouched = seen(*makeValue<CString>(text));
        for (const Copy& copy : copies) {
            for (const Write& write : writes) {
                for (const bool copyWritten : {false, true}) {
                    auto original = makeValue<CString>(text);
                    auto copied = copy.make(*original);
                    ASSERT_EQ(seen(*copied), untouched) << copy.way;
                    CString& written = copyWritten ? *copied : *original;
                    const CString& other = copyWritten ? *original : *copied;

                    auto alone = makeValue<CString>(text);
                    const auto unshared = makeValue<CString>(text);
                    write.change(*alone, *unshared);
                    write.change(written, other);

                    const std::string where = std::to_string(length) + " characters, " + copy.way + ", " +
                                              write.way + (copyWritten ? ", the copy written" : ", the original written");
                    EXPECT_EQ(seen(other), untouched) << where;
                    EXPECT_EQ(seen(written), seen(*alone)) << where;
                }
            }
        }
    }
}

TEST_F(StringSharing, ALongTextIsSharedUntilAWriteAndTheLastHolderKeepsIt)
{
    const std::string text = lettersOf(1000);
    auto original = makeValue<CString>(text);
    auto copied = ValueRef<CString>(static_cast<CString*>(original->copy().get()));
    auto assigned = makeValue<CString>("x");
    *assigned = *original;
    EXPECT_EQ(copied->text().data(), original->text().data()) << "a copy costs no copy of the text";
    EXPECT_EQ(assigned->text().data(), original->text().data()) << "nor does an assignment";

    (*assigned)[0] = 'A';
    EXPECT_NE(assigned->text().data(), original->text().data());
    EXPECT_EQ(assigned->text(), "A" + text.substr(1));
    EXPECT_EQ(copied->text().data(), original->text().data()) << "the others still share theirs";

    // The bytes outlive the String that made them, and the copies that are left write freely.
    original = makeValue<CString>("gone");
    EXPECT_EQ(copied->text(), text);
    copied->appendText("!");
    EXPECT_EQ(copied->text(), text + "!");
    EXPECT_EQ(assigned->text(), "A" + text.substr(1));
}
