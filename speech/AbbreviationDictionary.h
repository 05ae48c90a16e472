#pragma once
// The abbreviation dictionary of a language build: a packed trie of abbreviations and
// multi-word expressions over letter numbers, with the expansion of every entry.
//
// Layout: nodes {16-bit base, 8-bit check}. The check holds the letter number of the edge
// into the node, with bit 7 set when an entry ends there; the child of node n for letter
// number c is node base(n) + c, valid when it lies within the node array and its check
// letter is c. An entry's node has a negative base: -(i + 1) indexes the leaf table
// {16-bit base, 16-bit expansion offset}, whose base is the node's real base. Node 0 is
// the root.
//
// Expansion bytes run up to the first byte with bit 7 set (the last, kept without it);
// 127 followed by x stands for x + 126. Decoded, an expansion is a list of alternatives,
// each but the last followed by its condition letters; 253 introduces an embedded command
// whose five bytes follow it.
//
// Sources are written readably: the key in the engine's character code, the expansion as
// phoneme names with "$W" between words, "?xyz" after an alternative for its condition
// letters and "!L,v1,v2" for an embedded command (speech/ger/data/abbreviations.txt); the
// speech data compiler builds the trie at build time, and the module holds the compiled
// node, leaf and expansion tables, read-only.

#include "platform/kernel/BaseTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class AbbreviationDictionary {
public:
    static constexpr BYTE kEnds = 0x80;
    static constexpr BYTE kEmbeddedCommand = 253;
    static constexpr int kMaxExpansion = 255;

    struct Node {
        SHORT base = 0;
        BYTE check = 0;
    };
    struct Leaf {
        SHORT base = 0;
        WORD expansion = 0;
    };
    struct Source {
        const char* key;
        const char* expansion;
    };
    struct Names {
        const std::string_view* names;
        int count;
        BYTE wordCode;
    };

    // The empty dictionary: every look-up fails.
    AbbreviationDictionary() = default;
    // Builds the trie from the sources (the data compiler's way).
    AbbreviationDictionary(std::span<const Source> sources, std::span<const BYTE, 256> letterIndex, Names names);
    // The compiled tables, as the module holds them.
    AbbreviationDictionary(std::span<const Node> nodes, std::span<const Leaf> leaves, std::span<const BYTE> expansions)
        : nodes_(nodes.begin(), nodes.end()), leaves_(leaves.begin(), leaves.end()),
          expansions_(expansions.begin(), expansions.end())
    {
    }

    bool Empty() const { return nodes_.size() <= 1; }
    // Entries may begin with a letter, digit or apostrophe only.
    bool LeadingLimited() const { return true; }
    // The child of `node` for letter number c, or -1.
    int Child(int node, BYTE c) const;
    bool EndsEntry(int node) const { return (nodes_[static_cast<size_t>(node)].check & kEnds) != 0; }
    // Decodes the expansion of an entry's node into `out` (at most kMaxExpansion bytes);
    // returns the decoded length.
    int Expansion(int node, BYTE* out) const;

    std::span<const Node> Nodes() const { return nodes_; }
    std::span<const Leaf> Leaves() const { return leaves_; }
    std::span<const BYTE> ExpansionBytes() const { return expansions_; }
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    SHORT BaseOf(int node) const;

    std::vector<Node> nodes_;
    std::vector<Leaf> leaves_;
    std::vector<BYTE> expansions_;
    std::vector<std::string> faults_;
};
