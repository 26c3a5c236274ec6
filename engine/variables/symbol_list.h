#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/tokens/lex_list.h"
#include "engine/tokens/no_case_key.h"

// Symbols of one kind in declaration order, found by name without regard to case (the first of a
// name is found). The list owns them.
template <class Symbol>
class SymbolList {
public:
    void add(Symbol* symbol)
    {
        list_.Add(symbol);
        index_.emplace(symbol->key(), symbol);
    }
    // Unlinks and deletes a symbol of this list; the next of its name, if any, is found instead.
    void remove(Symbol* symbol)
    {
        const auto found = index_.find(symbol->key());
        if (found != index_.end() && found->second == symbol) {
            index_.erase(found);
            for (Symbol* other : *this)
                if (other != symbol && NoCaseEqual{}(other->key(), symbol->key())) {
                    index_.emplace(other->key(), other);
                    break;
                }
        }
        list_.Remove(symbol);
    }
    Symbol* find(std::string_view name) const
    {
        const auto found = index_.find(name);
        return found == index_.end() ? nullptr : found->second;
    }
    int32_t count() const noexcept { return list_.count(); }

    // In declaration order: for (Symbol* s : list) ...
    class Iterator {
    public:
        explicit Iterator(LexObj* at) : at_(at) {}
        Symbol* operator*() const { return static_cast<Symbol*>(at_); }
        Iterator& operator++()
        {
            at_ = at_->next();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        LexObj* at_;
    };
    Iterator begin() const { return Iterator(list_.head()); }
    Iterator end() const { return Iterator(nullptr); }

private:
    LexList list_;
    std::unordered_map<std::string, Symbol*, NoCaseHash, NoCaseEqual> index_;
};
