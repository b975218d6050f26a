#include "guide/guide_tree_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "guide/guide_data.h"
#include "model/routes.h"
#include "tests/support/qt_application.h"

namespace orvane {
namespace {

CPlanet Body(const std::string& name, int isMoon = 0) {
    CPlanet b;
    b.name = name;
    b.type = "BARREN";
    b.isMoon = isMoon;
    return b;
}

// A star alone, a system with a companion, planets, moons and a stray moon, and one with a
// single planet.
CTeskDoc Systems() {
    CTeskDoc doc;
    doc.systems.assign(3, CStarSystem::MakeNew());
    doc.systems[0].stars[0].systemName = "Lone";
    CStarSystem& full = doc.systems[1];
    full.stars[0].systemName = "Full";
    full.stars[0].x = 3, full.stars[0].y = 4;
    full.stars[1].stellarType = 3;
    full.stars[1].starName = "Near";
    for (const CPlanet& b : {Body("Stray", 1), Body("World"), Body("Moon A", 1), Body("Moon B", 1),
                             Body("Outer")})
        full.bodies.push_back(b);
    doc.systems[2].stars[0].systemName = "Third";
    doc.systems[2].bodies.push_back(Body("Only"));
    return doc;
}

// Each index below `parent` against the items the guide makes of its system.
void ExpectItems(const GuideTreeModel& model, const QModelIndex& parent,
                 const std::vector<GuideItem>& items, int system) {
    ASSERT_EQ(model.rowCount(parent), static_cast<int>(items.size()))
        << parent.data().toString().toStdString();
    EXPECT_EQ(model.hasChildren(parent), !items.empty()) << parent.data().toString().toStdString();
    for (int k = 0; k < model.rowCount(parent); ++k) {
        const QModelIndex item = model.index(k, 0, parent);
        EXPECT_EQ(item.data().toString().toStdString(), items[k].label);
        EXPECT_EQ(item.data(GuideTreeModel::kCodeRole).toInt(), items[k].code);
        EXPECT_EQ(item.data(GuideTreeModel::kSystemRole).toInt(), system);
        EXPECT_EQ(model.parent(item), parent) << items[k].label;
        ExpectItems(model, item, items[k].children, system);
    }
}

// The rows follow the list given, with the distance when there is a start, and each system's
// items, moons under their planets, as the guide lists them; the model keeps Qt's rules for a
// tree model through a change of list.
TEST(GuideTreeModelTest, ListsTheSystemsGivenWithTheirItems) {
    test::EnsureApplication();
    const CTeskDoc doc = Systems();
    GuideTreeModel model(doc, "Destination");
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    struct Case {
        std::vector<int> systems;
        int from;
        QStringList rows;
    } cases[] = {
        {{0, 1, 2}, -1, {"Lone", "Full", "Third"}},
        {{1, 2, 0}, 0, {"Full  (5.0 LYs)", "Third  (0.0 LYs)", "Lone  (0.0 LYs)"}},
        {{}, 1, {}},
        {{2}, 1, {"Third  (5.0 LYs)"}},
    };
    for (const Case& c : cases) {
        model.SetSystems(c.systems, c.from);
        ASSERT_EQ(model.rowCount(), 1);
        const QModelIndex root = model.Root();
        EXPECT_EQ(root.data().toString(), "UNIVERSE");
        EXPECT_EQ(root.data(GuideTreeModel::kSystemRole).toInt(), -1);
        EXPECT_EQ(root.data(GuideTreeModel::kCodeRole).toInt(), -1);
        QStringList rows;
        for (int k = 0; k < model.rowCount(root); ++k) {
            const QModelIndex row = model.index(k, 0, root);
            rows << row.data().toString();
            EXPECT_EQ(model.parent(row), root);
            EXPECT_EQ(row.data(GuideTreeModel::kCodeRole).toInt(), -1);
            const int system = c.systems[static_cast<std::size_t>(k)];
            EXPECT_EQ(row.data(GuideTreeModel::kSystemRole).toInt(), system);
            EXPECT_EQ(model.SystemRow(system), row);
            ExpectItems(model, row, SystemItems(doc.systems[system]), system);
        }
        EXPECT_EQ(rows, c.rows);
    }
    // A system not listed has no row: the root stands for it.
    EXPECT_EQ(model.SystemRow(0), model.Root());
}

}  // namespace
}  // namespace orvane
