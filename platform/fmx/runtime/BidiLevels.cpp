/*
 * Computes bidirectional embedding levels for a line of text. It follows the rule names of the
 * Unicode bidirectional algorithm, with a paragraph level of 0. Levels puts types, flags and
 * levels for each code unit into one thread-local buffer and then picks a path. Text with
 * embedding or isolate controls goes through ResolveExplicit, which builds levels and isolating
 * run sequences and resolves each with TRunSequence. Text with only removed characters resolves
 * one indexed sequence of the kept ones, and other text is one sequence. L1 and the levels of
 * removed characters come last. Levels returns null when NeedsBidi finds nothing to do. Otherwise
 * it returns a pointer into thread-local storage, which the next call on that thread overwrites.
 */
#include "fmx/runtime/BidiLevels.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <vector>

namespace {

using TDir = QChar::Direction;

bool IsIsolateControl(int d) { return d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI || d == QChar::DirPDI; }
bool IsEmbeddingControl(int d)
{
    return d == QChar::DirLRE || d == QChar::DirRLE || d == QChar::DirLRO || d == QChar::DirRLO || d == QChar::DirPDF;
}


// Bit flags per position. ResetToParagraph marks segment and paragraph separators.
// MaybeResetToParagraph marks white space, isolate controls and removed characters, which L1
// resets only when they trail before a separator or the line's end. Removed marks characters the
// resolution passes over.
enum : quint8 { ResetToParagraph = 1, MaybeResetToParagraph = 2, Removed = 4 };

// The directions of the ASCII characters, looked up without a call.
int AsciiDirection(char32_t c)
{
    // The table is filled once from QChar::direction on first use. Callers must pass c below 128.
    static const std::array<quint8, 128> table = [] {
        std::array<quint8, 128> t{};
        for (char32_t i = 0; i < 128; ++i)
            t[i] = quint8(QChar::direction(i));
        return t;
    }();
    return table[c];
}

// One isolating run sequence: its characters' places in the text, in order (Indexed), or the
// whole text.
template <bool Indexed>
class TRunSequence {
public:
    // FTypes and FLevels are indexed by text position, and At maps a sequence position k to it.
    // FLevel is the sequence's embedding level, and FSos and FEos are the directions assumed
    // before its start and after its end.
    TRunSequence(quint8* types, quint8* levels, const QString& text, const std::vector<int>* at, int count, int level,
                 TDir sos, TDir eos)
        : FTypes(types), FLevels(levels), FText(text), FAt(at), FCount(count), FLevel(level), FSos(sos), FEos(eos)
    {
    }
    void Resolve()
    {
        Weak();
        Brackets();
        Neutrals();
        for (int k = 0; k < FCount; ++k) {
            quint8& level = FLevels[At(k)];
            const int t = Type(k);
            // On an even level, R rises by 1 and numbers by 2; on an odd level, L and numbers rise
            // by 1. At level 0, AN becomes 2; at level 1, EN becomes 2.
            if (FLevel % 2 == 0)
                level = quint8(FLevel + (t == QChar::DirR ? 1 : t == QChar::DirAN || t == QChar::DirEN ? 2 : 0));
            else
                level = quint8(FLevel + (t == QChar::DirL || t == QChar::DirEN || t == QChar::DirAN ? 1 : 0));
        }
    }

private:
    int At(int k) const
    {
        if constexpr (Indexed)
            return (*FAt)[size_t(k)];
        else
            return k;
    }
    quint8& Type(int k) { return FTypes[At(k)]; }
    static bool Strong(int t) { return t == QChar::DirL || t == QChar::DirR || t == QChar::DirAL; }
    static bool Neutral(int t)
    {
        return t == QChar::DirB || t == QChar::DirS || t == QChar::DirWS || t == QChar::DirON || IsIsolateControl(t);
    }
    void Weak()
    {
        // W1: a mark takes the type before it (neutral after an isolate control); W2, W3.
        int before = FSos, strong = FSos;
        for (int k = 0; k < FCount; ++k) {
            quint8& t = Type(k);
            if (t == QChar::DirNSM)
                t = quint8(IsIsolateControl(before) ? int(QChar::DirON) : before);
            before = t;
            if (Strong(t))
                strong = t;
            else if (t == QChar::DirEN && strong == QChar::DirAL)
                t = QChar::DirAN;
        }
        for (int k = 0; k < FCount; ++k)
            if (Type(k) == QChar::DirAL)
                Type(k) = QChar::DirR;
        // W4: one separator between two numbers of a kind.
        for (int k = 1; k + 1 < FCount; ++k) {
            const int t = Type(k), a = Type(k - 1), b = Type(k + 1);
            if (t == QChar::DirES && a == QChar::DirEN && b == QChar::DirEN)
                Type(k) = QChar::DirEN;
            else if (t == QChar::DirCS && a == b && (a == QChar::DirEN || a == QChar::DirAN))
                Type(k) = quint8(a);
        }
        // W5: terminators next to a European number join it.
        for (int k = 0; k < FCount;) {
            if (Type(k) != QChar::DirET) {
                ++k;
                continue;
            }
            int end = k;
            // A whole run of terminators joins a number on either side: "$$5" becomes EN EN EN.
            while (end < FCount && Type(end) == QChar::DirET)
                ++end;
            if ((k > 0 && Type(k - 1) == QChar::DirEN) || (end < FCount && Type(end) == QChar::DirEN))
                for (int j = k; j < end; ++j)
                    Type(j) = QChar::DirEN;
            k = end;
        }
        // W6, W7.
        strong = FSos;
        for (int k = 0; k < FCount; ++k) {
            quint8& t = Type(k);
            // AL is gone by now, so strong only tracks L and R. An EN after L, or at the start
            // with an L sos, becomes L.
            if (t == QChar::DirES || t == QChar::DirET || t == QChar::DirCS)
                t = QChar::DirON;
            else if (t == QChar::DirL || t == QChar::DirR)
                strong = t;
            else if (t == QChar::DirEN && strong == QChar::DirL)
                t = QChar::DirL;
        }
    }
    // The strong direction a type counts as among neutrals (numbers as right to left).
    static int AsStrong(int t)
    {
        if (t == QChar::DirL)
            return QChar::DirL;
        if (t == QChar::DirR || t == QChar::DirEN || t == QChar::DirAN)
            return QChar::DirR;
        return -1;
    }
    void Brackets()
    {
        // Pairs of brackets (at most 63 open), by their opening one's order.
        struct TPair {
            int Open, Close;
        };
        std::vector<TPair> pairs;
        struct TOpen {
            char16_t Closing;
            int At;
        };
        std::vector<TOpen> open;
        // Only ON characters that have a mirrored form are candidates. An opening one pushes its
        // mirror as the closer it expects.
        for (int k = 0; k < FCount; ++k) {
            if (Type(k) != QChar::DirON)
                continue;
            const QChar c = FText[At(k)];
            const char16_t mirrored = char16_t(c.mirroredChar().unicode());
            if (mirrored == c.unicode())
                continue;
            if (c.category() == QChar::Punctuation_Open) {
                if (open.size() == 63) {
                    // Pairs already found are dropped too, so bracket resolution is skipped
                    // entirely for this sequence.
                    pairs.clear(); // too deep: no pairs at all
                    break;
                }
                open.push_back({mirrored, k});
            } else if (c.category() == QChar::Punctuation_Close) {
                // Besides equality, the two listed code points count as matching each other.
                const auto same = [](char16_t a, char16_t b) {
                    return a == b || (a == 0x3009 && b == 0x232A) || (a == 0x232A && b == 0x3009);
                };
                // The search runs from the innermost open bracket outward. A match discards every
                // open bracket above it, and a closer that matches nothing is ignored.
                for (size_t j = open.size(); j-- > 0;)
                    if (same(open[j].Closing, c.unicode())) {
                        pairs.push_back({open[j].At, k});
                        open.resize(j);
                        break;
                    }
            }
        }
        if (pairs.empty())
            return;
        // Pairs are sorted by their opening position, so an outer pair is resolved before the
        // pairs inside it, and later pairs see the types set for earlier brackets.
        std::sort(pairs.begin(), pairs.end(), [](const TPair& a, const TPair& b) { return a.Open < b.Open; });
        const int embedding = FLevel % 2 ? QChar::DirR : QChar::DirL;
        for (const TPair& p : pairs) {
            int inside = -1;
            // The scan stops at the first strong type of the embedding direction. Otherwise inside
            // keeps any opposite strong type found, or -1 when there is none.
            for (int k = p.Open + 1; k < p.Close && inside != embedding; ++k)
                if (const int s = AsStrong(Type(k)); s >= 0)
                    inside = s;
            if (inside < 0)
                continue;
            int to = embedding;
            if (inside != embedding) {
                // Only the opposite direction inside needs context: the nearest strong type before
                // the opening bracket, or sos. At level 0, "R (R)" makes both brackets R, and "L
                // (R)" makes them L.
                int before = FSos;
                for (int k = p.Open - 1; k >= 0; --k)
                    if (const int s = AsStrong(Type(k)); s >= 0) {
                        before = s;
                        break;
                    }
                to = before == inside ? inside : embedding;
            }
            for (const int k : {p.Open, p.Close}) {
                Type(k) = quint8(to);
                // Marks after a bracket that W1 made neutral follow it.
                for (int j = k + 1; j < FCount && QChar::direction(FText[At(j)].unicode()) == QChar::DirNSM; ++j)
                    Type(j) = quint8(to);
            }
        }
    }
    void Neutrals()
    {
        const int embedding = FLevel % 2 ? QChar::DirR : QChar::DirL;
        int before = FSos;
        for (int k = 0; k < FCount;) {
            if (!Neutral(Type(k))) {
                if (const int s = AsStrong(Type(k)); s >= 0)
                    before = s;
                ++k;
                continue;
            }
            int end = k;
            while (end < FCount && Neutral(Type(end)))
                ++end;
            // A neutral run takes the direction both its ends share, counting numbers as R, and
            // otherwise the embedding direction. At level 0, "R 1" with a space between gives the
            // space R, and "L R" gives it L.
            const int after = end < FCount ? AsStrong(Type(end)) : int(FEos);
            const quint8 to = quint8(before == after ? before : embedding);
            for (int j = k; j < end; ++j)
                Type(j) = to;
            k = end;
        }
    }
    quint8* FTypes;
    quint8* FLevels;
    const QString& FText;
    const std::vector<int>* FAt;
    int FCount, FLevel;
    TDir FSos, FEos;
};

// The explicit levels (X1 to X8) and the isolating run sequences (X10) of a text that holds
// directional controls.
void ResolveExplicit(const QString& text, quint8* types, quint8* flags, quint8* levels)
{
    const int n = int(text.size());
    struct TEntry {
        quint8 Level;
        int Override; // a direction, or -1
        bool Isolate;
    };
    // The bottom entry is the paragraph level and is never popped: PDF requires two entries, and
    // PDI pops only up to an isolate entry.
    std::vector<TEntry> stack{{0, -1, false}};
    int overflowIsolates = 0, overflowEmbeddings = 0, validIsolates = 0;
    // Each isolate initiator's matching PDI, by nesting alone.
    // (The buffers of the thread's, kept for the next call: a long line's are megabytes.)
    thread_local std::vector<int> match, kept, sequenceWaitingAt;
    thread_local std::vector<quint8> explicitLevels;
    match.assign(size_t(n), -1);
    {
        std::vector<int> open;
        // Unmatched initiators keep -1 in match, and a PDI without an open initiator is left
        // unmatched.
        for (int i = 0; i < n; ++i) {
            const int d = types[i];
            if (d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI)
                open.push_back(i);
            else if (d == QChar::DirPDI && !open.empty()) {
                match[size_t(open.back())] = i;
                open.pop_back();
            }
        }
    }
    // The direction of the text after an FSI up to its PDI: its first strong character's.
    const auto firstStrongIsRtl = [&](int from, int to) {
        // depth skips strong characters inside nested isolates. Without any strong character the
        // result is false, which means left to right.
        int depth = 0;
        for (int i = from; i < to; ++i) {
            const int d = types[i];
            if (d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI)
                ++depth;
            else if (d == QChar::DirPDI && depth > 0)
                --depth;
            else if (depth == 0 && (d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL))
                return d != QChar::DirL;
        }
        return false;
    };
    constexpr int MaxDepth = 125;
    for (int i = 0; i < n; ++i) {
        const int d = types[i];
        const TEntry& top = stack.back();
        switch (d) {
        case QChar::DirRLE:
        case QChar::DirLRE:
        case QChar::DirRLO:
        case QChar::DirLRO: {
            const bool rtl = d == QChar::DirRLE || d == QChar::DirRLO;
            // The next odd level is (top + 1) | 1, and the next even level is (top + 2) & ~1. From
            // 0, these give 1 and 2; from 1, they give 3 and 2.
            const int level = rtl ? (top.Level + 1) | 1 : (top.Level + 2) & ~1;
            levels[i] = top.Level;
            // Any overflow blocks new entries. Embedding overflow is counted only while no isolate
            // overflows, so later PDFs close exactly the embeddings that were refused.
            if (level <= MaxDepth && !overflowIsolates && !overflowEmbeddings)
                stack.push_back({quint8(level),
                                 d == QChar::DirRLO   ? int(QChar::DirR)
                                 : d == QChar::DirLRO ? int(QChar::DirL)
                                                      : -1,
                                 false});
            else if (!overflowIsolates)
                ++overflowEmbeddings;
            flags[i] |= Removed;
            break;
        }
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI: {
            levels[i] = top.Level;
            // The initiator itself belongs to the outer level and takes the outer override.
            if (top.Override >= 0)
                types[i] = quint8(top.Override);
            const bool rtl =
                d == QChar::DirRLI ||
                (d == QChar::DirFSI && firstStrongIsRtl(i + 1, match[size_t(i)] < 0 ? n : match[size_t(i)]));
            const int level = rtl ? (top.Level + 1) | 1 : (top.Level + 2) & ~1;
            if (level <= MaxDepth && !overflowIsolates && !overflowEmbeddings) {
                ++validIsolates;
                stack.push_back({quint8(level), -1, true});
            } else {
                ++overflowIsolates;
            }
            break;
        }
        case QChar::DirPDI:
            if (overflowIsolates) {
                --overflowIsolates;
            } else if (validIsolates) {
                // A PDI closes every embedding opened inside its isolate and clears their overflow
                // count. It then takes the restored outer level and override.
                overflowEmbeddings = 0;
                while (!stack.back().Isolate)
                    stack.pop_back();
                stack.pop_back();
                --validIsolates;
            }
            levels[i] = stack.back().Level;
            if (stack.back().Override >= 0)
                types[i] = quint8(stack.back().Override);
            break;
        case QChar::DirPDF:
            if (!overflowIsolates) {
                if (overflowEmbeddings)
                    --overflowEmbeddings;
                else if (!top.Isolate && stack.size() >= 2)
                    stack.pop_back();
            }
            levels[i] = stack.back().Level;
            flags[i] |= Removed;
            break;
        // A paragraph separator stays at level 0 whatever is open.
        case QChar::DirB: levels[i] = 0; break;
        case QChar::DirBN: levels[i] = top.Level; break;
        default:
            levels[i] = top.Level;
            if (top.Override >= 0)
                types[i] = quint8(top.Override);
            break;
        }
    }
    // The level runs of the characters that stay, joined into sequences across isolates.
    kept.clear();
    for (int i = 0; i < n; ++i)
        if (!(flags[i] & Removed))
            kept.push_back(i);
    std::vector<std::vector<int>> sequences;
    sequenceWaitingAt.assign(size_t(n), -1); // a PDI that continues a sequence
    // Runs of equal level among the kept characters. A run that ends at a matched initiator hands
    // its sequence to that PDI, so the text on both sides of an isolate resolves as one sequence.
    for (size_t r = 0; r < kept.size();) {
        size_t end = r + 1;
        while (end < kept.size() && levels[kept[end]] == levels[kept[r]])
            ++end;
        int sequence = sequenceWaitingAt[size_t(kept[r])];
        if (sequence < 0) {
            sequence = int(sequences.size());
            sequences.emplace_back();
        }
        sequences[size_t(sequence)].insert(sequences[size_t(sequence)].end(), kept.begin() + qsizetype(r),
                                           kept.begin() + qsizetype(end));
        const int last = kept[end - 1];
        if (match[size_t(last)] >= 0)
            sequenceWaitingAt[size_t(match[size_t(last)])] = sequence;
        r = end;
    }
    // Each sequence's start and end compared with the explicit levels round it, as they are
    // before any sequence is resolved.
    explicitLevels.assign(levels, levels + n);
    for (const std::vector<int>& s : sequences) {
        const int first = s.front(), last = s.back();
        const int level = levels[first];
        int before = 0, after = 0;
        // At the text's start, or at its end for after, the neighbour is the paragraph level 0.
        for (int i = first - 1; i >= 0; --i)
            if (!(flags[i] & Removed)) {
                before = explicitLevels[size_t(i)];
                break;
            }
        // A sequence ending at an isolate initiator ends at the paragraph's level.
        const int lastType = text[last].direction();
        const bool initiator = lastType == QChar::DirLRI || lastType == QChar::DirRLI || lastType == QChar::DirFSI;
        if (!initiator)
            for (int i = last + 1; i < n; ++i)
                if (!(flags[i] & Removed)) {
                    after = explicitLevels[size_t(i)];
                    break;
                }
        // The higher of the two levels decides: a sequence at level 1 next to level 2 gets an L
        // sos, because 2 is even.
        const TDir sos = std::max(before, level) % 2 ? QChar::DirR : QChar::DirL;
        const TDir eos = std::max(after, level) % 2 ? QChar::DirR : QChar::DirL;
        TRunSequence<true>(types, levels, text, &s, int(s.size()), level, sos, eos).Resolve();
    }
}

} // namespace

bool Bidi::NeedsBidi(const QString& text)
{
    for (const QChar c : text) {
        // Code units below 0x590 are skipped without a lookup.
        if (c.unicode() < 0x590)
            continue;
        const int d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN || IsEmbeddingControl(d) || IsIsolateControl(d))
            return true;
    }
    return false;
}

const quint8* Bidi::Levels(const QString& text, bool& overrides)
{
    overrides = false;
    if (!NeedsBidi(text))
        return nullptr;
    const int n = int(text.size());
    thread_local std::vector<quint8> scratch;
    // One buffer holds three arrays of n each (types, flags, levels) and never shrinks.
    if (scratch.size() < size_t(n) * 3)
        scratch.resize(size_t(n) * 3);
    quint8* types = scratch.data();
    quint8* flags = types + n;
    quint8* levels = flags + n;
    bool controls = false, removed = false;
    for (int i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        const int at = i;
        flags[i] = 0;
        // A surrogate pair is typed by its full code point at the high half, and the low half
        // becomes NSM so it follows that type. Its flags stay 0, so it is never removed or reset.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            types[++i] = QChar::DirNSM;
            flags[i] = 0;
        }
        const int d = c < 0x80 ? AsciiDirection(c) : QChar::direction(c);
        types[at] = quint8(d);
        if (d == QChar::DirS || d == QChar::DirB)
            flags[at] = ResetToParagraph;
        else if (d == QChar::DirWS || IsIsolateControl(d))
            flags[at] = MaybeResetToParagraph;
        else if (d == QChar::DirBN || IsEmbeddingControl(d))
            flags[at] = MaybeResetToParagraph | Removed;
        controls = controls || IsIsolateControl(d) || IsEmbeddingControl(d);
        // overrides reports any LRO or RLO to the caller, even when no override ends up applied.
        overrides = overrides || d == QChar::DirLRO || d == QChar::DirRLO;
        removed = removed || (flags[at] & Removed);
    }
    if (controls) {
        std::fill(levels, levels + n, quint8(0));
        ResolveExplicit(text, types, flags, levels);
    } else if (removed) {
        std::vector<int> kept;
        kept.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            if (!(flags[i] & Removed))
                kept.push_back(i);
        // The removed characters are left out of the sequence, and their levels are set by the
        // last pass.
        if (!kept.empty())
            TRunSequence<true>(types, levels, text, &kept, int(kept.size()), 0, QChar::DirL, QChar::DirL).Resolve();
    } else {
        // With no controls and nothing removed, the whole text is one sequence at level 0 with L
        // at both ends.
        TRunSequence<false>(types, levels, text, nullptr, n, 0, QChar::DirL, QChar::DirL).Resolve();
    }
    // L1: separators, and white space before them and at the line's end, at the paragraph's level.
    bool reset = true;
    // The scan runs backwards so reset is true at the line's end and just after each separator. In
    // "a b\t" the tab is reset, and with "a \tb" both the tab and the space before it drop to 0.
    for (int i = n; i-- > 0;) {
        if (flags[i] & ResetToParagraph) {
            levels[i] = 0;
            reset = true;
        } else if (reset && (flags[i] & MaybeResetToParagraph)) {
            levels[i] = 0;
        } else {
            reset = false;
        }
    }
    // Characters the algorithm passes over take the lower of the levels beside them.
    if (removed || controls) {
        // A removed character first copies the level on its left. If the next kept character is
        // lower, the whole removed run drops to that level: 2, BN, 1 gives the BN level 1.
        int last = 0, firstRemoved = -1;
        for (int i = 0; i < n; ++i) {
            if (flags[i] & Removed) {
                if (firstRemoved < 0)
                    firstRemoved = i;
                levels[i] = quint8(last);
                continue;
            }
            const int level = levels[i];
            if (firstRemoved >= 0 && level < last)
                std::fill(levels + firstRemoved, levels + i, quint8(level));
            firstRemoved = -1;
            last = level;
        }
        // A removed run at the line's end has no right neighbour and drops to the paragraph level
        // 0.
        if (firstRemoved >= 0 && last > 0)
            std::fill(levels + firstRemoved, levels + n, quint8(0));
    }
    return levels;
}
