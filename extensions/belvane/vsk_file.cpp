/*
 * Feeds the file to expat in blocks of 65536 bytes and turns the elements it reports into marker,
 * stick and parameter records. readVskFile registers the builder as the parser's user data, so the
 * two free callbacks can hand it every start and end tag. The builder keeps the depth and the open
 * sections between calls, and passes attribute pairs to the apply functions. The skeleton is moved
 * out only once the last block has parsed; a failure before that gives a message and drops what
 * was collected.
 */
#include "extensions/belvane/vsk_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include <expat.h>

#include "extensions/belvane/vsk_attributes.h"
#include "platform/text.h"

namespace movalt::belvane {

namespace {

using platform::equalsNoCase;

constexpr std::string_view kRootElement = "KinematicModel";

struct ParseFailure {
    std::string reason;
    long line = 0;
    long column = 0;
    bool wrongRoot = false;
};

std::string failureText(const std::string& path, const ParseFailure& failure)
{
    std::string text = "XML Parsing error inside file '" + path + "'.\n" + failure.reason + "\nAt line " +
                       std::to_string(failure.line) + ", column " + std::to_string(failure.column) + ".\n";
    if (failure.wrongRoot) text += "First Tag should be '" + std::string(kRootElement) + "'.\n";
    return text;
}

// Where expat stands, its columns counted from 1 like its lines.
ParseFailure failureAt(XML_Parser parser, std::string reason)
{
    return {std::move(reason), static_cast<long>(XML_GetCurrentLineNumber(parser)),
            static_cast<long>(XML_GetCurrentColumnNumber(parser)) + 1};
}

// Follows the elements as expat reports them and fills the skeleton from the three sections. The
// depth says where an element sits (1: the root); each section is the first element of its name
// at its place, and a later one of the same name is passed over with all it holds.
class SkeletonBuilder {
public:
    explicit SkeletonBuilder(XML_Parser parser) : parser_(parser) {}

    VskSkeleton skeleton;
    // Set when the first element is not the required one, at the start of its tag.
    std::optional<ParseFailure> wrongRoot;

    void start(std::string_view name, const XML_Char** attributes)
    {
        ++depth_;
        switch (depth_) {
        case 1:
            if (!equalsNoCase(name, kRootElement)) {
                // Recorded before the parser is stopped, while expat still stands at the root's
                // tag. Stopping makes the running XML_Parse return an error, which ends the read
                // loop.
                wrongRoot = failureAt(parser_, "The first element is not the one required");
                wrongRoot->wrongRoot = true;
                XML_StopParser(parser_, XML_FALSE);
            }
            break;
        case 2:
            // Open is worked out before seen is updated, since it depends on the old value. For a
            // second MarkerSet, seen is already true, so open becomes false and its children match
            // neither branch at depth 3.
            markerSetOpen_ = !markerSetSeen_ && equalsNoCase(name, "MarkerSet");
            markerSetSeen_ = markerSetSeen_ || markerSetOpen_;
            parametersOpen_ = !parametersSeen_ && equalsNoCase(name, "Parameters");
            parametersSeen_ = parametersSeen_ || parametersOpen_;
            break;
        case 3:
            if (markerSetOpen_) {
                markersOpen_ = !markersSeen_ && equalsNoCase(name, "Markers");
                markersSeen_ = markersSeen_ || markersOpen_;
                sticksOpen_ = !sticksSeen_ && equalsNoCase(name, "Sticks");
                sticksSeen_ = sticksSeen_ || sticksOpen_;
            } else if (parametersOpen_) {
                // Each child of Parameters gives a record whatever its name; only StaticParameter
                // sets the mark.
                VskParameter& parameter = skeleton.parameters.emplace_back();
                parameter.isStatic = equalsNoCase(name, "StaticParameter") ? 1 : 0;
                // Expat lists names and values in turn and ends the list with a null pointer,
                // hence the step of 2.
                for (const XML_Char** a = attributes; *a; a += 2) applyParameterAttribute(parameter, a[0], a[1]);
            }
            break;
        case 4:
            if (markersOpen_) {
                VskMarker& marker = skeleton.markers.emplace_back();
                for (const XML_Char** a = attributes; *a; a += 2) applyMarkerAttribute(marker, a[0], a[1]);
            } else if (sticksOpen_) {
                VskStick& stick = skeleton.sticks.emplace_back();
                for (const XML_Char** a = attributes; *a; a += 2) applyStickAttribute(stick, a[0], a[1]);
            }
            break;
        default:
            break;
        }
    }

    void end()
    {
        // The depth is still that of the closing element, so it is lowered last. Clearing at depth
        // 3 matters: if markersOpen_ outlived its section, an element at depth 4 under Parameters
        // would be stored as a marker.
        if (depth_ == 2) markerSetOpen_ = parametersOpen_ = false;
        if (depth_ == 3) markersOpen_ = sticksOpen_ = false;
        --depth_;
    }

private:
    XML_Parser parser_;
    int depth_ = 0;
    // Open: the current element lies within the section that counts. Seen: stays set to the end of
    // the file and turns later sections of that name away.
    bool markerSetOpen_ = false, markerSetSeen_ = false;
    bool parametersOpen_ = false, parametersSeen_ = false;
    bool markersOpen_ = false, markersSeen_ = false;
    bool sticksOpen_ = false, sticksSeen_ = false;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<SkeletonBuilder*>(data)->start(name, attributes);
}

void XMLCALL endElement(void* data, const XML_Char*)
{
    static_cast<SkeletonBuilder*>(data)->end();
}

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::variant<VskSkeleton, std::string> readVskFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return failureText(path, {"Cannot open the file: " + std::generic_category().message(errno)});

    // Expat neither loads external entities nor lets internal ones grow without bound, which is
    // what a file from elsewhere needs.
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser) return failureText(path, {"Out of memory"});
    // Holds the parser's raw pointer, so it is declared after the parser and destroyed before it.
    SkeletonBuilder builder(parser.get());
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), startElement, endElement);

    std::array<char, 65536> buffer;
    for (;;) {
        const size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (std::ferror(file.get()))
            return failureText(path, {"Cannot read the file: " + std::generic_category().message(errno)});
        // A short block marks the end: 70000 bytes come as 65536 and 4464. A file of exactly 65536
        // bytes needs a second read of 0 bytes, which still goes to expat so that it can report
        // elements left unclosed.
        const bool last = count < buffer.size();
        if (XML_Parse(parser.get(), buffer.data(), static_cast<int>(count), last) != XML_STATUS_OK) {
            // Asked first, because after a stop expat's own error says only that parsing was
            // aborted.
            if (builder.wrongRoot) return failureText(path, *builder.wrongRoot);
            return failureText(path, failureAt(parser.get(), XML_ErrorString(XML_GetErrorCode(parser.get()))));
        }
        if (last) break;
    }
    builder.skeleton.path = path;
    return std::move(builder.skeleton);
}

}  // namespace movalt::belvane
