#pragma once

// The records of a star map. Texts are the bytes the file holds (UTF-8 when typed in this
// program, often Windows-1252 in maps from elsewhere) and are compared as unsigned bytes.
// Field order follows the order in which the star map file stores them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/index_iterator.h"
#include "model/sparse.h"

namespace orvane {

// Stellar type codes. 0 on a companion means the companion is absent.
enum StellarType : int {
    kNoSun = 0,
    kDwarf = 1,
    kSubDwarf = 2,
    kMainSequence = 3,
    kSubGiant = 4,
    kGiant = 5,
    kBrightGiant = 6,
    kSuperGiant = 7,
    kNeutron = 8,
    kBlackHole = 9,
    // stars[0].stellarType from this value on marks an outstation; the offset names the shape.
    kOutstationBase = 500,
    kOutstationLast = 504,
};

inline constexpr char kNoSpectralClass = '0';

// Indexes 0 to 2 of every body list are the giant-construct slots of the three stars.
inline constexpr int kConstructSlots = 3;

struct CAtmosphere {
    float carbonDioxide = 0, nitrogen = 0, oxygen = 0, hydrogen = 0;
    float helium = 0, chlorine = 0, ammonia = 0, methane = 0;
    int density = 0;  // 0 none, 1 thin, 2 normal, 3 dense
    int toxicTraceMetals = 0, contaminants = 0, ozone = 0, violentWinds = 0,
        permanentCloudCover = 0;

    bool operator==(const CAtmosphere&) const = default;
};

struct CBiosphere {
    int present = 0;
    int biotoxins = 0, singleCelled = 0, simpleInvertebrates = 0, advancedInvertebrates = 0,
        simplePlants = 0, advancedPlants = 0, simpleVertebrates = 0, advancedVertebrates = 0;
    int wildlifeDanger = 0;
    int reserved = 0;  // kept with the block and written back unchanged
    std::string race1, race2, race3;
    std::string biologyNotes;

    bool operator==(const CBiosphere&) const = default;
};

struct CCivilization {
    int present = 0;
    std::string name;
    std::string founderRace;
    double populationPlanet = 0;
    double populationSystem = 0;
    std::string appearance;
    std::string racialOrigin;
    double age = 0;
    double lifeSpan = 0;
    int religion = 0, socialStructure = 0, militaryStructure = 0, politicalStructure = 0,
        values = 0, techLevel = 0, mentalCapacity = 0, language = 0, xenoTolerance = 0;
    std::string shortHistory;
    std::string notes;
    float spaceTravelSpeed = 0;

    bool operator==(const CCivilization&) const = default;
};

// One record for planets, moons, asteroid fields, habitats, outstation stations and
// giant-construct slots; BodyKindOf tells which.
struct CPlanet {
    float orbitRadius = 0;
    float equatorialRadius = 0;
    std::string type;
    float orbitStartAngle = 0;
    float orbitInclination = 0;
    int isMoon = 0;  // any value but 0 is a moon; the value itself is kept for the file
    std::string name;
    float orbitSpeed = 0;
    float dayLength = 0;
    float mass = 0;
    float meanDensity = 0;
    float orbitEccentricity = 0;
    CAtmosphere atmosphere;
    float standingWater = 0;
    float waterVapor = 0;
    float climateMin = 0;
    float climateMax = 0;
    float climateAverage = 0;
    Sparse<CBiosphere> biosphere;  // most bodies have none: held only where present
    std::string notes;
    int highVolcanicActivity = 0, highRadiation = 0, meteorStorms = 0, rings = 0,
        highTectonicActivity = 0, noAxialTilt = 0;
    float surfaceGravity = 0;
    float escapeVelocity = 0;
    Sparse<CCivilization> civilization;

    bool IsMoon() const { return isMoon != 0; }
    bool operator==(const CPlanet&) const = default;
};

// The numbers come first and the texts after them, so that no padding lies between: a large
// map holds a million stars.
struct CStar {
    int stellarType = kNoSun;
    float rotationY = 0;
    float rotationZ = 0;
    float distanceAU = 0;
    float mass = 0;
    float x = 0, y = 0, z = 0;
    int dysonSphereI = 0;
    int dysonSphereII = 0;
    int ring = 0;
    char spectralClass = kNoSpectralClass;
    std::string starName;
    std::string description;
    std::string controllingEntity;
    std::string systemName;
    std::string constellation;

    bool HasConstruct() const { return dysonSphereI || dysonSphereII || ring; }
    bool operator==(const CStar&) const = default;
};

using CompanionStars = std::array<CStar, 2>;
using ConstructSlots = std::array<CPlanet, kConstructSlots>;

// What the construct slots of a new system hold.
const ConstructSlots& StandardConstructSlots();

// The three stars of a system, used as an array of three: the main star, then the companions.
// Most systems have no companions, so the companions are held (both in one block) only once
// one of them is written to through the non-const operator[]; absent, they read as CStar{}.
class SystemStars {
public:
    using iterator = IndexIterator<SystemStars, CStar>;
    using const_iterator = IndexIterator<const SystemStars, const CStar>;

    const CStar& operator[](std::size_t k) const {
        return k == 0 ? m_main : (*m_companions)[k - 1];
    }
    CStar& operator[](std::size_t k) { return k == 0 ? m_main : m_companions.Edit()[k - 1]; }
    static constexpr std::size_t size() { return 3; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, 3}; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, 3}; }

    // Whether the companions have memory of their own.
    bool CompanionsHeld() const { return m_companions.Held(); }
    // Makes both companions absent.
    void ResetCompanions() { m_companions.Drop(); }
    // Sets companion `k` (1 or 2); a star that is exactly CStar{} is not held for.
    void SetCompanion(std::size_t k, CStar star);
    // Lets go of the companions when both are exactly CStar{}, bit for bit (a -0 is kept, since
    // it is written back as "-0").
    void DropDefaultCompanions();

    bool operator==(const SystemStars&) const = default;

private:
    CStar m_main;
    Sparse<CompanionStars> m_companions;
};

// A system's bodies, used as a std::vector<CPlanet>. Indexes 0 to 2 are the construct slots,
// which most systems leave as a new system has them: the slots are held (all three in one
// block) only once one is written to through a non-const access, or filled by push_back, resize
// or insert; absent, they read as StandardConstructSlots(). The bodies from index 3 on lie in
// one vector.
class BodyList {
public:
    using value_type = CPlanet;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = CPlanet&;
    using const_reference = const CPlanet&;
    using iterator = IndexIterator<BodyList, CPlanet>;
    using const_iterator = IndexIterator<const BodyList, const CPlanet>;

    BodyList() = default;
    BodyList(std::vector<CPlanet> bodies);  // NOLINT: a vector of bodies is a body list
    BodyList(std::initializer_list<CPlanet> bodies) : BodyList(std::vector<CPlanet>(bodies)) {}

    size_type size() const { return m_slotCount + m_more.size(); }
    bool empty() const { return size() == 0; }
    const CPlanet& operator[](size_type k) const {
        return k < kConstructSlots ? (*m_slots)[k] : m_more[k - kConstructSlots];
    }
    CPlanet& operator[](size_type k) {
        return k < kConstructSlots ? m_slots.Edit()[k] : m_more[k - kConstructSlots];
    }
    const CPlanet& front() const { return (*this)[0]; }
    CPlanet& front() { return (*this)[0]; }
    const CPlanet& back() const { return (*this)[size() - 1]; }
    CPlanet& back() { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<difference_type>(size())}; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, static_cast<difference_type>(size())}; }

    void push_back(CPlanet body);
    template <class... Args>
    CPlanet& emplace_back(Args&&... args) {
        push_back(CPlanet(std::forward<Args>(args)...));
        return back();
    }
    void pop_back() { resize(size() - 1); }
    void clear() { resize(0); }
    void resize(size_type n);
    iterator insert(const_iterator at, CPlanet body);
    iterator insert(const_iterator at, std::initializer_list<CPlanet> bodies) {
        return insert(at, bodies.begin(), bodies.end());
    }
    template <class It>
    iterator insert(const_iterator at, It first, It last) {
        const difference_type k = at.Index();
        if (k >= kConstructSlots && m_slotCount == kConstructSlots) {
            m_more.insert(m_more.begin() + (k - kConstructSlots), first, last);
        } else {
            std::vector<CPlanet> all = TakeAll();
            all.insert(all.begin() + k, first, last);
            *this = BodyList(std::move(all));
        }
        return {this, k};
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last);
    // The room of the bodies after the slots, as std::vector's.
    void reserve(size_type n) { m_more.reserve(n > kConstructSlots ? n - kConstructSlots : 0); }
    size_type capacity() const { return m_slotCount + m_more.capacity(); }
    void shrink_to_fit() { m_more.shrink_to_fit(); }

    // Makes the list the three construct slots of a new system, not held.
    void ResetToConstructSlots();
    bool SlotsHeld() const { return m_slots.Held(); }
    // Lets go of the slots when they are exactly StandardConstructSlots(), bit for bit (a -0 or
    // a biosphere or civilization block is kept, since it is written back as it was read).
    void DropStandardSlots();
    // The memory the list holds: the slots when held and the room of the bodies after them,
    // with their texts and blocks.
    std::size_t HeldBytes() const;

    friend bool operator==(const BodyList& a, const BodyList& b) {
        return a.m_slotCount == b.m_slotCount && a.m_more == b.m_more &&
               std::equal(a.begin(), a.begin() + a.m_slotCount, b.begin());
    }

private:
    // Every body, the slots copied.
    std::vector<CPlanet> TakeAll();

    Sparse<ConstructSlots, StandardConstructSlots> m_slots;
    std::vector<CPlanet> m_more;
    std::uint8_t m_slotCount = 0;  // slots in the list; those past the count are not read
};

struct CStarSystem {
    SystemStars stars;
    BodyList bodies;

    // A new system: a yellow main-sequence main star, no companions, the three construct slots.
    static CStarSystem MakeNew();

    // Lets go of what holds exactly what a new system holds there, so that a system read or
    // made with only a main star costs little: call it once a system is built.
    void Slim() {
        stars.DropDefaultCompanions();
        bodies.DropStandardSlots();
    }
    bool operator==(const CStarSystem&) const = default;

    bool IsOutstation() const { return stars[0].stellarType >= kOutstationBase; }
    // The name that orders the systems and that lists and routes show.
    const std::string& DisplayName() const;
};

struct CRoute {
    float fromX = 0, fromY = 0, fromZ = 0;
    float toX = 0, toY = 0, toZ = 0;
    int color = 0;
    std::string name;
};

// World types in the order of the planet editor's type list.
inline constexpr std::string_view kWorldTypes[] = {"BARREN", "EARTHLIKE", "GAS-GIANT", "ARCTIC",
                                                   "DESERT", "OCEAN",     "FOREST",    "INFERNO"};
inline constexpr std::string_view kAsteroidsType = "ASTEROIDS";
// Habitat shapes; the index is also the outstation code minus kOutstationBase.
inline constexpr std::string_view kHabitatShapes[] = {"SPHERE", "TORUS", "CYLINDER",
                                                      "DISK_CYLINDER", "NO_GRAV"};
inline constexpr std::string_view kGiantConstructType = "GIANT_CONSTRUCT";

inline constexpr std::string_view kStellarTypeNames[] = {
    "No Sun", "Dwarf", "Sub Dwarf", "Main Sequence", "Sub Giant",
    "Giant",  "Bright Giant", "Super Giant", "Neutron", "Black Hole"};

// The name reports and the information panel give a stellar type 0 to 9 ("No central sun",
// "White Dwarf", ...); empty for any other value.
std::string_view StellarTypeText(int stellarType);

struct SpectralClassEntry {
    char letter;
    std::string_view text;
};
inline constexpr SpectralClassEntry kSpectralClasses[] = {
    {'O', "O (extremely bright blue)"}, {'B', "B (very bright blue white)"},
    {'A', "A (blue white)"},            {'F', "F (white)"},
    {'G', "G (yellow)"},                {'K', "K (orange)"},
    {'M', "M (bright red)"}};

// What a selection names and what each body slot holds: one list for the whole program. The
// order matters: Outstation and every kind after it name a body slot (SelectedObject::IsBody).
enum class ObjectKind {
    None,           // nothing, or an index that names nothing (any more)
    System,         // a star system with its main star, or an outstation as a whole
    Companion,      // star 1 or 2 of a star system
    Outstation,     // body 0 of an outstation: its station, a habitat that is the system itself
    ConstructSlot,  // bodies 0 to 2 of a star system: the giant-construct slots of its stars
    AsteroidField,  // "ASTEROIDS", whether it circles the star or a planet
    Habitat,        // a habitat shape: a station around the star, or around a planet (a moon)
    Moon,           // any other body with the moon flag
    Planet,         // any other body, giant constructs' types among them
};

bool IsHabitatShape(std::string_view type);
// Whether a civilization lives on a body of the system.
bool Inhabited(const CStarSystem& system);
// Index of a habitat shape in kHabitatShapes, or -1.
int HabitatShapeIndex(std::string_view type);
// The kind of body slot `bodyIndex` (which must exist): Outstation to Planet.
ObjectKind BodyKindOf(const CStarSystem& system, int bodyIndex);

// The memory a text holds beyond its object.
std::size_t TextHeapBytes(const std::string& text);
// Bytes a system occupies, its heap blocks included (an estimate: texts and vectors by their
// capacity; a block shared with other systems is counted with each).
std::size_t SystemBytes(const CStarSystem& system);

// A companion (star 1 or 2) is present when its stellar type is not 0.
inline bool CompanionPresent(const CStar& star) { return star.stellarType != kNoSun; }

}  // namespace orvane
