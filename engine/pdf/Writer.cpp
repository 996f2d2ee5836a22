/*
 * Turns a document into a complete PDF held in memory. The numbering pass stores object numbers in
 * the pages, the resources and the font map, and the writing pass reads them back for its
 * references. Both passes must visit pages, images, fonts and links in the same order, because the
 * output refuses an object whose number is not the next one. Drawing a page also collects its
 * links, which are written as annotations after its images and fonts.
 */
#include "engine/pdf/Writer.h"

#include "engine/pdf/ContentStream.h"
#include "engine/pdf/FontObjects.h"
#include "engine/pdf/ImageObjects.h"
#include "engine/pdf/Information.h"

#include <map>
#include <set>

namespace folvanex {
namespace {

/// Numbers in the order of their first appearance.
class TDistinctNumbers {
public:
    // The set detects repeats and the vector keeps the order: adding 5, 3, 5 leaves 5, 3.
    void Add(int number) {
        if (Seen.insert(number).second)
            Ordered.push_back(number);
    }

    auto begin() const { return Ordered.begin(); }
    auto end() const { return Ordered.end(); }

private:
    std::set<int> Seen;
    std::vector<int> Ordered;
};

/// What a page's placements refer to.
struct TPageUses {
    TDistinctNumbers Images;
    TDistinctNumbers Fonts;
};

/// Objects refer to later ones, so a first pass numbers them all and a second writes them in that order: for each page
/// its dictionary and content, the images and fonts that it is the first to use, and its links.
class TPDFWriter {
public:
    explicit TPDFWriter(TPDFDocument& document) : Document(document) {
        Resources.reserve(Document.Resources.Count());
        for (const auto& resource : Document.Resources) {
            // Zero means not numbered yet. A number left by an earlier assembly would make
            // NumberPage skip the image.
            resource->ObjectNumber = 0;
            Resources.push_back(resource.get());
        }
    }

    // Can run only once per writer, since it moves the output away at the end.
    TPDFOutput Assemble() {
        for (const auto& page : Document.Pages)
            NumberPage(*page);
        // Reserved after all the pages, so the information object must also be written after them.
        const int information = Out.Reserve(1);
        // Needs the font map that numbering filled, and must come before WritePage writes the
        // fonts.
        NoteUsedCharacters();

        Out.Line("%PDF-1.2");
        WriteCatalog();
        WritePageTree();
        for (const auto& page : Document.Pages)
            WritePage(*page);
        WriteInformation(Out, information, Document);
        Out.Finish(Catalog, information);
        return std::move(Out);
    }

private:
    // Resource numbers start at 1 and the vector at 0. Neither the range nor the cast is checked,
    // so callers look at the placement's kind first.
    template <class T>
    T& Resource(int number) const {
        return static_cast<T&>(*Resources[number - 1]);
    }

    TPageUses UsesOf(const TPDFPage& page) const;
    void NumberPage(TPDFPage& page);
    int CountLinks(const TPDFPage& page) const;
    void NumberFont(int fontNumber);
    void NoteUsedCharacters();

    void WriteCatalog();
    void WritePageTree();
    void WritePage(const TPDFPage& page);
    void WritePageObject(const TPDFPage& page, const TPageUses& uses);
    void WritePageResources(const TPDFPage& page, const TPageUses& uses);
    TBytes DrawPage(const TPDFPage& page, TLinkTable& links);
    void WriteContent(int number, TBytes content);

    TPDFDocument& Document;
    /// The document's resources by index, so that no placement costs a walk along the list.
    std::vector<TPDFResource*> Resources;
    /// The fonts in use, by font number.
    std::map<int, TPDFFontRes> Fonts;
    TDeflater Deflater;
    TPDFOutput Out;
    // These two initialisers call Out, so they must stay declared below it. They take numbers 1
    // and 2, which is why Assemble writes the catalog and the page tree first.
    const int Catalog = Out.Reserve(1);
    const int PageTree = Out.Reserve(1);
};

// Runs once in each pass and must give the same order both times. Graphics add nothing, as they
// need no entry in the page's resources.
TPageUses TPDFWriter::UsesOf(const TPDFPage& page) const {
    TPageUses uses;
    for (const auto& placement : page.Objects) {
        if (placement->Kind == TObjectKind::Image) {
            uses.Images.Add(placement->Resource);
        } else if (placement->Kind == TObjectKind::Text) {
            for (const TTextLine& line : Resource<TPDFTextRes>(placement->Resource).GetLines())
                uses.Fonts.Add(line.Font);
        }
    }
    return uses;
}

// Reserves in the order in which WritePage writes. If the first page has content and one image
// that takes a single object, the page gets 3, its stream 4, the length 5 and the image 6.
void TPDFWriter::NumberPage(TPDFPage& page) {
    // A page with content is followed by its stream and that stream's length.
    page.ObjectNumber = Out.Reserve(page.HasContent() ? 3 : 1);
    const TPageUses uses = UsesOf(page);
    for (const int number : uses.Images) {
        // An image that an earlier page used keeps its number and reserves nothing here.
        if (auto& image = Resource<TPDFImageRes>(number); image.ObjectNumber == 0)
            image.ObjectNumber = Out.Reserve(ImageObjectCount(image));
    }
    for (const int number : uses.Fonts)
        NumberFont(number);
    page.LinkCount = CountLinks(page);
    // Without links this reserves nothing and returns a number that the next object will take.
    // That does no harm, because the loops over the annotations then do not run.
    page.FirstAnnotNumber = Out.Reserve(page.LinkCount);
}

/// One for each linked image, and one for each output line of each link in a text, as the content will have them.
int TPDFWriter::CountLinks(const TPDFPage& page) const {
    // The result must equal the number of links that drawing the page collects, or
    // WriteAnnotations raises. The sum has 64 bits so that CheckedSize sees it before it is
    // narrowed.
    uint64_t links = 0;
    for (const auto& placement : page.Objects) {
        if (placement->Kind == TObjectKind::Image)
            links += placement->HasImageLink();
        else if (placement->Kind == TObjectKind::Text)
            links += TextLinkCount(*placement, Resource<TPDFTextRes>(placement->Resource), Document.Fonts);
    }
    return static_cast<int>(CheckedSize(links));
}

void TPDFWriter::NumberFont(int fontNumber) {
    // Leaves an existing entry as it is, so a font shared by several pages is numbered once.
    TPDFFontRes& font = Fonts.try_emplace(fontNumber, fontNumber).first->second;
    if (font.ObjectNumber != 0)
        return;
    // A font that the document does not hold stays as its number alone constructed it. The object
    // number is set last, so nothing that Assign does can replace it.
    if (const TPDFFontRes* loaded = Document.Fonts.FindFont(fontNumber))
        font.Assign(*loaded);
    font.ObjectNumber = Out.Reserve(FontObjectCount(font));
}

/// Every font gets the characters of all placed texts, whichever font they are in.
void TPDFWriter::NoteUsedCharacters() {
    TCharacterSet used{};
    for (const auto& page : Document.Pages) {
        for (const auto& placement : page->Objects) {
            if (placement->Kind == TObjectKind::Text)
                Resource<TPDFTextRes>(placement->Resource).AddCharactersTo(used);
        }
    }
    for (auto& [number, font] : Fonts)
        font.SetUsed(used);
}

void TPDFWriter::WriteCatalog() {
    Out.BeginObject(Catalog);
    Out.Line("<<");
    Out.Line("/Type /Catalog");
    Out.Line("/Pages ", TReference{PageTree}, " >>");
    Out.EndObject();
}

void TPDFWriter::WritePageTree() {
    Out.BeginObject(PageTree);
    Out.Line("<<");
    Out.Line("/Type /Pages");
    Out.Text("/Kids [");
    // The pages are not written yet, but the first pass has already numbered them.
    for (const auto& page : Document.Pages)
        Out.Text(TReference{page->ObjectNumber}, " ");
    Out.Line("]");
    // The tree is flat, with each page directly under this node, so the count of leaves is the
    // count of pages.
    Out.Line("/Count ", Document.Pages.Count());
    Out.Line(">>");
    Out.EndObject();
}

void TPDFWriter::WritePage(const TPDFPage& page) {
    const TPageUses uses = UsesOf(page);
    TLinkTable links;
    WritePageObject(page, uses);
    // Drawing fills the links, so this must come before WriteAnnotations. The page object above
    // could already refer to them because it uses the reserved numbers.
    if (page.HasContent())
        WriteContent(page.ObjectNumber + 1, DrawPage(page, links));
    for (const int number : uses.Images) {
        // Equal numbers mean that this page is the first to use the image. If it holds 6 and the
        // next object is 12, an earlier page has written it.
        if (const auto& image = Resource<TPDFImageRes>(number); image.ObjectNumber == Out.NextObject())
            WriteImageObjects(Out, image);
    }
    for (const int number : uses.Fonts) {
        if (const TPDFFontRes& font = Fonts.at(number); font.ObjectNumber == Out.NextObject())
            WriteFontObjects(Out, font);
    }
    links.WriteAnnotations(Out, page);
}

void TPDFWriter::WritePageObject(const TPDFPage& page, const TPageUses& uses) {
    Out.BeginObject(page.ObjectNumber);
    Out.Line("<<");
    Out.Line("/Type /Page");
    Out.Line("/Parent ", TReference{PageTree}, " ");
    Out.Line("/MediaBox [ 0 0 ", page.GetWidth(), " ", page.GetHeight(), "]");
    if (page.HasContent()) {
        WritePageResources(page, uses);
        Out.Line("/Contents ", TReference{page.ObjectNumber + 1});
    }
    // The numbers follow one another from FirstAnnotNumber, as WriteAnnotations will use them.
    if (page.LinkCount != 0) {
        Out.Text("/Annots [ ");
        for (int i = 0; i < page.LinkCount; ++i)
            Out.Text(TReference{page.FirstAnnotNumber + i}, " ");
        Out.Line("]");
    }
    Out.Line(">>");
    Out.EndObject();
}

void TPDFWriter::WritePageResources(const TPDFPage& page, const TPageUses& uses) {
    Out.Line("/Resources ");
    Out.Line("<<");
    if (page.Objects.ImageObjects != 0) {
        Out.Line("/XObject <<");
        for (const int number : uses.Images)
            Out.Line(ImageResourceName(number), " ", TReference{Resource<TPDFImageRes>(number).ObjectNumber}, " ");
        Out.Line(">>");
    }
    Out.Line("/ProcSet [ /PDF /ImageC ]");
    if (page.Objects.TextObjects != 0) {
        Out.Line("/Font <<");
        // The map has an entry for each of these fonts since NumberPage; at() would throw for one
        // that was never numbered.
        for (const int number : uses.Fonts)
            Out.Line(FontResourceName(number), " ", TReference{Fonts.at(number).ObjectNumber}, " ");
        Out.Line(">>");
    }
    Out.Line(">>");
}

TBytes TPDFWriter::DrawPage(const TPDFPage& page, TLinkTable& links) {
    TContentStream content(Deflater, links);
    // Placements are drawn in list order, so a later one paints over an earlier one.
    for (const auto& placement : page.Objects) {
        const int number = placement->Resource;
        switch (placement->Kind) {
        case TObjectKind::Image: content.PlaceImage(*placement, Resource<TPDFImageRes>(number)); break;
        case TObjectKind::Graphic: content.PlaceGraphic(Resource<TPDFGraphicRes>(number)); break;
        case TObjectKind::Text: content.PlaceText(*placement, Resource<TPDFTextRes>(number), Document.Fonts); break;
        }
    }
    return content.Finish();
}

void TPDFWriter::WriteContent(int number, TBytes content) {
    // Read before the bytes are moved into the output, after which their size can no longer be
    // relied on.
    const size_t length = content.size();
    Out.BeginObject(number);
    Out.Line("<< /Length ", TReference{number + 1}, " /Filter /FlateDecode >>");
    Out.Stream(std::move(content));
    Out.EndObject();

    Out.BeginObject(number + 1);
    Out.Line(length);
    Out.EndObject();
}

} // namespace

// Changes the document, storing object numbers and link counts in it. It can be assembled again,
// as each writer resets or overwrites them.
TPDFOutput AssemblePDF(TPDFDocument& document) {
    return TPDFWriter(document).Assemble();
}

} // namespace folvanex
