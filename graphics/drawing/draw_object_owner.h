#pragma once
// What holds a drawing object and keeps indexes over it (a page's component store): the object tells its
// owner about each change of what the owner may index. The owner sets itself on an object when it takes it
// and clears itself when it lets it go.

class CDrawObject;

class IDrawObjectOwner {
public:
    // The object's extent, or an input of it (angle, rectangle, a field the extent depends on), changed.
    virtual void OnExtentChanged(CDrawObject* object) = 0;
    // The object's kind codes (or a subclass's kind field, such as a link line's link type) changed; the
    // owner knows the codes it filed the object under.
    virtual void OnKindChanged(CDrawObject* object) = 0;
    // A flag or a field that drawing and label placement read changed (visible, state, layer, parent, label
    // fields).
    virtual void OnStateChanged(CDrawObject* object) = 0;
    // The selected or deleted flag changed. An owner that indexes neither need not look the object up.
    virtual void OnFlagChanged(CDrawObject* object) { OnStateChanged(object); }
    // The object id changed; the owner knows the id it filed the object under.
    virtual void OnIdChanged(CDrawObject* object) = 0;

protected:
    ~IDrawObjectOwner() = default;
};
