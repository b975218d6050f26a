/*
 * Builds the map's two CSV tables. The first has one record per system: its main star's position
 * and classes, its companions and how many bodies of each kind it has. The second has one record
 * per body with its physical and civilization figures. Each row is a vector of strings in column
 * order that AppendCsvRecord writes out. Texts pass through DisplayUtf8, and numbers through
 * CsvNumber or CsvWhole, so the decimal point is always '.'.
 */
#include "exchange/csv_export.h"

#include "exchange/csv.h"
#include "model/selection.h"
#include "model/text_encoding.h"

namespace orvane {

namespace {

// The header for SystemRow. The values SystemRow returns must follow this order, so a new column
// needs its value at the same place.
const std::vector<std::string> kSystemColumns = {"name",
                                                 "x (ly)",
                                                 "y (ly)",
                                                 "z (ly)",
                                                 "spectral class",
                                                 "stellar type",
                                                 "companions",
                                                 "planets",
                                                 "moons",
                                                 "asteroid fields",
                                                 "habitats",
                                                 "inhabited",
                                                 "controlling entity",
                                                 "constellation",
                                                 "description"};

// The header for BodyRow, which must return its values in this order.
const std::vector<std::string> kBodyColumns = {"system",
                                               "name",
                                               "kind",
                                               "type",
                                               "orbit radius (AU)",
                                               "radius (km)",
                                               "mass (10^24 kg)",
                                               "gravity (m/s^2)",
                                               "climate (C)",
                                               "water (%)",
                                               "atmosphere",
                                               "biosphere",
                                               "civilization",
                                               "population",
                                               "inner orbit (AU)",
                                               "circumference (10^8 km)"};

// The atmosphere density positions 0 to 3.
constexpr const char* kDensityTexts[] = {"None", "Thin", "Normal", "Dense"};

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// Every text field of both tables passes through here, so names appear as DisplayUtf8 renders
// them.
std::string Text(const std::string& bytes) { return DisplayUtf8(bytes); }

std::string SpectralClassText(char letter) {
    // A star without a spectral class gets an empty cell instead of the marker character.
    return letter == kNoSpectralClass ? std::string() : std::string(1, letter);
}

std::vector<std::string> SystemRow(const CStarSystem& system) {
    const CStar& main = system.stars[0];
    // One counter for each ObjectKind value from 0 up to Planet, indexed by the enum's value.
    int counts[static_cast<int>(ObjectKind::Planet) + 1] = {};  // by kind
    for (int i = 0; i < static_cast<int>(system.bodies.size()); ++i)
        ++counts[static_cast<int>(BodyKindOf(system, i))];
    std::string companions;
    // An outstation's row lists no companions and no spectral class, and names its kind in the
    // stellar type column.
    if (!system.IsOutstation()) {
        for (int k = 1; k < 3; ++k) {
            if (!CompanionPresent(system.stars[k])) continue;
            // Companions are joined with "; ". Two present companions named A and B give "A; B".
            if (!companions.empty()) companions += "; ";
            companions += Text(system.stars[k].starName);
        }
    }
    const auto count = [&](ObjectKind kind) {
        return std::to_string(counts[static_cast<int>(kind)]);
    };
    return {Text(system.DisplayName()),
            CsvNumber(main.x),
            CsvNumber(main.y),
            CsvNumber(main.z),
            system.IsOutstation() ? "" : SpectralClassText(main.spectralClass),
            system.IsOutstation() ? BodyKindText(ObjectKind::Outstation)
                                  : std::string(StellarTypeText(main.stellarType)),
            companions,
            count(ObjectKind::Planet),
            count(ObjectKind::Moon),
            count(ObjectKind::AsteroidField),
            count(ObjectKind::Habitat),
            YesNo(Inhabited(system)),
            Text(main.controllingEntity),
            Text(main.constellation),
            Text(main.description)};
}

std::vector<std::string> BodyRow(const CStarSystem& system, const CPlanet& body, ObjectKind kind) {
    const int density = body.atmosphere.density;
    const CCivilization& civ = *body.civilization;
    // The record's radius field holds an asteroid field's inner orbit and a construct's
    // circumference; each goes into the column of its own unit, so that a column has one unit.
    const bool field = kind == ObjectKind::AsteroidField,
               construct = kind == ObjectKind::ConstructSlot;
    // Formatted once and written to exactly one of three columns: radius for most bodies, inner
    // orbit for an asteroid field, circumference for a construct.
    const std::string radius = CsvNumber(body.equatorialRadius);
    return {Text(system.DisplayName()),
            Text(body.name),
            BodyKindText(kind),
            Text(body.type),
            CsvNumber(body.orbitRadius),
            field || construct ? "" : radius,
            CsvNumber(body.mass),
            CsvNumber(body.surfaceGravity),
            CsvNumber(body.climateAverage),
            CsvNumber(body.standingWater),
            density >= 0 && density < 4 ? kDensityTexts[density] : std::to_string(density),
            YesNo(body.biosphere->present == 1),
            civ.present == 1 ? Text(civ.name) : "",
            civ.present == 1 ? CsvWhole(civ.populationPlanet) : "",
            field ? radius : "",
            construct ? radius : ""};
}

}  // namespace

const char* BodyKindText(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Outstation:
            return "Outstation";
        case ObjectKind::ConstructSlot:
            return "Giant Construct";
        case ObjectKind::AsteroidField:
            return "Asteroid Field";
        case ObjectKind::Habitat:
            return "Space Habitat";
        case ObjectKind::Moon:
            return "Moon";
        case ObjectKind::Planet:
            return "Planet";
        // These kinds name no body, so they give an empty string.
        case ObjectKind::None:
        case ObjectKind::System:
        case ObjectKind::Companion:
            break;
    }
    return "";
}

std::string SystemsCsv(const std::vector<CStarSystem>& systems) {
    std::string out;
    AppendCsvRecord(out, kSystemColumns);
    // After the header, the rows follow the order of the vector.
    for (const CStarSystem& system : systems) AppendCsvRecord(out, SystemRow(system));
    return out;
}

std::string BodiesCsv(const std::vector<CStarSystem>& systems) {
    std::string out;
    AppendCsvRecord(out, kBodyColumns);
    for (const CStarSystem& system : systems) {
        for (int i = 0; i < static_cast<int>(system.bodies.size()); ++i) {
            // A construct slot without its construct is no body.
            const SelectedObject body = ResolvePick(system, BodyPickName(i));
            if (body) AppendCsvRecord(out, BodyRow(system, system.bodies[i], body.kind));
        }
    }
    return out;
}

}  // namespace orvane
