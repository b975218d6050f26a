#pragma once

#include <QScrollArea>

#include "app/info_panel_text.h"
#include "model/records.h"

class QPushButton;

namespace orvane {

// The information panel: the left pane of the main window, showing the selected object's data
// as label, value and unit lines in titled groups. It keeps no data of its own.
//
// Where the panel is wide enough, labels, values and units stand in three columns; narrower,
// each line is one text that wraps between its label and its value. Either way a label keeps
// its colon and a number its unit on the same line.
class CComView : public QScrollArea {
    Q_OBJECT
public:
    explicit CComView(QWidget* parent = nullptr);

    void ShowStarInfo(const CStarSystem& system, int star);
    void ShowBodyInfo(const CStarSystem& system, int body);
    void ShowHabitatInfo(const CStarSystem& system, int body);
    void ClearInfo();

    // What the panel shows now (empty after ClearInfo).
    const InfoPanelContent& Content() const { return m_content; }

signals:
    // One of the two "Civilization" buttons was pressed.
    void civilizationRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Show(InfoPanelContent content);
    void BuildPage(bool inColumns);
    bool ColumnsFit() const;

    InfoPanelContent m_content;
    QWidget* m_page = nullptr;
    bool m_inColumns = true;
    int m_columnsWidth = 0;  // the least width of the page in columns
};

}  // namespace orvane
