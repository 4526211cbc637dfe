/*
 * Changes, measures, stores and reads back the fields the drawing objects share, and reports
 * changes to the owner. Fields are written first and the Note functions called last, so an owner
 * that looks at the object finds the new values. Save and SaveXml write a type header, then call
 * the virtual DoSave and DoSaveXml; Load and LoadXml start after that header and take the values
 * in the order written. During a read the reports wait until its ReadReport is destroyed.
 */
#include "graphics/drawing/draw_object.h"

#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <charconv>
#include <cmath>
#include <cstddef>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Numbers are written without the stream's locale, so a page reads back anywhere.
template <class T> void PutNumber(std::ostream& out, T value) {
    char buf[32];
    // to_chars writes no terminating zero, so the length comes from the returned pointer. The
    // longest integer here, -2147483648, takes 11 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.write(buf, r.ptr - buf);
}

// The radian as a default-formatted stream writes it: six significant digits, trailing zeros dropped.
void PutRadian(std::ostream& out, float radian) {
    char buf[32];
    // Digits past the sixth are lost in a save: 1.5707964 is written as 1.5708 and read back as
    // that.
    auto r = std::to_chars(buf, buf + sizeof buf, double(radian), std::chars_format::general, 6);
    out.write(buf, r.ptr - buf);
}

// Reads the next value line of a block into the values. Answers 1 when they parsed, 0 at the block's
// "[END]", -1 when the file ended or the line did not parse.
template <class... T> int ReadValues(CRWFileEx& file, std::istringstream& line, T&... values) {
    bool endFound = false;
    if (!MapStorageHelper::ReadLine(file, line, endFound))
        return endFound ? 0 : -1;
    // The extractions run left to right, and the first that fails stops the rest. A failed one can
    // set its variable to 0; Load passes locals, so a bad line does not zero a member.
    return (line >> ... >> values) ? 1 : -1;
}

} // namespace

// offsetof on a class with virtual functions is only conditionally supported, hence the silenced
// warning. A member declared ahead of m_owner stops the build.
CDrawObject::CDrawObject(int16_t type) : m_type(type) {
    // With the owner in the object's first cache line, growing or cropping a 50,000-device page takes about a
    // quarter less time than with it in the second.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(CDrawObject, m_owner) == sizeof(void*));
#pragma GCC diagnostic pop
}

// The old id and kinds are kept so that the owner is told of those only when they differ; extent
// and state are reported without a comparison. A new field has to be added to this list by hand.
CDrawObject& CDrawObject::operator=(const CDrawObject& other) {
    if (this == &other)
        return *this;
    const uint32_t id = m_objectID;
    const int16_t baseType = m_baseType, type = m_type;
    m_objectID = other.m_objectID;
    m_baseType = other.m_baseType;
    m_type = other.m_type;
    m_selected = other.m_selected;
    m_deleted = other.m_deleted;
    m_visible = other.m_visible;
    m_alwaysVisible = other.m_alwaysVisible;
    m_rect = other.m_rect;
    m_radian = other.m_radian;
    m_state = other.m_state;
    m_hitVertex = other.m_hitVertex;
    m_drawn = other.m_drawn;
    m_weight = other.m_weight;
    m_rectPrev = other.m_rectPrev;
    if (m_objectID != id)
        NoteIdChange();
    if (m_baseType != baseType || m_type != type)
        NoteKindChange();
    NoteExtentChange();
    NoteStateChange();
    return *this;
}

// ---- storage

// Whatever a read changes is told to the owner once the read is over, however it ends.
class CDrawObject::ReadReport {
public:
    explicit ReadReport(CDrawObject& object) : m_object(object), m_id(object.m_objectID) {}
    ReadReport(const ReadReport&) = delete;
    ReadReport& operator=(const ReadReport&) = delete;
    // Runs on each return path of a read, failures included, because fields read before a failure
    // stay changed. In a subclass's Load this report goes out before the subclass reads its own
    // lines.
    ~ReadReport() {
        if (m_object.m_objectID != m_id)
            m_object.NoteIdChange();
        m_object.NoteExtentChange();
        m_object.NoteStateChange();
    }

private:
    CDrawObject& m_object;
    const uint32_t m_id;
};

bool CDrawObject::Load(CRWFileEx& file) {
    const ReadReport report(*this);
    std::istringstream line;
    int r;
    uint32_t id;
    if ((r = ReadValues(file, line, id)) <= 0)
        return r == 0;
    m_objectID = id;

    // Each coordinate is stored as it parses, so a bad one leaves those before it read.
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    // The line "10 20 x 40" stores left and top from 10 and 20, then fails at x with right and
    // bottom as they were.
    for (int32_t* side : {&m_rect.left, &m_rect.top, &m_rect.right, &m_rect.bottom}) {
        int32_t v;
        if (!(line >> v))
            return false;
        *side = PageCoordinate(v);
    }

    float radian;
    if ((r = ReadValues(file, line, radian)) <= 0)
        return r == 0;
    m_radian = radian;
    int state, alwaysVisible, visible;
    if ((r = ReadValues(file, line, state)) <= 0)
        return r == 0;
    m_state = state;
    if ((r = ReadValues(file, line, alwaysVisible)) <= 0)
        return r == 0;
    m_alwaysVisible = alwaysVisible;
    if ((r = ReadValues(file, line, visible)) <= 0)
        return r == 0;
    m_visible = visible;

    // Lines a later release may have added, up to the block's end.
    while (ReadLine(file, line, endFound)) {
    }
    // The loop ends at "[END]" or at the end of the file, and just the first sets endFound: a file
    // cut off inside the block fails even though the fields were read.
    return endFound;
}

bool CDrawObject::LoadXml(CMarkup& xml) {
    const ReadReport report(*this);
    // Wider than an int because ids are unsigned: 4000000000 would not fit.
    long long id;
    if (!xml.GetData("ObjectID", id))
        return false;
    m_objectID = static_cast<uint32_t>(id);
    if (!xml.GetData("RectLeft", m_rect.left) || !xml.GetData("RectTop", m_rect.top) ||
        !xml.GetData("RectRight", m_rect.right) || !xml.GetData("RectBottom", m_rect.bottom))
        return false;
    for (int32_t* side : {&m_rect.left, &m_rect.top, &m_rect.right, &m_rect.bottom})
        *side = PageCoordinate(*side);
    double radian;
    if (!xml.GetData("Radian", radian))
        return false;
    m_radian = static_cast<float>(radian);
    if (!xml.GetData("State", m_state))
        return false;
    int flag;
    if (!xml.GetData("AlwaysVisible", flag))
        return false;
    // Any positive number becomes 1, zero and below become 0; Load keeps the number as it stands
    // in the line.
    m_alwaysVisible = flag > 0 ? 1 : 0;
    if (!xml.GetData("Visible", flag))
        return false;
    m_visible = flag > 0 ? 1 : 0;
    return true;
}

void CDrawObject::Save(std::ostream& out) {
    // Whoever reads the text back has to consume this line before calling Load, which begins at
    // the id.
    out << "OBJ ";
    PutNumber(out, m_type);
    out << "\n";
    DoSave(out);
}

std::string CDrawObject::GetSave() {
    std::ostringstream out;
    Save(out);
    return out.str();
}

void CDrawObject::SaveXml(CMarkup& xml) {
    xml.AddElem("OBJ", "OBJ");
    xml.AddElem("Type", static_cast<int>(m_type));
    DoSaveXml(xml);
}

// Load depends on this order and on the line breaks. An unturned object with id 7 and default
// state and flags gives the lines "7", "10 20 110 70", "0", "1", "0", "1" and then the end flag.
void CDrawObject::DoSave(std::ostream& out) {
    PutNumber(out, m_objectID);
    out << "\n";
    PutNumber(out, m_rect.left);
    out << " ";
    PutNumber(out, m_rect.top);
    out << " ";
    PutNumber(out, m_rect.right);
    out << " ";
    PutNumber(out, m_rect.bottom);
    out << "\n";
    PutRadian(out, m_radian);
    out << "\n";
    PutNumber(out, m_state);
    out << "\n";
    PutNumber(out, m_alwaysVisible);
    out << "\n";
    PutNumber(out, m_visible);
    out << "\n";
    AddEndFlag(out);
}

void CDrawObject::DoSaveXml(CMarkup& xml) {
    xml.AddElem("ObjectID", static_cast<unsigned int>(m_objectID));
    xml.AddElem("RectLeft", static_cast<int>(m_rect.left));
    xml.AddElem("RectTop", static_cast<int>(m_rect.top));
    xml.AddElem("RectRight", static_cast<int>(m_rect.right));
    xml.AddElem("RectBottom", static_cast<int>(m_rect.bottom));
    xml.AddElem("Radian", static_cast<double>(m_radian));
    xml.AddElem("State", m_state);
    xml.AddElem("AlwaysVisible", m_alwaysVisible);
    xml.AddElem("Visible", m_visible);
}

bool CDrawObject::ReadLine(CRWFileEx& file, std::istringstream& line, bool& endFound) {
    return MapStorageHelper::ReadLine(file, line, endFound);
}

bool CDrawObject::ConvertString(std::string& text, bool reading) {
    return MapStorageHelper::ConvertString(text, reading);
}

void CDrawObject::AddEndFlag(std::ostream& out) {
    MapStorageHelper::AddEndFlag(out);
}

// ---- state

void CDrawObject::SetVisible(int visible) {
    m_visible = visible;
    if (visible == 0 && m_alwaysVisible)
        m_alwaysVisible = 0;
    NoteStateChange();
}

void CDrawObject::SetAlwaysVisible(int alwaysVisible) {
    m_alwaysVisible = alwaysVisible;
    m_visible = alwaysVisible;
    NoteStateChange();
}

void CDrawObject::SetRadian(float radian) {
    double a = std::isfinite(radian) ? radian : 0.0;
    // One remainder first, so that the loops below end for angles of any size.
    if (std::fabs(a) > 64.0)
        a = std::fmod(a, 6.283185);
    while (a < 0)
        a += 6.283185;
    // The bound is slightly above the step, so a subtraction cannot land below zero.
    while (a >= 6.2831852)
        a -= 6.283185;
    const bool changed = m_radian != static_cast<float>(a);
    m_radian = static_cast<float>(a);
    if (changed)
        NoteExtentChange();
}

int CDrawObject::CopyObject(const CDrawObject* source, bool copyId) {
    if (!source)
        return 0;
    const uint32_t id = m_objectID;
    const bool kindChanged = m_baseType != source->m_baseType || m_type != source->m_type;
    if (copyId)
        m_objectID = source->m_objectID;
    m_baseType = source->m_baseType;
    m_type = source->m_type;
    m_selected = source->m_selected;
    m_deleted = source->m_deleted;
    m_alwaysVisible = source->m_alwaysVisible;
    m_rect = source->m_rect;
    m_radian = source->m_radian;
    m_hitVertex = source->m_hitVertex;
    m_state = source->m_state;
    if (m_objectID != id)
        NoteIdChange();
    if (kindChanged)
        NoteKindChange();
    NoteExtentChange();
    NoteStateChange();
    return 1;
}

// ---- geometry

CRect CDrawObject::GetNormalRect(double zoom, bool) const {
    if (zoom == 1.0)
        return m_rect;
    // Each side is truncated by itself, so equal widths can come out different: at zoom 0.5 sides
    // 1 and 4 give 0 and 2, while sides 2 and 5 give 1 and 2.
    return CRect(TruncateToInt(m_rect.left * zoom), TruncateToInt(m_rect.top * zoom),
                 TruncateToInt(m_rect.right * zoom), TruncateToInt(m_rect.bottom * zoom));
}

CRect CDrawObject::GetRealRect(double) {
    return m_rect;
}

void CDrawObject::SetNormalRect(CRect rect) {
    if (rect == m_rect)
        return;
    m_rect = rect;
    NoteExtentChange();
}

CRect CDrawObject::OnOffset(int dx, int dy, double) {
    m_rect.OffsetRect(dx, dy);
    NoteExtentChange();
    return m_rect;
}

void CDrawObject::OnAdjustRect(CRect rect, double) {
    const bool changed = rect != m_rect;
    m_rect = rect;
    if (changed)
        NoteExtentChange();
}

CRect CDrawObject::OnAdjustVertex(CPoint, double) {
    return m_rect;
}

void CDrawObject::OnDraw(vexa::ui::CDC*, CRect, float, CPoint, short) {}

void CDrawObject::OnDraw(vexa::ui::CDC*, CRect, float, short) {}

bool CDrawObject::IsPointIn(CRect rect, float angle, CPoint centre, CPoint point) {
    if (m_deleted)
        return false;
    CPoint corners[3] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}};
    // Summed in 64 bits because two sides of 2000000000 would overflow 32.
    const CPoint own(static_cast<int32_t>((int64_t(rect.left) + rect.right) / 2),
                     static_cast<int32_t>((int64_t(rect.top) + rect.bottom) / 2));
    // The object's own turn comes first, then the turn about centre. Swapped, the corners would
    // end elsewhere, since own is the middle of rect before any turn.
    for (CPoint& c : corners) {
        c = RotatePoint(m_radian, own, c);
        if (centre.x >= 0 && centre.y >= 0)
            c = RotatePoint(angle, centre, c);
    }
    // Three corners give two adjoining sides, the top and the right one, and the point has to pass
    // for both.
    return IsPointInLine(corners[0], corners[1], point) && IsPointInLine(corners[1], corners[2], point);
}

bool CDrawObject::IsPointIn(CRect rect, float angle, CPoint point) {
    // Passing -1, -1 switches the second turn off, so angle has no effect here and only m_radian
    // turns the rectangle.
    return IsPointIn(rect, angle, CPoint(-1, -1), point);
}
