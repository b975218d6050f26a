#include "app/info_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/text_encoding.h"

namespace orvane {

namespace {

QString Text(const std::string& bytes) { return QString::fromStdString(DisplayUtf8(bytes)); }

constexpr QChar kWordJoiner(0x2060);

// No-break spaces hold a label to its colon, a unit's words together and a number to its unit,
// and a word joiner keeps "(Kg/m^3)" from breaking after its slash, so that a line wraps only
// between a label and its value or inside a free text (a name, the notes).
QString Unbreakable(QString text) {
    return text.replace(QLatin1Char(' '), QChar::Nbsp)
        .replace(QLatin1Char('/'), QString(QLatin1Char('/')) + kWordJoiner);
}

// The text as it reads, for the clipboard.
QString Readable(QString text) {
    return text.replace(QChar::Nbsp, QLatin1Char(' ')).remove(kWordJoiner);
}

// A label is kept whole when it names a value or ends in a colon; a feature line such as
// "- High Volcanic Activity" is a sentence and may wrap. The label's trailing space is the
// break before its value, so it is dropped here.
QString LabelText(const InfoLine& line) {
    const QString label = Text(line.label).trimmed();
    const bool named = !line.value.empty() || !line.unit.empty() || label.endsWith(':');
    return named ? Unbreakable(label) : label;
}

QString UnitText(const InfoLine& line) { return Unbreakable(Text(line.unit)); }

// The whole line as one text: label, value and unit.
QString LineText(const InfoLine& line) {
    QStringList parts;
    if (!line.label.empty()) parts << LabelText(line);
    if (!line.value.empty()) parts << Text(line.value);
    QString text = parts.join(QLatin1Char(' '));
    if (!line.unit.empty()) text += QChar::Nbsp + UnitText(line);
    return text;
}

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Long names and notes wrap, so the panel keeps its width.
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

CComView::CComView(QWidget* parent) : QScrollArea(parent) {
    setObjectName("infoPanel");
    setWidgetResizable(true);
    // Narrower than its longest unbreakable line, the panel scrolls rather than cuts it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // What is copied or selected in the panel reads as it does on screen, without the
    // characters that hold its parts together.
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
        if (!isAncestorOf(QApplication::focusWidget())) return;
        const QString text = clipboard->text(mode);
        if (const QString readable = Readable(text); readable != text)
            clipboard->setText(readable, mode);
    });
    ClearInfo();
}

void CComView::ShowStarInfo(const CStarSystem& system, int star) {
    Show(StarInfoText(system, star));
}

void CComView::ShowBodyInfo(const CStarSystem& system, int body) {
    Show(BodyInfoText(system, body));
}

void CComView::ShowHabitatInfo(const CStarSystem& system, int body) {
    Show(HabitatInfoText(system, body));
}

void CComView::ClearInfo() { Show({}); }

void CComView::Show(InfoPanelContent content) {
    m_content = std::move(content);
    BuildPage(true);
    m_page->ensurePolished();
    m_columnsWidth = m_page->minimumSizeHint().width();
    if (!ColumnsFit()) BuildPage(false);
}

void CComView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (ColumnsFit() != m_inColumns) BuildPage(!m_inColumns);
}

bool CComView::ColumnsFit() const {
    // Room as if the vertical scroll bar were shown: the bar comes and goes with the page's
    // height, and must not switch the page back and forth.
    const int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    return m_columnsWidth <= room;
}

void CComView::BuildPage(bool inColumns) {
    m_inColumns = inColumns;
    // Rebuilding the page hides every line the previous object showed.
    m_page = new QWidget;
    auto* layout = new QVBoxLayout(m_page);
    if (!m_content.title.empty()) {
        QLabel* title = MakeLabel(Text(m_content.title), m_page);
        title->setObjectName("infoTitle");
        QFont font = title->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        title->setFont(font);
        layout->addWidget(title);
    }
    if (!m_content.subtitle.empty()) {
        QLabel* subtitle = MakeLabel(Text(m_content.subtitle), m_page);
        subtitle->setObjectName("infoSubtitle");
        layout->addWidget(subtitle);
    }
    int buttons = 0;
    for (const InfoGroup& group : m_content.groups) {
        auto* box = new QGroupBox(QString::fromUtf8(group.title), m_page);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const InfoLine& line : group.lines) {
            const bool whole = line.label.empty() || (line.value.empty() && line.unit.empty());
            if (!inColumns || whole) {
                grid->addWidget(MakeLabel(LineText(line), box), row, 0, 1, 3);
            } else {
                grid->addWidget(MakeLabel(LabelText(line), box), row, 0);
                grid->addWidget(MakeLabel(Text(line.value), box), row, 1);
                grid->addWidget(MakeLabel(UnitText(line), box), row, 2);
            }
            ++row;
        }
        const bool withButton = group.title == kBodyDataGroup || group.title == kBiosphereGroup;
        if (m_content.civilizationButtons && withButton) {
            auto* button = new QPushButton(tr("Civilization"), box);
            button->setObjectName(QStringLiteral("civilizationButton%1").arg(++buttons));
            connect(button, &QPushButton::clicked, this, &CComView::civilizationRequested);
            grid->addWidget(button, row, 0, 1, 3);
        }
        if (inColumns) grid->setColumnStretch(1, 1);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    setWidget(m_page);  // deletes the previous page
}

}  // namespace orvane
