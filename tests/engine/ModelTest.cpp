/*
 * Checks the engine's document model apart from text layout: numbered lists, pages, placed
 * resources, settings and the clearing of a document. Objects are named by numbers from 1, and
 * many cases use numbers outside the valid range, which lead to an append, a neutral answer or no
 * change. Several settings act through CurrentText, CurrentGraphic or Units, so these must be set
 * before the calls that depend on them.
 */
#include "tests/support/Documents.h"
#include "tests/support/TestFont.h"

#include <cmath>
#include <numbers>
#include <random>

namespace folvanex {
namespace {

TEST(ObjList, AgreesWithAVectorUnderRandomUse) {
    TObjList<int> list;
    std::vector<int> model;
    std::minstd_rand random(1);
    for (int step = 0; step < 2000; ++step) {
        // Positions run from -2 to size + 2, so both sides of the valid range 1 to size are hit,
        // even while the list is empty.
        const int pos = static_cast<int>(random() % (model.size() + 5)) - 2;
        const bool exists = pos >= 1 && pos <= std::ssize(model);
        if (step % 500 == 499) {
            list.Clear();
            model.clear();
        } else if (random() % 3 == 0) {
            list.Insert(std::make_unique<int>(step), pos);
            // Positions count from 1, and the new item goes before the one that stands there. A
            // position that does not exist appends.
            model.insert(exists ? model.begin() + pos - 1 : model.end(), step);
        } else {
            const int* item = list.Get(pos);
            // -1 stands for a null pointer here, which is unambiguous because the stored items are
            // step numbers from 0 up.
            ASSERT_EQ(item ? *item : -1, exists ? model[pos - 1] : -1);
        }
        ASSERT_EQ(list.Count(), std::ssize(model));
    }
}

TEST(Pages, AreInsertedAtTheirNumberOrAppended) {
    TFolvane engine;
    // Letter at 1 goes in front of A4 and A3, while -5 and 10 append. Executive at 2 then lands
    // between Letter and A4, which makes A4 page 3.
    const std::pair<int, TPageSize> additions[] = {{0, psA4_P},    {0, psA3_L},        {1, psLetter_L},   {-5, psA5_P},
                                                   {10, psCustom}, {2, psExecutive_L}, {0, TPageSize{99}}};
    for (const auto& [position, size] : additions) {
        engine.DefaultPageSize = size;
        engine.AddPage(position);
    }
    std::vector<std::pair<double, double>> sizes;
    for (int page = 1; page <= 8; ++page)
        sizes.emplace_back(engine.GetPageWidth(page), engine.GetPageHeight(page));
    // The custom size and the unknown size 99 give pages without extent. Page 8 does not exist and
    // answers the same.
    EXPECT_EQ(sizes, (decltype(sizes){{792, 612}, {756, 522}, {595, 842}, {1191, 842}, {421, 595}, {}, {}, {}}));
    EXPECT_EQ(engine.GetPageSize(7), 99);
    EXPECT_EQ(engine.GetPageSize(8), psCustom);
}

TEST(Pages, TakeLengthsInUnitsRoundedToWholePoints) {
    // A length is rounded to the nearest point but to no less than 1, so 100 mm, which is 283.46
    // points, gives 283. Zero, negative numbers and NaN leave the width of 595 alone. The unknown
    // unit 7 ends at the minimum of 1, and infinity at the largest 32-bit number.
    const struct {
        TUnitsMeas Units;
        double Value;
        uint32_t Points;
    } cases[] = {
        {umPoints, 595.4, 595},
        {umPoints, 100.5, 101},
        {umPoints, 0.001, 1},
        {umPoints, 0, 595},
        {umPoints, -3, 595},
        {umPoints, NAN, 595},
        {umInches, 8.5, 612},
        {umCentimeters, 2.54, 72},
        {umMillimeters, 100, 283},
        {TUnitsMeas{7}, 100, 1},
        {umPoints, INFINITY, 0xFFFFFFFF},
    };
    for (const auto& each : cases) {
        TFolvane engine;
        engine.AddPage(0);
        engine.Units = each.Units;
        engine.SetPageWidth(1, each.Value);
        EXPECT_EQ(engine.GetPage(1)->GetWidth(), each.Points) << each.Value;
        EXPECT_EQ(engine.GetPageSize(1), each.Points == 595 ? psA4_P : psCustom) << each.Value;
        // The height is read in the chosen unit and converted back, which costs some precision,
        // hence the tolerance. An unknown unit turns it into 0.
        EXPECT_NEAR(engine.UnitsToPoints(engine.GetPageHeight(1)), each.Units <= umMillimeters ? 842 : 0, 1e-9);
    }
}

TEST(Placements, IgnoreNumbersThatNameNothing) {
    TFolvane engine;
    engine.AddPage(0);
    const int text = engine.CreateText();
    for (const auto& [page, resource] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 2}, {INT32_MIN, INT32_MAX}})
        EXPECT_EQ(engine.ApplyResource(page, resource), 0);
    ASSERT_EQ(engine.ApplyResource(1, text), 1);

    engine.Locate(1, 2, 5, 5);
    // A scale of 0 is dropped although the placement exists, as is the image link below, since
    // placement 1 holds a text.
    engine.ScaleObject(1, 1, 0);
    engine.Rotate(2, 1, 30);
    engine.SetImageLink(1, 1, u"https://example.org/");
    // The reference points at the live placement, so it also shows the changes made further down.
    // Y starts at the page height of 842.
    const TPDFObj& placement = *engine.GetPage(1)->Objects.Get(1);
    EXPECT_EQ(std::tie(placement.X, placement.Y, placement.Scale, placement.Angle, placement.Link),
              std::tuple(0, 842, 100, 0, ""));

    engine.Units = umInches;
    engine.Locate(1, 1, 1, 2);
    engine.Rotate(1, 1, 450);
    EXPECT_EQ(std::tie(placement.X, placement.Y), std::tuple(72, 144));
    // The angle is kept in radians and not reduced to one turn: 450 / 180 * pi is 2.5 pi.
    EXPECT_DOUBLE_EQ(placement.Angle, 2.5 * std::numbers::pi);
}

TEST(Settings, DropValuesThatMakeNoSense) {
    TFolvane engine;
    engine.SetCompressionBW(cfJPEG);
    engine.SetCompressionIndexed(cfGroup4);
    engine.SetCompressionIndexed(cfJPEG);
    engine.SetCompressionRGB(cfGroup4);
    engine.SetCompressionGray(cfGroup4);
    engine.SetImageReadNumber(0);
    EXPECT_EQ(engine.GetCompressionBW(), cfGroup4);
    EXPECT_EQ(engine.GetCompressionIndexed(), cfZIP);
    EXPECT_EQ(engine.GetCompressionRGB(), cfZIP);
    EXPECT_EQ(engine.GetCompressionGray(), cfZIP);
    EXPECT_EQ(engine.GetImageReadNumber(), 1);

    engine.CreateText();
    TTestFont().AddTo(engine);
    TTestFont().AddTo(engine);
    // The valid 16 comes first, so accepting 0 or 17 afterwards would show in the result.
    for (const int font : {16, 0, 17})
        engine.SetTextFont(font);
    // Font 5 exists but is a standard font, and those are not taken for links.
    for (const int font : {16, 5, 17})
        engine.SetLinkFont(font);
    EXPECT_EQ(engine.GetTextFont(), 16);
    EXPECT_EQ(engine.GetLinkFont(), 16);
}

TEST(Settings, OfTheWrongKindOfResourceHaveFixedAnswers) {
    TFolvane engine;
    const int graphic = engine.CreateGraphic();
    // Each current number now names a resource of the other kind. The setters below are ignored,
    // and the getters give fixed answers.
    engine.CurrentGraphic = engine.CreateText();
    engine.CurrentText = graphic;
    engine.SetFillColor(1);
    engine.SetTextSize(3);
    engine.WriteText(u"lost");
    EXPECT_EQ(std::tuple(engine.GetLineWidth(), engine.GetLineColor(), engine.GetFillColor()),
              std::tuple(0, clBlack, clWhite));
    EXPECT_EQ(std::tuple(engine.GetTextFont(), engine.GetTextSize(), engine.GetTextLineSpacing(),
                         engine.GetTextMaxWidth(), engine.GetTextBlockHeight(), engine.GetTextBlockWidth()),
              std::tuple(0, 0, 15, -1, 0, -1));
    EXPECT_EQ(engine.GetImageWidth(graphic), 0);
    // Measuring a line differs from the getters above: on a graphic it throws, while number 3,
    // which names nothing, gives 0.
    EXPECT_EQ(ErrorOf([&] { engine.GetTextLineWidth(u"x"); }), "Invalid class typecast");
    engine.CurrentText = 3;
    EXPECT_EQ(engine.GetTextLineWidth(u"x"), 0);
}

TEST(Document, ClearKeepsOnlyTheSettings) {
    TFolvane engine;
    engine.Units = umInches;
    engine.Title = u"Title";
    engine.AddPage(0);
    engine.CreateText();
    TTestFont().AddTo(engine);
    engine.DeleteAllPages();
    // Deleting pages leaves resources and fonts alone. The font list counts the added fonts only,
    // hence 1 and not 15.
    EXPECT_EQ(std::tuple(engine.Pages.Count(), engine.Resources.Count(), engine.Fonts.Count()), std::tuple(0, 1, 1));

    engine.Clear();
    EXPECT_EQ(std::tuple(engine.CurrentText, engine.Title.empty(), engine.Units), std::tuple(0, true, umInches));
    // Numbering starts afresh after Clear, both for resources and for added fonts.
    EXPECT_EQ(engine.CreateGraphic(), 1);
    EXPECT_EQ(TTestFont().AddTo(engine), 15);
}

} // namespace
} // namespace folvanex
