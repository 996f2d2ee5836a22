/*
 * Reduces a picture's colours with an octree whose leaves stand for groups of similar colours.
 * Each pixel walks from the root to a leaf and is added to its sums. Whenever there are more
 * leaves than allowed, nodes are folded, so the tree stays small while the picture is read. At the
 * end each leaf gives its mean colour to the palette, and black fills the rest.
 */
#include "imaging/gif/Octree.h"

#include "platform/Screen.h"

#include <array>

namespace folvanex {
namespace {

constexpr int MaxColorBits = 8;

struct TOctreeNode {
    bool IsLeaf = false;
    uint64_t PixelCount = 0;
    uint64_t RedSum = 0;
    uint64_t GreenSum = 0;
    uint64_t BlueSum = 0;
    std::array<std::unique_ptr<TOctreeNode>, 8> Children;

    void Add(uint64_t count, uint64_t red, uint64_t green, uint64_t blue) {
        PixelCount += count;
        RedSum += red;
        GreenSum += green;
        BlueSum += blue;
    }

    // Needs a pixel count above 0. Leaves have one: a new leaf gets its first pixel at once, and a
    // folded node takes over those of its children.
    TColor MeanColor() const {
        const auto mean = [this](uint64_t sum) { return static_cast<uint8_t>(sum / PixelCount); };
        return MakeColor(mean(RedSum), mean(GreenSum), mean(BlueSum));
    }
};

/// Sorts colours into a tree by their bits, and merges the closest whenever there are too many.
class TColorQuantizer {
public:
    TColorQuantizer(int colors, int colorBits)
        : ColorLimit(std::max(colors, 1)), ColorBits(std::clamp(colorBits, 1, MaxColorBits)) {}

    void AddPixels(const TBitmap& bitmap) {
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            for (const TColor color : bitmap.GetRowColors(y)) {
                InsertColor(color);
                // One fold may not be enough, since a node with a single child only trades one
                // leaf for another.
                while (LeafCount > ColorLimit)
                    FoldDeepestNode();
            }
        }
    }

    void FillColorTable(TPalette& table) const { CollectLeaves(Root.get(), table); }

private:
    TOctreeNode& NodeIn(std::unique_ptr<TOctreeNode>& slot, int level) {
        if (slot)
            return *slot;
        slot = std::make_unique<TOctreeNode>();
        slot->IsLeaf = level == ColorBits;
        if (slot->IsLeaf)
            ++LeafCount;
        else
            Reducible[level].push_back(slot.get());
        return *slot;
    }

    void InsertColor(TColor color) {
        TOctreeNode* node = &NodeIn(Root, 0);
        for (int level = 0; !node->IsLeaf; ++level) {
            const auto bit = [level](int component) { return component >> (7 - level) & 1; };
            // Red 200, green 100 and blue 50 have the top bits 1, 0 and 0, which gives child 4 at
            // level 0. Their next bits 1, 1 and 0 give child 6 at level 1.
            const int child = bit(RedOf(color)) << 2 | bit(GreenOf(color)) << 1 | bit(BlueOf(color));
            node = &NodeIn(node->Children[child], level + 1);
        }
        node->Add(1, RedOf(color), GreenOf(color), BlueOf(color));
    }

    // The deepest level with entries has only leaves below it, so no freed child is still listed
    // in Reducible. The search for that level ends at the root at the latest, because with two or
    // more leaves the root is still an inner node.
    void FoldDeepestNode() {
        int level = ColorBits - 1;
        while (Reducible[level].empty())
            --level;
        TOctreeNode& node = *Reducible[level].back();
        Reducible[level].pop_back();
        for (std::unique_ptr<TOctreeNode>& child : node.Children) {
            if (!child)
                continue;
            node.Add(child->PixelCount, child->RedSum, child->GreenSum, child->BlueSum);
            child.reset();
            --LeafCount;
        }
        node.IsLeaf = true;
        ++LeafCount;
    }

    static void CollectLeaves(const TOctreeNode* node, TPalette& table) {
        if (!node)
            return;
        if (node->IsLeaf)
            table.push_back(node->MeanColor());
        for (const std::unique_ptr<TOctreeNode>& child : node->Children)
            CollectLeaves(child.get(), table);
    }

    const int ColorLimit;
    const int ColorBits;
    std::unique_ptr<TOctreeNode> Root;
    int LeafCount = 0;
    /// The nodes of each level that are not leaves, oldest first.
    std::array<std::vector<TOctreeNode*>, MaxColorBits> Reducible;
};

} // namespace

TPalette BuildOctreePalette(const TBitmap& bitmap, int colors, int colorBits, bool stock) {
    TPalette palette = stock ? StockPalette() : TPalette();
    // With 20 stock colours, 236 entries are left and `colors` is ignored. They go in the middle,
    // between the two halves of the stock palette.
    const int count = stock ? 256 - static_cast<int>(palette.size()) : colors;
    TColorQuantizer quantizer(count, colorBits);
    quantizer.AddPixels(bitmap);
    TPalette found;
    quantizer.FillColorTable(found);
    found.resize(count, clBlack);
    palette.insert(palette.begin() + std::ssize(palette) / 2, found.begin(), found.end());
    return palette;
}

} // namespace folvanex
