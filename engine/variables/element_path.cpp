/*
 * Compiles a chain of element reads into a list of links, which the header's lastContainer then
 * walks from the root variable's slot. compile gathers the nested reads first and fills the links
 * afterwards, because the tree has the last index outermost while the walk starts at the root.
 * follow keeps the compiled path for one read: it compiles at the first call and gives the path up
 * at the first miss.
 */
#include "engine/variables/element_path.h"

#include "engine/tree/expression.h"
#include "engine/values/cstring.h"
#include "engine/variables/variable_node.h"

namespace {

// For index a record's field by a constant name, r.f with r a variable: r's read, and the name in
// name; else null.
const XVariable* recordOfField(const Expression& index, std::string_view& name)
{
    if (index.GetKind() != Expression::AccessKind || index.count() != 2) return nullptr;
    const Expression& key = *index.child(1);
    const CType* constant = key.GetKind() == Expression::ImmediateKind ? key.valueWithoutEvaluation() : nullptr;
    if (!constant || constant->TypeCode() != CType::StringCode) return nullptr;
    name = static_cast<const CString&>(*constant).text();
    return XVariable::plainRead(*index.child(0));
}

}  // namespace

std::unique_ptr<ElementPath> ElementPath::compile(const XVariable& read)
{
    // The reads from the element read in to the plain read of the outermost container.
    std::array<const Expression*, mostLinks> reads{};
    int32_t count = 0;
    const Expression* node = &read;
    while (node->GetKind() == Expression::AccessKind) {
        // A node with three children is a write, and a fifth link would overrun reads; both refuse
        // the whole chain.
        if (node->count() != 2 || count == mostLinks) return nullptr;
        reads[count++] = node;
        node = node->child(0);
    }
    const XVariable* root = XVariable::plainRead(*node);
    if (!root || count < 2) return nullptr;
    auto path = std::make_unique<ElementPath>();
    path->root_ = root->variableSlot();
    path->last_ = count - 1;
    for (int32_t i = 0; i < count; ++i) {
        std::string_view name;
        // Reverses the gathered order: for g[i][j], reads[0] indexes by j and reads[1] by i, so
        // links_[0] gets i and links_[1] gets j.
        const Expression& index = *reads[count - 1 - i]->child(1);
        Link& link = path->links_[i];
        if (index.GetKind() == Expression::ImmediateKind) {
            const CType* constant = index.valueWithoutEvaluation();
            if (constant && constant->TypeCode() == CType::NumberCode)
                link.position = static_cast<const CLong*>(constant)->value();
            else if (constant && constant->TypeCode() == CType::StringCode)
                link.field = std::make_unique<FieldKey>(static_cast<const CString&>(*constant).text());
            else
                return nullptr;
        } else if (const XVariable* variable = XVariable::plainRead(index)) {
            link.variable = variable->variableSlot();
        } else if (const XVariable* record = recordOfField(index, name)) {
            // For prog[m.pc] the link keeps m's slot and the key pc, so the record is looked up
            // again at each walk and may be replaced in between.
            link.variable = record->variableSlot();
            link.indexField = std::make_unique<FieldKey>(name);
        } else {
            return nullptr;
        }
    }
    return path;
}

CArray* ElementPath::follow(std::unique_ptr<ElementPath>& path, bool& tried, const XVariable& read, int32_t& position)
{
    // tried is set before compiling, so a chain that does not compile is not compiled again. Once
    // it is set, path is used without a null test and must still be held on entry.
    if (!tried) [[unlikely]] {
        tried = true;
        path = compile(read);
        if (!path) return nullptr;
    }
    if (CArray* container = path->lastContainer(position)) [[likely]]
        return container;
    // tried stays set, so this one miss ends the use of the path for this read.
    path.reset();
    return nullptr;
}
