/*
 * Turns the art's outline table into templates from which level items are built. LoadOutlines
 * reads the table into a map, and RegisterItemTemplates registers a builder per kind that holds
 * its own copy of that kind's art. When it runs, a builder adds the item component, sprite,
 * colliders and, where the kind moves, a body to the object it is given. A kind whose art is
 * absent is logged and gets no template, while the rest still register.
 */
#include "simulation/items/item_templates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/label.h"
#include "simulation/items/metadata.h"
#include "simulation/items/shapes.h"
#include "simulation/items/sized_items.h"
#include "simulation/items/sleep_start.h"
#include "simulation/items/tutorial_mooncake.h"
#include "simulation/items/world_pin.h"

namespace veved {

namespace {

using engine::GameObject;
using engine::Vec2;
using Json = nlohmann::json;

const char* const kOutlineTable = "Art/Items/shapes.json";
const char* const kSortingLayer = "Obstacles";
// Higher than the order 0 that AddSprite gives shapes and boards, so the pin head sorts apart from
// what it holds.
constexpr int kPinOrder = 5;

// Shapes that move: each gets a body whose mass is its outline's area, and a SleepStart.
const std::vector<std::string> kCustomDataShapes = {
    "Ball1",      "Ball2",     "EasterEgg1", "EasterEgg2", "EasterEgg3", "EasterEgg4",
    "EasterEgg5", "Ellipse1",  "Hexagon1",   "Hexagon2",   "Hexagon3",   "Octastar1",
    "Octastar2",  "Octastar3", "Shape5",     "Shape6",     "Shape7",     "Star1",
    "Star2",      "Triangle1", "Triangle3",  "Triangle4"};
// Shapes with colliders but no body; Pinwheel is the exception and gets a body, a hinge and a
// WorldPin.
const std::vector<std::string> kStaticShapes = {
    "BallStatic1",    "BallStatic2",     "BallStatic3",     "EllipseStatic1",  "HexagonStatic1",
    "HexagonStatic2", "HexagonStatic3",  "OctastarStatic1", "OctastarStatic2", "OctastarStatic3",
    "ShapeStatic1",   "ShapeStatic2",    "ShapeStatic3",    "ShapeStatic4",    "StarStatic1",
    "StarStatic2",    "TriangleStatic1", "TriangleStatic2", "TriangleStatic3", "TriangleStatic4",
    "LidStatic",      "Pinwheel"};
const std::vector<std::string> kPinShapes = {"PinShape1", "PinShape2", "PinShape3", "PinShape4",
                                             "PinShape5", "PinShape6", "PinShape7"};
// Kinds with a size or length in their data record, started from the table's size.
// RegisterItemTemplates registers each of them by name, so a name added here is listed by
// ItemTemplateKinds but gets no template until a block is written for it.
const std::vector<std::string> kSized = {"Board",    "BoardStatic",    "DisabledZone1",
                                         "Capsule1", "CapsuleStatic1", "PinBoard1"};

// One convex piece of an outline, as the table gives it.
struct Piece {
    // Circle and Polygon pieces carry their full geometry and become colliders in
    // AddOutlineColliders, which passes over Box and Capsule; the builders of those kinds add the
    // collider themselves.
    enum class Kind { Circle, Polygon, Box, Capsule } kind = Kind::Polygon;
    Vec2 center{};
    float radius = 0;
    // The corners in order around the outline, without repeating the first at the end; filled for
    // polygons only.
    std::vector<Vec2> points;
    bool trigger = false;
};

// One entry of the table. The sized kinds take their data and collider from size, while the
// renderer takes spriteSize, so the drawing may be larger or smaller than the body.
struct ItemArt {
    std::string art;
    std::string tile;
    Vec2 size{1, 1};
    Vec2 spriteSize{1, 1};
    engine::SpriteRenderer::Slice slice;
    std::vector<Piece> pieces;
};

// Throws when the value is not an array or has fewer than two elements; LoadOutlines catches that
// for each entry.
Vec2 ReadVec(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// Absent top-level keys keep the defaults of ItemArt, so an entry with only "art" gives a 1 by 1
// item without pieces.
ItemArt ReadArt(const Json& j) {
    ItemArt a;
    a.art = j.value("art", "");
    a.tile = j.value("tile", "");
    if (j.contains("size")) a.size = ReadVec(j["size"]);
    // Falls back to the item's size, so size has to be read first.
    a.spriteSize = j.contains("spriteSize") ? ReadVec(j["spriteSize"]) : a.size;
    if (auto s = j.find("nineSlice"); s != j.end())
        a.slice = {(*s)["left"].get<float>(), (*s)["right"].get<float>(), (*s)["top"].get<float>(),
                   (*s)["bottom"].get<float>()};
    // The keys are tried in the order circle, polygon, box, capsule, and an entry that holds two
    // of them yields only the first.
    for (const auto& c : j.value("colliders", Json::array())) {
        Piece p;
        if (auto it = c.find("circle"); it != c.end()) {
            p.kind = Piece::Kind::Circle;
            p.center = ReadVec((*it)["center"]);
            p.radius = (*it)["radius"].get<float>();
        } else if (auto it = c.find("polygon"); it != c.end()) {
            // The kind is not set here because Polygon is the default of Piece.
            for (const auto& v : *it) p.points.push_back(ReadVec(v));
        } else if (auto it = c.find("box"); it != c.end()) {
            // Sized from the item's data when it starts.
            p.kind = Piece::Kind::Box;
            p.center = ReadVec((*it)["center"]);
            p.trigger = it->value("trigger", false);
        } else if (auto it = c.find("capsule"); it != c.end()) {
            p.kind = Piece::Kind::Capsule;
            p.center = ReadVec((*it)["center"]);
        } else {
            // An entry with none of the four keys adds no piece, and the others are still read.
            continue;
        }
        a.pieces.push_back(std::move(p));
    }
    return a;
}

// Gives an empty map when the file is missing or does not parse; callers then find no art for any
// kind, but start-up goes on.
std::map<std::string, ItemArt> LoadOutlines() {
    std::map<std::string, ItemArt> out;
    auto text = engine::Resources::ReadText(kOutlineTable);
    if (!text) {
        engine::Log::Error(std::string("Item outlines missing: ") + kOutlineTable);
        return out;
    }
    try {
        Json table = Json::parse(*text);
        for (const auto& [kind, entry] : table.at("items").items()) {
            // Entries of other engineers' items may use shapes of their own.
            try {
                // The right side is evaluated first, so when ReadArt throws no half-filled entry
                // is left in the map, and the loop goes on with the next kind.
                out[kind] = ReadArt(entry);
            } catch (const std::exception& e) {
                if (std::find(ItemTemplateKinds().begin(), ItemTemplateKinds().end(), kind) !=
                    ItemTemplateKinds().end())
                    engine::Log::Error("Item outline " + kind + " unreadable: " + e.what());
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Item outlines unreadable: ") + e.what());
        // Reached when the text is not JSON or has no "items", as a bad entry is already caught
        // inside the loop.
        out.clear();
    }
    return out;
}

// Returns the renderer so that the sized and pinned items can keep it; the plain shapes ignore the
// result.
engine::SpriteRenderer* AddSprite(GameObject& go, const ItemArt& a, int order = 0) {
    auto* s = go.AddComponent<engine::SpriteRenderer>();
    s->sprite = a.art;
    s->size = a.spriteSize;
    s->slice = a.slice;
    s->sortingLayerName = kSortingLayer;
    s->sortingOrder = order;
    return s;
}

// The shape's fixed pieces (circles and polygons); returns their area.
float AddOutlineColliders(GameObject& go, const ItemArt& a) {
    // Polygons are collected and become the paths of a single collider, while each circle gets a
    // collider of its own.
    std::vector<std::vector<Vec2>> polygons;
    float area = 0;
    for (const auto& p : a.pieces) {
        if (p.kind == Piece::Kind::Circle) {
            auto* c = go.AddComponent<engine::CircleCollider>();
            c->SetRadius(p.radius);
            c->SetOffset(p.center);
            area += float(M_PI) * p.radius * p.radius;
        } else if (p.kind == Piece::Kind::Polygon) {
            // Twice the signed area, by the shoelace sum. For the rectangle (0,0), (2,0), (2,1),
            // (0,1) the terms are 0, 2, 2 and 0, so twice is 4 and the area 2.
            float twice = 0;
            for (size_t i = 0; i < p.points.size(); ++i) {
                // The modulo pairs the last corner with the first, which closes the outline.
                Vec2 u = p.points[i], v = p.points[(i + 1) % p.points.size()];
                twice += u.x * v.y - v.x * u.y;
            }
            // The sum is negative for corners listed clockwise, so the sign is dropped to keep the
            // mass positive. The total over all pieces counts shared ground twice, so it equals
            // the shape's area only when pieces do not overlap.
            area += std::abs(twice) / 2;
            polygons.push_back(p.points);
        }
    }
    // An outline made only of circles gets no polygon collider.
    if (!polygons.empty()) go.AddComponent<engine::PolygonCollider>()->SetPaths(polygons);
    return area;
}

// Sets no body type, so the body keeps the default of Rigidbody. With restsUntilStart it also adds
// a SleepStart.
engine::Rigidbody* AddDynamicBody(GameObject& go, float mass, bool restsUntilStart) {
    auto* rb = go.AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    if (restsUntilStart) go.AddComponent<items::SleepStart>();
    return rb;
}

// "Pin" is art shared by the pinned kinds rather than a kind of its own, so it is looked up in the
// map directly. Without it the item is built with no pin head and null is returned.
GameObject* AddPinHead(GameObject& root, const std::map<std::string, ItemArt>& arts) {
    auto it = arts.find("Pin");
    if (it == arts.end()) return nullptr;
    GameObject* pin = GameObject::Create("Pin", &root);
    AddSprite(*pin, it->second, kPinOrder);
    return pin;
}

void Register(const std::string& kind, engine::Templates::Builder builder) {
    engine::Templates::Register("Items/" + kind, std::move(builder));
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. It
// copies the four lists above, so it must not be called from another unit's static initialiser,
// which may run before they are filled.
const std::vector<std::string>& ItemTemplateKinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (auto* list : {&kCustomDataShapes, &kStaticShapes, &kSized, &kPinShapes})
            k.insert(k.end(), list->begin(), list->end());
        // These two need no art, so they stand in none of the lists.
        k.push_back("Metadata");
        k.push_back("Label");
        return k;
    }();
    return kinds;
}

void RegisterItemTemplates() {
    // Shared because the builders of the pinned kinds look up the pin's art when they run, after
    // this function has returned; their captured pointer keeps the map alive.
    auto arts = std::make_shared<const std::map<std::string, ItemArt>>(LoadOutlines());
    // Points into the map, or is null after logging. The builders copy the art instead of keeping
    // this pointer.
    auto artOf = [arts](const std::string& kind) -> const ItemArt* {
        auto it = arts->find(kind);
        if (it == arts->end()) {
            engine::Log::Error("No outline for item " + kind);
            return nullptr;
        }
        return &it->second;
    };

    for (const auto& kind : kCustomDataShapes) {
        const ItemArt* a = artOf(kind);
        if (!a) continue;
        Register(kind, [art = *a, kind](GameObject& go) {
            go.AddComponent<items::CustomDataShape>()->SetKindName(kind);
            AddSprite(go, art);
            // The area serves as the mass, so all these shapes have the same density: a circle of
            // radius 0.5 weighs about 0.785.
            float area = AddOutlineColliders(go, art);
            AddDynamicBody(go, area, true);
        });
    }

    for (const auto& kind : kStaticShapes) {
        const ItemArt* a = artOf(kind);
        if (!a) continue;
        const bool turns = kind == "Pinwheel";
        Register(kind, [art = *a, kind, turns](GameObject& go) {
            go.AddComponent<items::Item>()->SetKindName(kind);
            AddSprite(go, art);
            // Colliders are needed for every static shape, but the area only matters to the one
            // that turns.
            float area = AddOutlineColliders(go, art);
            if (turns) {
                // Turns freely about its centre when water or a line pushes it.
                AddDynamicBody(go, area, false);
                go.AddComponent<engine::HingeJoint>();
                go.AddComponent<items::WorldPin>();
            }
        });
    }

    if (const ItemArt* a = artOf("Board")) {
        Register("Board", [art = *a](GameObject& go) {
            auto* item = go.AddComponent<items::Board>();
            // The record, the sprite's art and the box all start from the same table entry, so a
            // board is usable even before any data is read.
            item->data.size = art.size;
            item->spriteRenderer = AddSprite(go, art);
            item->boxCollider = go.AddComponent<engine::BoxCollider>();
            item->boxCollider->SetSize(art.size);
            // Starts at mass 1 whatever the size, unlike the shapes, whose mass is their area.
            AddDynamicBody(go, 1, true);
        });
    }
    if (const ItemArt* a = artOf("BoardStatic")) {
        Register("BoardStatic", [art = *a](GameObject& go) {
            auto* item = go.AddComponent<items::BoardStatic>();
            item->data.size = art.size;
            item->spriteRenderer = AddSprite(go, art);
            item->boxCollider = go.AddComponent<engine::BoxCollider>();
            item->boxCollider->SetSize(art.size);
        });
    }
    if (const ItemArt* a = artOf("DisabledZone1")) {
        Register("DisabledZone1", [art = *a](GameObject& go) {
            // Lines may not cross it; water and queries of the default layers pass through.
            go.layer = engine::Layers::kIgnoreRaycast;
            auto* item = go.AddComponent<items::DisabledZone1>();
            item->data.size = art.size;
            item->spriteRenderer = AddSprite(go, art);
            item->boxCollider = go.AddComponent<engine::BoxCollider>();
            item->boxCollider->SetSize(art.size);
            // A trigger reports contacts but does not push bodies away.
            item->boxCollider->SetTrigger(true);
            if (!art.tile.empty()) {
                GameObject* stripes = GameObject::Create("Stripes", &go);
                stripes->layer = engine::Layers::kIgnoreRaycast;
                auto* s = stripes->AddComponent<engine::SpriteRenderer>();
                s->sprite = art.tile;
                s->size = art.size;
                // Repeats of the tile along each axis, so stripes keep their scale in zones of
                // different size: if tileSize were 0.5, a 3 by 2 zone would get 6 by 4 repeats.
                s->tiling = art.size / item->tileSize;
                s->sortingLayerName = kSortingLayer;
                // One above the zone's own sprite, which has order 0.
                s->sortingOrder = 1;
                item->stripes = s;
            }
        });
    }
    for (const char* kind : {"Capsule1", "CapsuleStatic1"}) {
        const ItemArt* a = artOf(kind);
        if (!a) continue;
        const bool dynamic = std::string(kind) == "Capsule1";
        Register(kind, [art = *a, dynamic](GameObject& go) {
            // The record belongs to each class and not to the base, so the length is set through
            // the concrete type before the pointer is narrowed to what both share.
            items::CapsuleBase* item;
            if (dynamic) {
                auto* c = go.AddComponent<items::Capsule1>();
                c->data.length = art.size.y;
                item = c;
            } else {
                auto* c = go.AddComponent<items::CapsuleStatic1>();
                c->data.length = art.size.y;
                item = c;
            }
            item->spriteRenderer = AddSprite(go, art);
            auto* capsule = go.AddComponent<engine::CapsuleCollider>();
            capsule->SetSize(art.size);
            item->capsuleCollider = capsule;
            // The cast holds because dynamic is what made the item a Capsule1. The mass follows
            // the length alone, size.y times kMassPerLength, and ignores the width.
            if (dynamic)
                static_cast<items::Capsule1*>(item)->rb =
                    AddDynamicBody(go, art.size.y * items::Capsule1::kMassPerLength, true);
        });
    }
    if (const ItemArt* a = artOf("PinBoard1")) {
        Register("PinBoard1", [art = *a, arts](GameObject& go) {
            auto* item = go.AddComponent<items::PinBoard1>();
            item->data = {1, art.size, {0, 0}};
            // The root carries the body and the joint, while the sprite and box sit on the child,
            // so the board can be placed apart from the pin head under the same root.
            item->rb = go.AddComponent<engine::Rigidbody>();
            item->fixedJoint = go.AddComponent<engine::FixedJoint>();
            GameObject* board = GameObject::Create("Board", &go);
            item->spriteRenderer = AddSprite(*board, art);
            item->boxCollider = board->AddComponent<engine::BoxCollider>();
            item->boxCollider->SetSize(art.size);
            AddPinHead(go, *arts);
        });
    }
    for (const auto& kind : kPinShapes) {
        const ItemArt* a = artOf(kind);
        if (!a) continue;
        Register(kind, [art = *a, kind, arts](GameObject& go) {
            auto* item = go.AddComponent<items::PinShapeBase>();
            item->SetKindName(kind);
            // The pin itself: a static body the shape's body is held to.
            go.AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Static);
            item->fixedJoint = go.AddComponent<engine::FixedJoint>();
            GameObject* shape = GameObject::Create("Shape", &go);
            item->spriteRenderer = AddSprite(*shape, art);
            // The returned area is not used; this builder sets no mass.
            AddOutlineColliders(*shape, art);
            // Here the shape's body is on the child and the root is the fixed pin, the reverse of
            // PinBoard1.
            item->rb = shape->AddComponent<engine::Rigidbody>();
            // Can only be done once the child's body exists, so the joint is added first and
            // connected here.
            item->fixedJoint->SetConnectedBody(item->rb.Get());
            AddPinHead(go, *arts);
        });
    }

    // Needs no art, so it registers even when the table could not be read.
    Register("Metadata", [](GameObject& go) { go.AddComponent<items::Metadata>(); });
    Register("Label", [](GameObject& go) {
        go.AddComponent<items::Label>();
        auto* text = go.AddComponent<items::WorldText>();
        text->sortingLayerName = kSortingLayer;
        // Above the pin heads at 5 and the stripes at 1.
        text->sortingOrder = 10;
    });
    items::RegisterTutorialMooncakeTemplate();
}

}  // namespace veved
