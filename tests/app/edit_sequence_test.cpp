// A seeded run of a few hundred edits of every kind the window makes (body, moon, atmosphere,
// biosphere and civilization edits, asteroid fields, habitats and outstations among them), with
// undos, redos and
// saves mixed in: every undo and redo must give back the exact bytes the map had at that point
// of the history, the saved state must be recognised as unmodified, the view's stored
// indexes must stay inside the map, and the star map's layout and grid the view keeps must be
// those of the map as it now is.

#include <gtest/gtest.h>

#include <random>

#include "app/removal.h"
#include "app/system_clipboard.h"
#include "forms/body_edits.h"
#include "generators/civilizations.h"
#include "generators/starmap_generator.h"
#include "generators/system_generator.h"
#include "model/edit_commands.h"
#include "model/star_map_file.h"
#include "view/star_map_scene.h"
#include "view/view_state.h"

namespace orvane {
namespace {

std::string Saved(const CTeskDoc& doc) {
    return FormatStarMap(doc.systems) + "|" + FormatRoutes(doc.routes);
}

// The layout a scene kept across the edits against one made afresh from the map.
void ExpectLayoutOfTheMap(CStarMapScene& scene, const CTeskDoc& doc, int round) {
    const StarMapLayout& kept = scene.Layout(doc, false);
    const StarMapLayout fresh = LayoutStarMap(doc.systems, false);
    auto spheres = [](const StarMapLayout& layout) {
        std::vector<std::array<float, 5>> all;
        for (const MapSphere& s : layout.spheres)
            all.push_back({s.x, s.y, s.z, s.radius, static_cast<float>(s.system)});
        return all;
    };
    EXPECT_EQ(kept.position, fresh.position) << "round " << round;
    EXPECT_EQ(spheres(kept), spheres(fresh)) << "round " << round;
    EXPECT_EQ(kept.firstSphere, fresh.firstSphere) << "round " << round;
    EXPECT_EQ(kept.grid.systems, fresh.grid.systems) << "round " << round;
    EXPECT_EQ(kept.grid.cells.size(), fresh.grid.cells.size()) << "round " << round;
}

class EditSequence {
public:
    explicit EditSequence(unsigned seed) : m_rng(seed), m_random(seed) {}

    CTeskDoc doc;
    ViewState state;

    void Generate(CTeskDoc& into, int count) {
        StarmapParameters parameters;
        parameters.minStars = parameters.maxStars = count;
        GenerationContext ctx{m_random, 2};
        into.systems = *GenerateStarmap(parameters, ctx);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    std::string RandomName() {
        std::string name;
        for (int k = 0, n = 1 + Pick(6); k < n; ++k) name.push_back(char('A' + Pick(5)));
        return name;
    }

    // One change a user could make now; nothing when the map offers nothing to do it on.
    std::unique_ptr<EditCommand> NextChange() {
        const int count = static_cast<int>(doc.systems.size());
        switch (Pick(10)) {
            case 0: {
                CStarSystem system = CStarSystem::MakeNew();
                system.stars[0].systemName = RandomName();
                return SystemChange::Add("Add System", std::move(system));
            }
            case 1: {
                CStarSystem system = CStarSystem::MakeNew();
                GenerationContext ctx{m_random, 1};
                GenerateRandomSystem(ctx, system, CoordinateBox{});
                return SystemChange::Add("Add Random System", std::move(system));
            }
            case 2: {
                if (count == 0) return nullptr;
                const int i = Pick(count);
                CStarSystem system = doc.systems[i];
                system.stars[0].systemName = RandomName();
                system.stars[0].x += 1.5f;
                system.stars[0].description = "edited";
                return SystemChange::Replace("Edit System", i, std::move(system),
                                             SystemChange::Placement::ByName);
            }
            case 3:
            case 4: {
                // A removal of whatever a click selected: a system on the map, or any object
                // inside one.
                if (count == 0) return nullptr;
                const int i = Pick(count);
                if (Pick(3) == 0) {
                    state.m_bMapMode = 1;
                    state.m_nSelection = i;
                } else {
                    state.m_bMapMode = 0;
                    state.m_nCurrentSystem = i;
                    state.m_nSelection = Pick(4 + static_cast<int>(doc.systems[i].bodies.size()));
                    if (state.m_nSelection == 3) state.m_nSelection = PICK_NONE;
                }
                return RemovalCommand(doc, state.GetSelection());
            }
            case 5: {
                CTeskDoc generated;
                Generate(generated, 3 + Pick(5));
                return std::make_unique<MapChange>("Generate Starmap", std::move(generated.systems),
                                                   std::vector<CRoute>{});
            }
            case 6: {
                if (doc.routes.empty()) {
                    std::vector<CRoute> routes{CRoute{.toX = 4, .color = 1, .name = "R"}};
                    return std::make_unique<RoutesChange>("Add Route", std::move(routes));
                }
                return std::make_unique<RoutesChange>("Remove All Routes", std::vector<CRoute>{});
            }
            case 7:
                if (count == 0) return nullptr;
                return BodyChange(Pick(count));
            case 8:
                return OutstationChange();
            default: {
                if (count == 0) return nullptr;
                PastedSystems pasted =
                    ParsePastedSystems(SystemClipboardText(doc.systems[Pick(count)]));
                EXPECT_TRUE(pasted.error.empty()) << pasted.error;
                return std::make_unique<AddSystems>("Paste System", std::move(pasted.systems));
            }
        }
    }

    // "Add &Outstation", or an OK of the Space Habitat on an outstation: renamed and reshaped,
    // placed again by name.
    std::unique_ptr<EditCommand> OutstationChange() {
        std::vector<int> outstations;
        for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i)
            if (doc.systems[i].IsOutstation()) outstations.push_back(i);
        const bool add = outstations.empty() || Pick(2) == 0;
        const int i = add ? -1 : outstations[Pick(static_cast<int>(outstations.size()))];
        CStarSystem post = add ? NewOutstation() : doc.systems[i];
        const int shape = Pick(5);
        post.bodies[0].name = RandomName();
        post.bodies[0].type = kHabitatShapes[shape];
        post.bodies[0].civilization.Edit().name = RandomName();
        post.stars[0].stellarType = kOutstationBase + shape;
        post.stars[0].x = float(Pick(40));
        if (add) return SystemChange::Add("Add Outstation", std::move(post));
        return SystemChange::Replace("Edit Outstation", i, std::move(post),
                                     SystemChange::Placement::ByName);
    }

    // One OK of a body editor on system `s`: a planet or moon added, a body renamed, its
    // atmosphere, biosphere or civilization changed, an asteroid field or a habitat (around the
    // star or a planet) added, a habitat's owners changed, or a body removed with its moons. The
    // bodies are sorted again and the system stays where it is.
    std::unique_ptr<EditCommand> BodyChange(int s) {
        CStarSystem system = doc.systems[s];
        GenerationContext ctx{m_random, 1};
        const int count = static_cast<int>(system.bodies.size());
        const int body = count > kConstructSlots ? kConstructSlots + Pick(count - 3) : -1;
        int edited = body;
        switch (body < 0 ? 0 : Pick(10)) {
            case 0:
                system.bodies.push_back(GenerateRandomPlanet(ctx, system.stars[0]));
                system.bodies.back().name = RandomName();
                edited = count;
                break;
            case 1: {
                CPlanet moon = GenerateMoon(ctx, 0.01f);
                moon.isMoon = 1;
                moon.name = RandomName();
                system.bodies.insert(system.bodies.begin() + body + 1, std::move(moon));
                edited = body + 1;
                break;
            }
            case 2:
                system.bodies[body].name = RandomName();
                break;
            case 3: {
                CAtmosphere& a = system.bodies[body].atmosphere;
                a.density = a.density == 0 ? 1 + Pick(3) : 0;
                a.oxygen = float(Pick(100));
                break;
            }
            case 4: {
                CBiosphere& b = system.bodies[body].biosphere.Edit();
                b.present = 1 - b.present;
                b.race1 = RandomName();
                b.wildlifeDanger = Pick(10);
                break;
            }
            case 5:
                system.bodies[body].civilization =
                    Pick(2) ? GenerateCivilization(system.bodies[body], false, m_random)
                            : *SampleCivilization(2 + Pick(kSampleCivilizationCount));
                break;
            case 6: {
                CPlanet field = NewAsteroidField();
                field.name = RandomName();
                field.equatorialRadius = 1 + float(Pick(3));
                field.orbitRadius = field.equatorialRadius + 1;
                system.bodies.push_back(std::move(field));
                edited = count;
                break;
            }
            case 7: {
                CPlanet habitat = NewHabitat();
                habitat.name = RandomName();
                habitat.type = kHabitatShapes[Pick(5)];
                habitat.orbitRadius = 0.5f + float(Pick(4));
                if (Pick(2)) {
                    system.bodies.push_back(std::move(habitat));
                    edited = count;
                } else {
                    habitat.isMoon = 1;
                    system.bodies.insert(system.bodies.begin() + body + 1, std::move(habitat));
                    edited = body + 1;
                }
                break;
            }
            case 8: {
                CCivilization& owners = system.bodies[body].civilization.Edit();
                owners.name = RandomName();
                owners.populationPlanet = Pick(500);
                owners.populationSystem = Pick(50000);
                break;
            }
            default:
                RemoveBodyWithMoons(system, body);
                edited = -1;
                break;
        }
        if (edited >= 0)
            SortBodiesFollowing(system, edited);
        else
            SortBodies(system);
        return SystemChange::Replace("Edit Planet", s, std::move(system),
                                     SystemChange::Placement::InPlace);
    }

    void ExpectViewInsideTheMap() const {
        const int count = static_cast<int>(doc.systems.size());
        EXPECT_LT(state.m_nCurrentSystem, count);
        if (state.m_bMapMode && state.m_nSelection != PICK_NONE) {
            EXPECT_GE(state.m_nSelection, 0);
            EXPECT_LT(state.m_nSelection, count);
        }
        if (!state.m_bMapMode) EXPECT_GE(state.m_nCurrentSystem, 0);
    }

private:
    std::mt19937 m_rng;
    SeededRandomSource m_random;
};

TEST(EditSequence, UndoAndRedoGiveBackEveryStateOfARandomRun) {
    EditSequence run(20261212);
    run.Generate(run.doc, 12);
    run.doc.routes.push_back(CRoute{.fromX = 1, .toY = 2, .color = 3, .name = "Old road"});
    run.state.ResetAfterLoad(run.doc);

    CStarMapScene scene;
    EditHistory history(1000);
    std::vector<std::string> states{Saved(run.doc)};  // states[k]: the map after k steps
    std::size_t position = 0;
    std::optional<std::size_t> savedAt = 0;
    int edits = 0;

    for (int round = 0; round < 400; ++round) {
        const int action = run.Pick(10);
        if (action < 2 && history.CanUndo()) {
            run.state.FollowEdit(run.doc, history.Undo(run.doc));
            ASSERT_EQ(Saved(run.doc), states[--position]) << "undo in round " << round;
        } else if (action == 2 && history.CanRedo()) {
            run.state.FollowEdit(run.doc, history.Redo(run.doc));
            ASSERT_EQ(Saved(run.doc), states[++position]) << "redo in round " << round;
        } else if (action == 3) {
            history.SetClean();
            savedAt = position;
        } else if (auto command = run.NextChange()) {
            run.state.FollowEdit(run.doc, history.Push(run.doc, std::move(command)));
            ++edits;
            // The undone steps above this one are gone, and with them a save made there.
            if (savedAt && *savedAt > position) savedAt.reset();
            states.resize(++position);
            states.push_back(Saved(run.doc));
        }
        ASSERT_EQ(history.IsClean(), savedAt == position) << "round " << round;
        run.ExpectViewInsideTheMap();
        ExpectLayoutOfTheMap(scene, run.doc, round);
    }
    EXPECT_GT(edits, 200);

    while (history.CanUndo()) history.Undo(run.doc);
    EXPECT_EQ(Saved(run.doc), states.front());
    while (history.CanRedo()) history.Redo(run.doc);
    EXPECT_EQ(Saved(run.doc), states.back());
}

}  // namespace
}  // namespace orvane
