#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace folvanex {

/// Sentences of ordinary words, each a little longer than four lines of the report.
std::vector<std::u16string> ReportParagraphs();

/// Each page has 50 wrapped lines, 20 rules and the one logo, which is "logo.png". `Document` is the engine, or a
/// control of the module behind the engine's member names; `paragraphs` are ReportParagraphs in the form that its
/// WriteText takes.
template <class Document, class Text>
void WriteReport(Document& document, const std::vector<Text>& paragraphs, std::u16string_view fontFile, int pages) {
    const int logo = document.AddImageFile(u"logo.png");
    const int font = document.AddFont(fontFile);
    document.SetEmbedFont(font, true);
    for (int page = 1; page <= pages; ++page) {
        document.AddPage(0);
        const int text = document.CreateText();
        document.SetTextFont(font);
        document.SetTextMaxWidth(480);
        for (int i = 0; i < 10; ++i)
            document.WriteText(paragraphs[(page * 10 + i) % paragraphs.size()]);
        const int rules = document.CreateGraphic();
        for (int i = 0; i < 20; ++i)
            document.DrawLine(56, 100 + i * 31.5, 536, 100 + i * 31.5);
        document.Locate(page, document.ApplyResource(page, logo), 56, 820);
        document.Locate(page, document.ApplyResource(page, text), 56, 740);
        document.ApplyResource(page, rules);
    }
}

} // namespace folvanex
