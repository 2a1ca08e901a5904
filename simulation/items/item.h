#pragma once
// The base of every object of a level. A level text names each item's kind (its template
// "Items/" + kind), its transform line and its own data as JSON; Item reads and writes the
// transform line, and each kind with a Data record overrides Deserialize and Serialize.
#include <string>

#include "engine/core/object.h"

namespace veved::items {

class Item : public engine::Component {
public:
    // Editor hooks; the game never calls them.
    virtual void OnValidate() { OnDataUpdatedInEditor(); }
    virtual void OnDataUpdatedInEditor() {}
    virtual void Deserialize(const std::string& data) {}
    virtual std::string Serialize() { return ""; }

    // "x y angle scaleX scaleY", "." as decimal separator. Throws a LevelFormatError (see
    // level_text.h) when the line is malformed: fewer than 5 numbers, or a piece that is not a
    // finite number.
    void DeserializeTransform(const std::string& data);
    // The angle is written normalised into [0, 360).
    std::string SerializeTransform() const;
    // The kind's class name, written as the first field of the item's triple. Kinds that share
    // one class (the shapes) have it set by their template; otherwise the object's name.
    virtual std::string KindName() const {
        if (!kindName_.empty()) return kindName_;
        return gameObject() ? gameObject()->name : "";
    }
    void SetKindName(std::string kind) { kindName_ = std::move(kind); }

private:
    std::string kindName_;
};

// The items that carry a free text for the modes.
class ICustomData {
public:
    virtual ~ICustomData() = default;
    virtual std::string GetCustomData() const = 0;
};

}  // namespace veved::items
