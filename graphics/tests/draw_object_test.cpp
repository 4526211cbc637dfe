/*
 * Checks CDrawObject: its defaults, its two stored forms (line text and XML), its geometry and
 * flags, and what it tells its owner. The storage tests mostly read into an object already filled
 * with other values, so that a field the reader leaves alone stays recognisable. Line text goes
 * through a temporary file, as Load takes a CRWFileEx, while XML stays in memory in a CMarkup. The
 * owner tests attach a recording IDrawObjectOwner, make a change and compare the kinds of call
 * heard. Taking the record empties it, so a check sees just the calls since the one before.
 */
#include "graphics/drawing/draw_object.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <locale>
#include <string>
#include <vector>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;

// A loaded object starts from these values, so that unread fields show.
CDrawObject Filled() {
    // Id, state and visibility differ from a new object's 0, 1 and 1, so a field left alone cannot
    // pass for one reset to its default. The angle 2.5 is below a full turn and is kept by
    // SetRadian as it is.
    CDrawObject obj(7);
    obj.SetObjectID(99);
    obj.SetNormalRect(CRect(-1, -2, -3, -4));
    obj.SetRadian(2.5f);
    obj.SetState(6);
    obj.SetVisible(0);
    return obj;
}

// Writes the text to a file and reads it back through Load. The text has to start after the "OBJ"
// header line. The result is Load's own; on false, obj may still hold the values read up to the
// failure.
bool LoadText(CDrawObject& obj, const std::string& text) {
    const std::string path = vexa::test::TempPath("block.txt");
    vexa::test::WriteFile(path, text);
    CRWFileEx file(path, CRWFileEx::modeRead);
    return obj.Load(file);
}

// Compares through the getters, with the rectangle at zoom 1.0 so that no scaling blurs it. The
// type is left out, so objects made with different types can still match. EXPECT rather than
// ASSERT lets one mismatch be reported together with the others.
void ExpectSameStoredFields(const CDrawObject& a, const CDrawObject& b) {
    EXPECT_EQ(a.GetObjectID(), b.GetObjectID());
    EXPECT_EQ(a.GetNormalRect(1.0), b.GetNormalRect(1.0));
    EXPECT_FLOAT_EQ(a.GetRadian(), b.GetRadian());
    EXPECT_EQ(a.GetState(), b.GetState());
    EXPECT_EQ(a.IsAlwaysVisible(), b.IsAlwaysVisible());
    EXPECT_EQ(a.IsVisible(), b.IsVisible());
}

// Visibility and state both start at 1, so an object that is never told otherwise is shown. The
// weight of 500 is checked again after CopyObject, which leaves it alone.
TEST(DrawObjectTest, NewObjectDefaults) {
    CDrawObject obj(12);
    EXPECT_EQ(obj.GetType(), 12);
    EXPECT_EQ(obj.GetBaseType(), 0);
    EXPECT_EQ(obj.GetObjectID(), 0u);
    EXPECT_EQ(obj.IsVisible(), 1);
    EXPECT_EQ(obj.IsAlwaysVisible(), 0);
    EXPECT_EQ(obj.GetHitVertex(), -1);
    EXPECT_EQ(obj.GetState(), 1);
    EXPECT_EQ(obj.GetWeight(), 500);
    EXPECT_TRUE(obj.GetOriginalRect().IsRectNull());
}

// Pins the exact layout: header with the type, then id, rectangle, angle, state, always visible
// and visible on a line each, then the end mark. Load goes by this order, as the lines carry no
// names.
TEST(DrawObjectTest, LineTextBlockRoundTrips) {
    CDrawObject obj(1001);
    // Above 2147483647, so a signed 32-bit conversion on either way would not give the id back.
    obj.SetObjectID(4000000000u);
    obj.SetNormalRect(CRect(-10, 20, 300, 400));
    obj.SetRadian(1.2345678f);
    obj.SetState(0x21);
    obj.SetAlwaysVisible(1);
    const std::string text = obj.GetSave();
    // The angle is written with six significant digits, 1.2345678 as 1.23457, and the state in
    // decimal, 0x21 as 33.
    EXPECT_EQ(text, "OBJ 1001\n4000000000\n-10 20 300 400\n1.23457\n33\n1\n1\n[END]\n");

    CDrawObject back = Filled();
    // The reader of the components consumes the header line before Load.
    ASSERT_TRUE(LoadText(back, text.substr(text.find('\n') + 1)));
    EXPECT_EQ(back.GetObjectID(), obj.GetObjectID());
    EXPECT_EQ(back.GetNormalRect(1.0), obj.GetNormalRect(1.0));
    // The text lost about 0.000002 of the angle, so an exact comparison would fail here.
    EXPECT_NEAR(back.GetRadian(), obj.GetRadian(), 1e-5);
    EXPECT_EQ(back.GetState(), 0x21);
    EXPECT_EQ(back.IsAlwaysVisible(), 1);
    EXPECT_EQ(back.IsVisible(), 1);
}

// Numbers as a German locale writes them: decimal comma, digits grouped by three.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A character of value 3, not the digit '3': each char of the string is a group size and the
    // last one repeats, so 1234567 would print as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Saves and loads while the global locale writes numbers the German way. A writer or reader that
// took up that locale would give "1.234.567" and "0,5", or stop reading 0.5 at the point.
TEST(DrawObjectTest, LineTextIgnoresTheGlobalLocale) {
    // The locale takes over the facet and deletes it with its last copy, so the new needs no
    // delete here.
    const std::locale german(std::locale::classic(), new CommaNumbers);
    const std::locale previous = std::locale::global(german);
    CDrawObject obj;
    obj.SetObjectID(1234567);
    obj.SetRadian(0.5f);
    const std::string text = obj.GetSave();
    CDrawObject back;
    const bool loaded = LoadText(back, text.substr(text.find('\n') + 1));
    // Put back before the first check, so that no check runs, and no later test starts, under the
    // German locale.
    std::locale::global(previous);
    EXPECT_EQ(text, "OBJ 0\n1234567\n0 0 0 0\n0.5\n1\n0\n1\n[END]\n");
    EXPECT_TRUE(loaded);
    EXPECT_FLOAT_EQ(back.GetRadian(), 0.5f);
}

// Each block starts from a fresh Filled object, so a value from Filled in a check means that the
// reader never reached that field. Load's result and the fields are checked apart, since a failed
// read does not undo what it has stored.
TEST(DrawObjectTest, LineTextEdgeCases) {
    {
        // An early end leaves the fields not yet read as they were.
        CDrawObject obj = Filled();
        // The end mark right after the id is a valid short block: the result is true, not a
        // failure for missing lines.
        EXPECT_TRUE(LoadText(obj, "5\n[END]\n"));
        EXPECT_EQ(obj.GetObjectID(), 5u);
        EXPECT_EQ(obj.GetNormalRect(1.0), CRect(-1, -2, -3, -4));
        EXPECT_FLOAT_EQ(obj.GetRadian(), 2.5f);
        EXPECT_EQ(obj.GetState(), 6);
        EXPECT_EQ(obj.IsVisible(), 0);
    }
    {
        // A word in the rectangle fails with what was read before it kept.
        CDrawObject obj = Filled();
        EXPECT_FALSE(LoadText(obj, "5\n10 20 word 40\n0\n1\n0\n1\n[END]\n"));
        EXPECT_EQ(obj.GetObjectID(), 5u);
        // The sides are stored one by one: 10 and 20 arrived before the word, while right and
        // bottom are still Filled's -3 and -4.
        EXPECT_EQ(obj.GetNormalRect(1.0), CRect(10, 20, -3, -4));
        EXPECT_FLOAT_EQ(obj.GetRadian(), 2.5f);
    }
    {
        // Comments and blank lines are passed over; lines after the known ones are skipped to "[END]".
        CDrawObject obj = Filled();
        // The end mark counts with blanks around it too. Lines such as "extra 1" and "!more" do no
        // harm, so a block with more lines than the reader knows still loads.
        EXPECT_TRUE(LoadText(obj, "# c\n5\n\n1 2 3 4\n0.5\n2\n0\n1\nextra 1\n!more\n  [END]  \nnext\n"));
        EXPECT_EQ(obj.GetNormalRect(1.0), CRect(1, 2, 3, 4));
        EXPECT_EQ(obj.GetState(), 2);
        EXPECT_EQ(obj.IsVisible(), 1);
    }
    {
        // The file ends before "[END]".
        CDrawObject obj = Filled();
        EXPECT_FALSE(LoadText(obj, "5\n1 2 3 4\n0.5\n2\n0\n1\n"));
        // All the fields were read before the missing mark was noticed, so visible has already
        // gone from 0 to 1 although Load returned false.
        EXPECT_EQ(obj.IsVisible(), 1);
    }
    {
        // Windows line ends read alike.
        CDrawObject obj = Filled();
        EXPECT_TRUE(LoadText(obj, "5\r\n1 2 3 4\r\n0.5\r\n2\r\n0\r\n1\r\n[END]\r\n"));
        EXPECT_EQ(obj.GetNormalRect(1.0), CRect(1, 2, 3, 4));
    }
}

// SaveXml adds its elements at the current level, so a parent is made and entered first; without
// it the fields would have no common root.
std::string XmlOf(CDrawObject& obj) {
    CMarkup xml;
    xml.AddElem("Component");
    xml.IntoElem();
    obj.SaveXml(xml);
    return xml.GetDoc();
}

// Checks the order of the elements as well as their values, because LoadXml searches forward only
// and depends on it.
TEST(DrawObjectTest, XmlRoundTripsInWriterOrder) {
    CDrawObject obj(3);
    obj.SetObjectID(77);
    obj.SetNormalRect(CRect(1, 2, 3, 4));
    obj.SetRadian(3.0f);
    obj.SetState(9);
    const std::string doc = XmlOf(obj);
    // The angle is written with 20 decimals. 3.0 is exact in binary, so the digits are all zeros;
    // a value such as 0.1f would show its rounding error here.
    EXPECT_NE(doc.find("<Radian>3.00000000000000000000</Radian>"), std::string::npos) << doc;

    CMarkup in(doc);
    ASSERT_TRUE(in.FindElem("Component"));
    in.IntoElem();
    // LoadXml gets the same markup afterwards, so listing the names must not move the position
    // past the fields. "OBJ" and "Type" are written, but a load does not need them: the bodies in
    // the next test leave them out.
    std::vector<std::string> names = in.GetElemNames();
    EXPECT_EQ(names, (std::vector<std::string>{"OBJ", "Type", "ObjectID", "RectLeft", "RectTop", "RectRight",
                                               "RectBottom", "Radian", "State", "AlwaysVisible", "Visible"}));
    CDrawObject back = Filled();
    ASSERT_TRUE(back.LoadXml(in));
    ExpectSameStoredFields(back, obj);
}

// Covers how flag values other than 0 and 1 are taken, and what is left when an element cannot be
// found.
TEST(DrawObjectTest, XmlFlagsAndMissingElements) {
    // Wraps the body in a root element and steps into it, as LoadXml looks among the children at
    // the current level.
    const auto load = [](CDrawObject& obj, const std::string& body) {
        CMarkup in("<C>" + body + "</C>");
        in.FindElem();
        in.IntoElem();
        return obj.LoadXml(in);
    };
    const std::string head = "<ObjectID>5</ObjectID><RectLeft>1</RectLeft><RectTop>2</RectTop>"
                             "<RectRight>3</RectRight><RectBottom>4</RectBottom><Radian>0.5</Radian>"
                             "<State>3</State>";
    CDrawObject obj = Filled();
    // A positive value counts as 1 and a negative one as 0, so Visible 2 gives 1 and AlwaysVisible
    // -1 gives 0. A plain test for non-zero would get the -1 wrong.
    ASSERT_TRUE(load(obj, head + "<AlwaysVisible>-1</AlwaysVisible><Visible>2</Visible>"));
    EXPECT_EQ(obj.IsVisible(), 1);
    EXPECT_EQ(obj.IsAlwaysVisible(), 0);
    // Always visible but not visible is a pair the setters do not produce, since SetVisible(0)
    // clears the other flag. The reader keeps both flags as stored.
    ASSERT_TRUE(load(obj, head + "<AlwaysVisible>7</AlwaysVisible><Visible>-1</Visible>"));
    EXPECT_EQ(obj.IsVisible(), 0);
    EXPECT_EQ(obj.IsAlwaysVisible(), 1);

    // Out of order: "Visible" searched forward is not found behind the current element.
    CDrawObject partial = Filled();
    // State comes before the flags and is kept. AlwaysVisible is found only after passing Visible,
    // so the search for Visible then fails and Filled's 0 remains.
    EXPECT_FALSE(load(partial, head + "<Visible>1</Visible><AlwaysVisible>1</AlwaysVisible>"));
    EXPECT_EQ(partial.GetState(), 3);
    EXPECT_EQ(partial.IsVisible(), 0);
}

// A damaged page's rectangle is held within the page coordinates' limit, in either form, so that nothing
// drawn from it overflows.
TEST(DrawObjectTest, RectanglesReadFarOutAreHeldWithinThePageLimit) {
    constexpr int kLimit = kPageCoordinateLimit;
    CDrawObject fromXml = Filled();
    // Left and right are the ends of the 32-bit range and top is moderately too far out. Bottom is
    // one inside the limit, so it shows that a value within is not touched.
    CMarkup in("<C><ObjectID>5</ObjectID><RectLeft>-2147483648</RectLeft><RectTop>-20000000</RectTop>"
               "<RectRight>2147483647</RectRight><RectBottom>16777215</RectBottom><Radian>0</Radian>"
               "<State>0</State><AlwaysVisible>0</AlwaysVisible><Visible>1</Visible></C>");
    in.FindElem();
    in.IntoElem();
    ASSERT_TRUE(fromXml.LoadXml(in));
    // Each side is held on its own: three land on the limit, while 16777215 stays and equals
    // kLimit - 1.
    EXPECT_EQ(fromXml.GetNormalRect(1.0), CRect(-kLimit, -kLimit, kLimit, kLimit - 1));
    CDrawObject fromText = Filled();
    ASSERT_TRUE(LoadText(fromText, "5\n-2147483648 -20000000 2147483647 16777215\n0\n0\n0\n1\n[END]\n"));
    EXPECT_EQ(fromText.GetNormalRect(1.0), CRect(-kLimit, -kLimit, kLimit, kLimit - 1));
}

// The stored rectangle is kept at zoom 1.0 and scaled on the way out, so asking at one zoom does
// not change what another gives.
TEST(DrawObjectTest, NormalRectAtZoom) {
    CDrawObject obj;
    obj.SetNormalRect(CRect(3, 5, 7, 9));
    EXPECT_EQ(obj.GetNormalRect(1.0), CRect(3, 5, 7, 9));
    // Halves are cut off, not rounded: 3, 5, 7, 9 become 1.5, 2.5, 3.5, 4.5 and then 1, 2, 3, 4.
    EXPECT_EQ(obj.GetNormalRect(0.5), CRect(1, 2, 3, 4));
    // A negative zoom is not refused; it mirrors the coordinates.
    EXPECT_EQ(obj.GetNormalRect(-1.0), CRect(-3, -5, -7, -9));
    // The rectangle returned is shifted by the full (1, -1) although the zoom is 2.0: 3 becomes 4
    // and 5 becomes 4.
    EXPECT_EQ(obj.OnOffset(1, -1, 2.0), CRect(4, 4, 8, 8));
}

// SetRadian brings an angle into the range from 0 up to, but not including, a full turn.
TEST(DrawObjectTest, SetRadianNormalises) {
    struct Case {
        float in;
        float out;
    };
    // -1.5707964 gains a full turn and becomes 4.712389. The float 6.2831855 lies just above a
    // full turn and wraps to 0, while the next float below it, 6.2831850, stays. Infinity and NaN
    // have no angle and give 0.
    const Case cases[] = {
        {-1.5707964f, 4.712389f}, {6.2831855f, 0.0f}, {6.2831850f, 6.2831850f}, {1.0f, 1.0f},
        {INFINITY, 0.0f},         {NAN, 0.0f},
    };
    for (const Case& c : cases) {
        CDrawObject obj;
        obj.SetRadian(c.in);
        EXPECT_NEAR(obj.GetRadian(), c.out, 1e-6) << c.in;
    }
    // Neighbouring floats of this size lie more than a full turn apart, 8 apart at 1e8, so no
    // particular angle can be expected, only one within the range.
    for (float huge : {1e30f, -1e30f, 1e8f}) {
        CDrawObject obj;
        obj.SetRadian(huge);
        EXPECT_GE(obj.GetRadian(), 0.0f) << huge;
        EXPECT_LT(obj.GetRadian(), 6.2831853f) << huge;
    }
    CDrawObject obj;
    obj.SetRadian(6.0f);
    obj.OnRotate(1.0f); // rotation adds without normalising
    // 7.0 is more than a full turn, so code that uses GetRadian after OnRotate cannot count on the
    // range that SetRadian keeps.
    EXPECT_FLOAT_EQ(obj.GetRadian(), 7.0f);
}

// The two flags are coupled: hiding an object also clears always visible, and setting always
// visible also shows it. SetVisible(1) leaves the other flag alone.
TEST(DrawObjectTest, VisibilityFlags) {
    CDrawObject obj;
    obj.SetAlwaysVisible(1);
    obj.SetVisible(1);
    EXPECT_EQ(obj.IsAlwaysVisible(), 1);
    obj.SetVisible(0);
    EXPECT_EQ(obj.IsVisible(), 0);
    EXPECT_EQ(obj.IsAlwaysVisible(), 0);
    obj.SetAlwaysVisible(1);
    EXPECT_EQ(obj.IsVisible(), 1);
}

// Source and target differ in each value checked, so a kept value cannot be mistaken for a copied
// one. Type, hit vertex and rectangle are copied; weight and visibility are not.
TEST(DrawObjectTest, CopyObjectKeepsVisibleAndOptionallyTheId) {
    CDrawObject source = Filled();
    source.SetAlwaysVisible(1);
    source.SetVisible(1);
    source.SetHitVertex(3);
    source.SetWeight(1);
    CDrawObject target(2);
    target.SetObjectID(5);
    target.SetVisible(0);
    EXPECT_EQ(target.CopyObject(&source, false), 1);
    EXPECT_EQ(target.GetObjectID(), 5u);
    // The source is visible, yet the target stays hidden.
    EXPECT_EQ(target.IsVisible(), 0);
    EXPECT_EQ(target.GetType(), 7);
    EXPECT_EQ(target.GetHitVertex(), 3);
    EXPECT_EQ(target.GetWeight(), 500);
    EXPECT_EQ(target.GetNormalRect(1.0), source.GetNormalRect(1.0));
    target.CopyObject(&source, true);
    EXPECT_EQ(target.GetObjectID(), 99u);
    // Asking for the id does not bring the visibility along: the target is still hidden.
    EXPECT_EQ(target.IsVisible(), 0);
}

// The hit test turns the band about its own centre by the object's angle, and by the extra angle
// about a given centre.
TEST(DrawObjectTest, RotatedRectangleHitTest) {
    CDrawObject obj;
    const CRect rect(0, 0, 100, 20);
    // Unturned: inside and outside the band.
    EXPECT_TRUE(obj.IsPointIn(rect, 0.0f, CPoint(50, 10)));
    EXPECT_FALSE(obj.IsPointIn(rect, 0.0f, CPoint(50, 30)));
    // A quarter turn of its own stands the band upright about (50, 10).
    obj.SetRadian(static_cast<float>(M_PI / 2));
    // Upright about (50, 10), the band covers x from 40 to 60 and y from -40 to 60, so (50, 50) is
    // now inside and (90, 10) outside.
    EXPECT_TRUE(obj.IsPointIn(rect, 0.0f, CPoint(50, 50)));
    EXPECT_FALSE(obj.IsPointIn(rect, 0.0f, CPoint(90, 10)));
    // The extra angle is applied only with a centre that is not negative.
    EXPECT_TRUE(obj.IsPointIn(rect, static_cast<float>(M_PI / 2), CPoint(-1, -1), CPoint(50, 50)));
    // Its own quarter turn and the extra one about the same centre make a half turn: the band lies
    // flat again and covers (90, 10).
    EXPECT_TRUE(obj.IsPointIn(rect, static_cast<float>(M_PI / 2), CPoint(50, 10), CPoint(90, 10)));
    obj.SetDeleted(1);
    // The point is the centre, which no turn moves, so only the deleted mark can make this a miss.
    EXPECT_FALSE(obj.IsPointIn(rect, 0.0f, CPoint(50, 10)));
}

} // namespace

namespace {

// Records what an object tells its owner, as one letter per call: Extent, Kind, State, Id.
class RecordingOwner : public IDrawObjectOwner {
public:
    void OnExtentChanged(CDrawObject* object) override { Note(object, 'E'); }
    void OnKindChanged(CDrawObject* object) override { Note(object, 'K'); }
    void OnStateChanged(CDrawObject* object) override { Note(object, 'S'); }
    void OnIdChanged(CDrawObject* object) override { Note(object, 'I'); }
    // The letters noted since the last call, without repeats, sorted.
    std::string Take() {
        std::string out;
        // Going through the fixed letters instead of the record gives both the order and the
        // single letters: "SEES" comes out as "ES".
        for (char c : std::string("EIKS"))
            if (m_heard.find(c) != std::string::npos)
                out += c;
        m_heard.clear();
        return out;
    }
    // Take does not reset this: it stays the object of the latest call, or null when none has
    // come.
    const CDrawObject* last = nullptr;

private:
    // Each callback passes through here; one overridden without calling its base would be missing
    // from Take.
    void Note(CDrawObject* object, char what) {
        last = object;
        m_heard += what;
    }
    std::string m_heard;
};

} // namespace

// Runs a table of changes, each on a fresh object of type 2 with its own owner, and compares the
// letters heard.
TEST(DrawObjectTest, EveryChangeReachesTheOwnerAsItsKind) {
    struct Row {
        const char* what;
        std::function<void(CDrawObject&)> change;
        std::string heard; // "" : the owner hears nothing
    };
    // Type 7 and id 99 differ from the object's own, so copying or assigning from it has to report
    // the kind and the id too. The lambdas hold it by reference, so it must outlive the rows.
    const CDrawObject other = Filled();
    // Setting a rectangle or an angle to the value it already has is silent; the "same" rows pin
    // that down.
    const std::vector<Row> rows = {
        {"id", [](CDrawObject& o) { o.SetObjectID(12); }, "I"},
        {"type", [](CDrawObject& o) { o.SetType(8); }, "K"},
        {"base type", [](CDrawObject& o) { o.SetBaseType(6); }, "K"},
        {"rectangle", [](CDrawObject& o) { o.SetNormalRect(CRect(5, 5, 9, 9)); }, "E"},
        {"the same rectangle", [](CDrawObject& o) { o.SetNormalRect(o.GetNormalRect(1.0)); }, ""},
        {"offset", [](CDrawObject& o) { o.OnOffset(3, 4, 1.0); }, "E"},
        {"adjusted rectangle", [](CDrawObject& o) { o.OnAdjustRect(CRect(0, 0, 7, 7), 1.0); }, "E"},
        {"the same adjusted rectangle", [](CDrawObject& o) { o.OnAdjustRect(o.GetNormalRect(1.0), 1.0); }, ""},
        {"angle", [](CDrawObject& o) { o.SetRadian(1.0f); }, "E"},
        {"the same angle", [](CDrawObject& o) { o.SetRadian(o.GetRadian()); }, ""},
        {"rotation", [](CDrawObject& o) { o.OnRotate(0.5f); }, "E"},
        {"selected", [](CDrawObject& o) { o.SetSelected(1); }, "S"},
        {"deleted", [](CDrawObject& o) { o.SetDeleted(1); }, "S"},
        {"visible", [](CDrawObject& o) { o.SetVisible(0); }, "S"},
        {"always visible", [](CDrawObject& o) { o.SetAlwaysVisible(1); }, "S"},
        {"state", [](CDrawObject& o) { o.SetState(3); }, "S"},
        {"drawn state, weight and hit vertex are no change of the object",
         [](CDrawObject& o) {
             o.SetDrawnState(true);
             o.SetWeight(3);
             o.SetHitVertex(2);
         },
         ""},
        {"copied from another with its id",
         [&other](CDrawObject& o) { o.CopyObject(&other, true); }, "EIKS"},
        {"copied from another of the same kind, id kept",
         [](CDrawObject& o) {
             // Made with the object's own type, so no kind change is due, and the id is not asked
             // for, which leaves extent and state.
             CDrawObject same(o.GetType());
             same.SetNormalRect(CRect(1, 1, 2, 2));
             o.CopyObject(&same, false);
         },
         "ES"},
        {"assigned from another", [&other](CDrawObject& o) { o = other; }, "EIKS"},
        {"read from line text",
         [](CDrawObject& o) { EXPECT_TRUE(LoadText(o, "99\n-1 -2 -3 -4\n[END]\n")); }, "EIS"},
    };
    for (const Row& row : rows) {
        RecordingOwner owner;
        // Declared after the owner and so destroyed before it: the object never holds a pointer to
        // an owner that is gone.
        CDrawObject object(2);
        object.SetOwner(&owner);
        row.change(object);
        EXPECT_EQ(owner.Take(), row.heard) << row.what;
        // Without a call, last is still null, so there is no object to compare.
        if (!row.heard.empty())
            EXPECT_EQ(owner.last, &object) << row.what;
        EXPECT_EQ(object.GetOwner(), &owner) << row.what << ": the owner stays";
    }
}

TEST(DrawObjectTest, AReadTellsTheOwnerOnceItIsOver) {
    // What the owner hears, and the object as it stands when it first hears of the extent: a read tells
    // once it has ended, whether it succeeded or not, and tells of the id only when the id changed.
    class Watcher : public RecordingOwner {
    public:
        // Keeps the rectangle of the first call only. If the object told its owner in the middle
        // of a read, this would be a half-read rectangle and would differ from the final one.
        void OnExtentChanged(CDrawObject* object) override {
            if (!m_toldExtent)
                rectWhenTold = object->GetNormalRect(1.0);
            m_toldExtent = true;
            RecordingOwner::OnExtentChanged(object);
        }
        CRect rectWhenTold;

    private:
        bool m_toldExtent = false;
    };
    // Returns a function that holds its own copy of the body, since the argument is gone by the
    // time the row runs.
    const auto xml = [](const std::string& body) {
        return [body](CDrawObject& o) {
            CMarkup in("<C>" + body + "</C>");
            in.FindElem();
            in.IntoElem();
            return o.LoadXml(in);
        };
    };
    const std::string xmlRect = "<RectLeft>1</RectLeft><RectTop>2</RectTop><RectRight>3</RectRight>"
                                "<RectBottom>4</RectBottom>";
    const std::string xmlTail = "<Radian>0.5</Radian><State>3</State><AlwaysVisible>0</AlwaysVisible>"
                                "<Visible>1</Visible>";
    struct Row {
        const char* what;
        std::function<bool(CDrawObject&)> read;
        bool ok;
        std::string heard;
    };
    // Extent and state are told in each row, even for the empty text, which changes nothing. The
    // id is told only where it moves from 40 to 12.
    const std::vector<Row> rows = {
        {"line text", [](CDrawObject& o) { return LoadText(o, "12\n1 2 3 4\n0.5\n3\n0\n1\n[END]\n"); }, true,
         "EIS"},
        {"line text, the id it had", [](CDrawObject& o) { return LoadText(o, "40\n1 2 3 4\n[END]\n"); }, true,
         "ES"},
        {"line text failing after the id and a side",
         [](CDrawObject& o) { return LoadText(o, "12\n1 2 x 4\n[END]\n"); }, false, "EIS"},
        {"line text ending before the id", [](CDrawObject& o) { return LoadText(o, ""); }, false, "ES"},
        {"xml", xml("<ObjectID>12</ObjectID>" + xmlRect + xmlTail), true, "EIS"},
        {"xml, the id it had", xml("<ObjectID>40</ObjectID>" + xmlRect + xmlTail), true, "ES"},
        {"xml failing after the rectangle", xml("<ObjectID>12</ObjectID>" + xmlRect), false, "EIS"},
        {"xml without an id", xml(xmlRect + xmlTail), false, "ES"},
    };
    for (const Row& row : rows) {
        Watcher owner;
        CDrawObject object(2);
        // Set before the owner is attached, so that this change is not in the record.
        object.SetObjectID(40);
        object.SetOwner(&owner);
        EXPECT_EQ(row.read(object), row.ok) << row.what;
        EXPECT_EQ(owner.Take(), row.heard) << row.what;
        EXPECT_EQ(owner.last, &object) << row.what;
        // Holds for failed reads too: with "1 2 x 4" the owner sees the new left and top that the
        // object keeps.
        EXPECT_EQ(owner.rectWhenTold, object.GetNormalRect(1.0)) << row.what;
    }
}

// The owner is a link of the one object and not part of its value, so neither copying nor
// assigning carries it over.
TEST(DrawObjectTest, TheOwnerBelongsToOneObject) {
    RecordingOwner first, second;
    CDrawObject a(2);
    a.SetOwner(&first);
    // A copy starts without an owner; changing it tells nobody.
    CDrawObject copy(a);
    EXPECT_EQ(copy.GetOwner(), nullptr);
    copy.SetNormalRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(first.Take(), "");
    // Assigning keeps each side's owner, and the target's owner hears of the new values.
    CDrawObject b(3);
    b.SetOwner(&second);
    b.SetObjectID(40);
    // Drops the "I" from setting the id, so that the later check on second hears only what the
    // assignment caused.
    second.Take();
    a = b;
    EXPECT_EQ(a.GetOwner(), &first);
    EXPECT_EQ(b.GetOwner(), &second);
    // Extent is told although neither object was ever given a rectangle; assignment reports all
    // four kinds.
    EXPECT_EQ(first.Take(), "EIKS");
    EXPECT_EQ(second.Take(), "");
    // Released, the object tells nobody.
    a.SetOwner(nullptr);
    a.SetSelected(1);
    EXPECT_EQ(first.Take(), "");
}
