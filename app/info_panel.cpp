#include "app/info_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/text_encoding.h"

namespace orvane {

namespace {

QString Text(const std::string& bytes) { return QString::fromStdString(DisplayUtf8(bytes)); }

QLabel* MakeLabel(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(Text(text), parent);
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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    // Rebuilding the page hides every line the previous object showed.
    m_page = new QWidget;
    auto* layout = new QVBoxLayout(m_page);
    if (!m_content.title.empty()) {
        QLabel* title = MakeLabel(m_content.title, m_page);
        title->setObjectName("infoTitle");
        QFont font = title->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        title->setFont(font);
        layout->addWidget(title);
    }
    if (!m_content.subtitle.empty()) {
        QLabel* subtitle = MakeLabel(m_content.subtitle, m_page);
        subtitle->setObjectName("infoSubtitle");
        layout->addWidget(subtitle);
    }
    int buttons = 0;
    for (const InfoGroup& group : m_content.groups) {
        auto* box = new QGroupBox(QString::fromUtf8(group.title), m_page);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const InfoLine& line : group.lines) {
            if (line.label.empty()) {
                grid->addWidget(MakeLabel(line.value, box), row, 0, 1, 3);
            } else if (line.value.empty() && line.unit.empty()) {
                grid->addWidget(MakeLabel(line.label, box), row, 0, 1, 3);
            } else {
                grid->addWidget(MakeLabel(line.label, box), row, 0);
                grid->addWidget(MakeLabel(line.value, box), row, 1);
                grid->addWidget(MakeLabel(line.unit, box), row, 2);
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
        grid->setColumnStretch(1, 1);
        layout->addWidget(box);
    }
    layout->addStretch(1);
    setWidget(m_page);  // deletes the previous page
}

}  // namespace orvane
