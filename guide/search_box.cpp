#include "guide/search_box.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "editors/dialog_parts.h"
#include "model/text_encoding.h"

namespace orvane {

namespace {

// An index's internal id: 0 for "UNIVERSE", row + 1 for a row.
constexpr quintptr kRootId = 0;
// The filtered tree is opened down to its first this many rows; the rest wait, closed.
constexpr int kOpenedRows = 2000;

}  // namespace

QString NoMatchText(const QString& typed) {
    return QStringLiteral("No name holds \u201C%1\u201D.").arg(typed);
}

SearchTreeModel::SearchTreeModel(const CTeskDoc& doc, const SearchIndex& index, QObject* parent)
    : QAbstractItemModel(parent), m_doc(doc), m_index(index) {}

void SearchTreeModel::SetTree(SearchTree tree) {
    beginResetModel();
    m_tree = std::move(tree);
    endResetModel();
}

int SearchTreeModel::RowOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<int>(index.internalId()) - 1 : -1;
}

QModelIndex SearchTreeModel::IndexOfRow(int row) const {
    if (row < 0) return createIndex(0, 0, kRootId);
    return createIndex(m_tree.rows[row].position, 0, static_cast<quintptr>(row) + 1);
}

QModelIndex SearchTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(0, 0, kRootId);
    const int child = m_tree.ChildRow(RowOf(parent), row);
    return createIndex(row, 0, static_cast<quintptr>(child) + 1);
}

QModelIndex SearchTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kRootId) return {};
    return IndexOfRow(m_tree.rows[RowOf(child)].parent);
}

int SearchTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return 1;
    return m_tree.ChildCount(RowOf(parent));
}

int SearchTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant SearchTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const int row = RowOf(index);
    if (row < 0) return QStringLiteral("UNIVERSE");
    const SearchIndex::Node& node = m_index.nodes[m_tree.rows[row].node];
    return QString::fromStdString(DisplayUtf8(SearchLabel(m_doc, node)));
}

SearchBox::SearchBox(const CTeskDoc& doc, Ui& ui, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_ui(ui) {
    {
        const Ui::BusyCursor busy(m_ui);
        m_index = BuildSearchIndex(doc);
    }
    setObjectName("searchBox");
    setWindowTitle(QStringLiteral("Search Box"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Search mode"), this);
    caption->setObjectName("caption");
    layout->addWidget(caption);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName("filter");
    m_filter->setClearButtonEnabled(true);
    m_filter->installEventFilter(this);
    layout->addWidget(m_filter);
    m_entities = MapEntities(doc.systems);
    m_entity = MakeEntityFilter(m_entities);
    layout->addWidget(m_entity);
    m_noMatch = new QLabel(this);
    m_noMatch->setObjectName("noMatch");
    m_noMatch->setTextFormat(Qt::PlainText);
    m_noMatch->setWordWrap(true);
    m_noMatch->hide();
    layout->addWidget(m_noMatch);

    m_model = new SearchTreeModel(m_doc, m_index, this);
    m_tree = new QTreeView(this);
    m_tree->setObjectName("tree");
    m_tree->setHeaderHidden(true);
    // Every row is one line of text: the view then need not measure a hundred thousand rows.
    m_tree->setUniformRowHeights(true);
    m_tree->setModel(m_model);
    layout->addWidget(m_tree);
    Refilter();
    connect(m_filter, &QLineEdit::textChanged, this, &SearchBox::Refilter);
    connect(m_entity, &QComboBox::currentIndexChanged, this, &SearchBox::Refilter);
    connect(m_tree, &QTreeView::doubleClicked, this, &SearchBox::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SearchBox::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SearchBox::reject);
    layout->addWidget(buttons);
    // Room for the whole tree opened, "UNIVERSE" included, as far as the screen goes.
    OpenLargeEnoughFor(this, m_tree, static_cast<int>(m_index.nodes.size()) + 1);
    m_filter->setFocus();
}

void SearchBox::Refilter() {
    const QString text = m_filter->text();
    const int entity = m_entity->currentIndex();
    m_model->SetTree(FilterSearchTree(m_index, text.toStdString(),
                                      entity > 0 ? &m_entities[entity - 1].systems : nullptr));
    const SearchTree& tree = m_model->Tree();
    const bool nothingMatched = !text.isEmpty() && tree.firstMatch < 0;
    if (nothingMatched) m_noMatch->setText(NoMatchText(text));
    m_noMatch->setVisible(nothingMatched);
    if (text.isEmpty()) {
        m_tree->expand(m_model->IndexOfRow(-1));
        m_tree->setCurrentIndex(m_model->IndexOfRow(-1));
        return;
    }
    // What is left is matches and the way to them, opened as far as a user reads: opening
    // hundreds of thousands of rows would keep the box from answering while the user types.
    const int open = std::min(static_cast<int>(tree.rows.size()), kOpenedRows);
    for (int r = 0; r < open; ++r)
        if (tree.rows[r].childCount > 0) m_tree->expand(m_model->IndexOfRow(r));
    m_tree->expand(m_model->IndexOfRow(-1));
    const int shown = tree.firstMatch;
    m_tree->setCurrentIndex(m_model->IndexOfRow(shown));
    if (shown >= 0) m_tree->scrollTo(m_tree->currentIndex());
}

bool SearchBox::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the field goes to the first match rather than to the selected row.
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GotoFirstMatch();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SearchBox::GotoFirstMatch() {
    const int first = m_model->Tree().firstMatch;
    // With nothing typed there is no first match: Enter is OK on the selected row.
    if (!m_filter->text().isEmpty()) {
        if (first < 0) return;  // the line under the field already says that nothing matched
        m_tree->setCurrentIndex(m_model->IndexOfRow(first));
    }
    accept();
}

void SearchBox::accept() {
    m_ui.Play(Sound::Click);
    const int row = m_model->RowOf(m_tree->currentIndex());
    if (row < 0) {
        m_ui.Message(kWholeUniverseMessage);
        return;
    }
    const SearchIndex::Node& node = m_index.nodes[m_model->Tree().rows[row].node];
    m_system = node.system;
    m_code = node.code;
    QDialog::accept();
}

}  // namespace orvane
