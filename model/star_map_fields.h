#pragma once

// The fields of every line of the star map and routes files, in the order the files hold them,
// with the form each is written in. The reader and the writer walk the same tables, so that a
// field's place, name and form are stated once.
//
// A field table calls, for each field of a line in turn, one of
//   f.Text(name, member)                  a text up to the next '/'
//   f.Number(name, decimals, member)      a float or double, written with `decimals` decimals
//   f.Int(name, member)
//   f.Bool(name, member)                  one byte, '1' or '0'
//   f.Char(name, member, missing)         one byte; `missing` when the line has ended
// A block table calls, for each line of a block in turn, one of
//   l.Fields(what, table)                 a line of fields, `table(f)` walking them
//   l.WholeLine(what, member)             a text that fills the line
// `what` names the line in a problem. The record is const when it is written.

#include <cmath>
#include <string>

#include "model/records.h"
#include "model/text_fields.h"

namespace orvane {

// The decimals of the numbers the files hold: "%.0f", "%.1f" and "%f".
inline constexpr int kWholeDecimals = 0;
inline constexpr int kCoordinateDecimals = 1;
inline constexpr int kRealDecimals = 6;

// The first line of a system, after its "S/", and each companion star's line.
template <class Star, class F>
void StarFields(Star& s, F& f) {
    f.Text("constellation", s.constellation);
    f.Text("controllingEntity", s.controllingEntity);
    f.Number("x", kCoordinateDecimals, s.x);
    f.Number("y", kCoordinateDecimals, s.y);
    f.Number("z", kCoordinateDecimals, s.z);
    f.Bool("dysonSphereI", s.dysonSphereI);
    f.Bool("dysonSphereII", s.dysonSphereII);
    f.Number("distanceAU", kRealDecimals, s.distanceAU);
    f.Number("mass", kRealDecimals, s.mass);
    f.Text("starName", s.starName);
    f.Bool("ring", s.ring);
    f.Number("rotationY", kRealDecimals, s.rotationY);
    f.Number("rotationZ", kRealDecimals, s.rotationZ);
    f.Char("spectralClass", s.spectralClass, kNoSpectralClass);
    f.Int("stellarType", s.stellarType);
    f.Text("systemName", s.systemName);
}

// A body's first line, after its "P" and index.
template <class Body, class F>
void BodyFields(Body& b, F& f) {
    f.Number("dayLength", kRealDecimals, b.dayLength);
    f.Number("equatorialRadius", kRealDecimals, b.equatorialRadius);
    f.Number("meanDensity", kRealDecimals, b.meanDensity);
    f.Number("escapeVelocity", kRealDecimals, b.escapeVelocity);
    f.Bool("highRadiation", b.highRadiation);
    f.Bool("highTectonicActivity", b.highTectonicActivity);
    f.Bool("highVolcanicActivity", b.highVolcanicActivity);
    f.Number("mass", kRealDecimals, b.mass);
    f.Bool("meteorStorms", b.meteorStorms);
    f.Int("isMoon", b.isMoon);
    f.Text("name", b.name);
    f.Bool("noAxialTilt", b.noAxialTilt);
    f.Number("orbitEccentricity", kRealDecimals, b.orbitEccentricity);
    f.Number("orbitRadius", kRealDecimals, b.orbitRadius);
    f.Bool("rings", b.rings);
    f.Number("orbitStartAngle", kRealDecimals, b.orbitStartAngle);
    f.Number("orbitInclination", kRealDecimals, b.orbitInclination);
    f.Number("orbitSpeed", kRealDecimals, b.orbitSpeed);
    f.Number("surfaceGravity", kRealDecimals, b.surfaceGravity);
    f.Text("type", b.type);
}

template <class Body, class F>
void ClimateFields(Body& b, F& f) {
    f.Number("climateAverage", kRealDecimals, b.climateAverage);
    f.Number("climateMax", kRealDecimals, b.climateMax);
    f.Number("climateMin", kRealDecimals, b.climateMin);
    f.Number("standingWater", kRealDecimals, b.standingWater);
    f.Number("waterVapor", kRealDecimals, b.waterVapor);
}

template <class Atmosphere, class F>
void AtmosphereFields(Atmosphere& a, F& f) {
    f.Number("ammonia", kRealDecimals, a.ammonia);
    f.Number("carbonDioxide", kRealDecimals, a.carbonDioxide);
    f.Number("chlorine", kRealDecimals, a.chlorine);
    f.Number("helium", kRealDecimals, a.helium);
    f.Number("hydrogen", kRealDecimals, a.hydrogen);
    f.Number("methane", kRealDecimals, a.methane);
    f.Number("nitrogen", kRealDecimals, a.nitrogen);
    f.Number("oxygen", kRealDecimals, a.oxygen);
    f.Bool("contaminants", a.contaminants);
    f.Bool("ozone", a.ozone);
    f.Bool("permanentCloudCover", a.permanentCloudCover);
    f.Int("density", a.density);
    f.Bool("toxicTraceMetals", a.toxicTraceMetals);
    f.Bool("violentWinds", a.violentWinds);
}

template <class Biosphere, class F>
void BiosphereFields(Biosphere& bio, F& f) {
    f.Bool("present", bio.present);
    f.Bool("advancedInvertebrates", bio.advancedInvertebrates);
    f.Bool("advancedPlants", bio.advancedPlants);
    f.Bool("advancedVertebrates", bio.advancedVertebrates);
    f.Bool("biotoxins", bio.biotoxins);
    f.Bool("simpleInvertebrates", bio.simpleInvertebrates);
    f.Bool("simplePlants", bio.simplePlants);
    f.Bool("simpleVertebrates", bio.simpleVertebrates);
    f.Bool("singleCelled", bio.singleCelled);
    f.Int("wildlifeDanger", bio.wildlifeDanger);
    f.Int("reserved", bio.reserved);
    f.Text("race1", bio.race1);
    f.Text("race2", bio.race2);
    f.Text("race3", bio.race3);
}

template <class Civilization, class F>
void CivilizationFields(Civilization& c, F& f) {
    f.Bool("present", c.present);
    f.Text("appearance", c.appearance);
    f.Int("language", c.language);
    f.Number("age", kWholeDecimals, c.age);
    f.Text("founderRace", c.founderRace);
    f.Number("lifeSpan", kWholeDecimals, c.lifeSpan);
    f.Int("militaryStructure", c.militaryStructure);
    f.Text("name", c.name);
}

template <class Civilization, class F>
void CivilizationNumberFields(Civilization& c, F& f) {
    f.Int("politicalStructure", c.politicalStructure);
    f.Number("populationPlanet", kWholeDecimals, c.populationPlanet);
    f.Number("populationSystem", kWholeDecimals, c.populationSystem);
    f.Text("racialOrigin", c.racialOrigin);
    f.Int("religion", c.religion);
    f.Int("socialStructure", c.socialStructure);
    f.Int("techLevel", c.techLevel);
    f.Int("mentalCapacity", c.mentalCapacity);
    f.Number("spaceTravelSpeed", kRealDecimals, c.spaceTravelSpeed);
    f.Int("values", c.values);
    f.Int("xenoTolerance", c.xenoTolerance);
}

// A routes line but its colour, the one digit after the last '/', which ends the line.
template <class Route, class F>
void RouteFields(Route& r, F& f) {
    f.Text("name", r.name);
    f.Number("fromX", kCoordinateDecimals, r.fromX);
    f.Number("fromY", kCoordinateDecimals, r.fromY);
    f.Number("fromZ", kCoordinateDecimals, r.fromZ);
    f.Number("toX", kCoordinateDecimals, r.toX);
    f.Number("toY", kCoordinateDecimals, r.toY);
    f.Number("toZ", kCoordinateDecimals, r.toZ);
}

// The blocks of lines that a body holds and that many bodies share: their lines by record type.
template <class T>
struct BlockLines;

template <>
struct BlockLines<CAtmosphere> {
    template <class Atmosphere, class L>
    static void Walk(Atmosphere& a, L& l) {
        l.Fields("the atmosphere line", [&](auto& f) { AtmosphereFields(a, f); });
    }
};

template <>
struct BlockLines<CBiosphere> {
    template <class Biosphere, class L>
    static void Walk(Biosphere& bio, L& l) {
        l.Fields("the biosphere line", [&](auto& f) { BiosphereFields(bio, f); });
        l.WholeLine("the biology notes", bio.biologyNotes);
    }
};

template <>
struct BlockLines<CCivilization> {
    template <class Civilization, class L>
    static void Walk(Civilization& c, L& l) {
        l.Fields("the civilization line", [&](auto& f) { CivilizationFields(c, f); });
        l.WholeLine("the civilization history", c.shortHistory);
        l.WholeLine("the civilization notes", c.notes);
        l.Fields("the civilization numbers line", [&](auto& f) { CivilizationNumberFields(c, f); });
    }
};

// Writes the fields of a table to a line, each followed by '/'.
class FieldWriter {
public:
    explicit FieldWriter(LineWriter& w) : m_w(w) {}
    void Text(const char*, const std::string& value) { m_w.Text(value); }
    void Number(const char*, int decimals, double value) { m_w.Number(value, decimals); }
    void Int(const char*, int value) { m_w.Int(value); }
    void Bool(const char*, int value) { m_w.Bool(value); }
    void Char(const char*, char value, char) { m_w.Char(value); }

private:
    LineWriter& m_w;
};

// Reads the fields of a table from a line into the record.
class FieldReader {
public:
    explicit FieldReader(FieldCursor& cursor) : m_cursor(cursor) {}
    void Text(const char* name, std::string& value) { value = m_cursor.Text(name); }
    void Number(const char* name, int, float& value) { value = m_cursor.Real(name); }
    void Number(const char* name, int, double& value) { value = m_cursor.Number(name); }
    void Int(const char* name, int& value) { value = m_cursor.Int(name); }
    void Bool(const char* name, int& value) { value = m_cursor.Bool(name); }
    void Char(const char* name, char& value, char missing) { value = m_cursor.Char(name, missing); }

private:
    FieldCursor& m_cursor;
};

// Writes a block's lines, each with its CR LF.
class BlockWriter {
public:
    explicit BlockWriter(LineWriter& w) : m_w(w) {}
    template <class Table>
    void Fields(const char*, Table table) {
        FieldWriter f(m_w);
        table(f);
        m_w.EndLine();
    }
    void WholeLine(const char*, const std::string& text) { m_w.WholeLine(text).EndLine(); }

private:
    LineWriter& m_w;
};

template <class T>
void WriteBlock(LineWriter& w, const T& value) {
    BlockWriter lines(w);
    BlockLines<T>::Walk(value, lines);
}

// Finds a number that is -0: it reads equal to 0 but is written back as "-0".
class NegativeZeroFinder {
public:
    bool Found() const { return m_found; }
    void Text(const char*, const std::string&) {}
    void Number(const char*, int, double value) { m_found = m_found || std::signbit(value); }
    void Int(const char*, int) {}
    void Bool(const char*, int) {}
    void Char(const char*, char, char) {}
    template <class Table>
    void Fields(const char*, Table table) {
        table(*this);
    }
    void WholeLine(const char*, const std::string&) {}

private:
    bool m_found = false;
};

// Whether a number of the block is -0.
template <class T>
bool HasNegativeZero(const T& value) {
    NegativeZeroFinder finder;
    BlockLines<T>::Walk(value, finder);
    return finder.Found();
}

}  // namespace orvane
