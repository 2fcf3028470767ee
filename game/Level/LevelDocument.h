#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Json.h"

// One part of a level: an instance of an item template ("Items/<kind>") placed in the level's
// plane, with the fields its components override.
struct LevelItem {
    std::string kind;  // "DestroyableBlock", "StrongBlock", "TntBlock", "Crate", "Hero", "Star", ...
    std::string name;
    glm::dvec2 position{0, 0};
    double z = 0;                     // in front of or behind the level's plane (decoration)
    double rotation = 0;              // degrees about z (the template's when the document names none)
    std::optional<glm::dvec2> scale;  // none: the template's own
    double scaleZ = 1;
    engine::Json set = engine::Json::object();    // {"Type": {field: value}}
    engine::Json extra = engine::Json::object();  // keys of the instance this model does not edit

    bool operator==(const LevelItem&) const = default;

    // Place in the hint order, 0 when not hinted.
    int Hint() const;
    void SetHint(int n);
    // The size the item shows: its scale, else the template's.
    glm::dvec2 Size() const;
    bool IsMover() const { return kind == "MovingPlatform"; }
    bool IsBeam() const { return kind == "TurningBeam"; }
    // On a hinge: a trapdoor, a seesaw, a swinging weight (their HingeJoint).
    bool IsHinged() const { return kind == "Trapdoor" || kind == "Seesaw" || kind == "Weight"; }
    // A hinge's limits in degrees from where the item starts (a trapdoor swings down to the lower,
    // a seesaw tips between both); the template's own unless the level sets them.
    std::pair<double, double> HingeLimits() const;
    void SetHingeLimits(double lowest, double highest);
    // Mover: speed along its path; beam: degrees a second (negative turns clockwise).
    double Speed() const;
    void SetSpeed(double speed);
    // A mover's two end points in the level.
    std::pair<glm::dvec2, glm::dvec2> MoverEnds() const;
    // Places a mover between two end points (its start is halfway, heading for `b` first).
    void SetMoverEnds(glm::dvec2 a, glm::dvec2 b);
};

// The template size of a kind the editor's palette knows.
glm::dvec2 DefaultItemSize(const std::string& kind);
// The turn an item has when its instance names none: its template's.
double DefaultItemRotation(const std::string& kind);
// Whether an item of this kind takes a size of its own (a hero, an explosive block and a weight
// keep their template's).
bool ResizableKind(const std::string& kind);
// Whether a tap removes or sets off an item of this kind (so it may take a hint or a trap tap).
bool TappableKind(const std::string& kind);

// A level template as the shipped ones are written: {"note", "verify", "object": {"name",
// "children": [instances]}}; what the level verifier reads kept beside the object.
struct LevelDocument {
    std::string name = "Level";  // the root object's name
    std::string note;
    std::vector<LevelItem> items;  // in the document's order
    std::vector<std::vector<std::string>> traps;
    std::vector<std::vector<double>> trapTimes;  // empty, or one list per trap
    std::vector<double> hintTimes;               // empty, or one time per hinted tap
    bool movers = false;
    std::optional<double> searchShare;                // the most of the verifier's search that may win; none: its default
    bool draft = false;                               // saved although a check failed
    engine::Json extra = engine::Json::object();      // other top-level keys, kept
    engine::Json rootExtra = engine::Json::object();  // other keys of the level's object ("components": its framing)

    bool operator==(const LevelDocument&) const = default;

    // Reads a level document; a fault is a ContentError naming `shown`, the place and the reason.
    static LevelDocument FromJson(const engine::Json& doc, const std::string& shown);
    static LevelDocument FromText(const std::string& text, const std::string& shown);
    engine::Json ToJson() const;
    // One item a line, as the shipped levels read.
    std::string ToText() const;

    LevelItem* Find(const std::string& itemName);
    const LevelItem* Find(const std::string& itemName) const;
    // Item names in hint order.
    std::vector<std::string> HintOrder() const;
    int CountOf(const std::string& kind) const;
};
